// Every id of the program's resources, defined once: res/tessaly.rc and the C++
// code both include this header. The resource compiler reads only #defines, so
// the ids are macros; the range table and its checks are C++ only.
//
// Areas take their ids from ranges of their own (the table at the end):
//   resources (dialogs, icons, sounds, the document template) per area;
//   commands of menus, accelerators and the ribbon per area, clear of the
//   framework's and of the dialogs' control ids;
//   message strings 30000..30999 (the numbers the program's messages always had);
//   WM_APP messages per area.
// A control id needs to be unique only within its dialog; each dialog's list
// below is checked for that.
#pragma once
// The ids and tables are laid out by hand.
// clang-format off
#include "fw/command_ids.h"
#include "editor_ids.h"

// The id of a control that no code addresses (labels, group frames, pictures).
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- application (editor): resources 100..299
#define kIddAboutBox 100         // the About box
#define kIdrMainFrame 128        // document template string, main frame icon and accelerators
#define kIdcAboutTitle 1001
#define kIdcAboutHistory 1002
// The editor's small dialogs keep the template numbers they always had.
#define kIddKansetDlg 312        // the environment settings
#define kIdcKanFirstOpen 1001
#define kIdcKanSpin 1003
#define kIdcKanSpeedFast 1004    // speed radios 1004, 1005, 1006, 1008, 1010
#define kIdcKanSpeed2 1005
#define kIdcKanSpeed3 1006
#define kIdcKanSpeed4 1008
#define kIdcKanSpeedSlow 1010
#define kIdcKanAnimeCount 1007
#define kIdcKanPlayAnime 1012
#define kIdcKanBackup 1013
#define kIdcKanGuide 1014
#define kIdcKanRange 1050
#define kIddRecentDlg 313        // the recent-file manager
#define kIdcRecentDeleteChecked 1001
#define kIdcRecentDeleteAll 1011
#define kIdcRecentList 1028
#define kIddTextDlg 327          // the text editor
#define kIdcTextEdit 1000
#define kIdcTextLength 328
#define kIddHelpDlg 145          // the manual window
#define kIdcHelpBrowser 1000
#define kIdrHelpBlankPage 407    // HTML: the manual window's empty page

// ---- documents (core): resources 300..349
#define kIddShori 319            // the pack and unpack job dialog
#define kIdcShoriProgress 1000

