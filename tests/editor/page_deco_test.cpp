// The decorated-text groups of the property pane in the running main window:
// their items, labels, ids and ranges, which parameter items each style
// shows, edits clamped into the record with one undo step that takes the
// record back byte for byte, copies that reach only decorated texts, the
// margins kept together by "WakuRendo", and the frame's fill dialogs, whose
// Cancel leaves the record as it was.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "core/undo.h"
#include "core/object_record.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "decotext/deco_presets.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_factories.h"
#include "editor/main_frame.h"
#include "editor/property_bridge.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/message_box.h"
#include "fw/message_loop.h"
#include "props/attribute_table.h"
#include "props/page_deco.h"
#include "props/properties_wnd.h"
#include "props/texture_dlg.h"
#include "props/property_routing.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

// Message-box hook installed in SetUp. It answers every box the code under test raises with IDOK
// at once, so no test ever blocks on a modal box.
int Quiet(HWND, const std::string&, const std::string&, UINT)
{
    return IDOK;
}

// Dialogs answered as the test says; the texture dialog previews into the
// frame the way the real one does before it is confirmed or cancelled.
bool g_confirm = false;
// The kind and rotate flag that FakeTexture hands back on OK. FrameFillKinds sets 508 and
// FrameTextureTakesTheRotateBox sets 108 before committing, then reads them back from
// fill.fillKind and fill.rotateWithObject.
int g_textureKind = 108;
int g_textureRotate = 1;
// The pattern FakeGradient writes on OK, which FrameFillKinds expects to find in
// fill.gradientPattern afterwards.
int g_gradientPattern = 9;
// Counts of dialog openings, zeroed in SetUp. CancelledFrameDialogsLeaveTheRecordAsItWas expects
// exactly one of each after trying both choices.
int g_gradients = 0, g_textures = 0;
// Gradient hook: counts the call and writes a preview pattern of 77 straight into the target
// object of the document. Only when g_confirm is set does it fill the FillStyle it was given and
// report OK. The cancel tests then check that the preview does not stay in the record.
bool FakeGradient(FillStyle* fill, int target, int, int, int)
{
    ++g_gradients;
    // A negative target gives no object to preview into, so only the counter changes.
    if (target >= 0)
        Doc().objects[target].fill.gradientPattern = 77;   // a preview
    if (g_confirm) {
        fill->gradientPattern = g_gradientPattern;
        fill->colours[0] = 0x123456;
    }
    return g_confirm;
}
// What the page opened the texture dialog with: g_textureShowOption keeps the show flag for the
// rotate box, and g_textureRotateIn keeps the rotate value passed in, or -1 when no option pointer
// came.
int g_textureShowOption = -1, g_textureRotateIn = -1;
// Texture hook: expects the frame mode, previews by writing 333 into the main selection's fill
// kind, and on OK returns g_textureKind and g_textureRotate through the pointers.
bool FakeTexture(DocumentPools&, int* kind, int* option, int showOption, int mode, int)
{
    ++g_textures;
    g_textureShowOption = showOption;
    g_textureRotateIn = option ? *option : -1;
    EXPECT_EQ(kTextureDecoFrame, mode);
    const int main = Doc().header.mainSelection;
    Doc().objects[main].fill.fillKind = 333;   // a preview
    if (g_confirm) {
        *kind = g_textureKind;
        *option = g_textureRotate;
    }
    return g_confirm;
}

// A record with its heap cells left out, for byte comparisons.
ObjectRecord Plain(const ObjectRecord& r)
{
    // Copies every byte of the record, then zeroes the text, link and picture cells. Two records
    // whose owned data merely live at different addresses then compare equal; the heap contents
    // themselves are never compared.
    ObjectRecord c;
    std::memcpy(static_cast<void*>(&c), &r, sizeof c);
    std::memset(static_cast<void*>(&c.text), 0, sizeof c.text);
    std::memset(static_cast<void*>(&c.link), 0, sizeof c.link);
    std::memset(static_cast<void*>(&c.picture), 0, sizeof c.picture);
    return c;
}

// Byte comparison over the Plain copies, so every other field counts. It proves that undo and
// cancelled dialogs put a record back exactly.
bool SameBytes(const ObjectRecord& a, const ObjectRecord& b)
{
    const ObjectRecord pa = Plain(a), pb = Plain(b);
    return std::memcmp(&pa, &pb, sizeof pa) == 0;
}

