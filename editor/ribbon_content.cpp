/*
 * Holds the ribbon's whole content as one ordered table, which the ribbon builder reads front to
 * back. Section entries open the quick access bar, the tab row, the application menu or a tab.
 * Panels open inside tabs, and the buttons, items and sliders after them belong to the latest open
 * container. A second table gives descriptions and titles to commands that have no insertion
 * string. The helpers here derive captions, tooltips and tab names from both tables.
 */
#include "editor/ribbon_content.h"
#include "editor/insertion_table.h"
#include "res/editor_ids.h"

// clang-format off
#define SECTION(kind, id, label) {kind, id, label, 0, 0, 0, 0, nullptr}
// Each macro sets a, b, c and d to 0 and the last pointer to null; entries that need those fields
// are written out in full.
#define PANEL(label) {kRcPanel, 0, label, 0, 0, 0, 0, nullptr}
#define BUTTON(id, label) {kRcButton, id, label, 0, 0, 0, 0, nullptr}
// A shape button has a null label, so its caption comes from its tooltip title.
#define SHAPE(id) {kRcButton, id, nullptr, 0, 0, 0, 0, nullptr}
#define MENU(id, label) {kRcMenuButton, id, label, 0, 0, 0, 0, nullptr}
#define SPLIT(id, label) {kRcSplitButton, id, label, 0, 0, 0, 0, nullptr}
#define ITEM(id, label) {kRcSubItem, id, label, 0, 0, 0, 0, nullptr}
#define SUBLABEL(label) {kRcSubLabel, 0, label, 0, 0, 0, 0, nullptr}
#define LABEL(label) {kRcLabel, 0, label, 0, 0, 0, 0, nullptr}
#define CHECK(id, label) {kRcCheckBox, id, label, 0, 0, 0, 0, nullptr}
// Between GROUP and ENDGROUP the buttons are made small, and the first one after GROUP starts a
// new column; the markers' empty labels are never shown.
#define GROUP {kRcGroupBegin, 0, "", 0, 0, 0, 0, nullptr}
#define ENDGROUP {kRcGroupEnd, 0, "", 0, 0, 0, 0, nullptr}
// Separators split the later person-icon option buttons into blocks of five.
#define SEPARATOR {kRcSeparator, 0, "", 0, 0, 0, 0, nullptr}