// ---- slideshow (show): resources 350..399
#define kIddShowSet 379          // the slideshow settings
#define kWaveEndNotice 381       // WAVE: the end notice
#define kWaveBell 387            // WAVE: the warning bell
#define kIdcStartSeconds 1000
#define kIdcBellTest 1001
#define kIdcStartMenuAlways 1004
#define kIdcStartMenuTimed 1005
#define kIdcClosingJapanese 1006
#define kIdcClosingEnglish 1007
#define kIdcClosingCustom 1008
#define kIdcClosingEdit 1009
#define kIdcBellSound 1010
#define kIdcEndTest 1011
#define kIdcBellScreen 1012
#define kIdcBellBoth 1015
#define kIdcEndSound 1017
#define kIdcEndScreen 1018
#define kIdcEndBoth 1019
#define kIdcBellTime 1027
#define kIdcEndTime 1028
#define kIdcStartSpin 1046
#define kIdcRepeat 1051
#define kIdcStartMenuOn 1053
#define kIdcClosingOn 1054
#define kIdcNoEnlarge 1055
#define kIdcBellOn 1056
#define kIdcShowClock 1057
#define kIdcAutoAdvance 1058
#define kIdcEndOn 1059
#define kIdcClosingCounter 328
#define kIddOutDlg 384           // the portable slideshow output
#define kIdcOutPath 1002
#define kIdcOutBrowse 1003
#define kIdcOutChangeSettings 1004
#define kIdcOutSlideCount 1008
#define kIdcOutStartMenu 1009
#define kIdcOutRepeat 332
#define kIdcOutEnlarge 333
#define kIdcOutAutoAdvance 591
#define kIdcOutClosingText 592
#define kIdcOutProgress 1018
#define kIdcOutList 1028
#define ID_FILE_SLIDE 646        // the editor's command that opens it ("出張ファイル作成(&D)")
// The print dialog and the picture quality dialog keep the template numbers
// they always had.
#define kIddAssukuDlg 328        // the picture quality ("画質設定")
#define kIdcAssukuTrack 1003
#define kIdcAssukuValue 343
#define kIdcAssuku10 1004        // preset buttons 10, 20, ... 100
#define kIdcAssuku20 1019
#define kIdcAssuku30 1006
#define kIdcAssuku40 1007
#define kIdcAssuku50 1008
#define kIdcAssuku60 1009
#define kIdcAssuku70 1010
#define kIdcAssuku80 1011
#define kIdcAssuku90 1012
#define kIdcAssuku100 1013
#define kIddInsatuDlg 156        // printing ("印刷")
#define kIdcPrnPrinter 604
#define kIdcPrnPaperName 1009
#define kIdcPrnPaperSize 1010
#define kIdcPrnPortrait 1020
#define kIdcPrnLandscape 1021
#define kIdcPrnTop 1006
#define kIdcPrnTopSpin 1005
#define kIdcPrnBottom 1013
#define kIdcPrnBottomSpin 1031
#define kIdcPrnLeft 1012
#define kIdcPrnLeftSpin 1014
#define kIdcPrnRight 1024
#define kIdcPrnRightSpin 1016
#define kIdcPrnAll 1046
#define kIdcPrnPreviewed 1047
#define kIdcPrnRange 1048
#define kIdcPrnFrom 1002
#define kIdcPrnTo 1019
#define kIdcPrnOne 1004
#define kIdcPrnTwo 1011
#define kIdcPrnSix 1015
#define kIdcPrnRowsFirst 1026
#define kIdcPrnColumnsFirst 1027
#define kIdcPrnFrame 1001
#define kIdcPrnShowMargins 424
#define kIdcPrnSheet 1007
#define kIdcPrnSheetSpin 1003
#define kIdcPrnSheetCount 1050
#define kIdcPrnPreview 1008
#define kIdcPrnSetup 1040
#define kIdbPrnOne 326           // bitmaps of the sheet buttons
#define kIdbPrnTwo 327
#define kIdbPrnSix 328
#define kIdbPrnRowsFirst 322
#define kIdbPrnColumnsFirst 323

