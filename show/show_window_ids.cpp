/*
 * Builds, for each program that shows slides, the table of resource and command numbers its show
 * window uses, taking for each entry either the editor's or the player's number. ShowWindowIdsOf
 * fills both tables on its first call as function-local statics and returns a reference to the
 * matching one. That reference stays valid for the rest of the program. An entry that a program
 * has no resource for is 0.
 */
#include "show/show_window_ids.h"
#include "res/player_ids.h"
#include "res/tessaly_ids.h"

namespace {

ShowWindowIds Fill(ShowProgram program)
{
    const bool editor = program == ShowProgram::kEditor;
    // The editor's number, else the player's (0: the program has none).
    const auto pick = [editor](UINT inEditor, UINT inPlayer) { return editor ? inEditor : inPlayer; };
    ShowWindowIds i;
    i.window = pick(kIddSlideShow, kIddShowWindow);
    i.keys = pick(kIdrSlideShowKeys, kIdrShowKeys);
    i.bar = pick(kIdbSlideShowBar, kIdbShowBar);
    i.sticks[0] = pick(kIdbSlideShowStick1, kIdbStick1);
    i.sticks[1] = pick(kIdbSlideShowStick2, kIdbStick2);
    i.sticks[2] = pick(kIdbSlideShowStick3, kIdbStick3);
    // The bell picture and both sounds belong to the editor only. The media cursor belongs to the
    // player only.
    i.bell = pick(kIdbSlideShowBell, 0);
    i.preBellSound = pick(kWaveBell, 0);
    i.endSound = pick(kWaveEndNotice, 0);
    i.mediaCursor = pick(0, kIdcMediaCursor);
    i.videoMenu = pick(kIdrSlideShowVideoMenu, kIdrVideoMenu);
    i.hint = pick(kIddSlideShowHint, kIddHint);
    // Both programs use the same icon number.
    i.icon = kIdrMainFrame;
    i.next = pick(ID_SHOW_KEY_NEXT, ID_SHOW_NEXT);
    i.prev = pick(ID_SHOW_KEY_PREV, ID_SHOW_PREV);
    i.erase = pick(ID_SHOW_KEY_ERASE, ID_SHOW_ERASE);
    i.stickLarger = pick(ID_SHOW_KEY_LARGER, ID_SHOW_STICK_LARGER);
    i.stickSmaller = pick(ID_SHOW_KEY_SMALLER, ID_SHOW_STICK_SMALLER);
    i.videoRestart = pick(ID_SHOW_VIDEO_RESTART, ID_VIDEO_RESTART);
    i.videoSeek[0] = pick(ID_SHOW_VIDEO_BACK1, ID_VIDEO_BACK1);
    i.videoSeek[1] = pick(ID_SHOW_VIDEO_BACK3, ID_VIDEO_BACK3);
    i.videoSeek[2] = pick(ID_SHOW_VIDEO_BACK5, ID_VIDEO_BACK5);
    i.videoSeek[3] = pick(ID_SHOW_VIDEO_FORWARD5, ID_VIDEO_FORWARD5);
    i.videoSeek[4] = pick(ID_SHOW_VIDEO_FORWARD10, ID_VIDEO_FORWARD10);
    i.videoSeek[5] = pick(ID_SHOW_VIDEO_FORWARD15, ID_VIDEO_FORWARD15);
    // Slots 0 to 4 run from rate 60 to 140 in steps of 20, so a mark m selects slot (m - 60) / 20.
    i.videoRate[0] = pick(ID_SHOW_VIDEO_RATE60, ID_VIDEO_RATE60);
    i.videoRate[1] = pick(ID_SHOW_VIDEO_RATE80, ID_VIDEO_RATE80);
    i.videoRate[2] = pick(ID_SHOW_VIDEO_RATE100, ID_VIDEO_RATE100);
    i.videoRate[3] = pick(ID_SHOW_VIDEO_RATE120, ID_VIDEO_RATE120);
    i.videoRate[4] = pick(ID_SHOW_VIDEO_RATE140, ID_VIDEO_RATE140);
    // The hint's fill value differs between the programs, and only the player's hint is layered.
    i.hintFill = editor ? 0x9C0000 : 0xA00000;
    i.hintLayered = !editor;
    return i;
}

}  // namespace

const ShowWindowIds& ShowWindowIdsOf(ShowProgram program)
{
    // Both tables are built together on the first call, whichever program asked.
    static const ShowWindowIds editor = Fill(ShowProgram::kEditor);
    static const ShowWindowIds player = Fill(ShowProgram::kPlayer);
    // Any value other than kEditor gets the player's table.
    return program == ShowProgram::kEditor ? editor : player;
}