// Opens the real main window with its document, view and property pane, routes the fill dialogs to
// the hooks above and empties the object list. Each test builds records with Deco or Node, selects
// them with Select, then commits values through the pane's grid as a user would.
class DecoPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the hook it replaces so that TearDown can restore it.
        previousHook = FwSetMessageBoxHook(&Quiet);
        g_confirm = false;
        g_gradients = g_textures = 0;
        theApp.InsertMode = 0;
        theApp.AddDocTemplate(new FwDocTemplate(kIdrMainFrame, &CreateMainDocument, &CreateMainFrame));
        // OpenDocumentFile with no path must succeed; the frame it creates is the one that hosts
        // the pane the tests drive.
        ASSERT_NE(nullptr, theApp.DocTemplate()->OpenDocumentFile(nullptr));
        frame = static_cast<CMainFrame*>(theApp.DocTemplate()->Frame());
        ASSERT_NE(nullptr, frame);
        // Gives the frame a fixed size and shows it, then pumps pending messages so the window and
        // its pane exist before the pane is looked up.
        SetWindowPos(frame->Handle(), nullptr, 0, 0, 1100, 760, SWP_NOZORDER | SWP_SHOWWINDOW);
        FwMessageLoop::Main().PumpPending();
        pane = ::PropertyPane();
        ASSERT_NE(nullptr, pane);
        view = theApp.view;
        ASSERT_NE(nullptr, view);
        // From here on, gradient and texture edits in the pane reach FakeGradient and FakeTexture;
        // TearDown installs an empty hook set again.
        PropertyDialogHooks hooks;
        hooks.editGradient = &FakeGradient;
        hooks.editTexture = &FakeTexture;
        SetPropertyDialogHooks(hooks);
        // Each test starts with no objects on a 1000 by 800 slide, so Deco and Node append from
        // index 0.
        Doc().header.objectCount = 0;
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
    }
    void TearDown() override
    {
        // Releases in turn: dialog hooks and undo snapshots first, then the modified flag is
        // cleared before the frame is destroyed. Pending messages are pumped so the window's
        // teardown finishes before the template, the message-box hook and the record texts are
        // released.
        SetPropertyDialogHooks(PropertyDialogHooks());
        DiscardUndoSnapshots();
        if (theApp.Document())
            theApp.Document()->SetModifiedFlag(false);
        if (frame && IsWindow(frame->Handle()))
            frame->DestroyWindow();
        FwMessageLoop::Main().PumpPending();
        theApp.AddDocTemplate(nullptr);
        FwSetMessageBoxHook(previousHook);
        Doc().FreeTexts();
    }

    // A decorated text of `style` with its text, as an inserted one starts.
    int Deco(int style, const char* text = "装飾文字")
    {
        // Appends at objectCount and bumps it. Record and runtime are zeroed first, so nothing
        // from an earlier test or object remains.
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        std::memset(&Doc().objectRuntimes[i], 0, sizeof Doc().objectRuntimes[i]);
        r.kind = kObjectKindDecoText;
        r.objectNumber = i + 1;
        r.fromObject = r.toObject = kNoObject;
        // Each new text sits 20 to the right of the one before: index 0 at 300, index 1 at 320.
        r.centreX = 300 + 20 * i;
        r.centreY = 300;
        r.halfWidth = 100;
        r.halfHeight = 40;
        r.dialRadius = 50;
        // A gradient pattern of -1 means no gradient, as FrameFillKinds expects after choosing 単色.
        // A colour of -1 is what the pane stores for kFwNoColour.
        r.fill.gradientPattern = -1;
        r.patternFill.gradientPattern = -1;
        r.shadowColour = 0xC6C6C6;
        r.shadowX = r.shadowY = 10;
        r.shadowSize = 100;
        r.lineColour = -1;
        r.lineWidth = 1;
        r.frameLineColour = -1;
        r.frameLineWidth = 1;
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
        // The thirteen values go to params[1] through params[13]; params[0] holds the style and is
        // set right after.
        const int defaults[13] = {0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
        for (int k = 0; k < 13; ++k)
            r.params[1 + k] = defaults[k];
        r.params[0] = style;
        const size_t n = std::strlen(text);
        // The text is malloc'd and owned by the record. Doc().FreeTexts in TearDown releases it,
        // and Plain zeroes this pointer before comparisons.
        r.text = static_cast<char*>(std::malloc(n + 1));
        std::memcpy(static_cast<char*>(r.text), text, n + 1);
        r.textLength = static_cast<int32_t>(n);
        return i;
    }
    // Adds a type-2 node through the editor's own AddObject, which must report one object added.
    // The node is then the last index.
    int Node()
    {
        NewObjectParams p;
        p.view = view;
        p.kind = kObjectKindNode;
        p.type = 2;
        p.centreX = 600;
        p.centreY = 500;
        EXPECT_EQ(1, AddObject(p));
        return Doc().header.objectCount - 1;
    }
    // Clears every selection flag, then marks main and the others and rebuilds the pane for the
    // main selection. Undo snapshots are dropped afterwards, so Undos counts only the commits that
    // follow.
    void Select(int main, std::vector<int> others = {})
    {
        for (int i = 0; i < Doc().header.objectCount; ++i)
            Doc().objectRuntimes[i].selected = 0;
        Doc().header.mainSelection = main;
        Doc().objectRuntimes[main].selected = 1;
        for (int i : others)
            Doc().objectRuntimes[i].selected = 1;
        RefreshPropertyPane(1, view);
        DiscardUndoSnapshots();
    }
    // Looks an item up by group label and item label; the result is null when the pane has no such
    // item.
    FwPropItem* Item(const std::string& group, const std::string& label)
    {
        return pane->Grid().FindItem(group, label);
    }
    // Commits as the user would. A missing item or a value the grid refuses fails the test and
    // names the label.
    void Commit(const std::string& group, const std::string& label, const FwPropValue& value)
    {
        FwPropItem* item = Item(group, label);
        ASSERT_NE(nullptr, item) << group << "/" << label;
        ASSERT_TRUE(pane->Grid().CommitValue(item, value)) << label;
    }
    void CommitInt(const std::string& label, int v) { Commit("装飾文字", label, FwPropValue::Int(v)); }
    // Labels of the visible children of every group with this label, in order. Items a style hides
    // are left out, which is what the style tests compare.
    std::vector<std::string> Shown(const std::string& group)
    {
        std::vector<std::string> out;
        for (size_t g = 0; g < pane->Grid().GroupCount(); ++g) {
            const FwPropItem* grp = pane->Grid().Group(g);
            if (grp->Label() != group)
                continue;
            for (size_t i = 0; i < grp->ChildCount(); ++i)
                if (grp->Child(i)->IsVisible())
                    out.push_back(grp->Child(i)->Label());
        }
        return out;
    }
    // Undo steps on the stack. Select and DiscardUndoSnapshots reset this count to zero.
    int Undos() { return GetUndoStacks().undoCount; }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }

    FwMessageBoxHook previousHook = nullptr;
    // Profile settings the tests write, such as WakuRendo under Last, go through this sandbox
    // before a margin is committed.
    apptest::ProfileSandbox profile;
    CMainFrame* frame = nullptr;
    CPropertiesWnd* pane = nullptr;
    CM30715View* view = nullptr;
};

