// Resources of the object editor and its two small dialogs: templates, menus,
// accelerators, button pictures and the trimming cursor (plus-object resources
// 610..659), their controls, and the editor's commands (0xB200..0xB2FF).
#pragma once
// The dialogs, menus, accelerators and cursor take 610..616, and the button pictures take
// 620..637; the check at the end tests both runs against kPlusResources.
#define kIddObjEdit 610          // "オブジェクト・エディタ"
#define kIddCharDlg 611          // "1文字入力"
#define kIddScaleDlg 612         // "率を指定して拡縮"
#define kIdrObjEditMenu 613      // sub-menus "View" and "Block"
#define kIdrObjEditBlockMenu 614 // the new-block menu of button 1010
#define kIdrObjEditKeys 615      // accelerators
#define kIdcObjEditTrimCursor 616

// Button pictures.
#define kIdbObjSave 620
#define kIdbObjEnd 621
#define kIdbObjNextAdd 622
#define kIdbObjPrevAdd 623
#define kIdbObjDelete 624
#define kIdbObjBlock 625
#define kIdbObjUndo 626
#define kIdbObjRedo 627
#define kIdbObjSearch 628
#define kIdbObjAlignH 629
#define kIdbObjAlignV 630
#define kIdbObjStraight 631
#define kIdbObjExpand 632
#define kIdbObjContract 633
#define kIdbObjHelp 634
#define kIdbObjFlag 635
#define kIdbCharBold 636
#define kIdbCharItalic 637

// Controls of the editor.
#define kIdcObjName 1000
#define kIdcObjExpandBoth 1004
#define kIdcObjExpandWidth 1005
#define kIdcObjExpandHeight 1011
#define kIdcObjAddAfter 1006
#define kIdcObjDeletePoints 1007
#define kIdcObjCanvas 1008
#define kIdcObjAddBefore 1009
#define kIdcObjNewBlock 1010
#define kIdcObjUndo 1013
#define kIdcObjOutlineOnly 1019
#define kIdcObjRedo 1020
#define kIdcObjLineWidth 1021
#define kIdcObjLineWidthSpin 1022
#define kIdcObjCharacter 1023
#define kIdcObjOutlineColour 1024
// Palette k is 1024 + k, so palette 7 is 1031, and kIdcObjOutlineColour 1024 sits just below
// palette 1.
#define kIdcObjPalette1 1025     // 1025..1031: palette 1..7
#define kIdcObjPalette2 1026
#define kIdcObjPalette3 1027
#define kIdcObjPalette4 1028
#define kIdcObjPalette5 1029
#define kIdcObjPalette6 1030
#define kIdcObjPalette7 1031
#define kIdcObjMarker 1032
#define kIdcObjMarkerSpin 1033
#define kIdcObjAlignH 1034
#define kIdcObjAlignV 1035
#define kIdcObjStraight 1036
#define kIdcObjEnlarge 1037
#define kIdcObjShrink 1038
#define kIdcObjHelp 1039
#define kIdcObjPointCount 330
#define kIdcObjMainPos 331
#define kIdcObjBlockSize 332

// Controls of the one-character dialog.
#define kIdcCharText 1000
#define kIdcCharBold 1001
#define kIdcCharFont 1003
// 424 lies far from this dialog's other ids but differs from 1000, 1001 and 1003 in the same
// template.
#define kIdcCharItalic 424
// Controls of the scale dialog.
#define kIdcScaleH 1000
#define kIdcScaleV 1007

