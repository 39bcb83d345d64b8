// The text pages: group "テキストと配置" and group "文字" with their items,
// labels, ranges and the ids they copy by; clamps of typed values; the font
// item's face and size; the items of decorated text (the shade colour only
// for a decorated text of the shaded style); the fill inside its characters
// with a cancelled dialog leaving the fill as it was; and the group
// "テキスト矩形".
#include "tests/editor/page_fixture.h"
#include "core/vocabulary.h"
#include "props/attribute_table.h"

namespace {

// Group titles that the lookups below (Must, Item, Commit, CommitText) take along with an item's
// label, so each must match the title the matching builder gives its group.
const char kLayout[] = "テキストと配置";
const char kFont[] = "文字";
const char kRect[] = "テキスト矩形";

class TextPageTest : public PageTest {
protected:
    // Adds a decorated text record with the given style and a font size of 40, and returns its
    // index; style 11 is the shaded style throughout this file.
    int Deco(int style)
    {
        const int i = AddRecord(kObjectKindDecoText);
        Doc().objects[i].params[kParamDecoTextStyle] = style;
        Doc().objects[i].fontSize = 40;
        return i;
    }
    // Each helper builds one text group from the fixture's document for record i and adds it to
    // the grid, returning the group, which ExpectItems checks is not null before use.
    FwPropItem* Layout(int i) { return AddGroup(BuildTextLayoutGroup(Doc(), i), i); }
    FwPropItem* Font(int i) { return AddGroup(BuildFontGroup(Doc(), i, nullptr), i); }
    FwPropItem* Rect(int i) { return AddGroup(BuildTextRectGroup(Doc(), i, PageImages()), i); }
};

// One expected row of a group; min and max are compared only for number items, so other kinds
// carry 0, 0 as placeholders.
struct ItemRow {
    const char* label;
    int id;
    int min, max;   // number items
};

// Checks the child count first so that the loop can index every row safely, then compares each
// child's label, id and, for number items only, its range.
void ExpectItems(const FwPropItem* g, const std::vector<ItemRow>& rows)
{
    ASSERT_NE(nullptr, g);
    ASSERT_EQ(rows.size(), g->ChildCount());
    for (size_t i = 0; i < rows.size(); ++i) {
        const FwPropItem& item = *g->Child(i);
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(rows[i].label, item.Label());
        EXPECT_EQ(rows[i].id, static_cast<int>(item.Id()));
        if (item.Kind() == FwPropKind::kNumber) {
            EXPECT_EQ(rows[i].min, item.Min());
            EXPECT_EQ(rows[i].max, item.Max());
        }
    }
}

TEST_F(TextPageTest, LayoutItemsLabelsRangesAndIds)
{
    const int n = Node(2);
    // Id 40 is absent: the word-wrap item jumps from 39 to 41, and the three choice items carry no
    // range.
    ExpectItems(Layout(n), {{"水平配置", 33, 0, 0},
                            {"垂直配置", 34, 0, 0},
                            {"行間", 35, -20, 20},
                            {"左余白", 36, 0, 100},
                            {"上余白", 37, 0, 100},
                            {"右余白", 38, 0, 100},
                            {"下余白", 39, 0, 100},
                            {"ワードラップ", 41, 0, 0},
                            {"文字方向", 42, 0, 0}});
    // Each description ends with the item's own range, so a change to a range must change its text
    // too.
    EXPECT_EQ("行間を指定します。\n(-20～20ピクセル)", Must(kLayout, "行間").Description());
    EXPECT_EQ("下側の余白を指定します。\n(0～100ピクセル)", Must(kLayout, "下余白").Description());
    EXPECT_EQ((std::vector<std::string>{"横書き", "縦書き", "左縦書き"}), Must(kLayout, "文字方向").Options());
}

TEST_F(TextPageTest, FontItemsOfNodesConnectorsAndDecoratedTexts)
{
    const int n = Node(2), a = Connector(1), plain = Deco(0), shaded = Deco(11), other = Deco(3);
    // The node and connector share these seven items; decorated texts replace strike-through and
    // underline with direction items and add a tail that depends on their style.
    const std::vector<ItemRow> common = {{"フォント", 51, 0, 0},       {"太字", 53, 0, 0},       {"イタリック", 54, 0, 0},
                                         {"字消し線", 55, 0, 0},       {"下線", 56, 0, 0},       {"文字色", 57, 0, 0},
                                         {"文字背景色", 58, 0, 0}};
    // A node or connector whose parameter 0 happens to be 11 is no shaded text.
    Doc().objects[n].params[0] = 11;
    Doc().objects[a].params[0] = 11;
    ExpectItems(Font(n), common);
    // Every font group has the same title, so the grid is emptied before each build; otherwise
    // Must would find the previous record's group.
    grid.RemoveAll();
    ExpectItems(Font(a), common);
    // The connector's background item names its automatic choice "背景色なし", while a decorated text's
    // reads "自動".
    EXPECT_EQ("背景色なし", Must(kFont, "文字背景色").AutomaticLabel());
    const ItemRow decoHead[] = {{"フォント", 51, 0, 0},     {"太字", 53, 0, 0},         {"イタリック", 54, 0, 0},
                                {"文字方向", 42, 0, 0},     {"文字逆方向", 468, 0, 0},  {"末尾から描画", 469, 0, 0}};
    // The six shared head rows are copied three times, then each style gets its own tail: style 0
    // adds the characters' fill kind (2771), style 11 adds the shade colour, and style 3 adds
    // neither.
    std::vector<ItemRow> plainRows(decoHead, decoHead + 6), shadedRows = plainRows, otherRows = plainRows;
    plainRows.push_back({"文字内面種別", 2771, 0, 0});
    plainRows.push_back({"文字色", 57, 0, 0});
    plainRows.push_back({"文字背景色", 58, 0, 0});
    shadedRows.push_back({"文字色", 57, 0, 0});
    shadedRows.push_back({"文字陰影色", kItemTextShadeColour, 0, 0});
    shadedRows.push_back({"文字背景色", 58, 0, 0});
    otherRows.push_back({"文字色", 57, 0, 0});
    otherRows.push_back({"文字背景色", 58, 0, 0});
    grid.RemoveAll();
    ExpectItems(Font(plain), plainRows);
    EXPECT_EQ("自動", Must(kFont, "文字背景色").AutomaticLabel());
    // A decorated text offers only two directions, one fewer than the layout group's three.
    EXPECT_EQ((std::vector<std::string>{"横書き", "縦書き"}), Must(kFont, "文字方向").Options());
    // No plus-object colours for characters.
    EXPECT_EQ(-1, Must(kFont, "文字内面種別").OptionIndex("設定色"));
    grid.RemoveAll();
    ExpectItems(Font(shaded), shadedRows);
    EXPECT_EQ("自動", Must(kFont, "文字陰影色").AutomaticLabel());
    grid.RemoveAll();
    ExpectItems(Font(other), otherRows);
}

TEST_F(TextPageTest, ShadeColourIsNeverWrittenToANodeOrConnector)
{
    // An item left from another page must not reach the node's own shade colour.
    const int n = Node(2);
    // Parameter 0 of 11 and a distinct edgeColour make a write easy to see if the node were taken
    // for shaded text.
    Doc().objects[n].params[0] = 11;
    Doc().objects[n].edgeColour = 0x00FF00;
    // The group is added straight on the grid rather than through AddGroup, so shown is set here
    // by hand to n.
    shown = n;
    FwPropItem* g = grid.AddGroup(kFont);
    page::AddColour(*g, "文字陰影色", 0x00FF00, "自動", "", kItemTextShadeColour);
    // The commit itself succeeds, yet nothing is stored, no snapshot is taken and changed stays
    // false.
    ASSERT_TRUE(Commit(kFont, "文字陰影色", FwPropValue::Colour(0x0000FF)));
    EXPECT_EQ(0x00FF00, Doc().objects[n].edgeColour);
    EXPECT_EQ(0, services.snapshots);
    EXPECT_FALSE(changed);
}

// One table row for a write: a pointer-to-member lets one loop check different ObjectRecord
// fields, stored is the value expected after clamping, and id is the single id the services should
// record as applied.
struct WriteCase {
    const char* group;
    const char* label;
    FwPropValue value;
    int32_t ObjectRecord::*field;
    int stored;
    int id;
};

TEST_F(TextPageTest, TypedValuesAreClampedAndCopiedByTheirIds)
{
    const int n = Node(2);
    // Alignments start at 1 so that each later choice ("右" as 2, "左" as 0, "下" as 2) is a real
    // change.
    Doc().objects[n].alignH = 1;
    Doc().objects[n].alignV = 1;
    Layout(n);
    Font(n);
    Rect(n);
    // Rows run in order and each relies on what the one before left; for example the second 行間 row
    // moves 20 to -20, and a true flag is stored as -1.
    const WriteCase cases[] = {
        {kLayout, "行間", FwPropValue::Int(30), &ObjectRecord::lineSpacing, 20, 35},
        {kLayout, "行間", FwPropValue::Int(-25), &ObjectRecord::lineSpacing, -20, 35},
        {kLayout, "左余白", FwPropValue::Int(-5), &ObjectRecord::marginLeft, 0, 36},
        {kLayout, "上余白", FwPropValue::Int(12), &ObjectRecord::marginTop, 12, 37},
        {kLayout, "右余白", FwPropValue::Int(150), &ObjectRecord::marginRight, 100, 38},
        {kLayout, "下余白", FwPropValue::Int(101), &ObjectRecord::marginBottom, 100, 39},
        {kLayout, "水平配置", FwPropValue::Text("右"), &ObjectRecord::alignH, 2, 33},
        {kLayout, "水平配置", FwPropValue::Text("左"), &ObjectRecord::alignH, 0, 33},
        {kLayout, "垂直配置", FwPropValue::Text("下"), &ObjectRecord::alignV, 2, 34},
        {kLayout, "ワードラップ", FwPropValue::Bool(true), &ObjectRecord::wordWrap, -1, 41},
        {kLayout, "文字方向", FwPropValue::Text("左縦書き"), &ObjectRecord::verticalWriting, 2, 42},
        {kFont, "太字", FwPropValue::Bool(true), &ObjectRecord::fontBold, -1, 53},
        {kFont, "イタリック", FwPropValue::Bool(true), &ObjectRecord::fontItalic, -1, 54},
        {kFont, "字消し線", FwPropValue::Bool(true), &ObjectRecord::fontStrike, -1, 55},
        {kFont, "下線", FwPropValue::Bool(true), &ObjectRecord::fontUnderline, -1, 56},
        {kFont, "文字色", FwPropValue::Colour(0x112233), &ObjectRecord::textColour, 0x112233, 57},
        {kFont, "文字背景色", FwPropValue::Colour(kFwNoColour), &ObjectRecord::textBackColour, -1, 58},
        {kRect, "内面色", FwPropValue::Colour(kFwNoColour), &ObjectRecord::frameFillColour, -1, 61},
        {kRect, "枠線色", FwPropValue::Colour(0x00AA00), &ObjectRecord::frameLineColour, 0x00AA00, 62},
        {kRect, "線の太さ", FwPropValue::Int(25), &ObjectRecord::frameLineWidth, 20, 63},
        {kRect, "線の太さ", FwPropValue::Int(0), &ObjectRecord::frameLineWidth, 0, 63},
        {kRect, "線の種類", FwPropValue::Text(LineStyleNames[5]), &ObjectRecord::frameLineStyle, 5, 64},
        {kRect, "丸み率", FwPropValue::Int(120), &ObjectRecord::frameRounding, 99, 65},
        {kRect, "影の色", FwPropValue::Colour(0x808080), &ObjectRecord::frameShadowColour, 0x808080, 66},
        {kRect, "影の水平方向のズレ", FwPropValue::Int(-30), &ObjectRecord::frameShadowX, -30, 67},
        {kRect, "影の水平方向のズレ", FwPropValue::Int(70), &ObjectRecord::frameShadowX, 50, 67},
        {kRect, "影の垂直方向のズレ", FwPropValue::Int(-90), &ObjectRecord::frameShadowY, -50, 68},
        {kRect, "光源の方向", FwPropValue::Text("真上"), &ObjectRecord::frameShadowDirection, 4, 69},
    };
    // Starting values picked so that the clamped writes still change something: -5 clamps to 0
    // against 5, and "no colour" stores -1 against white.
    Doc().objects[n].marginLeft = 5;
    Doc().objects[n].textBackColour = 0xFFFFFF;
    Doc().objects[n].frameFillColour = 0xFFFFFF;
    Doc().objects[n].frameLineWidth = 3;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.label);
        // Services are replaced before each commit so that applied and snapshots count that commit
        // alone.
        services = RecordingServices();
        ASSERT_TRUE(Commit(c.group, c.label, c.value));
        EXPECT_TRUE(handled);
        EXPECT_EQ(c.stored, Doc().objects[n].*c.field);
        EXPECT_EQ(std::vector<int>{c.id}, services.applied);
        EXPECT_EQ(1, services.snapshots);
        EXPECT_TRUE(changed);
        // The same value again: nothing written, copied or redrawn.
        services = RecordingServices();
        ASSERT_TRUE(Commit(c.group, c.label, c.value));
        EXPECT_EQ(0, services.snapshots);
        EXPECT_TRUE(services.applied.empty());
        EXPECT_FALSE(changed);
    }
}

