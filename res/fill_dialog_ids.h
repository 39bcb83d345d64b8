// Resources of the fill dialogs: the texture dialog and the gradient dialog.
#pragma once

// ---- the texture dialog ("テクスチャ選択")
#define kIddTextureDlg 416
// Control ids only need to be distinct inside one dialog template. So 1001 here and
// kIdcGradeReverse 1001 do not meet, and neither do 424 below and kIdcGradeRotate 424, because
// they belong to different templates, kIddTextureDlg 416 and kIddGradeDlg 330.
#define kIdcTextureTurned 1001       // "90度回転させてセットする(&L)"
#define kIdcTextureRotateWithText 424 // "文字と一緒に回転させる(&R)"
#define kIdcTexturePreview 1012      // "ビューで仮描画する(&P)"
#define kIdcTextureHelp 1013         // the instructions above the tiles

// ---- the gradient dialog ("グラデーション設定")
#define kIddGradeDlg 330
#define kIdcGradePreview 1008        // the preview square
// The two pattern groups leave 6007..6009 unused. The pattern number k is the id minus 6000, so
// kIdcGradePattern13 6013 is pattern 13, and its bitmap is kIdbGradePattern13 533.
#define kIdcGradePattern0 6000       // 6000..6006 and 6010..6016: the pattern buttons
#define kIdcGradePattern1 6001
#define kIdcGradePattern2 6002
#define kIdcGradePattern3 6003
#define kIdcGradePattern4 6004
#define kIdcGradePattern5 6005
#define kIdcGradePattern6 6006
#define kIdcGradePattern10 6010
#define kIdcGradePattern11 6011
#define kIdcGradePattern12 6012
#define kIdcGradePattern13 6013
#define kIdcGradePattern14 6014
#define kIdcGradePattern15 6015
#define kIdcGradePattern16 6016
// Cell k is 6100 + k, with k from 0 to 16, so the last cell, 16, is 6116.
#define kIdcGradeColour0 6100        // 6100..6116: the 17 colour cells
#define kIdcGradeColour1 6101
#define kIdcGradeColour2 6102
#define kIdcGradeColour3 6103
#define kIdcGradeColour4 6104
#define kIdcGradeColour5 6105
#define kIdcGradeColour6 6106
#define kIdcGradeColour7 6107
#define kIdcGradeColour8 6108
#define kIdcGradeColour9 6109
#define kIdcGradeColour10 6110
#define kIdcGradeColour11 6111
#define kIdcGradeColour12 6112
#define kIdcGradeColour13 6113
#define kIdcGradeColour14 6114
#define kIdcGradeColour15 6115
#define kIdcGradeColour16 6116
#define kIdcGradeCentreLabel 1009    // "中央"
#define kIdcGradeModeSet 1006
#define kIdcGradeModeCopy 1007
#define kIdcGradeModePaste 1010
// 1013 is also kIdcTextureHelp. The two can share it only while they stay in separate templates;
// the gradient dialog's own ids here are all different from one another.
#define kIdcGradeCopied 1013         // shows the copied colour
#define kIdcGradeRainbow 1011        // "虹"
#define kIdcGradeLighter 1003        // "明上"
#define kIdcGradeDarker 1004         // "明下"
#define kIdcGradeReverse 1001        // "逆"
#define kIdcGradeRotate 424          // "4 オブジェクトに\n 合せて回転させる"
// The three preset runs share the slot number in their last digit. Slot 4 is shown by 6204, saved
// by 6304 and deleted by 6504, which are offsets of 100 and 300 from the picture cells.
#define kIdcGradePresetCell0 6200    // 6200..6209: the preset pictures
#define kIdcGradePresetCell1 6201
#define kIdcGradePresetCell2 6202
#define kIdcGradePresetCell3 6203
#define kIdcGradePresetCell4 6204
#define kIdcGradePresetCell5 6205
#define kIdcGradePresetCell6 6206
#define kIdcGradePresetCell7 6207
#define kIdcGradePresetCell8 6208
#define kIdcGradePresetCell9 6209
#define kIdcGradePresetSave0 6300    // 6300..6309: save into slot k
#define kIdcGradePresetSave1 6301
#define kIdcGradePresetSave2 6302
#define kIdcGradePresetSave3 6303
#define kIdcGradePresetSave4 6304
#define kIdcGradePresetSave5 6305
#define kIdcGradePresetSave6 6306
#define kIdcGradePresetSave7 6307
#define kIdcGradePresetSave8 6308
#define kIdcGradePresetSave9 6309
#define kIdcGradePresetDelete0 6500  // 6500..6509: delete slot k
#define kIdcGradePresetDelete1 6501
#define kIdcGradePresetDelete2 6502
#define kIdcGradePresetDelete3 6503
#define kIdcGradePresetDelete4 6504
#define kIdcGradePresetDelete5 6505
#define kIdcGradePresetDelete6 6506
#define kIdcGradePresetDelete7 6507
#define kIdcGradePresetDelete8 6508
#define kIdcGradePresetDelete9 6509
#define kIdcGradePresetDeleteAll 1005

// Bitmaps of the gradient dialog's buttons.
#define kIdbGradePattern0 520        // 520..526: patterns 0..6
#define kIdbGradePattern1 521
#define kIdbGradePattern2 522
#define kIdbGradePattern3 523
#define kIdbGradePattern4 524
#define kIdbGradePattern5 525
#define kIdbGradePattern6 526
#define kIdbGradePattern10 530       // 530..536: patterns 10..16
#define kIdbGradePattern11 531
#define kIdbGradePattern12 532
#define kIdbGradePattern13 533
#define kIdbGradePattern14 534
#define kIdbGradePattern15 535
#define kIdbGradePattern16 536
// These mode, tool and save bitmaps follow no arithmetic from their buttons' control ids, so each
// one is paired with its control by name alone.
#define kIdbGradeModeSet 359
#define kIdbGradeModeCopy 427
#define kIdbGradeModePaste 514
#define kIdbGradeRainbow 356
#define kIdbGradeLighter 350
#define kIdbGradeDarker 349
#define kIdbGradeReverse 357
#define kIdbGradeSave 515

