// Ids of the editor window: the commands of the ribbon, the accelerators and
// the context menus, the menus, bitmaps and accelerator tables of the view and
// the frame. The commands keep the numbers the program always had (settings
// and user habits carry no ids, but the ribbon's string entries do), so they
// lie among the dialogs' control ids; the check below keeps them clear of the
// framework's commands and distinct among themselves.
#pragma once
// clang-format off
#include "fw/command_ids.h"

// ---- resources of the editor window
#define kIdrFrameAccel 397       // accelerators of the main frame
#define kIdrViewAccel 482        // accelerators of the editing view
#define kIdrViewMenu 310         // context menu of the view (11 sub-menus)
#define kIdrDecoTextMenu 410     // context menu of a decorated text
#define kIdrVideoTestMenu 764    // context menu during a video test playback
#define kIdbConsole 318          // 130 x 130 zoom console
#define kIdbDigits 317           // digits 0-9, 32 x 50 each
#define kIdbBallRed 329
#define kIdbBallGrey 330
#define kIdbLinkMarker 459
#define kIdbPattern 310
#define kIdbTextures 10100       // 800 x 800: 400 texture tiles
#define kIdbTransitionCurtain 10224
#define kIdbTransitionStar 10222
#define kIdbTransitionBand 424
#define kIdbTransitionHeart 10223
#define kIdiPaneIcon 167
#define kIdiPaneIconHighColour 168

// ---- the slideshow window and its rehearsal clock and result graph
#define kIddSlideShow 360         // the full-screen show: a popup without controls
#define kIdrSlideShowKeys 361     // its accelerators
#define kIdbSlideShowBar 537      // the control bar, 302 x 100
#define kIdbSlideShowStick1 383   // the pointer stick, 61, 122 and 183 square
#define kIdbSlideShowStick2 384
#define kIdbSlideShowStick3 385
#define kIdbSlideShowBell 382     // the bell, 95 x 74 on white
#define kIdrSlideShowVideoMenu 750
#define kIddSlideShowHint 385     // the hint popup
#define kIddRehearsalClock 377    // the clock: a borderless 260 x 54 popup
#define kIdrRehearsalClockMenu 321
#define kIddResultGraph 361       // the result graph: a captionless sizable popup
#define kIdbResultButtons 378     // its five buttons, 142 x 30
#define kIddTimeTable 378         // the time table: 20 time pickers a page
#define kIdcTimeTotal 1009        // its controls: the total time, the page "n/m",
#define kIdcTimePage 1008
#define kIdcTimeAllSame 1003      // "すべて 1 と同じ時間にする(&A)", the page buttons,
#define kIdcTimePrevPage 1011
#define kIdcTimeNextPage 1001
// and 20 rows of a slide number and its time picker
#define kIdcTimeNumber1 552
#define kIdcTimeNumber2 553
#define kIdcTimeNumber3 554
#define kIdcTimeNumber4 555
#define kIdcTimeNumber5 556
#define kIdcTimeNumber6 557
#define kIdcTimeNumber7 558
#define kIdcTimeNumber8 559
#define kIdcTimeNumber9 560
#define kIdcTimeNumber10 561
#define kIdcTimeNumber11 562
#define kIdcTimeNumber12 563
#define kIdcTimeNumber13 564
#define kIdcTimeNumber14 565
#define kIdcTimeNumber15 566
#define kIdcTimeNumber16 567
#define kIdcTimeNumber17 568
#define kIdcTimeNumber18 569
#define kIdcTimeNumber19 570
#define kIdcTimeNumber20 571
#define kIdcTimePicker1 1027
#define kIdcTimePicker2 1028
#define kIdcTimePicker3 1029
#define kIdcTimePicker4 1030
#define kIdcTimePicker5 1031
#define kIdcTimePicker6 1032
#define kIdcTimePicker7 1033
#define kIdcTimePicker8 1034
#define kIdcTimePicker9 1035
#define kIdcTimePicker10 1036
#define kIdcTimePicker11 1037
#define kIdcTimePicker12 1038
#define kIdcTimePicker13 1039
#define kIdcTimePicker14 1040
#define kIdcTimePicker15 1041
#define kIdcTimePicker16 1042
#define kIdcTimePicker17 1043
#define kIdcTimePicker18 1044
#define kIdcTimePicker19 1045
#define kIdcTimePicker20 1046
// Commands of the show's keys and video menu (they go to the show window).
#define ID_SHOW_KEY_NEXT 32921
#define ID_SHOW_KEY_PREV 32923
#define ID_SHOW_KEY_ERASE 577
#define ID_SHOW_KEY_LARGER 580
#define ID_SHOW_KEY_SMALLER 581
#define ID_SHOW_VIDEO_RESTART 752
#define ID_SHOW_VIDEO_BACK1 789
#define ID_SHOW_VIDEO_BACK3 790
#define ID_SHOW_VIDEO_BACK5 791
#define ID_SHOW_VIDEO_FORWARD5 792
#define ID_SHOW_VIDEO_FORWARD10 793
#define ID_SHOW_VIDEO_FORWARD15 794
#define ID_SHOW_VIDEO_RATE60 757
#define ID_SHOW_VIDEO_RATE80 756
#define ID_SHOW_VIDEO_RATE100 758
#define ID_SHOW_VIDEO_RATE120 754
#define ID_SHOW_VIDEO_RATE140 755
// Commands of the clock's menu (they go to the clock window).
#define ID_CLOCK_PAUSE 551
#define ID_CLOCK_HMS 547
#define ID_CLOCK_MS 548
#define ID_CLOCK_MINUTES 549
#define ID_CLOCK_SECONDS 550