TEST_F(DecoPageTest, ADecoratedTextGetsItsTwoGroups)
{
    // Style 0 selects the decorated-text page. Its first two groups are the text group and its
    // frame group.
    const int d = Deco(0);
    Select(d);
    EXPECT_EQ(kPaneDecoText, pane->Page());
    ASSERT_GE(pane->Grid().GroupCount(), 2u);
    EXPECT_EQ("装飾文字", pane->Grid().Group(0)->Label());
    EXPECT_EQ("装飾文字の外枠", pane->Grid().Group(1)->Label());
    // With style 0 no parameter item appears between テキスト and 枠線色, so this list is the whole
    // visible group. The last label really ends in a tab, which the comparison must match.
    const std::vector<std::string> always = {
        "タイプ", "テキスト", "枠線色", "枠線の太さ", "枠線の種類", "影の色", "影の水平方向のズレ",
        "影の垂直方向のズレ", "影の大きさ", "影のぼかし範囲", "字間", "文字角度", "文字対称角度", "傾斜率",
        "わん曲率\t"};
    EXPECT_EQ(always, Shown("装飾文字"));
    const std::vector<std::string> frameItems = {"外枠塗りつぶし種別", "外枠の色", "枠線色", "枠線の太さ",
                                                 "枠線の種類", "左余白", "上余白", "右余白", "下余白"};
    EXPECT_EQ(frameItems, Shown("装飾文字の外枠"));
}

// The parameter items each style shows, in the group's order.
TEST_F(DecoPageTest, EachStyleShowsItsParameterItems)
{
    const struct {
        int style;
        std::vector<std::string> params;
    } cases[] = {
        {1, {"強調基準", "強調範囲", "ぼかし範囲"}},
        {3, {"ぼかし範囲", "処理強さ", "処理方向", "方向反転", "階調変化点1", "階調変化点2"}},
        {4, {"処理強さ", "処理方向", "方向反転", "階調変化点1", "階調変化点2", "ぶれ幅", "ぶれ方向"}},
        {7, {"ぼかし範囲", "階調変化点1", "階調変化点2", "水平方向のずれ", "垂直方向のずれ"}},
        {11, {"ぶれ幅", "ぶれ方向"}},
        {12, {"強調範囲", "ぼかし範囲", "水平方向のずれ", "垂直方向のずれ"}},
        {13, {"ぼかし範囲", "処理強さ", "階調変化点1", "階調変化点2", "範囲の大きさ"}},
        {14, {"縁の幅"}},
        {15, {"強調基準", "強調範囲", "ぼかし範囲", "階調変化点1", "階調変化点2"}},
    };
    // Each case empties the document first, so the new text is always index 0 and earlier cases
    // leave nothing selected.
    for (const auto& c : cases) {
        Doc().header.objectCount = 0;
        Select(Deco(c.style));
        std::vector<std::string> shown = Shown("装飾文字");
        // Between "テキスト" and "枠線色".
        ASSERT_GE(shown.size(), 2 + c.params.size()) << c.style;
        const std::vector<std::string> params(shown.begin() + 2, shown.begin() + 2 + c.params.size());
        EXPECT_EQ(c.params, params) << "style " << c.style;
        EXPECT_EQ("枠線色", shown[2 + c.params.size()]) << c.style;
        // 縁の色 must appear for style 14 and for none of the other eight styles listed.
        const bool rim = std::find(shown.begin(), shown.end(), "縁の色") != shown.end();
        EXPECT_EQ(c.style == 14, rim) << c.style;
    }
}

