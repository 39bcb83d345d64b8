// Resources of the fill dialogs: the texture dialog and the gradient dialog.
#pragma once

// ---- the texture dialog ("テクスチャ選択")
#define kIddTextureDlg 416
#define kIdcTextureTurned 1001       // "90度回転させてセットする(&L)"
#define kIdcTextureRotateWithText 424 // "文字と一緒に回転させる(&R)"
#define kIdcTexturePreview 1012      // "ビューで仮描画する(&P)"
#define kIdcTextureHelp 1013         // the instructions above the tiles

// ---- the gradient dialog ("グラデーション設定")
#define kIddGradeDlg 330
#define kIdcGradePreview 1008        // the preview square
#define kIdcGradePattern0 6000       // 6000..6006 and 6010..6016: the pattern buttons
#define kIdcGradeColour0 6100        // 6100..6116: the 17 colour cells
#define kIdcGradeCentreLabel 1009    // "中央"
#define kIdcGradeModeSet 1006
#define kIdcGradeModeCopy 1007
#define kIdcGradeModePaste 1010
#define kIdcGradeCopied 1013         // shows the copied colour
#define kIdcGradeRainbow 1011        // "虹"
#define kIdcGradeLighter 1003        // "明上"
#define kIdcGradeDarker 1004         // "明下"
#define kIdcGradeReverse 1001        // "逆"
#define kIdcGradeRotate 424          // "4 オブジェクトに\n 合せて回転させる"
#define kIdcGradePresetCell0 6200    // 6200..6209: the preset pictures
#define kIdcGradePresetSave0 6300    // 6300..6309: save into slot k
#define kIdcGradePresetDelete0 6500  // 6500..6509: delete slot k
#define kIdcGradePresetDeleteAll 1005

// Bitmaps of the gradient dialog's buttons.
#define kIdbGradePattern0 520        // 520..526: patterns 0..6
#define kIdbGradePattern10 530       // 530..536: patterns 10..16
#define kIdbGradeModeSet 359
#define kIdbGradeModeCopy 427
#define kIdbGradeModePaste 514
#define kIdbGradeRainbow 356
#define kIdbGradeLighter 350
#define kIdbGradeDarker 349
#define kIdbGradeReverse 357
#define kIdbGradeSave 515