// Order matters. A menu or split button's ITEM and SUBLABEL entries must follow it before any
// other element, every PANEL needs a tab section before it, and an element before the first
// section is dropped. Galleries give strip, item count, item width and height: deco text 18 of
// 252×48, flares 27 of 48×48, frames 22 of 86×48. Sliders give minimum, maximum, start and width,
// and an edit box or the recent list gives only its width in d.
const RibbonEntry kRibbonContent[] = {
    SECTION(kRcQuickAccess, 0, ""),
    BUTTON(kFwIdFileNew, "新規作成"), BUTTON(kFwIdFileOpen, "開く"), BUTTON(kFwIdFileSave, "上書き保存"),
    BUTTON(ID_FILE_PRINT_DIRECT, "クイック印刷"),

    SECTION(kRcTabRow, 0, ""),
    BUTTON(ID_UNDO, ""), BUTTON(ID_REDO, ""), BUTTON(ID_DSP_GUIDE, ""), BUTTON(ID_DSP_ANIME, ""),
    BUTTON(ID_SHOW_MENU, ""),
    {kRcMenuButton, ID_STYLE, "スタイル", 0, 0, 0, 0, "S"},
    ITEM(215, "Office 2007 (ブルー スタイル)(&B)"), ITEM(216, "Office 2007 (ブラック スタイル)(&L)"),
    ITEM(217, "Office 2007 (シルバー スタイル)(&S)"), ITEM(218, "Office 2007 (アクア スタイル)(&A)"),
    ITEM(219, "Windows 7(&D)"),
    {kRcMenuButton, ID_DSP_HELP, "", 0, 0, 0, 0, "A"},
    ITEM(ID_DSP_HELP, "ヘルプ"), ITEM(ID_3D_TEXT_HELP, "装飾関係"), ITEM(ID_PICT_HELP, "画像処理"),
    ITEM(ID_PLUS_HELP, "プラスオブジェクト"), ITEM(ID_PRESEN_HELP, "プレゼン"),

    SECTION(kRcAppMenu, 0, "ファイル"),
    {kRcRecentList, 0, "最近使ったドキュメント", 0, 0, 0, 300, nullptr},
    BUTTON(kFwIdFileNew, "新規作成(&N)"), BUTTON(kFwIdFileOpen, "開く(&O)..."),
    BUTTON(kFwIdFileSave, "上書き保存(&S)"),
    MENU(ID_HOZON_BTN, "名前を付けて保存(&A)"), SUBLABEL("名前を付けて保存"),
    ITEM(kFwIdFileSaveAs, "名前を付けて保存(&A)..."),
    BUTTON(ID_FILE_SLIDE, "出張ファイル作成(&D)"), BUTTON(ID_FILE_IMAGE, "イメージとして保存(&I)"),
    BUTTON(ID_FILE_VIDEO, "ビデオとして保存(&V)"), BUTTON(ID_INSATU, "印刷(&P)"),
    MENU(ID_SETTEI_BTN, "設定(&M)"), SUBLABEL("設定"), ITEM(ID_RECENT_KANRI, "最近使ったドキュメントの管理(&R)"),
    ITEM(ID_KAN_SET, "環境設定(&K)"),
    {kRcAppMenuBottom, kFwIdAppAbout, "バージョン情報(&A)", 0, 0, 0, 0, nullptr},
    {kRcAppMenuBottom, kFwIdAppExit, "終了(&X)", 0, 0, 0, 0, nullptr},

    SECTION(kRcCategory, 0, "ホーム  WClick"),
    PANEL("表示・設定"),
    MENU(ID_PANE_BTN, "パネル"), SUBLABEL("表示/非表示"), ITEM(ID_VIEW_PROPATY_PANE, "プロパティ(&P)"),
    ITEM(ID_VIEW_PAGE_PANE, "ページ一覧(&V)"), ITEM(ID_VIEW_STATUS_BAR, "ステータスバー(&T)"), SUBLABEL("配置"),
    ITEM(ID_PROP_PANE_LEFT, "プロパティを左端へ(&M)"), ITEM(ID_PROP_PANE_RIGHT, "プロパティを右端へ(&Q)"),
    GROUP, BUTTON(ID_DSP_LINK, "リンク表示"), BUTTON(ID_LOCK_BTN, "ロック"), ENDGROUP,
    GROUP, BUTTON(ID_ROUND_BTN, "回転円表示"), ENDGROUP,
    SPLIT(ID_GRID_BTN, "グリッド"), ITEM(ID_GRID_NON, "なし"), ITEM(ID_GRID_0, "中央十字線"),
    ITEM(681, "10ピクセル間隔"), ITEM(682, "40ピクセル間隔"), ITEM(683, "70ピクセル間隔"),
    ITEM(684, "100ピクセル間隔"), ITEM(ID_GRID_FOWARD, "手前に表示(&F)"),
    PANEL("操作"),
    GROUP, BUTTON(ID_LEFT_TOP, "左上揃え"), BUTTON(ID_TEXT_ONLY, "テキストのみ"), BUTTON(ID_TEXT_CENTER, "テキスト中央"),
    BUTTON(ID_SEPA_BTN, "テキスト分離"), ENDGROUP,
    GROUP, BUTTON(ID_MOST_TOP, "最前面へ"), BUTTON(ID_CHANGE_POS, "位置交換"), BUTTON(ID_MOST_BACK, "最背面へ"),
    BUTTON(ID_FIXED_BTN, "位置固定"), ENDGROUP,
    MENU(ID_ROT_BTN, "回転"), ITEM(ID_ROUND_ZERO, "傾斜なし(&0)"), SUBLABEL("回転"), ITEM(ID_ROUND_90, "右へ90度(&R)"),
    ITEM(ID_ROUND_180, "180度(&U)"), ITEM(ID_ROUND_270, "左へ90度(&L)"), SUBLABEL("逆転"),
    ITEM(ID_REVERSE_H, "左右逆転(&H)"), ITEM(ID_REVERSE_V, "上下逆転(&V)"),
    MENU(ID_SEIRETU_BTN, "整列"), SUBLABEL("位置"), ITEM(ID_TO_LEFT, "左揃え"), ITEM(ID_TO_RIGHT, "右揃え"),
    ITEM(ID_TO_TOP, "上揃え"), ITEM(ID_TO_BOTTOM, "下揃え"), ITEM(ID_TO_V_CEN, "垂直中央揃え"),
    ITEM(ID_TO_H_CEN, "水平中央揃え"), SUBLABEL("間隔"), ITEM(ID_TO_V_KIN, "垂直均等揃え"),
    ITEM(ID_TO_H_KIN, "水平均等揃え"), SUBLABEL("サイズ"), ITEM(ID_SAME_W, "幅揃え"), ITEM(ID_SAME_H, "高さ揃え"),
    ITEM(ID_SAME_WH, "幅と高さ揃え"),
    BUTTON(ID_GAZOU_BTN, "画像 処理"),
    PANEL("プレゼン"),
    MENU(ID_PRESEN_BTN, "開始"), ITEM(ID_HONBAN_MODE, "本番開始(&H)"), ITEM(ID_DURING_MODE, "現在のページから本番開始(&D)"),
    ITEM(ID_GET_TIME_MODE, "リハーサル(時間計測)(&G)"), ITEM(ID_TIME_CHANGE_MODE, "リハーサル(自動切替え)(&C)"),
    BUTTON(ID_AUTO_SETTEI, "切替え設定"), BUTTON(ID_SHOW_SETTEI, "ショー設定"),
    PANEL("装飾文字"),
    {kRcGallery, ID_3D_TEXT_BTN, "挿入", kStripDecoText, 18, 252, 48, nullptr},
    PANEL("フレア"),
    {kRcGallery, ID_FLARE_BTN, "挿入", kStripFlare, 27, 48, 48, nullptr},

    SECTION(kRcCategory, 0, "装飾枠"),
    PANEL("装飾枠"),
    SHAPE(ID_ADD00_BTN), CHECK(ID_OUT_MODE_BTN, "くり抜き描画"), CHECK(ID_OUT_DRAW_BTN, "外枠線描画"),
    {kRcGallery, ID_DECO_FRAME_BTN, "装飾枠", kStripDecoFrame, 22, 86, 48, nullptr},

    SECTION(kRcCategory, 0, "人物アイコン"),
    PANEL("①挿入アイコン色選択"),
    BUTTON(901, ""), BUTTON(902, ""), BUTTON(903, ""), BUTTON(904, ""), BUTTON(905, ""), BUTTON(906, ""),
    BUTTON(907, ""), BUTTON(908, ""), BUTTON(909, ""), BUTTON(910, ""), BUTTON(911, ""), BUTTON(912, ""),
    BUTTON(913, ""), BUTTON(914, ""),
    PANEL("②挿入時のオプション選択"),
    BUTTON(9601, ""), BUTTON(9602, ""), BUTTON(9603, ""), BUTTON(9604, ""), BUTTON(9605, ""),
    BUTTON(9674, ""), BUTTON(9675, ""), BUTTON(9676, ""), BUTTON(9677, ""), BUTTON(9678, ""), BUTTON(9679, ""),
    BUTTON(9680, ""), BUTTON(9681, ""),
    SEPARATOR, BUTTON(9607, ""), BUTTON(9608, ""), BUTTON(9609, ""), BUTTON(9610, ""), BUTTON(9611, ""),
    SEPARATOR, BUTTON(9613, ""), BUTTON(9614, ""), BUTTON(9615, ""), BUTTON(9616, ""), BUTTON(9617, ""),
    SEPARATOR, BUTTON(9619, ""), BUTTON(9620, ""), BUTTON(9621, ""), BUTTON(9622, ""), BUTTON(9623, ""),
    SEPARATOR, BUTTON(9625, ""), BUTTON(9626, ""), BUTTON(9627, ""), BUTTON(9628, ""), BUTTON(9629, ""),
    SEPARATOR, BUTTON(9631, ""), BUTTON(9632, ""), BUTTON(9633, ""), BUTTON(9634, ""), BUTTON(9635, ""),
    SEPARATOR, BUTTON(9637, ""), BUTTON(9638, ""), BUTTON(9639, ""), BUTTON(9640, ""), BUTTON(9641, ""),
    SEPARATOR, BUTTON(9643, ""), BUTTON(9644, ""), BUTTON(9645, ""), BUTTON(9646, ""), BUTTON(9647, ""),
    PANEL("③人物アイコン挿入"),
    SHAPE(ID_ADD00_BTN), BUTTON(ID_INP_ICON_BTN, "イメージ"),
    SPLIT(ID_MAN_BTN, "上半身"), SUBLABEL("作成サイズ"), ITEM(885, "最大"), ITEM(884, "大"), ITEM(883, "中"),
    ITEM(882, "小"), ITEM(881, "最小"),
    SPLIT(ID_FACE_BTN, "肩上"), SUBLABEL("作成サイズ"), ITEM(895, "最大"), ITEM(894, "大"), ITEM(893, "中"),
    ITEM(892, "小"), ITEM(891, "最小"),
    SPLIT(ID_HEAD_BTN, "首上"), SUBLABEL("作成サイズ"), ITEM(875, "最大"), ITEM(874, "大"), ITEM(873, "中"),
    ITEM(872, "小"), ITEM(871, "最小"),

    SECTION(kRcCategory, 0, "基本"),
    PANEL("基本"), SHAPE(1610), SHAPE(1611), SHAPE(1612), SHAPE(1613), SHAPE(1614), SHAPE(1615),
    PANEL("線"), SHAPE(1621), SHAPE(1622), SHAPE(1623), SHAPE(1624), SHAPE(1625), SHAPE(1626), SHAPE(1627),
    SHAPE(1628), SHAPE(1629), SHAPE(1630), SHAPE(1631), SHAPE(1632), SHAPE(1633), SHAPE(1634), SHAPE(1635),
    PANEL("平面"), SHAPE(1641), SHAPE(1642), SHAPE(1643), SHAPE(1644), SHAPE(1645), SHAPE(1646), SHAPE(1647),
    SHAPE(1648), SHAPE(1649), SHAPE(1650), SHAPE(1651), SHAPE(1652), SHAPE(1653), SHAPE(1654), SHAPE(1655),
    SHAPE(1656),
    PANEL("立体"), SHAPE(1661), SHAPE(1662), SHAPE(1663), SHAPE(1664), SHAPE(1665),
    PANEL("吹き出し"), SHAPE(1671), SHAPE(1672), SHAPE(1673),
    PANEL("表"), SHAPE(1676), SHAPE(1677), SHAPE(1678), SHAPE(1679),

    SECTION(kRcCategory, 0, "矢印"),
    PANEL("1方向"), SHAPE(1610), SHAPE(1701), SHAPE(1702), SHAPE(1703), SHAPE(1704), SHAPE(1705), SHAPE(1706),
    SHAPE(1707), SHAPE(1708), SHAPE(1709), SHAPE(1710), SHAPE(1711), SHAPE(1712),
    PANEL("2方向"), SHAPE(1720), SHAPE(1721), SHAPE(1722), SHAPE(1723), SHAPE(1724),
    PANEL("3方向"), SHAPE(1730), SHAPE(1731), SHAPE(1732), SHAPE(1733),
    PANEL("4方向"), SHAPE(1740),

    SECTION(kRcCategory, 0, "その他"),
    PANEL("その他"), SHAPE(1610), SHAPE(1801), SHAPE(1802), SHAPE(1803), SHAPE(1804), SHAPE(1805), SHAPE(1806),
    PANEL("プラスオブジェクト"), BUTTON(ID_PLUS_BTN, "作成・挿入"),

    SECTION(kRcContextCategory, ID_CONTEXT1, "色"),
    PANEL("色補正"),
    LABEL("赤"), {kRcSlider, ID_SLIDER_R, "", -127, 127, 0, 100, nullptr},
    LABEL("緑"), {kRcSlider, ID_SLIDER_G, "", -127, 127, 0, 100, nullptr},
    LABEL("青"), {kRcSlider, ID_SLIDER_B, "", -127, 127, 0, 100, nullptr},
    BUTTON(ID_RESET1_BTN, "リセット"),
    PANEL("明るさ"),
    LABEL("明るさ"), {kRcSlider, ID_SLIDER_BRIGHT, "", -127, 127, 0, 100, nullptr}, BUTTON(ID_RESET2_BTN, "リセット"),

    SECTION(kRcContextCategory, ID_CONTEXT2, "テスト再生"),
    PANEL("現在音量"),
    LABEL("音量 ( 0 - 100 )"), {kRcSlider, ID_SLIDER_VOLUME, "", 0, 100, 50, 70, nullptr},
    {kRcEdit, ID_VOLUME_POS_EDIT, "50", 0, 0, 0, 40, nullptr}, BUTTON(ID_VOLUME_BTN, "再生 音量"),
    PANEL("現在位置"),
    BUTTON(ID_B10_BTN, "-0.01"), BUTTON(ID_B100_BTN, "-0.1"), BUTTON(ID_B1000_BTN, "-1"), LABEL("位置"),
    {kRcSlider, ID_SLIDER_VIDEO, "", 0, 100, 0, 200, nullptr},
    {kRcEdit, ID_VIDEO_POS_EDIT, "00:00:00.000", 0, 0, 0, 90, nullptr},
    BUTTON(ID_F10_BTN, "+0.01"), BUTTON(ID_F100_BTN, "+0.1"), BUTTON(ID_F1000_BTN, "+1"),
    BUTTON(ID_START_BTN, "開始 位置"), BUTTON(ID_START_CHECK_BTN, "位置 確認"),
    PANEL("操作"),
    BUTTON(ID_RUN_BTN, "再生 開始"), BUTTON(ID_PAUSE_BTN, "停止 /再開"), BUTTON(ID_STOP_BTN, "再生 終了"),
};
// Derived from the array's size, so entries can be added or removed without another change here.
const int kRibbonContentCount = sizeof(kRibbonContent) / sizeof(kRibbonContent[0]);
// clang-format on