TEST_F(TextPageTest, TextRectItemsAndTheirSpins)
{
    const int n = Node(2);
    // Stored values outside their lists; the checks below fix which entry each is shown as.
    Doc().objects[n].frameLineStyle = 55;
    Doc().objects[n].frameShadowDirection = -3;
    ExpectItems(Rect(n), {{"内面色", 61, 0, 0},
                          {"枠線色", 62, 0, 0},
                          {"線の太さ", 63, 1, 20},
                          {"線の種類", 64, 0, 0},
                          {"丸み率", 65, 0, 99},
                          {"影の色", 66, 0, 0},
                          {"影の水平方向のズレ", 67, 0, 50},
                          {"影の垂直方向のズレ", 68, 0, 50},
                          {"光源の方向", 69, 0, 0}});
    EXPECT_EQ(LineStyleNames[39], Must(kRect, "線の種類").Value().ToText());
    EXPECT_EQ("左上", Must(kRect, "光源の方向").Value().ToText());
    EXPECT_EQ(9u, Must(kRect, "光源の方向").Options().size());
    EXPECT_EQ("内面色なし", Must(kRect, "内面色").AutomaticLabel());
    EXPECT_EQ("影を付けない", Must(kRect, "影の色").AutomaticLabel());
    EXPECT_EQ("テキスト矩形の影の水平方向のズレを指定します。\n(0～50ピクセル)",
              Must(kRect, "影の水平方向のズレ").Description());
}