// ---- message strings 30000..30999 (shared by every area)
#define kMsgAskObjectDefaults 30004     // "このオブジェクトの設定を初期値にしてもよろしいですか..."
#define kMsgAskTextDefaults 30005       // "このテキスト矩形の設定を初期値にしてもよろしいですか..."
#define kMsgDefaultsSaved 30006         // "初期値に設定しました"
#define kMsgAskAutoPlace 30007          // "オブジェクトの位置を自動調整しますか..."
#define kMsgTextTooLong 30008           // "文字数が既定の長さを超えています"
#define kMsgTextHasLineBreaks 30009     // "テキストの中に改行が含まれています。..."
#define kMsgRibbonFailed 30010          // "リボンメニューの初期化に失敗しました"
#define kMsgAskReplacePicture 30012     // "現在セットされているイメージを変更しますか"
#define kMsgAskOverwriteLink 30017      // "ハイパーリンクを設定します..."
#define kMsgAskTrim 30021               // "指定範囲でトリミングを実行してもよろしいですか"
#define kMsgAskDelete 30022             // "削除してもよろしいですか"
#define kMsgAskDeleteLink 30023         // "現在セットされているリンクを削除しますか"
#define kMsgAskAllSlides 30033          // "ビューからはみ出たオブジェクトをビュー内に納まるように調整します。全スライドを対象にしますか..."
#define kMsgNothingOutside 30034        // "ビューからはみ出たオブジェクトはありません"
#define kMsgFittedIntoSlide 30037       // "ビュー内に納まるように調整しました"
#define kMsgWindowFailed 30038          // "ウィンドウの作成に失敗しました"
#define kMsgNoMorePoints 30039          // "これ以上、描画点を追加できません"
#define kMsgPointsTooMany 30040         // "点の数が最大値を超えるため処理できません"
#define kMsgNoBlockEnd 30041            // "末尾のブロック区切りがありません。調整しますか"
#define kMsgObjectInUse 30042           // "このオブジェクトは現在使用中のため削除できません..."
#define kMsgNoMainPoint 30044           // "主選択点がありません..."
#define kMsgBlockTooFewPoints 30046     // "1つのブロックの最低描画点数より少なくなり、削除できません..."
#define kMsgGuideOn 30049               // "ステータスバーに操作ガイドを表示するように設定しました"
#define kMsgAskMemorySize 30050         // "この処理をするとメモリサイズが大きくなりますがよろしいですか..."
#define kMsgCountLimit 30051            // "セット可能な件数を超えました"
#define kMsgTableLimit 30052            // "表の数が制限を超えます..."
#define kMsgNoMoreLines 30053           // "これ以上増やせません"
#define kMsgCannotDeleteAll 30055       // "すべての行または列を削除することはできません"
#define kMsgSettingsSaved 30057         // "現在の設定を保存しました"
#define kMsgAskKeepTransparency 30058   // "メモリ内のサイズが大きくなることがありますが、透過状態を保持しますか..."
#define kMsgSettingsSaveFailed 30059    // "現在の設定の保存に失敗しました"
#define kMsgSettingsReadFailed 30060    // "現在の設定の読込に失敗しました"
#define kMsgDeleteSlide 30061           // "このスライドを削除してもよろしいですか"
#define kMsgAskOverwriteSettings 30062  // "既存の設定情報が上書きされますが、よろしいですか"
#define kMsgSlideCopyFailed 30063       // "コピーに失敗しました"
#define kMsgAskDeleteSettings 30064     // "保存している設定を削除してもよろしいですか"
#define kMsgReducedTo256 30065          // "256色以内に減色しました"
#define kMsgAskOverwriteContent 30067   // "現在セットされている内容に上書きしますが、よろしいですか"
#define kMsgNoClipboardText 30068       // "クリップボードにテキストが入っていません"
#define kMsgGlyphTooManyPoints 30070    // "点の数が既定の個数を超過。この文字は処理できません"
#define kMsgNotPlusFile 30071           // "このファイルは、プラスオブジェクトファイルと形式が異なります"
#define kMsgPasteTooManyPoints 30073    // "点の数が既定の個数を超過。貼り付けできません"
#define kMsgOutOfRange 30074            // "入力された数値が指定された範囲にありません"
#define kMsgPictureLargerThanSlide 30075 // "イメージサイズがビューのサイズを超えます..."
#define kMsgDownloadFailed 30076        // "リンク先が見つからないなどの理由でファイルのダウンロードに失敗しました"
#define kMsgLinkNotFound 30078          // "リンク先が見つかりません"
#define kMsgBlockEndsDiffer 30079       // "ブロックの最初と最後が違います"
#define kMsgBlockNotThreeNPlusOne 30080 // "3の倍数+1 でないブロックがあります"
#define kMsgCannotUndo 30088            // "この処理は元に戻せません..."
#define kMsgTextForAll 30099            // "選択オブジェクトすべてのテキストを変更しますか..."
#define kMsgOpenImageQuestion 30101     // "イメージを表示しますか..."
#define kMsgIconReadFailed 30102        // "アイコンイメージの読み込みに失敗しました"
#define kMsgNoAssociation 30103         // "このファイルタイプを表示するための関連付けられたアプリケーションがありません"
#define kMsgPlusLimit 30104             // "プラスオブジェクトの数が制限(100)を超えました..."
#define kMsgAskSaveChanges 30113        // "変更を保存しますか"
#define kMsgHistoryV101 30201           // "Ver. 1.01 2014.07.14 テクスチャを100種類追加"
#define kMsgHistoryV102 30202           // "Ver. 1.02 2014.08.18 プラスオブジェクト15種類追加"
#define kMsgHistoryV103 30203           // "Ver. 1.03 2014.09.30 人物アイコンのオプションを27種類追加"
#define kMsgHistoryV104 30204           // "Ver. 1.04 2015.01.15 テクスチャを100種類追加"
#define kMsgHistoryV105 30205           // "Ver. 1.05 2017.07.27 人物アイコンのオプションを8種類追加"
#define kMsgCreateFailed 30303          // "ファイルの作成に失敗..."
#define kMsgNoText 30311                // "テキストが入力されていません"
#define kMsgDecoTextTooLong 30315       // "文字数が既定の長さを超えています"
#define kMsgBlocksTooMany 30326         // "ブロック数が既定の個数を超過。追加できません"
#define kMsgDecoTextKeepsText 30327     // "装飾文字のテキストをすべて削除することはできません"
#define kMsgNoTrimRange 30328           // "処理範囲が指定されていません..."
#define kMsgAskSaveAndClose 30329       // "保存して終了してもよろしいですか"
#define kMsgAskSameTimeAll 30412        // "すべてのスライドの自動切替え時間を 1 と同じ時間にしてもよろしいですか..."
#define kMsgTimesNotSaved 30452         // "変更した時間が保存されていません..."
#define kMsgTimesSaved 30489            // "保存しました..."
#define kMsgNoCurrentSheet 30507        // "現在の頁が選択されていません"
#define kMsgNoIntervalPicture 30508     // "幕間イメージがセットされていません..."
#define kMsgAskDeleteIntervalPicture 30509 // "パターンの中に「幕間(まくあい)イメージ」が使用されていません..."
#define kMsgStreamCreateFailed 30510    // "ストリームの作成に失敗しました"
#define kMsgStreamFormatFailed 30511    // "ストリームのフォーマットに失敗しました"
#define kMsgNoMemory 30001              // "メモリの確保に失敗しました"
#define kMsgNoWorkFolder 30002          // "作業フォルダの取得に失敗しました"
#define kMsgCopyFailed 30003            // "コピーに失敗しました"
#define kMsgPlayerNotAlone 30003        // the player's own 30003: "このファイルを単体で実行することはできません"
#define kMsgBitmapInfo 30011            // "ビットマップファイルの情報取得に失敗しました"
#define kMsgPngInfo 30014               // "PNGファイルの情報取得に失敗しました"
#define kMsgOleFailed 30015             // "OLEの初期化に失敗しました"
#define kMsgWrongFormat 30019           // "ファイル形式が異なります"
#define kMsgBadVersion 30020            // "このドキュメントバージョンには対応できません"
#define kMsgBitmapSaveFailed 30025 // "ビットマップファイルの保存に失敗しました"
#define kMsgOpenFailed 30026            // "ファイルのオープンに失敗しました"
#define kMsgPasteImage 30027            // "イメージの貼り付けに失敗しました"
#define kMsgPictureFailed 30028 // "イメージの取得に失敗しました"
#define kMsgPictureTypeRefused 30029 // "このイメージタイプはセットできません"
#define kMsgPackFailed 30035            // "書き込み場所にアクセス権がない可能性があります..."
#define kMsgUnpackFailed 30036          // "ファイルの展開に失敗しました"
#define kMsgTooMany 30043               // "オブジェクトの最大セット件数を超えました"
#define kMsgReadFailed 30045    // "ファイルの読込みに失敗しました"
#define kMsgBackupFailed 30047          // "バックアップファイルの作成に失敗しました"
#define kMsgExplorerFailed 30048        // "エクスプローラの起動に失敗しました"
#define kMsgOverwrite 30056     // "指定したファイルは既に存在します\n上書きしてもよろしいですか"
#define kMsgFolder 30066                // "フォルダは開けません"
#define kMsgSaved 30069         // "正常に保存しました\n保存場所を表示しますか"
#define kMsgKeepZoom 30032      // "このままの倍率で保存しますか..."
#define kMsgGifColours 30087    // "256色以内に減色されていないと透過GIFにはなりません..."
#define kMsgPrinterDc 30182     // "プリンタＤＣの取得に失敗しました"
#define kMsgTimesSaved 30489    // "保存しました\n※ リハーサル(自動切替え)モードでスライドを..."
#define kMsgTimesUnsaved 30452  // "変更した時間が保存されていません\nこのまま終了してもよろしいですか..."
#define kMsgTimesAllSame 30412  // "すべてのスライドの自動切替え時間を 1 と同じ時間にしてもよろしいですか\n元に戻せません"
#define kMsgPreviewSheet 30183  // "現在のプレビュー頁が不明です"
#define kMsgFirstSheet 30184    // "印刷開始頁が不明です"
#define kMsgLastSheet 30185     // "印刷終了頁が不明です"
#define kMsgSheetOrder 30186    // "印刷終了頁は開始頁より後にしてください"
// Texts of the printing and picture export failures (show strings).
#define kMsgPrintFailed 32000   // "印刷に失敗しました" (the failing step in front)
#define kMsgNoEncoder 32001     // "この形式で保存するエンコーダがありません" (the extension in front)
#define kMsgNotFound 30077              // "ファイルが見つかりません"
#define kMsgPrinterFailed 30082         // "プリンタの初期化に失敗しました"
#define kMsgBitness 30112               // "32bit版で保存したものを 64bit版で開くことはできません(またはその逆)"
#define kMsgDisplayDepth 30149          // "このソフトは、16, 24, 32ビット以外では正常に動作しません"
#define kMsgObjectLimit 30163           // "オブジェクトの数が制限(10,000)を超えました\nこれ以上、セットできません"
#define kMsgManualMissing 30173         // "実行ファイルと同じ場所に上記のファイルがありません"
#define kMsgHistoryFirst 30200          // version history lines kMsgHistoryFirst .. kMsgHistoryLast
#define kMsgHistoryLast 30206
#define kMsgNoTime 30413                // "時間がセットされていません"
#define kMsgClosingTextJapanese 30453   // "ご静聴ありがとうございました。"
#define kMsgClosingTextEnglish 30454    // "Thank you very much for kind attention."
#define kMsgNoSavePath 30467    // "保存先が指定されていません"
#define kMsgNotExe 30468        // "保存ファイルの拡張子は、必ず exe でなければ保存できません"
#define kMsgNoSaveFolder 30502  // "保存先パスの取得に失敗しました"
#define kMsgNoFrameImage 30503  // "フレームイメージの取得に失敗しました"
#define kMsgNoImageData 30504   // "イメージデータの取得に失敗しました"
#define kMsgTempCreateFailed 30505 // "一時ファイルの作成に失敗しました"
#define kMsgTempWriteFailed 30506 // "一時ファイルへの書き込みに失敗しました"
#define kMsgStreamWriteFailed 30512 // "ストリームの書き込みに失敗しました"
#define kMsgVideoCannotPlay 30513 // "この動画は再生できません..."
#define kMsgPicturesKeptAsBytes 30514 // "メモリが不足しているため、表示できないイメージがあります..."
#define kMsgPicturesNotShown 30515 // "表示できないイメージがあります..."