// Ids, spin ranges and descriptions of the number items.
TEST_F(DecoPageTest, ItemsCarryTheirIdsAndRanges)
{
    Select(Deco(8));
    const struct {
        const char* group;
        const char* label;
        int id, lo, hi;
    } cases[] = {
        {"装飾文字", "強調範囲", 452, 1, 10},
        {"装飾文字", "ぼかし範囲", 453, 0, 10},
        {"装飾文字", "処理強さ", 456, 0, 50},
        {"装飾文字", "階調変化点1", 460, 0, 255},
        {"装飾文字", "階調変化点2", 461, 0, 255},
        {"装飾文字", "ぶれ幅", 462, 1, 20},
        {"装飾文字", "水平方向のずれ", 465, -50, 50},
        {"装飾文字", "垂直方向のずれ", 466, -50, 50},
        {"装飾文字", "範囲の大きさ", 467, 0, 50},
        {"装飾文字", "枠線の太さ", kItemDecoOutlineWidth, 1, 20},
        {"装飾文字", "影の水平方向のズレ", kItemDecoShadowX, -50, 50},
        {"装飾文字", "影の大きさ", kItemDecoShadowSize, 50, 150},
        {"装飾文字", "影のぼかし範囲", 477, 0, 10},
        {"装飾文字", "字間", 455, -100, 100},
        {"装飾文字", "文字角度", 473, 0, 359},
        {"装飾文字", "文字対称角度", 474, 0, 359},
        {"装飾文字", "傾斜率", 475, -200, 200},
        {"装飾文字", "わん曲率\t", 476, -200, 200},
        {"装飾文字の外枠", "枠線の太さ", kItemDecoFrameLineWidth, 1, 20},
        {"装飾文字の外枠", "左余白", kItemDecoMarginLeft, 0, 100},
        {"装飾文字の外枠", "下余白", kItemDecoMarginBottom, 0, 100},
    };
    // Each item's pane id and spin range must match the attribute table's row for the same id, so
    // both sides agree on limits.
    for (const auto& c : cases) {
        const FwPropItem* item = Item(c.group, c.label);
        ASSERT_NE(nullptr, item) << c.label;
        EXPECT_EQ(static_cast<UINT>(c.id), item->Id()) << c.label;
        EXPECT_EQ(c.lo, item->Min()) << c.label;
        EXPECT_EQ(c.hi, item->Max()) << c.label;
        // The attribute table knows the item by its id, with the same range.
        const AttributeRow* row = FindAttribute(c.id);
        ASSERT_NE(nullptr, row) << c.label;
        EXPECT_EQ(c.lo, row->lo) << c.label;
        EXPECT_EQ(c.hi, row->hi) << c.label;
    }
    EXPECT_EQ("傾斜率を指定します。\n(-200～200)\n※ 「傾斜率」とは、文字列本体の長さを100としたときの先頭文字と最終文字"
              "の水平(垂直)方向のズレの比率",
              Item("装飾文字", "傾斜率")->Description());
    EXPECT_EQ("影の大きさを指定します。\n(50～150%)", Item("装飾文字", "影の大きさ")->Description());
    EXPECT_EQ("上側の余白を指定します。\n(0～100ピクセル)", Item("装飾文字の外枠", "上余白")->Description());
}

TEST_F(DecoPageTest, TypedNumbersAreClampedWithOneUndoStepEach)
{
    const int d = Deco(8);
    Select(d);
    const ObjectRecord before = Rec(d);
    const struct {
        const char* label;
        int typed, slot, stored;
    } cases[] = {
        {"処理強さ", 80, 6, 50},
        {"傾斜率", -300, 25, -200},
        {"強調範囲", 0, 2, 1},
        {"階調変化点1", 999, 10, 255},
    };
    // Each clamped write adds exactly one undo step, so after case k the count is k. For example,
    // 80 typed into 処理強さ stores 50, the top of its 0..50 range, in params[6].
    int undos = 0;
    for (const auto& c : cases) {
        CommitInt(c.label, c.typed);
        EXPECT_EQ(c.stored, Rec(d).params[c.slot]) << c.label;
        EXPECT_EQ(++undos, Undos()) << c.label;
    }
    // The same value again: no write, no undo step.
    CommitInt("処理強さ", 50);
    EXPECT_EQ(undos, Undos());
    // Undoing once per step must restore the record byte for byte, including the clamped values.
    for (int k = 0; k < undos; ++k)
        UndoRedo(view, 1);
    EXPECT_TRUE(SameBytes(before, Rec(d)));
}