// ---- commands of the frame (ribbon order)
#define ID_UNDO 336
#define ID_REDO 337
#define ID_SHOW_MENU 338
#define ID_DSP_GUIDE 698
#define ID_DSP_ANIME 699
#define ID_STYLE 32806
#define ID_LOOK_FIRST 205         // looks 205 .. 219
#define ID_LOOK_OFFICE2007_BLUE 215
#define ID_LOOK_OFFICE2007_BLACK 216
#define ID_LOOK_OFFICE2007_SILVER 217
#define ID_LOOK_OFFICE2007_AQUA 218
#define ID_LOOK_WINDOWS7 219
#define ID_LOOK_LAST 219
#define ID_DSP_HELP 310
#define ID_3D_TEXT_HELP 1039
#define ID_PLUS_HELP 1040
#define ID_PICT_HELP 1041
#define ID_PRESEN_HELP 820
#define ID_HELP_F1 57670
#define ID_FILE_PRINT_DIRECT 57608
#define ID_HOZON_BTN 417
#define ID_FILE_SLIDE 646
#define ID_FILE_IMAGE 429
#define ID_FILE_VIDEO 818
#define ID_INSATU 352
#define ID_SETTEI_BTN 418
#define ID_RECENT_KANRI 426
#define ID_KAN_SET 427
#define ID_PANE_BTN 32788
#define ID_VIEW_PROPATY_PANE 355
#define ID_VIEW_PAGE_PANE 410
#define ID_VIEW_STATUS_BAR 0x8001
#define ID_PROP_PANE_LEFT 376
#define ID_PROP_PANE_RIGHT 377
#define ID_DSP_LINK 555
#define ID_LOCK_BTN 557
#define ID_ROUND_BTN 550
#define ID_GRID_BTN 678
#define ID_GRID_NON 679
#define ID_GRID_0 680
#define ID_GRID_1 681
#define ID_GRID_4 684
#define ID_GRID_FOWARD 705
#define ID_LEFT_TOP 553
#define ID_TEXT_ONLY 554
#define ID_TEXT_CENTER 556
#define ID_SEPA_BTN 432
#define ID_MOST_TOP 558
#define ID_CHANGE_POS 559
#define ID_MOST_BACK 560
#define ID_FIXED_BTN 433
#define ID_ROT_BTN 551
#define ID_ROUND_ZERO 561
#define ID_ROUND_90 562
#define ID_ROUND_180 563
#define ID_ROUND_270 564
#define ID_REVERSE_H 415
#define ID_REVERSE_V 416
#define ID_SEIRETU_BTN 552
#define ID_TO_LEFT 357
#define ID_TO_RIGHT 358
#define ID_TO_TOP 359
#define ID_TO_BOTTOM 360
#define ID_TO_V_CEN 361
#define ID_TO_H_CEN 362
#define ID_TO_H_KIN 363
#define ID_TO_V_KIN 364
#define ID_SAME_W 365
#define ID_SAME_H 366
#define ID_SAME_WH 367
#define ID_GAZOU_BTN 32787
#define ID_PRESEN_BTN 629
#define ID_AUTO_SETTEI 630
#define ID_SHOW_SETTEI 631
#define ID_HONBAN_MODE 632
#define ID_DURING_MODE 633
#define ID_GET_TIME_MODE 634
#define ID_TIME_CHANGE_MODE 635
#define ID_3D_TEXT_BTN 32783
#define ID_FLARE_BTN 32825
#define ID_ADD00_BTN 1610         // ID_ADD00_BTN .. ID_ADD69_BTN = 1610 .. 1679
#define ID_ADD69_BTN 1679
#define ID_OUT_MODE_BTN 32822
#define ID_OUT_DRAW_BTN 622
#define ID_DECO_FRAME_BTN 32802
#define ID_ICON001_BTN 901        // .. ID_ICON014_BTN 914
#define ID_ICON014_BTN 914
#define ID_ICON_OPT1 9601         // .. ID_ICON_OPT47 9647
#define ID_ICON_OPT47 9647
#define ID_ICON_OPT6A 9674        // .. ID_ICON_OPT6H 9681
#define ID_ICON_OPT6H 9681
#define ID_INP_ICON_BTN 32846
#define ID_MAN_BTN 642
#define ID_FACE_BTN 643
#define ID_HEAD_BTN 644
#define ID_MAN_SIZE1 881          // .. ID_MAN_SIZE5 885
#define ID_FACE_SIZE1 891         // .. 895
#define ID_HEAD_SIZE1 871         // .. 875
#define ID_YA01_BTN 1701          // .. ID_YA40_BTN 1740
#define ID_YA40_BTN 1740
#define ID_ETC01_BTN 1801         // .. 1820
#define ID_ETC_LAST 1820
#define ID_PLUS_BTN 565
#define ID_CONTEXT1 33115
#define ID_CONTEXT2 33116
#define ID_SLIDER_R 32835
#define ID_SLIDER_G 32836
#define ID_SLIDER_B 32834
#define ID_SLIDER_BRIGHT 32773
#define ID_RESET1_BTN 32775
#define ID_RESET2_BTN 32776
#define ID_SLIDER_VOLUME 770
#define ID_VOLUME_POS_EDIT 771
#define ID_VOLUME_BTN 782
#define ID_B10_BTN 774
#define ID_B100_BTN 775
#define ID_B1000_BTN 776
#define ID_SLIDER_VIDEO 32774
#define ID_VIDEO_POS_EDIT 769
#define ID_F10_BTN 777
#define ID_F100_BTN 778
#define ID_F1000_BTN 779
#define ID_START_BTN 783
#define ID_START_CHECK_BTN 796
#define ID_RUN_BTN 785
#define ID_PAUSE_BTN 786
#define ID_STOP_BTN 787