// A typed font value "face(size)" with the face and size it should store.
struct FontCase {
    std::string value;
    std::string face;
    int size;
};

TEST_F(TextPageTest, FontFaceAndSize)
{
    const int n = Node(2);
    std::strcpy(Doc().objects[n].faceName, "Arial");
    Doc().objects[n].fontSize = 12;
    Font(n);
    // Forty bytes of double-byte characters: cut at a character, not inside one.
    std::string longFace;
    // Twenty double-byte characters make 40 bytes; the expected face keeps the first 30 bytes,
    // which falls between two characters.
    for (int i = 0; i < 20; ++i)
        longFace += "あ";
    // The size is clamped, 600 to 500 and 4 to 8, and only the final parenthesised number is taken
    // as the size, so "(太字)" stays part of the face.
    const FontCase cases[] = {
        {"ＭＳ ゴシック(100)", "ＭＳ ゴシック", 100},
        {"ＭＳ ゴシック(600)", "ＭＳ ゴシック", 500},
        {"Arial(4)", "Arial", 8},
        {"Arial (太字)(24)", "Arial (太字)", 24},
        {longFace + "(12)", longFace.substr(0, 30), 12},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.value);
        services = RecordingServices();
        ASSERT_TRUE(CommitText(kFont, "フォント", c.value));
        EXPECT_EQ(c.face, std::string(Doc().objects[n].faceName));
        EXPECT_EQ(c.size, Doc().objects[n].fontSize);
        EXPECT_EQ(std::vector<int>{51}, services.applied);
        EXPECT_EQ(1, services.snapshots);
    }
    // A value without a size is left alone.
    FwPropItem* item = Item(kFont, "フォント");
    item->SetValue(FwPropValue::Text("Arial"));
    services = RecordingServices();
    PropertyEdit edit(Doc(), *item, n, services);
    EXPECT_TRUE(WriteFontItem(edit));
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(0, services.snapshots);
}

