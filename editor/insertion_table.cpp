/*
 * Describes, in one static table, what each insertion mode makes, with its title, and maps modes
 * to ribbon button ids and back. InsertionButtonString ties these together: a button id is checked
 * against the placeholder spans, turned into a mode, looked up in the table, and the row's title
 * is built into a "description\ntitle" string. Modes up to 100 share one id offset and higher
 * modes use 1600, so the mode ranges and the id ranges must agree.
 */
#include "editor/insertion_table.h"
#include "res/editor_ids.h"

// clang-format off
const InsertionKind kInsertionKinds[] = {
    {1, "イメージ", kMakesOther, 1, 0},
    {2, "テキスト", kMakesNode, 2, 0},
    {3, "コメント", kMakesOther, 2, 0},
    {4, "注釈", kMakesNode, 2, 0},
    {5, "ビデオ", kMakesOther, 1, 0},
    {11, "直線", kMakesConnector, 1, 0},
    {12, "矢付き直線", kMakesConnector, 1, 0},
    {13, "カギ線", kMakesConnector, 5, 0},
    {14, "曲線", kMakesConnector, 14, 0},
    {15, "横中カッコ", kMakesOther, 14, 0},
    {16, "縦中カッコ", kMakesOther, 14, 0},
    {17, "横大カッコ", kMakesOther, 4, 0},
    {18, "縦大カッコ", kMakesOther, 8, 0},
    {19, "幅のある曲線", kMakesConnector, 23, 0},
    {20, "両親子1", kMakesOther, 1, 0},
    {21, "両親子2", kMakesOther, 4, 0},
    {22, "両親子3", kMakesOther, 1, 0},
    {23, "両親片側子2", kMakesOther, 4, 0},
    {24, "両親片側子3", kMakesOther, 1, 0},
    {25, "両親片側子4", kMakesOther, 4, 0},
    {31, "四角形", kMakesNode, 2, 0},
    {32, "(楕)円", kMakesNode, 3, 0},
    {33, "三角形", kMakesNode, 4, 3},
    {34, "五角形", kMakesNode, 4, 5},
    {35, "バリア", kMakesNode, 5, 12},
    {36, "星形", kMakesNode, 5, 5},
    {37, "メモ用紙", kMakesNode, 6, 0},
    {38, "処理", kMakesNode, 21, 0},
    {39, "ループ", kMakesNode, 22, 0},
    {40, "台形", kMakesNode, 22, 0},
    {41, "ホームベース", kMakesNode, 22, 0},
    {42, "平行四辺形", kMakesNode, 24, 0},
    {43, "用紙", kMakesNode, 31, 0},
    {44, "クランク", kMakesNode, 34, 0},
    {45, "凸型", kMakesNode, 35, 0},
    {46, "凹型", kMakesNode, 36, 0},
    {51, "ボタン", kMakesNode, 19, 0},
    {52, "立方体", kMakesNode, 20, 0},
    {53, "データベース", kMakesNode, 23, 0},
    {54, "上半球", kMakesNode, 25, 0},
    {55, "下半球", kMakesNode, 26, 0},
    {61, "吹き出し", kMakesNode, 28, 0},
    {62, "雲型吹き出し", kMakesNode, 29, 0},
    {63, "顔型吹き出し", kMakesNode, 30, 0},
    {66, "シンプル表", kMakesTable, 0, 0},
    {67, "上見出し表", kMakesTable, 1, 0},
    {68, "左見出し表", kMakesTable, 2, 0},
    {69, "上左見出し表", kMakesTable, 3, 0},
    {101, "矢印", kMakesNode, 7, 0},
    {102, "矢尻の細い矢印", kMakesNode, 7, 0},
    {103, "破線矢印", kMakesNode, 9, 0},
    {104, "E字型矢印", kMakesNode, 11, 0},
    {105, "F字型矢印", kMakesNode, 12, 0},
    {106, "H字型矢印", kMakesNode, 13, 0},
    {107, "L字型矢印", kMakesNode, 14, 0},
    {108, "T字型矢印", kMakesNode, 15, 0},
    {109, "U字型矢印", kMakesNode, 16, 0},
    {110, "X字型矢印", kMakesNode, 17, 0},
    {111, "Z字型矢印", kMakesNode, 18, 0},
    {112, "カーブ矢印", kMakesNode, 10, 0},
    {120, "両方向矢印", kMakesNode, 8, 0},
    {121, "2方向L字型矢印", kMakesNode, 14, 0},
    {122, "2方向U字型矢印", kMakesNode, 16, 0},
    {123, "2方向Z字型矢印", kMakesNode, 18, 0},
    {124, "2方向カーブ矢印", kMakesNode, 10, 0},
    {130, "3方向E字型矢印", kMakesNode, 11, 0},
    {131, "3方向F字型矢印", kMakesNode, 12, 0},
    {132, "3方向H字型矢印", kMakesNode, 13, 0},
    {133, "3方向T字型矢印", kMakesNode, 15, 0},
    {140, "4方向X字型矢印", kMakesNode, 17, 0},
    {201, "クローバ", kMakesNode, 3, 0},
    {202, "ダイヤ", kMakesNode, 3, 0},
    {203, "橋", kMakesNode, 27, 0},
    {204, "目盛", kMakesNode, 32, 0},
    {205, "十字架", kMakesNode, 33, 0},
    {206, "方位記号", kMakesNode, 33, 0},
};
// The row count comes from the array size, so it stays right as rows are added or removed.
const int kInsertionKindCount = sizeof(kInsertionKinds) / sizeof(kInsertionKinds[0]);

