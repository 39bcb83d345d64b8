// Resources of the editing view: its cursors and the commands of its context
// menus and accelerators.
#pragma once
// clang-format off

// ---- cursors (ViewCursors 2 .. 30)
#define kIdcurResize0 331           // 331..338: the eight resize cursors, one per direction class
#define kIdcurResize1 332
#define kIdcurResize2 333
#define kIdcurResize3 334
#define kIdcurResize4 335
#define kIdcurResize5 336
#define kIdcurResize6 337
#define kIdcurResize7 338
#define kIdcurForbidden 130
#define kIdcurSide 606
#define kIdcurPoint 339
#define kIdcurWidth 140
#define kIdcurHeight 139
#define kIdcurMove 138
#define kIdcurRotate 329
#define kIdcurRadius 330
#define kIdcurZoomIn 340
#define kIdcurZoomOut 341
#define kIdcurPick 604
#define kIdcurInsert 605
#define kIdcurLink 342
#define kIdcurTilt 607
#define kIdcurSpacing 609
#define kIdcurBend 608

// ---- menu VIEW and the view's accelerators
#define ID_SLIDE_NEXT 608              // Ctrl+N
#define ID_SLIDE_PREVIOUS 609          // Ctrl+P
#define ID_SLIDE_FIRST 610             // Ctrl+Home
#define ID_SLIDE_LAST 611              // Ctrl+End
#define kIdPasteHere 434               // 貼り付け at the clicked point
#define kIdPasteKey 32786              // Ctrl+V
#define kIdCopy 32792                  // Ctrl+C
#define kIdCut 694                     // Ctrl+X
#define kCmdSelectAll 347              // Ctrl+A
#define kCmdSelectNodes 32840          // Ctrl+E
#define kCmdSelectConnectors 346       // Ctrl+F
#define kCmdSelectTables 601           // Ctrl+G
#define kCmdSelectTextFrames 677
#define kCmdToggleBold 315             // Ctrl+B
#define kCmdSlideScreenSize 809        // the slide as large as the screen
#define kCmdSlide800x600 810
#define kCmdSlide1280x720 811
#define kCmdSlide1600x900 812
#define kCmdSlide1920x1080 813
#define kCmdSlide2560x1600 814

// ---- menus NODE, IMAGE, ARC, TEXT and END
#define kCmdSaveObjectDefaults 368
#define kCmdApplyAllButText 32944      // 他の選択ノードに適用: all but the text
#define kCmdApplyType 464
#define kCmdApplyFill 462
#define kCmdApplyLine 463
#define kCmdApplyTextAttributes 465
#define kCmdFitToText 714              // Ctrl+M
#define kCmdFitIntoSlide 466
#define kCmdToggleRound 715
#define kCmdEditText 327
#define kCmdNodeProperties 402
#define kCmdChangeImage 540
#define kCmdSavePicture 486
#define kCmdRealSize 700
#define kCmdPickColour 480
#define kCmdClearTransparent 481
#define kCmdMaskInFront 806
#define kCmdTranslucent 808
#define kCmdNormalPicture 759          // menus ANIME_GIF and VIDEO
#define kCmdPlayVideo 760
#define kCmdCopyEnds 350
#define kCmdApplyEnds 351
#define kCmdSelectStartEnd 371
#define kCmdSelectEndEnd 372
#define kCmdExchangeAllEnds 349
#define kCmdReverse 703
#define kCmdStraighten 517
#define kCmdSaveTextDefaults 460
#define kCmdCentreHorizontally 675
#define kCmdCentreVertically 676
#define kCmdTargetObject 716
#define kCmdSelectOtherEnd 395
#define kCmdCopyToOtherEnd 396
#define kCmdCopyFromOtherEnd 397
#define kCmdExchangeEnds 399

// ---- menus CELL and TABLE
#define ID_CELL_TEXT_COPY 691
#define ID_CELL_TEXT_PASTE 692
#define ID_CELL_TEXT_CUT 693
#define ID_CELL_TEXT_DELETE 696
#define ID_TABLE_MERGE 602
#define ID_TABLE_COLUMN_LEFT 603
#define ID_TABLE_COLUMN_RIGHT 672
#define ID_TABLE_ROW_ABOVE 604
#define ID_TABLE_ROW_BELOW 673
#define ID_TABLE_DELETE_COLUMN 605
#define ID_TABLE_DELETE_ROW 606
#define ID_TABLE_COPY 597
#define ID_TABLE_DELETE 598
#define ID_TABLE_EVEN_WIDTHS 599
#define ID_TABLE_EVEN_HEIGHTS 600
#define ID_TABLE_SELECT_CELLS 628
#define ID_TABLE_FIT_ROWS 607
#define ID_TABLES_IN_FRONT 674

// ---- the decorated text's menu. Two of its numbers are those of ribbon
// controls (ID_B1000_BTN, ID_SLIDER_VIDEO): only the menu's choices reach
// the decorated-text commands.
#define kCmdDecoRealSize 776
#define kCmdDecoNoTilt 32777
#define kCmdDecoNoArc 32778
#define kCmdDecoResetShape 32779
#define kCmdDecoMarginNone 32771
#define kCmdDecoMarginHalf 32780
#define kCmdDecoMarginFull 32772
#define kCmdDecoLinkedMargins 32774
#define kCmdDecoSaveImage 32781

// ---- the video test's menu
#define kCmdTestStillAsPicture 762
#define kCmdTestObjectFromStill 763
#define kCmdTestSetStart 765
#define kCmdTestCheckStart 795
#define kCmdTestStoreVolume 773
#define kCmdTestStop 761
