/*
 * Keeps the profile name and default of each SysSwitchSet field in one table, so reading and
 * writing walk the same list in the same order.
 */
#include "core/sys_switches.h"
#include "fw/profile.h"

const char kSysSection[] = "SYS";

// Each entry pairs a value name with a pointer to its field. The defaults repeat the struct's
// initialisers.
const SysSwitchName kSysSwitchNames[14] = {
    {"PlayAnime", &SysSwitchSet::PlayAnime, 3},
    {"SpeedAnime", &SysSwitchSet::SpeedAnime, 0},
    {"DspGuide", &SysSwitchSet::DspGuide, 1},
    {"DspLink", &SysSwitchSet::DspLink, 1},
    {"DspRound", &SysSwitchSet::DspRound, 1},
    {"Lock", &SysSwitchSet::Lock, 1},
    {"GridFoward", &SysSwitchSet::GridFoward, 0},
    {"OutMode", &SysSwitchSet::OutMode, 0},
    {"OutDraw", &SysSwitchSet::OutDraw, 0},
    {"IconCol", &SysSwitchSet::IconCol, 1},
    {"IconOpt", &SysSwitchSet::IconOpt, 0},
    {"ManSize", &SysSwitchSet::ManSize, 2},
    {"FaceSize", &SysSwitchSet::FaceSize, 2},
    {"HeadSize", &SysSwitchSet::HeadSize, 2},
};

void ReadSysSwitches(SysSwitchSet& s)
{
    // A value missing from the profile takes the entry's default, stored through the member
    // pointer.
    for (const SysSwitchName& n : kSysSwitchNames)
        s.*(n.field) = FwProfile::GetInt(kSysSection, n.name, n.defaultValue);
}

void WriteSysSwitches(const SysSwitchSet& s)
{
    for (const SysSwitchName& n : kSysSwitchNames)
        FwProfile::WriteInt(kSysSection, n.name, s.*(n.field));
}