// Commands of the editor's menus and keys.
#define kCmdObjFlipH 0xB200
#define kCmdObjFlipV 0xB201
#define kCmdObjRotate90 0xB202
#define kCmdObjRotate180 0xB203
#define kCmdObjRotate270 0xB204
#define kCmdObjAlignH 0xB205
#define kCmdObjAlignV 0xB206
#define kCmdObjFit 0xB207
#define kCmdObjFitWidth 0xB208
#define kCmdObjFitHeight 0xB209
#define kCmdObjEnlarge 0xB20A
#define kCmdObjEnlargeWidth 0xB20B
#define kCmdObjEnlargeHeight 0xB20C
#define kCmdObjShrink 0xB20D
#define kCmdObjShrinkWidth 0xB20E
#define kCmdObjShrinkHeight 0xB20F
#define kCmdObjScaleRatio 0xB210
#define kCmdObjCircle 0xB211
#define kCmdObjNudgeLeft 0xB212   // left, right, up, down; then the same with Ctrl
#define kCmdObjNudgeRight 0xB213
#define kCmdObjNudgeUp 0xB214
#define kCmdObjNudgeDown 0xB215
// Each fine nudge is its plain counterpart + 4, so left 0xB212 becomes 0xB216.
#define kCmdObjNudgeLeftFine 0xB216   // with Ctrl: by one
#define kCmdObjNudgeRightFine 0xB217
#define kCmdObjNudgeUpFine 0xB218
#define kCmdObjNudgeDownFine 0xB219
#define kCmdObjBlockCopy 0xB21A
#define kCmdObjBlockPaste 0xB21B
#define kCmdObjDelete 0xB21C
#define kCmdObjNextPoint 0xB21D
#define kCmdObjPrevPoint 0xB21E
#define kCmdObjUndo 0xB21F
#define kCmdObjRedo 0xB220
#define kCmdObjSelectAll 0xB221
#define kCmdObjBrighten 0xB222
#define kCmdObjDarken 0xB223
#define kCmdObjNextBlock 0xB224
#define kCmdObjPrevBlock 0xB225
#define kCmdObjBkSet 0xB226
#define kCmdObjBkLast 0xB227
#define kCmdObjBkClear 0xB228
#define kCmdObjTrim 0xB229
#define kCmdObjBkInvert 0xB22A
#define kCmdObjImageView 0xB22B
#define kCmdObjGridFront 0xB22C
#define kCmdObjGridPause 0xB22D
#define kCmdObjBlockDelete 0xB22E
#define kCmdObjToFront 0xB22F
#define kCmdObjToBack 0xB230
// The pick command of palette k is 0xB230 + k, so palette 3 is 0xB233.
#define kCmdObjPickColour1 0xB231  // 0xB231..0xB237: "パレットnへセット"
#define kCmdObjPickColour2 0xB232
#define kCmdObjPickColour3 0xB233
#define kCmdObjPickColour4 0xB234
#define kCmdObjPickColour5 0xB235
#define kCmdObjPickColour6 0xB236
#define kCmdObjPickColour7 0xB237
// Fill k is 0xB238 + k, with 0 meaning no fill, so fill 5 is 0xB23D.
#define kCmdObjFill0 0xB238        // 0xB238..0xB23F: fill 0 (none) .. 7
#define kCmdObjFill1 0xB239
#define kCmdObjFill2 0xB23A
#define kCmdObjFill3 0xB23B
#define kCmdObjFill4 0xB23C
#define kCmdObjFill5 0xB23D
#define kCmdObjFill6 0xB23E
#define kCmdObjFill7 0xB23F
// New block k is 0xB23F + k, with k from 1 to 3.
#define kCmdObjNewBlock1 0xB240    // 0xB240..0xB242: minimal, square, round
#define kCmdObjNewBlock2 0xB241
#define kCmdObjNewBlock3 0xB242
#define kCmdObjBlockLoad 0xB243
#define kCmdObjBlockSave 0xB244

#ifndef RC_INVOKED
#include "res/tessaly_ids.h"

namespace tessaly_ids {
// FwAllIn tests each listed id against kPlusResources. The bitmaps between kIdbObjSave and
// kIdbCharItalic are covered only through these two ends.
static_assert(FwAllIn(kPlusResources, {kIddObjEdit, kIddCharDlg, kIddScaleDlg, kIdrObjEditMenu, kIdrObjEditBlockMenu,
                                       kIdrObjEditKeys, kIdcObjEditTrimCursor, kIdbObjSave, kIdbCharItalic}),
              "object editor resource out of range");
// A command appended after kCmdObjBlockSave must take its place in this list, or it goes
// unchecked.
static_assert(FwAllIn(kPlusCommands, {kCmdObjFlipH, kCmdObjBlockSave}), "object editor command out of range");
}  // namespace tessaly_ids
#endif