TEST_F(DecoPageTest, AngularStyleShakeDirectionsStartAtUp)
{
    const int d = Deco(11);
    // With params[13] at 0 the list shows its first of eight entries, 上. Choosing 左 stores 4.
    Rec(d).params[13] = 0;
    Select(d);
    FwPropItem* item = Item("装飾文字", "ぶれ方向");
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(8u, item->Options().size());
    EXPECT_EQ("上", item->Options()[0]);
    EXPECT_EQ("上", item->Value().ToText());
    Commit("装飾文字", "ぶれ方向", FwPropValue::Text("左"));
    EXPECT_EQ(4, Rec(d).params[13]);
}

TEST_F(DecoPageTest, ListsAndTickStoreTheirNumbers)
{
    const int d = Deco(8);
    Select(d);
    Commit("装飾文字", "強調基準", FwPropValue::Text("最大値"));
    EXPECT_EQ(2, Rec(d).params[1]);
    Commit("装飾文字", "処理方向", FwPropValue::Text("縦"));
    EXPECT_EQ(2, Rec(d).params[7]);
    Commit("装飾文字", "方向反転", FwPropValue::Bool(true));
    EXPECT_EQ(1, Rec(d).params[8]);
    Commit("装飾文字", "影の色", FwPropValue::Colour(kFwNoColour));
    EXPECT_EQ(-1, Rec(d).shadowColour);
    Commit("装飾文字", "枠線色", FwPropValue::Colour(RGB(1, 2, 3)));
    EXPECT_EQ(static_cast<int>(RGB(1, 2, 3)), Rec(d).frameLineColour);
    Commit("装飾文字", "タイプ", FwPropValue::Text("縁のある文字"));
    EXPECT_EQ(14, Rec(d).params[0]);
    // Six commits that each change a value give six undo steps, one each.
    EXPECT_EQ(6, Undos());
}

// An edit of a mixed selection copies a field every object has (shadow,
// outline, frame colour and line, margins, frame fill kind) to every selected
// object, the node too; a decorated-text parameter reaches only the other
// decorated texts. Only decorated texts are rendered again.
TEST_F(DecoPageTest, SharedFieldsReachEverySelectedObjectParametersOnlyDecoratedTexts)
{
    const int d = Deco(4), other = Deco(9), node = Node();
    // 77 marks the node's params[12], so a copy of ぶれ幅 reaching the node would show.
    Rec(node).params[12] = 77;
    Select(d, {other, node});
    CommitInt("ぶれ幅", 9);
    EXPECT_EQ(9, Rec(d).params[12]);
    EXPECT_EQ(9, Rec(other).params[12]);
    EXPECT_EQ(77, Rec(node).params[12]);
    const struct {
        const char* group;
        const char* label;
        FwPropValue value;
        // Pointer to the int32 field each case checks. The frame colour case passes nullptr and
        // reads fill.fillColour instead.
        int32_t ObjectRecord::*field;
        int32_t expected;
    } cases[] = {
        {"装飾文字", "枠線色", FwPropValue::Colour(0x123456), &ObjectRecord::frameLineColour, 0x123456},
        {"装飾文字", "枠線の太さ", FwPropValue::Int(4), &ObjectRecord::frameLineWidth, 4},
        {"装飾文字", "影の色", FwPropValue::Colour(0x445566), &ObjectRecord::shadowColour, 0x445566},
        {"装飾文字", "影の水平方向のズレ", FwPropValue::Int(-20), &ObjectRecord::shadowX, -20},
        {"装飾文字", "影の垂直方向のズレ", FwPropValue::Int(12), &ObjectRecord::shadowY, 12},
        {"装飾文字", "影の大きさ", FwPropValue::Int(120), &ObjectRecord::shadowSize, 120},
        {"装飾文字の外枠", "左余白", FwPropValue::Int(33), &ObjectRecord::marginLeft, 33},
        {"装飾文字の外枠", "下余白", FwPropValue::Int(44), &ObjectRecord::marginBottom, 44},
        {"装飾文字の外枠", "枠線色", FwPropValue::Colour(0x0000FF), &ObjectRecord::lineColour, 0x0000FF},
        {"装飾文字の外枠", "枠線の太さ", FwPropValue::Int(5), &ObjectRecord::lineWidth, 5},
        {"装飾文字の外枠", "外枠の色", FwPropValue::Colour(0x00FF00), nullptr, 0x00FF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.label);
        // Snapshots are dropped before each case, so every commit must leave exactly one undo step
        // of its own.
        DiscardUndoSnapshots();
        Commit(c.group, c.label, c.value);
        for (int i : {d, other, node}) {
            // All three objects must hold the value, the node included, because these fields are
            // copied to every selected object.
            const int32_t v = c.field ? Rec(i).*c.field : Rec(i).fill.fillColour;
            EXPECT_EQ(c.expected, v) << i;
        }
        EXPECT_EQ(1, Undos());
    }
    // The list text 明るいランダム色 must store kFillRandomBright in both the other text and the node.
    Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text("明るいランダム色"));
    EXPECT_EQ(kFillRandomBright, Rec(other).fill.fillKind);
    EXPECT_EQ(kFillRandomBright, Rec(node).fill.fillKind);
    // The node got no picture of a decorated text along the way.
    EXPECT_EQ(nullptr, static_cast<IPicture*>(Rec(node).picture));
    EXPECT_NE(nullptr, static_cast<IPicture*>(Rec(other).picture));
}

