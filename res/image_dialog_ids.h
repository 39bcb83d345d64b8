// Resources of the image-processing dialog ("画像処理").
#pragma once

#define kIddGazouDlg 417
#define kIdrGazouAccel 416           // accelerators of the dialog
#define kIdbGazouChecker 816         // the checker behind a transparent picture
#define kIdbGazouButton0 820         // 820..829: the pictures of the top-row buttons

#define kIdcGazouCount 1000          // "(n/100)"
#define kIdcGazouTopCount 1002
#define kIdcGazouTopSpin 1048
#define kIdcGazouTopLabel 32784      // "頂点数："
#define kIdcGazouShape 1040
#define kIdcGazouSaveFrame 1008      // the save-target image
#define kIdcGazouPreview 1009
#define kIdcGazouExecute 1034        // "処理実行(&Y)"
#define kIdcGazouReset 1020
#define kIdcGazouSelectAll 1018
#define kIdcGazouRemoveLast 1041
#define kIdcGazouClearAll 1024
#define kIdcGazouCopy 1025
#define kIdcGazouUndo 1017
#define kIdcGazouRedo 1019
#define kIdcGazouBlackFile 1053
#define kIdcGazouWhiteFile 1054
#define kIdcGazouHelp 1056
#define kIdcGazouJob0 10501          // 10501..10510: the ten jobs
// Options of the jobs.
#define kIdcGazouSmooth 1042
#define kIdcGazouFrosted 1043
#define kIdcGazouMotion 1044
#define kIdcGazouRadial 1047
#define kIdcGazouInside 1012
#define kIdcGazouOutside 1014
#define kIdcGazouGraded 1001
#define kIdcGazou256 1010
#define kIdcGazouGrey 1011
#define kIdcGazouStopsLabel 1057
#define kIdcGazouStops 1004
#define kIdcGazouStopsSpin 1069
#define kIdcGazouGradientList 1055
#define kIdcGazouOutline 1036
#define kIdcGazouHorizontal 1037
#define kIdcGazouVertical 1038
#define kIdcGazouMosaic 1045
#define kIdcGazouCrystal 1046
#define kIdcGazouBulge 1049
#define kIdcGazouPinch 1050
#define kIdcGazouRipple 1062
#define kIdcGazouKeepOriginal 1003
#define kIdcGazouReplaceOne 1051
#define kIdcGazouReplaceAll 1052
#define kIdcGazouBeforeColour 1013
#define kIdcGazouAfterColour 1015
#define kIdcGazouOtherColour 1021
#define kIdcGazouOtherLabel 1039
#define kIdcGazouBeforeLabel 1070
#define kIdcGazouAfterLabel 1071

// The picture menu of the view opens the dialog too.
#define kIdGazouMenu 807             // "画像処理(&I)"

// Commands of the dialog's accelerators.
#define kIdGazouSelectAll 347
#define kIdGazouRemoveLast 32785
#define kIdGazouClearAll 32842
#define kIdGazouCopy 57634
#define kIdGazouUndo 336
#define kIdGazouRedo 337