TEST_F(TextPageTest, TheFontGroupShowsAndWritesTheDocumentItIsGiven)
{
    // The program's document and another one hold the same node but for its size.
    const int n = Node(kNodeTypeRectangle);
    std::strcpy(Doc().objects[n].faceName, "Arial");
    Doc().objects[n].fontSize = 12;
    // A second document holding a copy of the node that differs only in font size, so the shown 30
    // and the written 40 can only come from it.
    DocumentPools other;
    ASSERT_EQ(1, other.AllocatePools());
    other.header = Doc().header;
    other.objects[n] = Doc().objects[n];
    other.objects[n].fontSize = 30;
    FwPropItem* group = AddGroup(BuildFontGroup(other, n, nullptr), n);
    ASSERT_NE(nullptr, group);
    FwPropItem* item = Item(kFont, "フォント");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ("Arial(30)", item->Value().ToText());
    item->SetValue(FwPropValue::Text("Tahoma(40)"));
    PropertyEdit edit(other, *item, n, services);
    EXPECT_TRUE(WriteFontItem(edit));
    EXPECT_EQ(40, other.objects[n].fontSize);
    EXPECT_EQ("Tahoma", std::string(other.objects[n].faceName));
    // The fixture's own document keeps its size and face, showing that the write went only to the
    // document the group was built from.
    EXPECT_EQ(12, Doc().objects[n].fontSize);
    EXPECT_EQ("Arial", std::string(Doc().objects[n].faceName));
}