// ---- commands of the view named by the frame and the view's own
#define ID_CANCEL_MODES 704       // Esc
#define ID_SELECT_ALL_TEXT 412    // Ctrl+A
#define ID_TOGGLE_CONSOLE 419
#define ID_ZOOM_100 420
#define ID_ZOOM_200 421
#define ID_ZOOM_300 422
#define ID_ZOOM_400 423
#define ID_ZOOM_FIT 424
#define ID_RESET_CONSOLE 425
#define ID_VIEW_PROPERTIES 340    // "プロパティ(&P)\tWClick" of the view menu: the selection in the pane
#define ID_ZOOM_10 32938
#define ID_ZOOM_25 32939
#define ID_ZOOM_50 32940
#define ID_DELETE_SELECTION 32795     // 削除 (Delete key, menus 310 and 410)
#define ID_DELETE_DETACHED_TEXT 697   // 削除 of a detached text (menu 310)

#ifndef RC_INVOKED
#include "fw/id_ranges.h"
namespace tessaly_ids {
constexpr unsigned kFrameCommands[] = {
    ID_UNDO, ID_REDO, ID_SHOW_MENU, ID_DSP_GUIDE, ID_DSP_ANIME, ID_STYLE, ID_DSP_HELP, ID_3D_TEXT_HELP,
    ID_PLUS_HELP, ID_PICT_HELP, ID_PRESEN_HELP, ID_HOZON_BTN, ID_FILE_SLIDE, ID_FILE_IMAGE, ID_FILE_VIDEO,
    ID_INSATU, ID_SETTEI_BTN, ID_RECENT_KANRI, ID_KAN_SET, ID_PANE_BTN, ID_VIEW_PROPATY_PANE,
    ID_VIEW_STATUS_BAR, ID_PROP_PANE_LEFT, ID_PROP_PANE_RIGHT, ID_DSP_LINK, ID_LOCK_BTN, ID_ROUND_BTN,
    ID_GRID_BTN, ID_GRID_NON, ID_GRID_0, ID_GRID_FOWARD, ID_LEFT_TOP, ID_TEXT_ONLY, ID_TEXT_CENTER,
    ID_SEPA_BTN, ID_MOST_TOP, ID_CHANGE_POS, ID_MOST_BACK, ID_FIXED_BTN, ID_ROT_BTN, ID_ROUND_ZERO,
    ID_ROUND_90, ID_ROUND_180, ID_ROUND_270, ID_REVERSE_H, ID_REVERSE_V, ID_SEIRETU_BTN, ID_TO_LEFT,
    ID_TO_H_KIN, ID_SAME_WH, ID_GAZOU_BTN, ID_PRESEN_BTN, ID_AUTO_SETTEI, ID_SHOW_SETTEI, ID_HONBAN_MODE,
    ID_TIME_CHANGE_MODE, ID_3D_TEXT_BTN, ID_FLARE_BTN, ID_ADD00_BTN, ID_ADD69_BTN, ID_OUT_MODE_BTN,
    ID_OUT_DRAW_BTN, ID_DECO_FRAME_BTN, ID_ICON001_BTN, ID_ICON014_BTN, ID_ICON_OPT1, ID_ICON_OPT47,
    ID_ICON_OPT6A, ID_ICON_OPT6H, ID_INP_ICON_BTN, ID_MAN_BTN, ID_FACE_BTN, ID_HEAD_BTN, ID_YA01_BTN,
    ID_YA40_BTN, ID_ETC01_BTN, ID_ETC_LAST, ID_PLUS_BTN, ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B,
    ID_SLIDER_BRIGHT, ID_RESET1_BTN, ID_RESET2_BTN, ID_SLIDER_VOLUME, ID_VOLUME_POS_EDIT, ID_VOLUME_BTN,
    ID_B10_BTN, ID_B1000_BTN, ID_SLIDER_VIDEO, ID_VIDEO_POS_EDIT, ID_F10_BTN, ID_F1000_BTN, ID_START_BTN,
    ID_START_CHECK_BTN, ID_RUN_BTN, ID_PAUSE_BTN, ID_STOP_BTN, ID_CANCEL_MODES, ID_SELECT_ALL_TEXT,
    ID_TOGGLE_CONSOLE, ID_ZOOM_100, ID_ZOOM_FIT, ID_RESET_CONSOLE, ID_ZOOM_10, ID_ZOOM_50,
};
static_assert(FwAllDistinct(kFrameCommands), "two editor commands share an id");
constexpr FwIdRange kEditorCommandNumbers = {1, kFwCommandFirst - 1};
static_assert(FwAllIn(kEditorCommandNumbers, kFrameCommands), "an editor command lies among the framework's");
}  // namespace tessaly_ids
#endif
// clang-format on