// Tooltips of the commands that are no shape buttons: description, then title.
struct CommandTip {
    UINT id;
    // The text is the description, a line break, then the title.
    const char* text;
};
// Consulted only when InsertionButtonString has nothing for the id.
const CommandTip kCommandTips[] = {
    {ID_UNDO, "操作した結果を一つ前に戻します\nアンドゥ  (Ctrl+Z)"},
    {ID_REDO, "アンドゥで戻した操作をやり直します\nリドゥ  (Ctrl+Y)"},
    {ID_DSP_GUIDE, "ステータスバーに操作ガイドを表示するかどうかを切り替えます\n操作ガイド  (F2)"},
    {ID_DSP_ANIME, "選択候補のアニメーション表示を切り替えます\nアニメーション  (F10)"},
    {ID_SHOW_MENU, "リボンを最小化または元に戻します\nリボンの最小化"},
    {ID_DSP_LINK, "リンクが設定されたオブジェクトに印を表示します\nリンク表示"},
    {ID_LOCK_BTN, "クリックでオブジェクトが動かないようにします\nロック"},
    {ID_ROUND_BTN, "選択したオブジェクトに回転円を表示します\n回転円表示"},
    {ID_LEFT_TOP, "テキストを左上揃えにします\n左上揃え"},
    {ID_TEXT_ONLY, "塗りつぶしと枠線をなくしてテキストだけにします\nテキストのみ"},
    {ID_TEXT_CENTER, "分離したテキストをオブジェクトの中央に戻します\nテキスト中央"},
    {ID_SEPA_BTN, "テキストをオブジェクトから分離します\nテキスト分離"},
    {ID_MOST_TOP, "最前面へ移動します\n最前面へ"},
    {ID_CHANGE_POS, "選択した2つのオブジェクトの前後を入れ替えます\n位置交換"},
    {ID_MOST_BACK, "最背面へ移動します\n最背面へ"},
    {ID_FIXED_BTN, "オブジェクトの位置を固定します\n位置固定"},
    {ID_AUTO_SETTEI, "自動切り替え時間の設定をします\n自動切り替えの設定"},
    {ID_SHOW_SETTEI, "スライドショーの設定をします\nショー設定"},
    {ID_GAZOU_BTN, "選択したイメージを加工します\n画像処理"},
    {ID_PLUS_BTN, "プラスオブジェクトを作成・挿入します\nプラスオブジェクト"},
    {ID_INP_ICON_BTN, "人物アイコンのイメージを挿入します\nイメージ"},
};