// Button positions left empty: their strings are exactly "\n".
struct IdSpan {
    // Both ends are inclusive: {1674, 1675} covers two ids.
    UINT first, last;
};
const IdSpan kPlaceholders[] = {
    {1616, 1620}, {1636, 1640}, {1657, 1660}, {1666, 1670}, {1674, 1675},
    {1713, 1719}, {1725, 1729}, {1734, 1739}, {1807, 1820},
};
// clang-format on

const InsertionKind* FindInsertionKind(int mode)
{
    // Linear scan that returns the first row with this mode. The pointer refers to the static
    // table and stays valid for the whole run.
    for (const InsertionKind& k : kInsertionKinds)
        if (k.mode == mode)
            return &k;
    return nullptr;
}

int InsertionButtonId(int mode)
{
    // Mode 100 still takes the ID_ADD00_BTN offset, and mode 101 gives 1701.
    return mode <= 100 ? mode + ID_ADD00_BTN : mode + 1600;
}

int InsertionModeOfButton(UINT id)
{
    // The three ranges are tried in order. ID_ADD00_BTN itself yields mode 0, which has no row in
    // the table.
    if (id >= ID_ADD00_BTN && id <= ID_ADD69_BTN)
        return static_cast<int>(id) - ID_ADD00_BTN;
    if (id >= ID_YA01_BTN && id <= ID_YA40_BTN)
        return static_cast<int>(id) - 1600;
    if (id >= ID_ETC01_BTN && id <= ID_ETC_LAST)
        return static_cast<int>(id) - 1600;
    return -1;
}

bool IsInsertionPlaceholder(UINT id)
{
    for (const IdSpan& s : kPlaceholders)
        if (id >= s.first && id <= s.last)
            return true;
    return false;
}

std::string InsertionButtonString(UINT id)
{
    // The placeholder test comes first, so a placeholder id gets "\n" even if it lies inside a
    // button range.
    if (IsInsertionPlaceholder(id))
        return "\n";
    // Mode 0 has no table row, so its string is given here.
    if (id == ID_ADD00_BTN)
        return "挿入を解除して、オブジェクトを選択・編集する状態に戻します\n編集モード";
    int mode = InsertionModeOfButton(id);
    // A -1 or 0 mode skips the lookup, and an unknown mode yields an empty string.
    const InsertionKind* k = mode > 0 ? FindInsertionKind(mode) : nullptr;
    if (!k)
        return std::string();
    // The image kind has its own description, with a different wording from the generated one.
    if (mode == 1)
        return "イメージファイルを指定してオブジェクトとして挿入します。ビューへ直接ドラッグ＆ドロップしても"
               "挿入"
               "できます\nイメージ";
    // Tables get a description that mentions only clicking, while every other kind mentions
    // clicking or dragging.
    std::string description =
        k->made == kMakesTable
            ? "ビューをクリックして「" + std::string(k->title) + "」を挿入します"
            : "ビューをクリックまたはドラッグして「" + std::string(k->title) + "」を挿入します";
    // The title appears twice: quoted inside the description and again after the "\n".
    return description + "。ビューへ直接ドラッグ＆ドロップしても挿入できます\n" + k->title;
}

int PersonTabMode(UINT id)
{
    switch (id) {
    // Returns mode 1, which is the table's image row. The three modes below have no row in
    // kInsertionKinds, so FindInsertionKind returns null for them.
    case ID_INP_ICON_BTN:
        return 1;
    case ID_MAN_BTN:
        return 2000;
    case ID_FACE_BTN:
        return 2100;
    case ID_HEAD_BTN:
        return 2200;
    default:
        return -1;
    }
}