TEST_F(DecoPageTest, MarginsMoveTogetherWithWakuRendo)
{
    // WakuRendo is 1 under the Last section, so one margin edit moves all four.
    profile.WriteInt("Last", "WakuRendo", 1);
    const int d = Deco(0), other = Deco(0);
    // A different right margin on the other text shows that it too is overwritten, not only the
    // pane's object.
    Rec(other).marginRight = 3;
    Select(d, {other});
    Commit("装飾文字の外枠", "上余白", FwPropValue::Int(12));
    for (const ObjectRecord* r : {&Rec(d), &Rec(other)}) {
        EXPECT_EQ(12, r->marginLeft);
        EXPECT_EQ(12, r->marginTop);
        EXPECT_EQ(12, r->marginRight);
        EXPECT_EQ(12, r->marginBottom);
    }
    // 150 clamps to the 100 upper bound, and all four margins of both texts follow. Two commits
    // give two undo steps.
    Commit("装飾文字の外枠", "左余白", FwPropValue::Int(150));
    EXPECT_EQ(100, Rec(d).marginTop);
    EXPECT_EQ(100, Rec(other).marginBottom);
    EXPECT_EQ(2, Undos());
    // The edited margin already holds the value, another does not: all four follow.
    Rec(d).marginBottom = 5;
    Commit("装飾文字の外枠", "左余白", FwPropValue::Int(100));
    EXPECT_EQ(100, Rec(d).marginBottom);
}

TEST_F(DecoPageTest, MarginAloneWithoutWakuRendo)
{
    // With WakuRendo off, only the edited margin moves and the others keep their starting value of
    // 20.
    profile.WriteInt("Last", "WakuRendo", 0);
    const int d = Deco(0);
    Select(d);
    Commit("装飾文字の外枠", "右余白", FwPropValue::Int(44));
    EXPECT_EQ(44, Rec(d).marginRight);
    EXPECT_EQ(20, Rec(d).marginLeft);
    EXPECT_EQ(20, Rec(d).marginTop);
}

TEST_F(DecoPageTest, CancelledFrameDialogsLeaveTheRecordAsItWas)
{
    const int d = Deco(0);
    Rec(d).fill.fillKind = kFillSolid;
    // A pattern kept under a solid fill; a cancelled gradient dialog must not reset it to -1.
    Rec(d).fill.gradientPattern = 4;   // kept from an earlier gradient
    Select(d);
    const ObjectRecord before = Rec(d);
    // Each choice opens its dialog once, which writes a preview. After Cancel the record must
    // match byte for byte, the list must show 単色 again, and no undo step may be left.
    for (const char* choice : {"グラデーション", "テクスチャ"}) {
        g_confirm = false;
        Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text(choice));
        EXPECT_TRUE(SameBytes(before, Rec(d))) << choice;
        EXPECT_EQ("単色", Item("装飾文字の外枠", "外枠塗りつぶし種別")->Value().ToText()) << choice;
    }
    EXPECT_EQ(1, g_gradients);
    EXPECT_EQ(1, g_textures);
    EXPECT_EQ(0, Undos());
}

TEST_F(DecoPageTest, FrameFillKinds)
{
    const int d = Deco(0);
    // A stored kind of 105 shows as テクスチャ; the list offered is what DecoFrameFillEntries builds
    // for that kind.
    Rec(d).fill.fillKind = 105;
    Select(d);
    FwPropItem* kind = Item("装飾文字の外枠", "外枠塗りつぶし種別");
    ASSERT_NE(nullptr, kind);
    EXPECT_EQ("テクスチャ", kind->Value().ToText());
    EXPECT_EQ(kind->Options(), DecoFrameFillEntries(105));
    // The sixth entry, index 5, turns into テクスチャ変更 because the frame already has a texture.
    EXPECT_EQ("テクスチャ変更", kind->Options()[5]);
    const ObjectRecord before = Rec(d);
    // Texture again, confirmed: the dialog's kind and rotate box, one undo step.
    g_confirm = true;
    g_textureKind = 508;
    g_textureRotate = 1;
    Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text("テクスチャ変更"));
    EXPECT_EQ(508, Rec(d).fill.fillKind);
    EXPECT_EQ(1, Rec(d).fill.rotateWithObject);
    EXPECT_EQ(1, Undos());
    // One undo takes the kind and rotate flag back to the record as it was before the dialog.
    UndoRedo(view, 1);
    EXPECT_TRUE(SameBytes(before, Rec(d)));
    // One colour: the gradient goes.
    Select(d);
    Rec(d).fill.gradientPattern = 6;
    Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text("単色"));
    EXPECT_EQ(kFillSolid, Rec(d).fill.fillKind);
    EXPECT_EQ(-1, Rec(d).fill.gradientPattern);
    // A gradient confirmed.
    Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text("グラデーション"));
    EXPECT_EQ(kFillGradient, Rec(d).fill.fillKind);
    EXPECT_EQ(g_gradientPattern, Rec(d).fill.gradientPattern);
    EXPECT_EQ(0x123456, Rec(d).fill.colours[0]);
}