// Only a null label falls back to the tooltip title. An empty label, as on the tab-row and
// person-icon buttons, stays empty.
std::string RibbonEntryCaption(const RibbonEntry& e)
{
    if (e.label)
        return e.label;
    std::string title, description;
    RibbonCommandTip(e.id, title, description);
    return title;
}

// For an unknown id or a text without a line break, both parts come back empty. Everything after
// the first break, further breaks included, becomes the title.
void RibbonCommandTip(UINT id, std::string& title, std::string& description)
{
    title.clear();
    description.clear();
    // An insertion string wins over kCommandTips, so shape buttons take their tips from the
    // insertion table.
    std::string text = InsertionButtonString(id);
    if (text.empty()) {
        // There is no break on a match, so a duplicated id would take its last entry.
        for (const CommandTip& t : kCommandTips)
            if (t.id == id)
                text = t.text;
    }
    size_t br = text.find('\n');
    if (br == std::string::npos)
        return;
    // For ID_UNDO the description is the sentence before the break and the title is "アンドゥ
    // (Ctrl+Z)".
    description = text.substr(0, br);
    title = text.substr(br + 1);
}

// In table order, with context tabs included: eight names for the table as it stands.
std::vector<std::string> RibbonCategoryNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < kRibbonContentCount; ++i)
        if (kRibbonContent[i].kind == kRcCategory || kRibbonContent[i].kind == kRcContextCategory)
            names.push_back(kRibbonContent[i].label);
    return names;
}

// Only an exact match on the whole name counts; a prefix does not.
bool IsRibbonContextCategory(const std::string& name)
{
    for (int i = 0; i < kRibbonContentCount; ++i)
        if (kRibbonContent[i].kind == kRcContextCategory && name == kRibbonContent[i].label)
            return true;
    return false;
}
