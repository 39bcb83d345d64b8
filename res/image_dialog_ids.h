// Resources of the image-processing dialog ("画像処理").
#pragma once

#define kIddGazouDlg 417
#define kIdrGazouAccel 416           // accelerators of the dialog
#define kIdbGazouChecker 816         // the checker behind a transparent picture
#define kIdbGazouButton0 820         // 820..829: the pictures of the top-row buttons
#define kIdbGazouReset 820
#define kIdbGazouSelectAll 821
#define kIdbGazouRemoveLast 822
#define kIdbGazouClearAll 823
#define kIdbGazouCopy 824
#define kIdbGazouUndo 825
#define kIdbGazouRedo 826
#define kIdbGazouBlackFile 827
#define kIdbGazouWhiteFile 828
#define kIdbGazouHelp 829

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
#define kIdcGazouJobTrim 10501
#define kIdcGazouJobBlur 10502
#define kIdcGazouJobReduceColours 10503
#define kIdcGazouJobBrightness 10504
#define kIdcGazouJobColourBalance 10505
#define kIdcGazouJobGradient 10506
#define kIdcGazouJobEdges 10507
#define kIdcGazouJobPixelate 10508
#define kIdcGazouJobDeform 10509
#define kIdcGazouJobReplaceColour 10510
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
// The six slider rows: left label, trackbar, right label, value label.
#define kIdcGazouRowLabel1 333
#define kIdcGazouRowTrack1 1007
#define kIdcGazouRowRight1 331
#define kIdcGazouRowValue1 964
#define kIdcGazouRowLabel2 591
#define kIdcGazouRowTrack2 1027
#define kIdcGazouRowRight2 1028
#define kIdcGazouRowValue2 965
#define kIdcGazouRowLabel3 592
#define kIdcGazouRowTrack3 1029
#define kIdcGazouRowRight3 334
#define kIdcGazouRowValue3 966
#define kIdcGazouRowLabel4 1058
#define kIdcGazouRowTrack4 1059
#define kIdcGazouRowRight4 335
#define kIdcGazouRowValue4 967
#define kIdcGazouRowLabel5 1065
#define kIdcGazouRowTrack5 1066
#define kIdcGazouRowRight5 336
#define kIdcGazouRowValue5 968
#define kIdcGazouRowLabel6 1067
#define kIdcGazouRowTrack6 1068
#define kIdcGazouRowRight6 337
#define kIdcGazouRowValue6 969
// The gradient job's colours: for black, the stops 1 to 6, and white.
#define kIdcGazouGradientBlack 1030
#define kIdcGazouGradientStop1 1031
#define kIdcGazouGradientStop2 1032
#define kIdcGazouGradientStop3 1033
#define kIdcGazouGradientStop4 1060
#define kIdcGazouGradientStop5 1061
#define kIdcGazouGradientStop6 1063
#define kIdcGazouGradientWhite 1064

// The picture menu of the view opens the dialog too.
#define kIdGazouMenu 807             // "画像処理(&I)"

// Commands of the dialog's accelerators.
#define kIdGazouSelectAll 347
#define kIdGazouRemoveLast 32785
#define kIdGazouClearAll 32842
#define kIdGazouCopy 57634
#define kIdGazouUndo 336
#define kIdGazouRedo 337

