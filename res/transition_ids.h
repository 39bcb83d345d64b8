// The transition settings dialog ("スライド切替え設定") and its controls.
#pragma once

#define kIddTransitionDlg 421
#define kIdcTrPattern 331          // pattern drop-down list
#define kIdcTrTiming 334           // test timing list
#define kIdcTrAllTarget 424        // "変更を全スライドに適用"
#define kIdcTrSpeed 749            // speed drop-down list
#define kIdcTrHelpText 805         // help panel (read-only edit)
#define kIdcTrFit 1001             // interlude picture fitted to the slide
#define kIdcTrCentre 1004          // centre to the middle of the slide
#define kIdcTrPlay 1005
#define kIdcTrStop 1006
#define kIdcTrRandom 1007
#define kIdcTrPreview 1008         // the preview frame
#define kIdcTrInterlude 1009       // set the interlude picture
#define kIdcTrPatternPlay 1010
#define kIdcTrPatternPause 1011
#define kIdcTrRealTest 1012        // "変更したパターンを即テスト"
#define kIdcTrPatternStop 1013
#define kIdcTrPause 1014
#define kIdcTrFolder 1017
#define kIdcTrProgress 1018
#define kIdcTrHelp 1019
#define kIdcTrSelectAll 1020
#define kIdcTrInterludeFrame 1025
#define kIdcTrFrames5 1027
#define kIdcTrList 1028
#define kIdcTrFrames9 1029
#define kIdcTrFrames15 1030
#define kIdcTrFrames30 1031
#define kIdcTrSizeSmall 1032
#define kIdcTrSizeMiddle 1033
#define kIdcTrSizeLarge 1034
#define kIdcTrOutPreview 1046
#define kIdcTrOutGif 1047
#define kIdcTrOutVideo 1048
#define kIdcTrOutStrip 1049