TEST_F(TextPageTest, ADecoratedTextSizesItsFrameAnewOnlyForANewSize)
{
    const int d = Deco(3);
    std::strcpy(Doc().objects[d].faceName, "Arial");
    Doc().objects[d].halfWidth = 120;
    Font(d);
    // Deco already set size 40, so only the face changes and the frame's half width of 120 is
    // kept; the size change to 60 resets it to 0.
    ASSERT_TRUE(CommitText(kFont, "フォント", "Tahoma(40)"));   // face only
    EXPECT_EQ(120, Doc().objects[d].halfWidth);
    ASSERT_TRUE(CommitText(kFont, "フォント", "Tahoma(60)"));
    EXPECT_EQ(0, Doc().objects[d].halfWidth);
    EXPECT_EQ(60, Doc().objects[d].fontSize);
}

TEST_F(TextPageTest, DecoratedTextItemsStoreOneOrZero)
{
    const int d = Deco(11);
    Doc().objects[d].edgeColour = 0x00FF00;
    Font(d);
    ASSERT_TRUE(Commit(kFont, "文字逆方向", FwPropValue::Bool(true)));
    // A decorated text stores its flags as 1 in params 18 and 19, not as the -1 the node's bold
    // uses.
    EXPECT_EQ(1, Doc().objects[d].params[18]);
    ASSERT_TRUE(Commit(kFont, "末尾から描画", FwPropValue::Bool(true)));
    EXPECT_EQ(1, Doc().objects[d].params[19]);
    ASSERT_TRUE(CommitText(kFont, "文字方向", "縦書き"));
    EXPECT_EQ(1, Doc().objects[d].verticalWriting);
    ASSERT_TRUE(Commit(kFont, "文字陰影色", FwPropValue::Colour(kFwNoColour)));
    EXPECT_EQ(-1, Doc().objects[d].edgeColour);
    // One applied id and one snapshot for each of the four commits, recorded in commit order.
    EXPECT_EQ((std::vector<int>{468, 469, 42, kItemTextShadeColour}), services.applied);
    EXPECT_EQ(4, services.snapshots);
}

