// Resource and command ids of the player program TessalyCtrl. The player is a
// module of its own, so its numbers are its own: they never meet the editor's.
#pragma once
// clang-format off
#define kIddShowWindow 102       // the show window: a popup over the whole screen
#define kIdrVideoMenu 106        // the video context menu (its first pop-up)
#define kIdrShowKeys 130         // the show keys
#define kIdbShowBar 131          // the control bar strip, 302 x 100
#define kIdbStick1 132           // the pointer stick, 61 square
#define kIdbStick2 133           // 122 square
#define kIdbStick3 134           // 184 square
#define kIddHint 133             // the hint popup (a dialog; the bitmap of the same number is another type)
#define kIdcMediaCursor 136      // over an animated GIF or video of the slide

// The show keys' commands.
#define ID_SHOW_NEXT 101
#define ID_SHOW_PREV 102
#define ID_SHOW_ERASE 103
#define ID_SHOW_STICK_LARGER 104
#define ID_SHOW_STICK_SMALLER 105

// The video context menu's commands.
#define ID_VIDEO_RESTART 32782
#define ID_VIDEO_BACK1 32783
#define ID_VIDEO_BACK3 32784
#define ID_VIDEO_BACK5 32785
#define ID_VIDEO_FORWARD5 32786
#define ID_VIDEO_FORWARD10 32787
#define ID_VIDEO_FORWARD15 32788
#define ID_VIDEO_RATE60 32789
#define ID_VIDEO_RATE80 32790
#define ID_VIDEO_RATE100 32791
#define ID_VIDEO_RATE120 32792
#define ID_VIDEO_RATE140 32793