// A texture chosen from another kind takes the dialog's rotate box too; the
// dialog opens with the box shown and holding the frame's flag.
TEST_F(DecoPageTest, FrameTextureTakesTheRotateBox)
{
    const int d = Deco(0), other = Deco(0);
    Rec(d).fill.fillKind = kFillGradient;
    Rec(d).fill.gradientPattern = 3;
    Rec(d).fill.rotateWithObject = 0;
    Select(d, {other});
    const ObjectRecord before = Rec(d);
    g_confirm = true;
    g_textureKind = 108;
    g_textureRotate = 1;
    Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text("テクスチャ"));
    // The page opened the dialog with the box shown and the frame's own flag, 0, in it.
    EXPECT_EQ(1, g_textureShowOption);
    EXPECT_EQ(0, g_textureRotateIn);
    EXPECT_EQ(108, Rec(d).fill.fillKind);
    EXPECT_EQ(1, Rec(d).fill.rotateWithObject);
    // Moving to a texture drops the old gradient pattern 3 to -1, and the other selected text gets
    // the same kind and flag.
    EXPECT_EQ(-1, Rec(d).fill.gradientPattern);
    EXPECT_EQ(108, Rec(other).fill.fillKind);
    EXPECT_EQ(1, Rec(other).fill.rotateWithObject);
    EXPECT_EQ("テクスチャ", Item("装飾文字の外枠", "外枠塗りつぶし種別")->Value().ToText());
    EXPECT_EQ(1, Undos());
    // The undo step holds the frame as it was before the dialog's preview.
    UndoRedo(view, 1);
    EXPECT_TRUE(SameBytes(before, Rec(d)));
}

// The frame's list never offers the own colours, whatever the kind; a frame
// stored with that kind shows as a texture.
TEST_F(DecoPageTest, FrameListOffersNoOwnColours)
{
    const struct {
        int kind;
        const char* shown;
        const char* gradientEntry;
        const char* textureEntry;
    } cases[] = {
        {kFillNone, "塗りつぶさない", "グラデーション", "テクスチャ"},
        {kFillSolid, "単色", "グラデーション", "テクスチャ"},
        {kFillGradient, "グラデーション", "グラデーション変更", "テクスチャ"},
        {kFillRandomBright, "明るいランダム色", "グラデーション", "テクスチャ"},
        {kFillRandomDark, "暗いランダム色", "グラデーション", "テクスチャ"},
        {kFillOwnColours, "テクスチャ", "グラデーション", "テクスチャ"},
        {kFillTextureFirst + 7, "テクスチャ", "グラデーション", "テクスチャ変更"},
    };
    const int d = Deco(0);
    for (const auto& c : cases) {
        Rec(d).fill.fillKind = c.kind;
        Select(d);
        FwPropItem* kind = Item("装飾文字の外枠", "外枠塗りつぶし種別");
        ASSERT_NE(nullptr, kind);
        // Always six entries. The gradient and texture entries read …変更 only when the current kind
        // is that kind, and kFillOwnColours is shown as テクスチャ without its own entry.
        const std::vector<std::string> expected = {"塗りつぶさない", "単色", c.gradientEntry, "明るいランダム色",
                                                   "暗いランダム色", c.textureEntry};
        EXPECT_EQ(expected, kind->Options()) << c.kind;
        EXPECT_EQ(c.shown, kind->Value().ToText()) << c.kind;
    }
}

// Cancelled dialogs, from the list or from its "…変更" entries, leave the
// frame, its list and the undo stack as they were.
TEST_F(DecoPageTest, CancelledFrameDialogsKeepTheKind)
{
    const struct {
        int kind;
        const char* choice;
        const char* shown;
    } cases[] = {
        {kFillGradient, "グラデーション変更", "グラデーション"},
        {kFillGradient, "テクスチャ", "グラデーション"},
        {kFillTextureFirst + 4, "テクスチャ変更", "テクスチャ"},
        {kFillTextureFirst + 4, "グラデーション", "テクスチャ"},
        {kFillRandomDark, "テクスチャ", "暗いランダム色"},
    };
    const int d = Deco(0);
    for (const auto& c : cases) {
        Rec(d).fill.fillKind = c.kind;
        // Pattern and rotate flag are set on every pass, so a change by any cancelled dialog shows
        // up in the byte check.
        Rec(d).fill.gradientPattern = 4;
        Rec(d).fill.rotateWithObject = 1;
        Select(d);
        const ObjectRecord before = Rec(d);
        g_confirm = false;
        Commit("装飾文字の外枠", "外枠塗りつぶし種別", FwPropValue::Text(c.choice));
        EXPECT_TRUE(SameBytes(before, Rec(d))) << c.choice;
        EXPECT_EQ(c.shown, Item("装飾文字の外枠", "外枠塗りつぶし種別")->Value().ToText()) << c.choice;
        EXPECT_EQ(0, Undos()) << c.choice;
    }
}