class LettersFillTest : public TextPageTest {
protected:
    // Sets up a style-0 decorated text whose characters have a gradient fill with a known pattern
    // and first colour, then builds its font group.
    void SetUp() override
    {
        TextPageTest::SetUp();
        d = Deco(0);
        FillStyle& f = Doc().objects[d].patternFill;
        f.fillKind = kFillGradient;
        f.gradientPattern = 4;
        f.colours[0] = 0xABCDEF;
        Font(d);
    }
    const FillStyle& Fill() { return Doc().objects[d].patternFill; }
    std::string Shown() { return Must(kFont, "文字内面種別").Value().ToText(); }
    // Stays -1 until SetUp adds the record.
    int d = -1;
};

TEST_F(LettersFillTest, CancelledDialogsLeaveTheFillAsItWas)
{
    // A byte-wise copy of the whole record, so any change at all made by the cancelled dialogs
    // shows up.
    const ObjectRecord before = Doc().objects[d];
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "テクスチャ"));
    // With the services left at their defaults, both dialogs open once and are cancelled.
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "グラデーション変更"));
    EXPECT_EQ(1, services.texturesOpened);
    EXPECT_EQ(1, services.gradientsOpened);
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[d], sizeof before));
    EXPECT_EQ(0, services.snapshots);
    EXPECT_EQ("グラデーション", Shown());
}

TEST_F(LettersFillTest, ChosenKindsAreStoredAndCopied)
{
    // The texture dialog now returns OK with kind 130, which replaces the gradient and resets its
    // pattern to -1.
    services.textureKind = 130;
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "テクスチャ"));
    EXPECT_EQ(130, Fill().fillKind);
    EXPECT_EQ(-1, Fill().gradientPattern);
    EXPECT_EQ("テクスチャ", Shown());
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "単色"));
    EXPECT_EQ(kFillSolid, Fill().fillKind);
    // Each of the two stored kinds applies item 2771 and takes one snapshot.
    EXPECT_EQ((std::vector<int>{2771, 2771}), services.applied);
    EXPECT_EQ(2, services.snapshots);
}

// The characters' texture is chosen with the dialog's rotate-with-text box,
// whose state is stored with the kind on OK and left alone on Cancel.
TEST_F(LettersFillTest, TheTextureDialogOffersTheRotateBoxAndStoresIt)
{
    Doc().objects[d].patternFill.rotateWithObject = 1;
    // This box state is used only on OK; on the first commit, cancelled because no texture kind is
    // set yet, the stored 1 stays.
    services.textureRotate = 0;
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "テクスチャ"));   // Cancel
    EXPECT_EQ(1, services.rotateBoxesShown);
    EXPECT_EQ(1, Fill().rotateWithObject);
    EXPECT_EQ(kFillGradient, Fill().fillKind);
    services.textureKind = 130;
    ASSERT_TRUE(CommitText(kFont, "文字内面種別", "テクスチャ"));
    // The box is shown on every opening; on OK its 0 is stored with kind 130.
    EXPECT_EQ(2, services.rotateBoxesShown);
    EXPECT_EQ(130, Fill().fillKind);
    EXPECT_EQ(0, Fill().rotateWithObject);
}

// ---- copies to a mixed selection ----

class TextSelectionTest : public TextPageTest {
protected:
    void SetUp() override
    {
        TextPageTest::SetUp();
        services.realBridge = true;
    }
};