#ifndef RC_INVOKED
#include <windows.h>
#include "fw/id_ranges.h"

namespace tessaly_ids {

// Resources (dialog templates, icons, sounds, string-table entries of templates).
constexpr FwIdRange kEditorResources = {100, 299};
constexpr FwIdRange kCoreResources = {300, 349};
constexpr FwIdRange kShowResources = {350, 399};
constexpr FwIdRange kPlayerResources = {400, 449};
constexpr FwIdRange kPropsResources = {450, 599};
constexpr FwIdRange kPlusResources = {600, 699};
constexpr FwIdRange kResourceRanges[] = {kEditorResources, kCoreResources, kShowResources,
                                         kPlayerResources, kPropsResources, kPlusResources};
static_assert(FwRangesDisjoint(kResourceRanges), "resource id ranges overlap");
static_assert(FwAllIn(kEditorResources, {kIddAboutBox, kIdrMainFrame}), "editor resource out of range");
static_assert(FwAllIn(kCoreResources, {kIddShori}), "document resource out of range");
static_assert(FwAllIn(kShowResources, {kIddShowSet, kWaveEndNotice, kWaveBell, kIddOutDlg}),
              "show resource out of range");

// WM_COMMAND ids: the controls of dialogs and panes below the commands of menus,
// accelerators and the ribbon, which go per area, then the framework's.
constexpr FwIdRange kControls = {1, 0x7FFF};
constexpr FwIdRange kEditorCommands = {0x8000, 0x9FFF};
constexpr FwIdRange kShowCommands = {0xA000, 0xA7FF};
constexpr FwIdRange kPropsCommands = {0xA800, 0xAFFF};
constexpr FwIdRange kPlusCommands = {0xB000, 0xB7FF};
constexpr FwIdRange kPlayerCommands = {0xB800, 0xBFFF};
constexpr FwIdRange kCommandRanges[] = {kControls, kEditorCommands, kShowCommands, kPropsCommands,
                                        kPlusCommands, kPlayerCommands, kFwCommandRange};
static_assert(FwRangesDisjoint(kCommandRanges), "command id ranges overlap");

// Controls: unique within each dialog, and clear of the commands.
static_assert(FwAllDistinct({kIdcAboutTitle, kIdcAboutHistory, IDOK}), "About box controls collide");
static_assert(FwAllDistinct({kIdcKanFirstOpen, kIdcKanSpin, kIdcKanSpeedFast, kIdcKanSpeed2, kIdcKanSpeed3,
                             kIdcKanSpeed4, kIdcKanSpeedSlow, kIdcKanAnimeCount, kIdcKanPlayAnime, kIdcKanBackup,
                             kIdcKanGuide, kIdcKanRange, IDOK, IDCANCEL}),
              "settings dialog controls collide");
static_assert(FwAllDistinct({kIdcRecentDeleteChecked, kIdcRecentDeleteAll, kIdcRecentList, IDCANCEL}),
              "recent-file dialog controls collide");
static_assert(FwAllDistinct({kIdcTextEdit, kIdcTextLength, IDOK, IDCANCEL}), "text dialog controls collide");
static_assert(FwAllDistinct({kIddKansetDlg, kIddRecentDlg, kIddTextDlg, kIddHelpDlg, kIddAboutBox, kIdrMainFrame,
                             kIddShori, kIddShowSet, kIddOutDlg}),
              "dialog templates collide");
static_assert(FwAllDistinct({kIdcShoriProgress, IDCANCEL}), "job dialog controls collide");
constexpr unsigned kShowSetControls[] = {
    kIdcStartMenuOn, kIdcStartMenuAlways, kIdcStartMenuTimed, kIdcStartSeconds, kIdcStartSpin, kIdcClosingOn,
    kIdcClosingJapanese, kIdcClosingEnglish, kIdcClosingCustom, kIdcClosingEdit, kIdcClosingCounter,
    kIdcBellOn, kIdcBellSound, kIdcBellScreen, kIdcBellBoth, kIdcBellTime, kIdcBellTest, kIdcEndOn,
    kIdcEndSound, kIdcEndScreen, kIdcEndBoth, kIdcEndTime, kIdcEndTest, kIdcShowClock, kIdcRepeat,
    kIdcNoEnlarge, kIdcAutoAdvance, IDOK, IDCANCEL,
};
static_assert(FwAllDistinct(kShowSetControls), "slideshow settings controls collide");
static_assert(FwAllIn(kControls, kShowSetControls), "a slideshow settings control lies among the commands");
constexpr unsigned kOutDlgControls[] = {
    kIdcOutPath, kIdcOutBrowse, kIdcOutChangeSettings, kIdcOutSlideCount, kIdcOutStartMenu,
    kIdcOutRepeat, kIdcOutEnlarge, kIdcOutAutoAdvance, kIdcOutClosingText, kIdcOutProgress,
    kIdcOutList, IDOK, IDCANCEL,
};
static_assert(FwAllDistinct(kOutDlgControls), "portable slideshow dialog controls collide");
static_assert(FwAllIn(kControls, {kIdcAboutTitle, kIdcAboutHistory, kIdcShoriProgress}),
              "a control id lies among the commands");

// String-table entries: the messages, then room per area for texts to come.
constexpr FwIdRange kMessageStrings = {30000, 30999};
constexpr FwIdRange kEditorStrings = {31000, 31999};
constexpr FwIdRange kShowStrings = {32000, 32499};
constexpr FwIdRange kPropsStrings = {32500, 32999};
constexpr FwIdRange kStringRanges[] = {kEditorResources, kCoreResources, kShowResources, kPlayerResources,
                                       kPropsResources, kPlusResources, kMessageStrings, kEditorStrings,
                                       kShowStrings, kPropsStrings, kFwStringRange};
static_assert(FwRangesDisjoint(kStringRanges), "string id ranges overlap");
constexpr unsigned kMessages[] = {
    kMsgNoMemory, kMsgNoWorkFolder, kMsgBitmapInfo, kMsgPngInfo, kMsgOleFailed, kMsgWrongFormat,
    kMsgBadVersion, kMsgOpenFailed, kMsgPasteImage, kMsgPackFailed, kMsgUnpackFailed, kMsgTooMany,
    kMsgBackupFailed, kMsgExplorerFailed, kMsgFolder, kMsgNotFound, kMsgPrinterFailed, kMsgBitness,
    kMsgDisplayDepth, kMsgObjectLimit, kMsgManualMissing, kMsgHistoryFirst, kMsgHistoryLast, kMsgNoTime,
    kMsgClosingTextJapanese, kMsgClosingTextEnglish,
    kMsgCopyFailed, kMsgAskObjectDefaults, kMsgAskTextDefaults, kMsgDefaultsSaved, kMsgAskAutoPlace,
    kMsgTextTooLong, kMsgTextHasLineBreaks, kMsgRibbonFailed, kMsgAskReplacePicture, kMsgAskOverwriteLink,
    kMsgAskTrim, kMsgAskDelete, kMsgAskDeleteLink, kMsgBitmapSaveFailed, kMsgPictureFailed,
    kMsgPictureTypeRefused, kMsgKeepZoom, kMsgAskAllSlides, kMsgNothingOutside, kMsgFittedIntoSlide,
    kMsgWindowFailed, kMsgNoMorePoints, kMsgPointsTooMany, kMsgNoBlockEnd, kMsgObjectInUse, kMsgNoMainPoint,
    kMsgReadFailed, kMsgBlockTooFewPoints, kMsgGuideOn, kMsgAskMemorySize, kMsgCountLimit, kMsgTableLimit,
    kMsgNoMoreLines, kMsgCannotDeleteAll, kMsgOverwrite, kMsgSettingsSaved, kMsgAskKeepTransparency,
    kMsgSettingsSaveFailed, kMsgSettingsReadFailed, kMsgDeleteSlide, kMsgAskOverwriteSettings,
    kMsgSlideCopyFailed, kMsgAskDeleteSettings, kMsgReducedTo256, kMsgAskOverwriteContent,
    kMsgNoClipboardText, kMsgSaved, kMsgGlyphTooManyPoints, kMsgNotPlusFile, kMsgPasteTooManyPoints,
    kMsgOutOfRange, kMsgPictureLargerThanSlide, kMsgDownloadFailed, kMsgLinkNotFound, kMsgBlockEndsDiffer,
    kMsgBlockNotThreeNPlusOne, kMsgGifColours, kMsgCannotUndo, kMsgTextForAll, kMsgOpenImageQuestion,
    kMsgIconReadFailed, kMsgNoAssociation, kMsgPlusLimit, kMsgAskSaveChanges, kMsgPrinterDc,
    kMsgPreviewSheet, kMsgFirstSheet, kMsgLastSheet, kMsgSheetOrder, kMsgHistoryV101, kMsgHistoryV102,
    kMsgHistoryV103, kMsgHistoryV104, kMsgHistoryV105, kMsgCreateFailed, kMsgNoText, kMsgDecoTextTooLong,
    kMsgBlocksTooMany, kMsgDecoTextKeepsText, kMsgNoTrimRange, kMsgAskSaveAndClose, kMsgAskSameTimeAll,
    kMsgTimesNotSaved, kMsgNoSavePath, kMsgNotExe, kMsgTimesSaved, kMsgNoSaveFolder, kMsgNoFrameImage,
    kMsgNoImageData, kMsgTempCreateFailed, kMsgTempWriteFailed, kMsgNoCurrentSheet, kMsgNoIntervalPicture,
    kMsgAskDeleteIntervalPicture, kMsgStreamCreateFailed, kMsgStreamFormatFailed, kMsgStreamWriteFailed,
    kMsgVideoCannotPlay,
    kMsgPicturesKeptAsBytes, kMsgPicturesNotShown,
};
static_assert(FwAllIn(kMessageStrings, kMessages), "a message lies outside the messages' range");
static_assert(FwAllDistinct(kMessages), "two messages share an id");

// WM_APP + n: the framework's, then per area.
constexpr FwIdRange kEditorAppMessages = {0x0100, 0x01FF};
constexpr FwIdRange kShowAppMessages = {0x0200, 0x02FF};
constexpr FwIdRange kPlayerAppMessages = {0x0300, 0x03FF};
constexpr FwIdRange kAppMessageRanges[] = {kFwAppMessageRange, kEditorAppMessages, kShowAppMessages,
                                           kPlayerAppMessages};
static_assert(FwRangesDisjoint(kAppMessageRanges), "WM_APP message ranges overlap");

}  // namespace tessaly_ids
// clang-format on
#endif