TEST_F(DecoPageTest, FrameColourMakesTheFrameSolid)
{
    const int d = Deco(0), other = Deco(0);
    Rec(d).fill.fillKind = kFillNone;
    Rec(other).fill.fillKind = kFillNone;
    // A line colour of 0x10 on the pane's object; the later 枠線色 commit with kFwNoColour must turn
    // it into -1.
    Rec(d).lineColour = 0x10;
    Select(d, {other});
    Commit("装飾文字の外枠", "外枠の色", FwPropValue::Colour(RGB(10, 20, 30)));
    EXPECT_EQ(kFillSolid, Rec(d).fill.fillKind);
    EXPECT_EQ(static_cast<int>(RGB(10, 20, 30)), Rec(d).fill.fillColour);
    EXPECT_EQ(static_cast<int>(RGB(10, 20, 30)), Rec(other).fill.fillColour);
    // The colour is copied to the other text, but only the pane's object switches from kFillNone
    // to kFillSolid.
    EXPECT_EQ(kFillNone, Rec(other).fill.fillKind);
    Commit("装飾文字の外枠", "枠線色", FwPropValue::Colour(kFwNoColour));
    EXPECT_EQ(-1, Rec(d).lineColour);
}

}  // namespace

// A new style shows its own page at once: the rows and values a fresh
// selection of the object shows, with the style's row still chosen.
TEST_F(DecoPageTest, AStyleChangeShowsTheNewStylesPageAtOnce)
{
    // Every visible row of every group as group/label=value, so two builds of the pane can be
    // compared whole.
    const auto rows = [this] {
        std::vector<std::string> out;
        for (size_t g = 0; g < pane->Grid().GroupCount(); ++g) {
            const FwPropItem* grp = pane->Grid().Group(g);
            for (size_t i = 0; i < grp->ChildCount(); ++i)
                if (grp->Child(i)->IsVisible())
                    out.push_back(grp->Label() + "/" + grp->Child(i)->Label() + "=" +
                                  grp->Child(i)->Value().ToText());
        }
        return out;
    };
    const int d = Deco(1);
    // fontBold starts at 0 on the text, while the pane should show the new style's defaults right
    // away.
    Rec(d).fontBold = 0;
    Select(d);
    FwPropItem* style = Item("装飾文字", "タイプ");
    ASSERT_NE(nullptr, style);
    // The タイプ row is chosen before the commit and must still be chosen after the pane is rebuilt
    // for style 14.
    pane->Grid().Select(style);
    Commit("装飾文字", "タイプ", FwPropValue::Text("縁のある文字"));
    ASSERT_EQ(14, Rec(d).params[0]);
    ASSERT_NE(nullptr, pane->Grid().Selected());
    EXPECT_EQ("タイプ", pane->Grid().Selected()->Label());
    const std::vector<std::string> shown = rows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "装飾文字/縁の幅=3"), shown.end());
    // A fresh rebuild must show exactly the rows and values the style change already produced.
    RefreshPropertyPane(1, view);
    EXPECT_EQ(rows(), shown);
}

// A new style brings its defaults to the pane's object alone; the other
// selected decorated texts take its number and keep their own fields.
TEST_F(DecoPageTest, AStyleChangeBringsItsDefaultsToThePanesObjectOnly)
{
    const int d = Deco(8), other = Deco(8);
    Rec(d).fontBold = 0;
    Rec(other).fontBold = 0;
    // params[3] is 7 on both texts, while style 14's defaults give 3. The pane's object must take
    // 3, and the other text keeps 7.
    Rec(d).params[3] = 7;
    Rec(other).params[3] = 7;
    ObjectRecord expected = Rec(d);
    expected.params[0] = 14;
    // Expected values come from SetStyleDefaults on a copy, so the test follows whatever defaults
    // style 14 has.
    SetStyleDefaults(expected, 14);
    ObjectRecord otherExpected = Rec(other);
    otherExpected.params[0] = 14;
    Select(d, {other});
    Commit("装飾文字", "タイプ", FwPropValue::Text("縁のある文字"));
    EXPECT_EQ(1, Rec(d).fontBold);
    EXPECT_EQ(3, Rec(d).params[3]);
    EXPECT_EQ(0, std::memcmp(&expected.params, &Rec(d).params, sizeof expected.params));
    EXPECT_EQ(expected.edgeColour, Rec(d).edgeColour);
    // The other text changes only params[0] to 14; its fontBold and every other parameter stay as
    // they were. The whole commit is one undo step.
    EXPECT_EQ(0, Rec(other).fontBold);
    EXPECT_EQ(0, std::memcmp(&otherExpected.params, &Rec(other).params, sizeof otherExpected.params));
    EXPECT_EQ(1, Undos());
}