TEST_F(TextSelectionTest, EditsReachOnlyTheObjectsThatHaveTheAttribute)
{
    // Shaded is the main selection and the others are added to it; the node's parameter 0 of 11
    // checks that shaded text is told apart by kind, not by that parameter.
    const int node = Node(2), arc = Connector(1), shaded = Deco(11), shaded2 = Deco(11), plain = Deco(3);
    for (int i : {node, arc, shaded2, plain}) {
        Doc().objects[i].edgeColour = 0x00FF00;
        Select(i);
    }
    Doc().objects[node].params[0] = 11;
    Select(shaded, true);
    Font(shaded);
    ASSERT_TRUE(Commit(kFont, "文字陰影色", FwPropValue::Colour(0x0000FF)));
    ASSERT_TRUE(Commit(kFont, "文字逆方向", FwPropValue::Bool(true)));
    ASSERT_TRUE(Commit(kFont, "太字", FwPropValue::Bool(true)));
    // The shade colour reaches only the other shaded text, the reverse flag reaches every
    // decorated text whatever its style, and bold reaches all four objects.
    EXPECT_EQ(0x0000FF, Doc().objects[shaded2].edgeColour);
    EXPECT_EQ(0x00FF00, Doc().objects[plain].edgeColour);   // another style
    EXPECT_EQ(0x00FF00, Doc().objects[node].edgeColour);
    EXPECT_EQ(0x00FF00, Doc().objects[arc].edgeColour);
    EXPECT_EQ(1, Doc().objects[plain].params[18]);
    EXPECT_EQ(0, Doc().objects[node].params[18]);
    EXPECT_EQ(0, Doc().objects[arc].params[18]);
    for (int i : {node, arc, shaded2, plain})
        EXPECT_EQ(-1, Doc().objects[i].fontBold) << i;
}

TEST_F(TextSelectionTest, MarginsAndTextRectangleGoToNodesAndConnectors)
{
    const int node = Node(2), arc = Connector(1), unselected = Node(3);
    // The node is the main selection and the connector is added, while node 3 stays outside the
    // selection.
    Select(node, true);
    Select(arc);
    Layout(node);
    Rect(node);
    ASSERT_TRUE(CommitInt(kLayout, "右余白", 24));
    ASSERT_TRUE(Commit(kRect, "影の色", FwPropValue::Colour(0x404040)));
    EXPECT_EQ(24, Doc().objects[arc].marginRight);
    EXPECT_EQ(0x404040, Doc().objects[arc].frameShadowColour);
    // The unselected node keeps its margin of 0.
    EXPECT_EQ(0, Doc().objects[unselected].marginRight);
}

}  // namespace

// An edit whose handler writes several fields, or asks for the undo step
// more than once, takes one undo snapshot, before its first write, with the
// document as it was.
TEST_F(TextPageTest, OneSnapshotForAnEditThatWritesTwice)
{
    const int n = Node(2);
    Doc().objects[n].marginLeft = 5;
    Doc().objects[n].marginTop = 6;
    Font(n);
    FwPropItem* item = Item(kFont, "フォント");
    ASSERT_NE(nullptr, item);
    std::vector<int> seen;
    // Records marginLeft each time a snapshot is taken, showing whether the snapshot saw the
    // document before the first write.
    services.atSnapshot = [&] { seen.push_back(Doc().objects[n].marginLeft); };
    PropertyEdit edit(Doc(), *item, n, services);
    // Each Store writes at once; only the first asks for a snapshot, and BeginWrite then finds one
    // already taken.
    EXPECT_TRUE(edit.Store(Doc().objects[n].marginLeft, 9, 0));
    EXPECT_TRUE(edit.Store(Doc().objects[n].marginTop, 10, 0));
    edit.BeginWrite();
    EXPECT_EQ(1, services.snapshots);
    // One snapshot, taken while marginLeft was still 5, although two fields were written and
    // BeginWrite was called as well.
    EXPECT_EQ(std::vector<int>{5}, seen);
    EXPECT_EQ(9, Doc().objects[n].marginLeft);
    EXPECT_EQ(10, Doc().objects[n].marginTop);
    // The next edit takes its own.
    PropertyEdit next(Doc(), *item, n, services);
    // A new PropertyEdit does not inherit the first edit's snapshot, so its BeginWrite takes a
    // second one.
    next.BeginWrite();
    EXPECT_EQ(2, services.snapshots);
}
