// The "SYS" switches of the editor: read at start-up, written back when the
// main window closes.
#pragma once

struct SysSwitchSet {
    int PlayAnime = 3;     // times the object under the pointer is animated, 0 off
    int SpeedAnime = 0;    // speed of that animation, 0 fast .. 4 slow
    int DspGuide = 1;      // operation guide in the status bar
    int DspLink = 1;       // link marks on nodes with a link
    int DspRound = 1;      // rotation circle of the selected object
    int Lock = 1;          // lock switch of the editing view
    int GridFoward = 0;    // grid drawn in front of the objects
    int OutMode = 0;       // decorative frames drawn cut out
    int OutDraw = 0;       // outline of a cut-out decorative frame
    int IconCol = 1;       // colour choice of the figure icons
    int IconOpt = 0;       // option choice of the figure icons
    int ManSize = 2;       // size of person figures, 0..4
    int FaceSize = 2;      // size of face figures, 0..4
    int HeadSize = 2;      // size of head figures, 0..4
};

// Profile section and value names, in the order they are stored.
extern const char kSysSection[];          // "SYS"
struct SysSwitchName {
    const char* name;
    int SysSwitchSet::*field;
    int defaultValue;
};
extern const SysSwitchName kSysSwitchNames[14];

// Reads the fourteen switches from "SYS", each with its default.
void ReadSysSwitches(SysSwitchSet& s);
// Writes the fourteen switches to "SYS".
void WriteSysSwitches(const SysSwitchSet& s);
