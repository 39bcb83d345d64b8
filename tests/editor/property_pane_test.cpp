// The property pane in the running main window: the page each selection
// gets, edits reaching the record with one undo step, a redraw and the
// modified mark, cancelled dialogs and unchanged values leaving the document
// and the undo stack alone, the copy to the other selected objects by kind,
// connectors moved off lost points, the link button and the links a click
// may open, and a picture of each page of a node.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/doc_buffers.h"
#include "core/undo.h"
#include "tests/core/view_hint_log.h"
#include "core/object_record.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "core/work_folder.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_factories.h"
#include "editor/main_frame.h"
#include "editor/property_bridge.h"
#include "editor/selection.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/message_box.h"
#include "fw/message_loop.h"
#include "props/properties_wnd.h"
#include "props/property_routing.h"
#include "props/selection_apply.h"
#include "render/arcsub.h"
#include "render/nodesub.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

// Counts the redraw hints in the current test; ResetMarks sets it back to 0 after each selection.
int g_redraws = 0;

// Counts the redraws the document asks of its views.
class RedrawCounter : public apptest::HintLog {
public:
    // Counts kHintRedraw and then passes each hint on, so the base log still records every hint
    // for Count and heard.
    void OnUpdate(FwView* sender, int hint, void* detail) override
    {
        if (hint == kHintRedraw)
            ++g_redraws;
        HintLog::OnUpdate(sender, hint, detail);
    }
};
// The button Answer returns for each message box; tests set IDNO or IDCANCEL before a question
// they mean to decline.
int g_answer = IDYES;
// Every message box text, in order, for the checks and for Shown.
std::vector<std::string> g_messages;
// The targets handed to the shell-open hook, in order.
std::vector<std::string> g_opened;

// Installed as the message box hook in SetUp: records the text and returns the fixed answer, so no
// box appears.
int Answer(HWND, const std::string& text, const std::string&, UINT)
{
    g_messages.push_back(text);
    return g_answer;
}

// Stands in for the shell open: records the target and returns a fixed value.
INT_PTR FakeShellOpen(const std::string& target)
{
    g_opened.push_back(target);
    return 42;
}

// Dialogs that confirm with a fixed result, or are cancelled.
int g_gradientPattern = 7;
// The texture kind the fake dialog picks when it is confirmed.
int g_textureKind = 150;
// False makes both fake dialogs act as cancelled, true as confirmed.
bool g_confirm = false;
// A cancelled gradient dialog writes nothing and returns false; a confirmed one stores
// g_gradientPattern in the fill.
bool FakeGradient(FillStyle* fill, int, int, int, int)
{
    if (g_confirm)
        fill->gradientPattern = g_gradientPattern;
    return g_confirm;
}
// With g_texturePreview the dialog writes the chosen kind into the main
// selection's fill as the real one does while it is open.
bool g_texturePreview = false;
// The showOption of the last texture dialog call, to check which options a node's dialog is given.
int g_textureShowOption = -1;
// Records showOption. With the preview on, mode 1 and a main selection, it writes g_textureKind
// into that object's fill before any answer, as the open dialog does; only a confirmed call sets
// *kind.
bool FakeTexture(DocumentPools&, int* kind, int*, int showOption, int mode, int)
{
    g_textureShowOption = showOption;
    const int main = Doc().header.mainSelection;
    if (g_texturePreview && mode == 1 && main >= 0)
        Doc().objects[main].fill.fillKind = g_textureKind;
    if (g_confirm)
        *kind = g_textureKind;
    return g_confirm;
}

class PropertyPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous hook is kept so TearDown can put it back.
        previousHook = FwSetMessageBoxHook(&Answer);
        g_messages.clear();
        g_opened.clear();
        // Globals shared between tests are reset so one test's answers and fakes do not reach the
        // next.
        g_answer = IDYES;
        g_confirm = false;
        g_texturePreview = false;
        theApp.InsertMode = 0;
        // Registers a template and opens an empty document through it, which creates the main
        // frame, its view and the docked property pane.
        theApp.AddDocTemplate(new FwDocTemplate(kIdrMainFrame, &CreateMainDocument, &CreateMainFrame));
        // On failure, the collected message texts are printed to show why.
        ASSERT_NE(nullptr, theApp.DocTemplate()->OpenDocumentFile(nullptr)) << Shown();
        frame = static_cast<CMainFrame*>(theApp.DocTemplate()->Frame());
        ASSERT_NE(nullptr, frame);
        // A fixed size and a message pump let the frame lay out its pane before the tests measure
        // it.
        SetWindowPos(frame->Handle(), nullptr, 0, 0, 1100, 760, SWP_NOZORDER | SWP_SHOWWINDOW);
        FwMessageLoop::Main().PumpPending();
        pane = ::PropertyPane();
        ASSERT_NE(nullptr, pane);
        view = theApp.view;
        ASSERT_NE(nullptr, view);
        // Count the view's redraws.
        hints.reset(new RedrawCounter);
        PropertyDialogHooks hooks;
        hooks.editGradient = &FakeGradient;
        hooks.editTexture = &FakeTexture;
        SetPropertyDialogHooks(hooks);
        SetLinkShellOpen(&FakeShellOpen);
        // An empty slide of 1000 by 800, so the size limits in the view tests start from known
        // values.
        Doc().header.objectCount = 0;
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
        // Setup may leave snapshots, a modified mark or redraws behind; clearing them lets every
        // count start at zero.
        ResetMarks();
    }
    void TearDown() override
    {
        // The counter and the fakes are removed, snapshots dropped and the modified flag cleared
        // before the frame is destroyed and its messages pumped.
        hints.reset();
        SetLinkShellOpen(nullptr);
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
    // Joins the collected messages with "; " for failure output.
    std::string Shown() const
    {
        std::string all;
        for (const std::string& m : g_messages)
            all += m + "; ";
        return all;
    }
    // Called after each selection, so UndoCount, Modified and g_redraws count only the edit that
    // follows.
    void ResetMarks()
    {
        DiscardUndoSnapshots();
        theApp.Document()->SetModifiedFlag(false);
        g_redraws = 0;
    }
    int UndoCount() { return GetUndoStacks().undoCount; }
    bool Modified() { return theApp.Document()->IsModified(); }

    // A node or connector made the way the view makes them; returns its index.
    int Add(int kind, int type, int cx = 300, int cy = 300, const std::string& text = std::string())
    {
        // Fills NewObjectParams as the view does: a span of 200 by 50 around the centre. The
        // outline is then built, so pointCount and the runtime outline are ready; the new object
        // is the last one, at objectCount - 1.
        NewObjectParams p;
        p.view = view;
        p.kind = kind;
        p.type = type;
        p.centreX = cx;
        p.centreY = cy;
        p.startX = cx - 100;
        p.startY = cy;
        p.endX = cx + 100;
        p.endY = cy + 50;
        p.text = text;
        EXPECT_EQ(1, AddObject(p));
        const int i = Doc().header.objectCount - 1;
        NodeEngine().BuildOutline(Doc(), i, 0);
        return i;
    }
    // A polygon of eight vertices.
    int Octagon(int cx, int cy)
    {
        // Type 4 takes its vertex count from the parameter; pointCount is set to match and the
        // outline rebuilt, so connectors can attach to points 0 to 7.
        const int i = Add(kObjectKindNode, 4, cx, cy);
        Rec(i).params[kParamVertexCount] = 8;
        Rec(i).pointCount = 8;
        NodeEngine().BuildOutline(Doc(), i, 0);
        return i;
    }
    // A connector whose start (end 0) or end (end 1) is attached to `node` at `point`.
    int AttachedArc(int node, int end, int point, int cy)
    {
        // The connector refers to the node by objectNumber, not by its index, and names one
        // outline point; its other end stays free.
        const int i = Add(kObjectKindConnector, 1, 600, cy);
        (end ? Rec(i).toObject : Rec(i).fromObject) = Rec(node).objectNumber;
        (end ? Rec(i).toPoint : Rec(i).fromPoint) = point;
        return i;
    }
    // Selects `others` besides the main selection `main` and shows it in the pane.
    void Select(int main, std::vector<int> others = {})
    {
        // Every selection flag is cleared first, so only main and others end up selected; code 1
        // then rebuilds the pane for the main selection, and the marks are reset.
        for (int i = 0; i < Doc().header.objectCount; ++i)
            Doc().objectRuntimes[i].selected = 0;
        Doc().header.mainSelection = main;
        if (main >= 0)
            Doc().objectRuntimes[main].selected = 1;
        for (int i : others)
            Doc().objectRuntimes[i].selected = 1;
        RefreshPropertyPane(1, view);
        ResetMarks();
    }
    // Returns nullptr when the current page has no such item, which the tests use to check that an
    // item is absent.
    FwPropItem* Item(const std::string& group, const std::string& label)
    {
        return pane->Grid().FindItem(group, label);
    }
    // Commits a value to an item as the user's edit does.
    void Commit(const std::string& group, const std::string& label, const FwPropValue& value)
    {
        // Goes through the grid's CommitValue, the path a user's edit takes, and stops the test if
        // the item is missing or the value is refused.
        FwPropItem* item = Item(group, label);
        ASSERT_NE(nullptr, item) << group << "/" << label;
        ASSERT_TRUE(pane->Grid().CommitValue(item, value)) << label;
    }
    std::vector<std::string> GroupLabels()
    {
        std::vector<std::string> labels;
        for (size_t g = 0; g < pane->Grid().GroupCount(); ++g)
            labels.push_back(pane->Grid().Group(g)->Label());
        return labels;
    }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }

    FwMessageBoxHook previousHook = nullptr;
    // Profile reads and writes go to a sandbox, so the WriteString calls below change only this
    // test's colours.
    apptest::ProfileSandbox profile;
    CMainFrame* frame = nullptr;
    CPropertiesWnd* pane = nullptr;
    CM30715View* view = nullptr;
    std::unique_ptr<RedrawCounter> hints;
};

TEST_F(PropertyPaneTest, FillsTheDockedPaneWithItsGrid)
{
    EXPECT_EQ(theApp.propertyPane, pane);
    // The pane sits in the frame's child with id 150, and the grid is the pane's child with id 2.
    EXPECT_EQ(GetDlgItem(frame->Handle(), 150), GetParent(pane->Handle()));
    EXPECT_EQ(pane->Grid().Handle(), GetDlgItem(pane->Handle(), 2));
    EXPECT_EQ("する", pane->Grid().FlagLabel(true));
    EXPECT_EQ("しない", pane->Grid().FlagLabel(false));
    EXPECT_EQ(5, pane->Grid().DescriptionRows());
    EXPECT_TRUE(pane->Grid().MarksModified());
    EXPECT_EQ(RGB(228, 243, 254), pane->Grid().Colours().background);
    EXPECT_EQ(RGB(33, 102, 49), pane->Grid().Colours().groupText);
    // The grid covers the pane.
    RECT paneRect, gridRect;
    GetClientRect(pane->Handle(), &paneRect);
    GetWindowRect(pane->Grid().Handle(), &gridRect);
    // The grid's size equals the pane's client area in both directions.
    EXPECT_EQ(paneRect.right, gridRect.right - gridRect.left);
    EXPECT_EQ(paneRect.bottom, gridRect.bottom - gridRect.top);
    // The colours come from the profile; an empty value keeps the default.
    profile.WriteString("Subject", "Col3", "255");
    profile.WriteString("Subject", "Col0", "");
    // A value that is not a number is not treated as empty: it reads as 0 and gives black.
    profile.WriteString("Subject", "Col5", "abc");
    pane->LoadGridColors();
    // Col3's "255", taken as a COLORREF, is red in the low byte: RGB(255, 0, 0).
    EXPECT_EQ(RGB(255, 0, 0), pane->Grid().Colours().groupText);
    EXPECT_EQ(RGB(0, 0, 0), pane->Grid().Colours().descriptionText);
    // The empty Col0 left the background at its default.
    EXPECT_EQ(RGB(228, 243, 254), pane->Grid().Colours().background);
}

// The pictures of the pages' lists are loaded for the first page of a
// selection: a start, which shows the empty page, loads none.
TEST_F(PropertyPaneTest, ImageListsAreLoadedForTheFirstPageOfASelection)
{
    // Each image list's pane member, its image count and its icon width.
    const struct {
        HIMAGELIST* list;
        int count, size;
    } lists[] = {{&pane->lineStyleImages, 40, 16}, {&pane->lineCapImages, 3, 16}, {&pane->lineJoinImages, 3, 16},
                 {&pane->arcKindImages, 23, 16},   {&pane->nodeTypeImages, 35, 16}, {&pane->lineEndImages, 4, 16},
                 {&pane->lightImages, 9, 24},      {&pane->spareImages, 9, 24},     {&pane->textButtonImages, 1, 14},
                 {&pane->linkButtonImages, 1, 13}};
    // No list exists before the first selection.
    for (const auto& l : lists)
        EXPECT_EQ(nullptr, *l.list);
    Select(Add(kObjectKindNode, 2));
    for (const auto& l : lists) {
        ASSERT_NE(nullptr, *l.list);
        EXPECT_EQ(l.count, ImageList_GetImageCount(*l.list));
        int cx = 0, cy = 0;
        ImageList_GetIconSize(*l.list, &cx, &cy);
        EXPECT_EQ(l.size, cx);
    }
    // The page's items show them.
    EXPECT_EQ(pane->lineStyleImages, Item("オブジェクト", "枠線種類")->ImageList());
    // Selecting a connector later keeps the same handle, so the lists are loaded once and not once
    // per page.
    const HIMAGELIST first = pane->lineStyleImages;
    Select(Add(kObjectKindConnector, 1));
    EXPECT_EQ(first, pane->lineStyleImages);
}

// At the pane's first width every name of a node's page and every colour
// value fits its column in the grid's font: nothing is cut to "...".
TEST_F(PropertyPaneTest, NamesAndColourValuesFitTheFirstWidth)
{
    // The node page holds the most labels and several colour items.
    Select(Add(kObjectKindNode, 2));
    FwPropertyGrid& grid = pane->Grid();
    RECT client;
    GetClientRect(grid.Handle(), &client);
    HDC dc = GetDC(grid.Handle());
    HGDIOBJ old = SelectObject(dc, grid.GridFont());
    auto extent = [&](const std::string& text) {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    // Room for a label is the label column less one row height and 6 pixels.
    const int labelRoom = grid.LabelWidth() - grid.RowHeight() - 6;
    int checked = 0;
    for (size_t g = 0; g < grid.GroupCount(); ++g) {
        const FwPropItem* group = grid.Group(g);
        for (size_t i = 0; i < group->ChildCount(); ++i) {
            const FwPropItem* item = group->Child(i);
            EXPECT_LE(extent(item->Label()), labelRoom) << item->Label();
            if (item->Kind() == FwPropKind::kColour) {
                // The swatch is the row height less 6, times 3 / 2, plus 4; for a row height of 20
                // that is 14 * 3 / 2 + 4 = 25 pixels.
                const int swatch = (grid.RowHeight() - 6) * 3 / 2 + 4;
                const int valueRoom = client.right - grid.LabelWidth() - grid.RowHeight() - 8 - swatch;
                // "RGB(255, 255, 255)" is the longest colour text, so if it fits, every colour
                // value fits.
                EXPECT_LE(extent("RGB(255, 255, 255)"), valueRoom) << item->Label();
            }
            ++checked;
        }
    }
    // Makes sure the page really had items, so the loop could not pass without checking anything.
    EXPECT_GT(checked, 10);
    // The old font is selected back before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(grid.Handle(), dc);
}

TEST_F(PropertyPaneTest, EachSelectionGetsItsPage)
{
    const int node = Add(kObjectKindNode, 2);
    const int arc = Add(kObjectKindConnector, 1);
    const int gif = Add(kObjectKindNode, 3);
    // The media kind picks the page variant: an animated GIF and a video each get their own page.
    Rec(gif).nodeType = kNodeTypePicture;
    Rec(gif).params[kParamMediaKind] = kMediaAnimatedGif;
    const int video = Add(kObjectKindNode, 3);
    Rec(video).nodeType = kNodeTypePicture;
    Rec(video).params[kParamMediaKind] = kMediaVideo;
    const struct {
        int code, main, handle, side;
        int page, shown;
    } cases[] = {
        {1, -1, 99, -1, kPaneView, -1},
        {1, node, 99, -1, kPaneNode, node},
        {1, node, 99, 2, kPaneSide, node},
        {1, arc, 99, -1, kPaneArc, arc},
        {1, arc, 0, -1, kPaneArcEnd, arc},
        {1, arc, 9, -1, kPaneArcEnd, arc},
        {1, gif, 99, -1, kPaneAnimatedGif, gif},
        {1, video, 99, -1, kPaneVideo, video},
        {0, node, 99, -1, kPaneEmpty, -1},
        {10003, node, 99, -1, kPaneTable, 10003},
    };
    // Each case sets the main selection, handle and side, then refreshes with the code. A
    // connector with handle 99 gets its own page, with handle 0 or 9 the connector-end page; a
    // selected side gives the side page, code 0 the empty page, and 10003 the table page, whose
    // shownIndex is the code itself.
    for (const auto& c : cases) {
        Doc().header.mainSelection = c.main;
        Doc().header.selectedHandle = c.handle;
        view->selectedSide = c.side;
        RefreshPropertyPane(c.code, view);
        EXPECT_EQ(PropertyPaneTitles[c.page], pane->Caption()) << c.code << " " << c.main;
        // The frame's pane shows the same caption.
        EXPECT_EQ(PropertyPaneTitles[c.page], frame->PropertyPane()->Caption());
        EXPECT_EQ(c.shown, pane->shownIndex) << c.code << " " << c.main;
    }
    view->selectedSide = -1;
    // The empty page has no groups; the view page one; object 0 is an ordinary object.
    RefreshPropertyPane(0, view);
    EXPECT_TRUE(GroupLabels().empty());
    Select(-1);
    EXPECT_EQ(std::vector<std::string>{"ビュー"}, GroupLabels());
    // Index 0 is a real object, not "none": its page is shown.
    Select(0);
    EXPECT_EQ(0, pane->shownIndex);
    ASSERT_FALSE(GroupLabels().empty());
    EXPECT_EQ("オブジェクト", GroupLabels()[0]);
    EXPECT_EQ("ノード種別", pane->Grid().Group(0)->Child(0)->Label());
    // A video gets the media page.
    Select(video);
    ASSERT_EQ(std::vector<std::string>{"オブジェクト"}, GroupLabels());
    EXPECT_EQ("ビデオ", Item("オブジェクト", "ノード種別")->Value().ToText());
    // A hidden pane is shown again.
    frame->PropertyPane()->Show(false);
    // Refreshing shows again a pane the user hid.
    RefreshPropertyPane(1, view);
    EXPECT_TRUE(frame->PropertyPane()->IsShown());
    // The view's menu command shows the selection.
    Select(node);
    // After the empty page, the view's Properties command brings back the node page.
    RefreshPropertyPane(0, view);
    SendMessage(view->Handle(), WM_COMMAND, ID_VIEW_PROPERTIES, 0);
    EXPECT_EQ(PropertyPaneTitles[kPaneNode], pane->Caption());
}

TEST_F(PropertyPaneTest, ObjectItemsByKind)
{
    const int node = Add(kObjectKindNode, 2);
    const int arc = Add(kObjectKindConnector, 1);
    // 45 lies past the 40 line styles and -3 before the first cap; the page shows each at its
    // nearest end, the last style and the first cap.
    Rec(node).lineStyle = 45;
    Rec(node).lineCap = -3;
    Select(node);
    for (const char* label : {"枠線色", "枠線太さ", "枠線種類", "線の終端形状", "線の接合方法", "テキスト",
                              "テキスト分離", "テキストも回転", "結線表示", "固定"})
        EXPECT_NE(nullptr, Item("オブジェクト", label)) << label;
    EXPECT_EQ(nullptr, Item("オブジェクト", "ハイパーリンク"));
    EXPECT_EQ(LineStyleNames[39], Item("オブジェクト", "枠線種類")->Value().ToText());
    EXPECT_EQ(LineCapNames[0], Item("オブジェクト", "線の終端形状")->Value().ToText());
    EXPECT_EQ(40u, Item("オブジェクト", "枠線種類")->Options().size());
    EXPECT_EQ(pane->lineStyleImages, Item("オブジェクト", "枠線種類")->ImageList());
    EXPECT_EQ(400, Item("オブジェクト", "枠線種類")->DropHeight());
    EXPECT_EQ("枠線色なし", Item("オブジェクト", "枠線色")->AutomaticLabel());
    // A list entry stores its index.
    Commit("オブジェクト", "枠線種類", FwPropValue::Text(LineStyleNames[5]));
    EXPECT_EQ(5, Rec(node).lineStyle);
    Commit("オブジェクト", "線の接合方法", FwPropValue::Text(LineJoinNames[2]));
    EXPECT_EQ(2, Rec(node).lineJoin);
    // Each of the two commits is its own undo step.
    EXPECT_EQ(2, UndoCount());
    Select(arc);
    for (const char* label : {"線の色", "線の太さ", "線の種類", "線の終端形状", "線の接合方法"})
        EXPECT_NE(nullptr, Item("オブジェクト", label)) << label;
    // Connector pages use their own labels, so the node's border-colour item is missing.
    EXPECT_EQ(nullptr, Item("オブジェクト", "枠線色"));
    EXPECT_EQ("線の太さを指定します。\n(1～20ピクセル)", Item("オブジェクト", "線の太さ")->Description());
    // A link shows its item.
    const char url[] = "http://a.example";
    // The link is stored as a text buffer with its terminator; the hyperlink item appears only
    // when a link is set, as the node above showed.
    Rec(arc).link = NewTextBuffer(sizeof url);
    std::memcpy(Rec(arc).link, url, sizeof url);
    Select(arc);
    ASSERT_NE(nullptr, Item("オブジェクト", "ハイパーリンク"));
    EXPECT_EQ("http://a.example", Item("オブジェクト", "ハイパーリンク")->Value().ToText());
}

TEST_F(PropertyPaneTest, NodeItemsByType)
{
    struct Case {
        int type;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {2, {"ノード種別", "幅", "高さ", "くり抜き描画", "内面種別", "内面色", "丸み率", "影の色", "影のぼかし範囲"},
         {"頂点数", "比率", "陰影付加", "イメージサイズ"}},
        {5, {"頂点数", "比率", "形状"}, {"丸み率"}},
        {4, {"頂点数"}, {"比率", "丸み率"}},
        {6, {"めくれ率", "陰影付加", "陰影の色"}, {"丸み率"}},
        {24, {"ズレ率"}, {"陰影付加"}},
        {30, {"くびれ率"}, {}},
    };
    // Each type gets a new node and its page; the items that type lacks must be absent.
    for (const Case& c : cases) {
        const int i = Add(kObjectKindNode, c.type);
        Select(i);
        for (const char* label : c.present)
            EXPECT_NE(nullptr, Item("オブジェクト", label)) << c.type << " " << label;
        for (const char* label : c.absent)
            EXPECT_EQ(nullptr, Item("オブジェクト", label)) << c.type << " " << label;
    }
    // A picture node: the type read-only, its size, then the shadow items only.
    const int picture = Add(kObjectKindNode, 2);
    // A picture node shows a read-only type, its image size (0 × 0 with no image) and the shadow
    // items, but no fill kind.
    Rec(picture).nodeType = kNodeTypePicture;
    Select(picture);
    ASSERT_NE(nullptr, Item("オブジェクト", "ノード種別"));
    EXPECT_TRUE(Item("オブジェクト", "ノード種別")->IsReadOnly());
    EXPECT_EQ("イメージ", Item("オブジェクト", "ノード種別")->Value().ToText());
    EXPECT_EQ("0 × 0", Item("オブジェクト", "イメージサイズ")->Value().ToText());
    EXPECT_EQ(nullptr, Item("オブジェクト", "内面種別"));
    EXPECT_NE(nullptr, Item("オブジェクト", "影の色"));
    // A plus-object node lists the library with numbers from 1.
    ASSERT_NE(nullptr, Doc().plusObjects);
    // Four named library entries, so the plus-object list has something to show.
    Doc().header.plusObjectCount = 4;
    for (int k = 0; k < 4; ++k)
        std::snprintf(Doc().plusObjects[k].name, sizeof(Doc().plusObjects[k].name), "形%d", k);
    const int plus = Add(kObjectKindNode, 2);
    // Base + 3 names the fourth entry, "形3".
    Rec(plus).nodeType = kNodeTypePlusBase + 3;
    Select(plus);
    FwPropItem* list = Item("オブジェクト", "プラスオブジェクト");
    ASSERT_NE(nullptr, list);
    // Each entry carries a three-digit number from 1 before its name, but the value shows the bare
    // name.
    EXPECT_EQ((std::vector<std::string>{"001 形0", "002 形1", "003 形2", "004 形3"}), list->Options());
    EXPECT_EQ("形3", list->Value().ToText());
    // A plus-object node's fill-kind list offers the set-colour option.
    EXPECT_NE(-1, Item("オブジェクト", "内面種別")->OptionIndex("設定色"));
    // One that names no plus object gets no node items at all, but the common ones.
    Rec(plus).nodeType = kNodeTypePlusBase + Doc().header.plusObjectCount;
    Select(plus);
    // Base + plusObjectCount is one past the last entry, 4 here: the node items go, while the
    // common ones stay.
    EXPECT_EQ(nullptr, Item("オブジェクト", "幅"));
    EXPECT_NE(nullptr, Item("オブジェクト", "枠線色"));
}

// (page, item, typed value) -> the field stored.
TEST_F(PropertyPaneTest, EditsReachTheRecordWithOneUndoStep)
{
    // type picks the node that is made; field reads what the commit stored.
    struct Case {
        int type;   // node type, 0: the view page
        const char* label;
        FwPropValue value;
        int expected;
        int32_t (*field)(const ObjectRecord& r);
    };
    // Width and height store halves: 5 gives 2, 301 gives 150, and 4000 is cut to 500. A true flag
    // stores -1. Line width runs 1..20; shadow offsets go up to 50, size starts at 50, blur stops
    // at 10; the rate stops at 99 and the ratio starts at 10; a shape name stores its number.
    const Case cases[] = {
        {2, "幅", FwPropValue::Int(5), 2, [](const ObjectRecord& r) { return r.halfWidth; }},
        {2, "幅", FwPropValue::Int(4000), 500, [](const ObjectRecord& r) { return r.halfWidth; }},
        {2, "高さ", FwPropValue::Int(301), 150, [](const ObjectRecord& r) { return r.halfHeight; }},
        {2, "枠線太さ", FwPropValue::Int(0), 1, [](const ObjectRecord& r) { return r.lineWidth; }},
        {2, "枠線太さ", FwPropValue::Int(25), 20, [](const ObjectRecord& r) { return r.lineWidth; }},
        {2, "影の水平方向のズレ", FwPropValue::Int(-30), -30, [](const ObjectRecord& r) { return r.shadowX; }},
        {2, "影の垂直方向のズレ", FwPropValue::Int(80), 50, [](const ObjectRecord& r) { return r.shadowY; }},
        {2, "影の大きさ", FwPropValue::Int(10), 50, [](const ObjectRecord& r) { return r.shadowSize; }},
        {2, "影のぼかし範囲", FwPropValue::Int(12), 10,
         [](const ObjectRecord& r) { return r.params[kParamShadowBlur]; }},
        {2, "くり抜き描画", FwPropValue::Bool(true), -1, [](const ObjectRecord& r) { return r.cutOut; }},
        {2, "くり抜き水平余白", FwPropValue::Int(900), 500, [](const ObjectRecord& r) { return r.cutOutMarginH; }},
        {2, "丸み率", FwPropValue::Int(120), 99, [](const ObjectRecord& r) { return r.params[0]; }},
        {2, "固定", FwPropValue::Bool(true), -1, [](const ObjectRecord& r) { return r.locked; }},
        {2, "影の色", FwPropValue::Colour(RGB(1, 2, 3)), RGB(1, 2, 3),
         [](const ObjectRecord& r) { return r.shadowColour; }},
        {2, "内面色", FwPropValue::Colour(RGB(9, 8, 7)), RGB(9, 8, 7),
         [](const ObjectRecord& r) { return r.fill.fillColour; }},
        {5, "形状", FwPropValue::Text("不規則10"), 10, [](const ObjectRecord& r) { return r.params[9]; }},
        {5, "形状", FwPropValue::Text("不規則3"), 3, [](const ObjectRecord& r) { return r.params[9]; }},
        {5, "比率", FwPropValue::Int(5), 10, [](const ObjectRecord& r) { return r.params[kParamRatio]; }},
        {6, "陰影付加", FwPropValue::Bool(false), 0, [](const ObjectRecord& r) { return r.params[25]; }},
        {6, "陰影の色", FwPropValue::Colour(RGB(5, 6, 7)), RGB(5, 6, 7),
         [](const ObjectRecord& r) { return r.edgeColour; }},
    };
    // Each case gets a new node, so one case's edit cannot hide another's.
    for (const Case& c : cases) {
        const int i = Add(kObjectKindNode, c.type);
        Rec(i).lineWidth = 7;   // a new node's width is 1 already
        Select(i);
        Commit("オブジェクト", c.label, c.value);
        EXPECT_EQ(c.expected, c.field(Rec(i))) << c.type << " " << c.label;
        // Each edit is one undo step, marks the document modified and redraws at least once.
        EXPECT_EQ(1, UndoCount()) << c.label;
        EXPECT_TRUE(Modified()) << c.label;
        EXPECT_GE(g_redraws, 1) << c.label;
    }
}

TEST_F(PropertyPaneTest, ViewItemsWriteTheHeader)
{
    Select(-1);
    // The slide width has a floor of 500, so 100 is raised to it.
    Commit("ビュー", "幅", FwPropValue::Int(100));
    EXPECT_EQ(500, Doc().header.slideWidth);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // The height has a ceiling of 5000, so 6000 is lowered to it.
    Commit("ビュー", "高さ", FwPropValue::Int(6000));
    EXPECT_EQ(5000, Doc().header.slideHeight);
    EXPECT_EQ(2, UndoCount());
    // The slide never becomes smaller than what it holds.
    // (Insertion keeps a new object inside the slide: place it past the border afterwards.)
    const int node = Add(kObjectKindNode, 2, 300, 300);
    // Moved after insertion, the node's right edge reaches 850 + 50 = 900.
    Rec(node).centreX = 850;
    Rec(node).halfWidth = 50;
    NodeEngine().BuildOutline(Doc(), node, 0);
    Select(-1);
    // 600 would cut the node off, so the width stops at its right edge, 900.
    Commit("ビュー", "幅", FwPropValue::Int(600));
    EXPECT_EQ(900, Doc().header.slideWidth);
    // The view's scroll width is the zoomed 950, 50 beyond the new slide width.
    EXPECT_EQ(static_cast<LONG>(Doc().header.zoom * 950), view->TotalSize().cx);
    // The border colour, and "枠線なし".
    Commit("ビュー", "枠線色", FwPropValue::Colour(kFwNoColour));
    EXPECT_EQ(-1, Doc().header.borderColour);
    // A background colour makes the background one colour.
    Doc().header.backgroundFillKind = kFillGradient;
    Doc().header.backgroundColour = RGB(1, 1, 1);
    Select(-1);
    // The colour already stored changes nothing: the gradient stays and no snapshot is taken.
    Commit("ビュー", "背景色", FwPropValue::Colour(RGB(1, 1, 1)));
    EXPECT_EQ(kFillGradient, Doc().header.backgroundFillKind);
    EXPECT_EQ(0, UndoCount());
    // A different colour switches the background to a solid fill and stores the colour.
    Commit("ビュー", "背景色", FwPropValue::Colour(RGB(0, 0, 255)));
    EXPECT_EQ(kFillSolid, Doc().header.backgroundFillKind);
    EXPECT_EQ(static_cast<int32_t>(RGB(0, 0, 255)), Doc().header.backgroundColour);
    // Bright random colours clear the gradient pattern.
    Doc().header.backgroundGradient = 4;
    Select(-1);
    // The bright random kind clears the gradient pattern to -1; the single undo step counts from
    // the Select above.
    Commit("ビュー", "背景種別", FwPropValue::Text("明るいランダム色"));
    EXPECT_EQ(kFillRandomBright, Doc().header.backgroundFillKind);
    EXPECT_EQ(-1, Doc().header.backgroundGradient);
    EXPECT_EQ(1, UndoCount());
}

TEST_F(PropertyPaneTest, SameValueTakesNoSnapshotAndDrawsNothing)
{
    const int a = Add(kObjectKindNode, 2);
    const int b = Add(kObjectKindNode, 2);
    // The two widths differ, so a copy to b would show.
    Rec(a).lineWidth = 4;
    Rec(b).lineWidth = 9;
    Select(a, {b});
    // Committing the main selection's own value is no change: no snapshot, no mark, no redraw, and
    // nothing is copied to b even though its width differs.
    Commit("オブジェクト", "枠線太さ", FwPropValue::Int(4));
    EXPECT_EQ(0, UndoCount());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(0, g_redraws);
    EXPECT_EQ(9, Rec(b).lineWidth);   // nothing copied
    Select(-1);
    // The view page acts the same way for the current width.
    Commit("ビュー", "幅", FwPropValue::Int(Doc().header.slideWidth));
    EXPECT_EQ(0, UndoCount());
    EXPECT_FALSE(Modified());
}

TEST_F(PropertyPaneTest, EditIsIgnoredWhenThePaneIsOutOfDate)
{
    const int a = Add(kObjectKindNode, 2);
    Select(a);
    // The item is kept while the document changes under it.
    FwPropItem* width = Item("オブジェクト", "枠線太さ");
    ASSERT_NE(nullptr, width);
    // The object went away under the pane.
    Doc().header.objectCount = 0;
    // The grid accepts the value, but the pane finds its object gone and stores nothing.
    ASSERT_TRUE(pane->Grid().CommitValue(width, FwPropValue::Int(7)));
    EXPECT_NE(7, Rec(a).lineWidth);
    EXPECT_EQ(0, UndoCount());
    // Its slot now holds a connector.
    Doc().header.objectCount = 1;
    // A connector in the same slot does not fit the node page, so again nothing is stored.
    Rec(a).kind = kObjectKindConnector;
    ASSERT_TRUE(pane->Grid().CommitValue(width, FwPropValue::Int(7)));
    EXPECT_NE(7, Rec(a).lineWidth);
    EXPECT_EQ(0, UndoCount());
    // The page is the one shown, whatever its caption reads.
    Rec(a).kind = kObjectKindNode;
    // Only the caption changes; the edit still applies, because the pane goes by the page it built
    // and not by the caption text.
    pane->SetCaption(PropertyPaneTitles[kPaneArc]);
    ASSERT_TRUE(pane->Grid().CommitValue(width, FwPropValue::Int(7)));
    EXPECT_EQ(7, Rec(a).lineWidth);
    EXPECT_EQ(1, UndoCount());
}

TEST_F(PropertyPaneTest, UndoRefreshesThePane)
{
    const int a = Add(kObjectKindNode, 2);
    Rec(a).lineWidth = 3;
    Select(a);
    Commit("オブジェクト", "枠線太さ", FwPropValue::Int(12));
    ASSERT_EQ(12, Rec(a).lineWidth);
    // 1 undoes, 0 redoes.
    UndoRedo(view, 1);
    EXPECT_EQ(3, Rec(a).lineWidth);
    // The restored document has no selection: the pane shows the view again,
    // not the items of the edit.
    EXPECT_EQ(PropertyPaneTitles[kPaneView], pane->Caption());
    EXPECT_EQ(nullptr, Item("オブジェクト", "枠線太さ"));
    UndoRedo(view, 0);
    EXPECT_EQ(12, Rec(a).lineWidth);
    EXPECT_EQ(PropertyPaneTitles[kPaneView], pane->Caption());
}

// The copy to the other selected objects by kind.
TEST_F(PropertyPaneTest, CopiesOnlyToObjectsThatHaveTheAttribute)
{
    const int main = Add(kObjectKindNode, 2);
    const int rect = Add(kObjectKindNode, 2);
    const int ellipse = Add(kObjectKindNode, 3);
    const int pleat = Add(kObjectKindNode, 6);   // its rate item means something else
    const int video = Add(kObjectKindNode, 3);
    Rec(video).nodeType = kNodeTypePicture;
    Rec(video).params[kParamMediaKind] = kMediaVideo;
    // A video keeps its media type in params[0].
    Rec(video).params[0] = kMediaTypeWmv;
    const int plus = Add(kObjectKindNode, 2);
    Rec(plus).nodeType = kNodeTypePlusBase + 1;
    // The plus-object node's params[0], 5, must stay.
    Rec(plus).params[0] = 5;
    const int arc = Add(kObjectKindConnector, 17);
    const int elsewhere = Add(kObjectKindNode, 2);
    // On the next slide: selected, yet outside the edit's reach.
    Rec(elsewhere).slideIndex = Doc().header.currentSlide + 1;
    // Each object that could take the copy starts at 3, so a copy shows as 40.
    for (int i : {rect, ellipse, pleat, arc, elsewhere})
        Rec(i).params[0] = 3;
    Select(main, {rect, ellipse, pleat, video, plus, arc, elsewhere});
    // The rounded rate reaches the rectangle and the ellipse; the pleat, the video, the
    // plus-object node, the connector and the object on the other slide keep their values.
    Commit("オブジェクト", "丸み率", FwPropValue::Int(40));
    const struct {
        int index;
        int expected;
    } cases[] = {{main, 40}, {rect, 40}, {ellipse, 40}, {pleat, 3}, {video, kMediaTypeWmv},
                 {plus, 5},  {arc, 3},   {elsewhere, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Rec(c.index).params[0]) << c.index;
    // The main edit and its copies together are one undo step.
    EXPECT_EQ(1, UndoCount());
    // The line width is everybody's on the slide.
    Commit("オブジェクト", "枠線太さ", FwPropValue::Int(17));
    // The line width reaches every kind, connector and video included, but still not the object on
    // the other slide.
    for (int i : {main, rect, ellipse, pleat, video, plus, arc})
        EXPECT_EQ(17, Rec(i).lineWidth) << i;
    EXPECT_NE(17, Rec(elsewhere).lineWidth);
}

TEST_F(PropertyPaneTest, NodeTypeChangeSkipsPicturesAndReattachesConnectors)
{
    const int main = Add(kObjectKindNode, 2);
    const int picture = Add(kObjectKindNode, 2);
    Rec(picture).nodeType = kNodeTypePicture;
    const int polygon = Octagon(600, 300);
    const int arc = AttachedArc(polygon, 1, 7, 500);
    // A type with fewer outline points than eight.
    int triangle = 0;
    // Looks for the first type from 2 whose built outline has 1 to 7 points, skipping types 4 and
    // 5; each probe is moved to the next slide so it leaves the current one.
    for (int t = 2; t <= kNodeTypeCount && !triangle; ++t) {
        const int probe = Add(kObjectKindNode, t, 900, 700);
        if (t != 4 && t != 5 && Rec(probe).pointCount > 0 && Rec(probe).pointCount < 8)
            triangle = t;
        Rec(probe).slideIndex = Doc().header.currentSlide + 1;   // out of the way
    }
    ASSERT_NE(0, triangle);
    // The picture is selected but must keep its type.
    Select(main, {picture, polygon});
    ASSERT_NE(nullptr, pane->nodeTypeItem);
    // The list starts at type 1, so type t sits at NodeTypeNames[t - 1].
    ASSERT_TRUE(pane->Grid().CommitValue(pane->nodeTypeItem, FwPropValue::Text(NodeTypeNames[triangle - 1])));
    EXPECT_EQ(triangle, Rec(main).nodeType);
    EXPECT_EQ(kNodeTypePicture, Rec(picture).nodeType);
    EXPECT_EQ(triangle, Rec(polygon).nodeType);
    ASSERT_LT(Rec(polygon).pointCount, 8);
    // The connector was on point 7; with fewer points it moves to the new last point.
    EXPECT_EQ(Rec(polygon).pointCount - 1, Rec(arc).toPoint);
    // The type change across the selection and the reattachment make one undo step.
    EXPECT_EQ(1, UndoCount());
}

TEST_F(PropertyPaneTest, FewerVerticesReattachConnectors)
{
    const int polygon = Octagon(300, 300);
    const int arc = AttachedArc(polygon, 0, 6, 500);
    const int kept = AttachedArc(polygon, 1, 2, 600);
    Select(polygon);
    // From 8 vertices to 5: points 5 to 7 disappear.
    Commit("オブジェクト", "頂点数", FwPropValue::Int(5));
    EXPECT_EQ(5, Rec(polygon).params[kParamVertexCount]);
    EXPECT_EQ(5, Rec(polygon).pointCount);
    // Point 6 is gone, so the start moves to the last point, 4; point 2 still exists and is kept.
    EXPECT_EQ(4, Rec(arc).fromPoint);
    EXPECT_EQ(2, Rec(kept).toPoint);
    // The end sits on the new last point.
    const POINT p = Doc().objectRuntimes[polygon].outline[0][4];
    EXPECT_NEAR(p.x / Doc().header.zoom, Rec(arc).fromX, 1);
    EXPECT_NEAR(p.y / Doc().header.zoom, Rec(arc).fromY, 1);
}

// Cancelling a texture leaves the gradient whole; confirming stores the texture.
TEST_F(PropertyPaneTest, TextureCancelKeepsTheGradient)
{
    const int node = Add(kObjectKindNode, 2);
    Rec(node).fill.fillKind = kFillGradient;
    Rec(node).fill.gradientPattern = 5;
    Select(node);
    // Cancelling leaves the kind and the pattern, and the list shows the gradient again rather
    // than the cancelled choice.
    g_confirm = false;
    Commit("オブジェクト", "内面種別", FwPropValue::Text("テクスチャ"));
    EXPECT_EQ(kFillGradient, Rec(node).fill.fillKind);
    EXPECT_EQ(5, Rec(node).fill.gradientPattern);
    EXPECT_EQ("グラデーション", Item("オブジェクト", "内面種別")->Value().ToText());
    EXPECT_EQ(0, UndoCount());
    EXPECT_FALSE(Modified());
    // Confirming stores kind 150 and clears the pattern to -1.
    g_confirm = true;
    Commit("オブジェクト", "内面種別", FwPropValue::Text("テクスチャ"));
    EXPECT_EQ(g_textureKind, Rec(node).fill.fillKind);
    EXPECT_EQ(-1, Rec(node).fill.gradientPattern);
    EXPECT_EQ(1, UndoCount());

    // The background alike.
    Doc().header.backgroundFillKind = kFillGradient;
    Doc().header.backgroundGradient = 6;
    Select(-1);
    g_confirm = false;
    // Cancelled, the background keeps its gradient kind and pattern 6.
    Commit("ビュー", "背景種別", FwPropValue::Text("テクスチャ"));
    EXPECT_EQ(kFillGradient, Doc().header.backgroundFillKind);
    EXPECT_EQ(6, Doc().header.backgroundGradient);
    EXPECT_EQ(0, UndoCount());
    g_confirm = true;
    Commit("ビュー", "背景種別", FwPropValue::Text("テクスチャ"));
    EXPECT_EQ(g_textureKind, Doc().header.backgroundFillKind);
    EXPECT_EQ(-1, Doc().header.backgroundGradient);
    EXPECT_EQ(1, UndoCount());
}

// The undo step of a texture holds the fill as it was before the dialog
// previewed into it, for a new texture and for the texture changed again.
TEST_F(PropertyPaneTest, TextureUndoIgnoresTheDialogsPreview)
{
    const int node = Add(kObjectKindNode, 2);
    Rec(node).fill.fillKind = kFillSolid;
    Rec(node).fill.rotateWithObject = 1;
    Select(node);
    g_confirm = true;
    // The fake writes the new kind into the fill while the dialog is open, before the commit
    // finishes.
    g_texturePreview = true;
    for (const char* choice : {"テクスチャ", "テクスチャ変更"}) {
        const int kindBefore = Rec(node).fill.fillKind;
        // First a new texture from solid, 150, then a change from 150 to 160.
        g_textureKind = kindBefore == kFillSolid ? 150 : 160;
        Commit("オブジェクト", "内面種別", FwPropValue::Text(choice));
        EXPECT_EQ(g_textureKind, Rec(node).fill.fillKind) << choice;
        // A node's dialog has no rotate box, and the flag stays.
        EXPECT_EQ(0, g_textureShowOption) << choice;
        EXPECT_EQ(1, Rec(node).fill.rotateWithObject) << choice;
        EXPECT_EQ(1, UndoCount()) << choice;
        // Undo must bring back the kind from before the dialog, not the previewed one, which holds
        // only if the snapshot comes before the preview.
        UndoRedo(view, 1);
        EXPECT_EQ(kindBefore, Rec(node).fill.fillKind) << choice;
        UndoRedo(view, 0);
        EXPECT_EQ(g_textureKind, Rec(node).fill.fillKind) << choice;
        // Reselecting rebuilds the page, so the second pass offers the texture change, and resets
        // the marks.
        Select(node);
    }
}

TEST_F(PropertyPaneTest, GradientChoiceAndReedit)
{
    Doc().header.backgroundFillKind = kFillSolid;
    Select(-1);
    EXPECT_NE(-1, Item("ビュー", "背景種別")->OptionIndex("グラデーション"));
    g_confirm = false;
    // Cancelled: the kind stays solid and the list shows "単色" again.
    Commit("ビュー", "背景種別", FwPropValue::Text("グラデーション"));
    EXPECT_EQ(kFillSolid, Doc().header.backgroundFillKind);
    EXPECT_EQ("単色", Item("ビュー", "背景種別")->Value().ToText());
    EXPECT_EQ(0, UndoCount());
    g_confirm = true;
    // Confirmed: a gradient with the fake's pattern, 7.
    Commit("ビュー", "背景種別", FwPropValue::Text("グラデーション"));
    EXPECT_EQ(kFillGradient, Doc().header.backgroundFillKind);
    EXPECT_EQ(g_gradientPattern, Doc().header.backgroundGradient);
    EXPECT_EQ(1, UndoCount());
    // Rebuilt, the list offers to change the gradient; changing it redraws
    // the slide strip as well as the view.
    hints->heard.clear();
    Select(-1);
    // Hints are counted from the clear above; with a gradient stored, the rebuilt list offers the
    // change entry.
    ASSERT_NE(-1, Item("ビュー", "背景種別")->OptionIndex("グラデーション変更"));
    g_gradientPattern = 9;
    Commit("ビュー", "背景種別", FwPropValue::Text("グラデーション変更"));
    EXPECT_EQ(9, Doc().header.backgroundGradient);
    // After the change, the list shows the plain gradient entry, not the change entry.
    EXPECT_EQ("グラデーション", Item("ビュー", "背景種別")->Value().ToText());
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    // One all-thumbnails hint, the slide strip's redraw.
    EXPECT_EQ(1, hints->Count(kHintAllThumbnails));
    g_gradientPattern = 7;
    // The texture re-edit likewise.
    Doc().header.backgroundFillKind = 120;
    Select(-1);
    // Kind 120 is taken as a texture, so the page offers the texture change; g_confirm is still
    // true, so the fake stores 150.
    Commit("ビュー", "背景種別", FwPropValue::Text("テクスチャ変更"));
    EXPECT_EQ(g_textureKind, Doc().header.backgroundFillKind);
    EXPECT_EQ("テクスチャ", Item("ビュー", "背景種別")->Value().ToText());
    EXPECT_EQ(2, hints->Count(kHintAllThumbnails));
}

TEST_F(PropertyPaneTest, SlideSizeHoldsRoutedConnectors)
{
    // A connector centred at 700 runs to 700 + 100 = 800.
    const int arc = Add(kObjectKindConnector, 1, 700, 300);
    ArcEngine().Route(Doc(), arc, 0);
    ASSERT_EQ(800, Rec(arc).toX);
    Select(-1);
    // 500 would cut the routed connector, so the width stops at its end, 800.
    Commit("ビュー", "幅", FwPropValue::Int(500));
    EXPECT_EQ(800, Doc().header.slideWidth);
    EXPECT_EQ(1, UndoCount());
}

TEST_F(PropertyPaneTest, ShowObjectByIdGoesToItsSlide)
{
    // Two slides, with b on the second.
    Doc().header.slideCount = 2;
    const int a = Add(kObjectKindNode, 2);
    const int b = Add(kObjectKindNode, 2, 400, 400);
    Rec(b).slideIndex = 1;
    Doc().header.currentSlide = 0;
    Select(a);
    // Going to b by its object number switches to slide 1 and makes b the only selection.
    ShowObjectById(Rec(b).objectNumber, view);
    EXPECT_EQ(1, Doc().header.currentSlide);
    EXPECT_EQ(b, Doc().header.mainSelection);
    EXPECT_EQ(0, Doc().objectRuntimes[a].selected);
    EXPECT_NE(0, Doc().objectRuntimes[b].selected);
    // An unknown number or -1 changes nothing.
    ShowObjectById(-1, view);
    ShowObjectById(987654, view);
    EXPECT_EQ(b, Doc().header.mainSelection);
    EXPECT_EQ(1, Doc().header.currentSlide);
}

TEST_F(PropertyPaneTest, DetachingTheTextKeepsTheShapeVisible)
{
    const int bare = Add(kObjectKindNode, 2);
    // No fill colour and no line colour: with the text detached, nothing of the shape would show.
    Rec(bare).fill.fillColour = kNoColour;
    Rec(bare).lineColour = kNoColour;
    Select(bare);
    // Detaching stores -1 and gives the shape a black line, 0.
    Commit("オブジェクト", "テキスト分離", FwPropValue::Bool(true));
    EXPECT_EQ(-1, Rec(bare).textDetached);
    EXPECT_EQ(0, Rec(bare).lineColour);
    Rec(bare).lineColour = kNoColour;
    Select(bare);
    // Attaching again leaves a line with no colour as it is.
    Commit("オブジェクト", "テキスト分離", FwPropValue::Bool(false));
    EXPECT_EQ(kNoColour, Rec(bare).lineColour);
}

TEST_F(PropertyPaneTest, DeletingALinkClearsItsLength)
{
    const int node = Add(kObjectKindNode, 2);
    // A 32-byte buffer holds the 20-character address; the length field is set to 21 separately.
    Rec(node).link = NewTextBuffer(32);
    std::strcpy(Rec(node).link, "https://example.com/");
    Rec(node).linkLength = 21;
    Select(node);
    FwPropItem* link = Item("オブジェクト", "ハイパーリンク");
    ASSERT_NE(nullptr, link);
    // The button asks first; declining keeps the link and takes no snapshot.
    g_answer = IDNO;
    pane->Grid().Select(link);
    ASSERT_TRUE(pane->Grid().PressButton());
    EXPECT_NE(nullptr, static_cast<char*>(Rec(node).link));
    EXPECT_EQ(0, UndoCount());
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ("現在セットされているリンクを削除しますか", g_messages[0]);
    g_answer = IDYES;
    // Agreeing frees the link, zeroes its length and empties the item, as one undo step.
    ASSERT_TRUE(pane->Grid().PressButton());
    EXPECT_EQ(nullptr, static_cast<char*>(Rec(node).link));
    EXPECT_EQ(0, Rec(node).linkLength);
    EXPECT_EQ("", link->Value().ToText());
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(PropertyPaneTest, TextButtonShowsTheStoredTextAsTheBuilderDoes)
{
    const int node = Add(kObjectKindNode, 2, 300, 300, "前");
    Select(node);
    FwPropItem* text = Item("オブジェクト", "テキスト");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("前", text->Value().ToText());
    // The item is selected so PressButton acts on it.
    pane->Grid().Select(text);
    // The views are asked for the text window; none stores a text here (the
    // editing view, whose window would be modal, is set aside): nothing
    // changes.
    FwDocument* doc = theApp.Document();
    ASSERT_NE(nullptr, doc);
    // With the editing view removed, the edit-text hint goes only to the remaining views.
    doc->RemoveView(view);
    ASSERT_TRUE(pane->Grid().PressButton());
    // No view answers, so the item keeps "前".
    EXPECT_EQ(1, hints->Count(kHintEditText));
    EXPECT_EQ("前", text->Value().ToText());
    // The text window stores a text with line breaks: the item shows it
    // without carriage returns, as a rebuild would.
    ObjectRecord& r = Doc().objects[node];
    // The stored text is replaced by one with CR LF, and the log is set to answer the next edit
    // request.
    DeleteTextBuffer(r.text);
    r.text = NewTextBuffer(16);
    std::strcpy(r.text, "一\r\n二");
    hints->editTextAnswer = 1;
    ASSERT_TRUE(pane->Grid().PressButton());
    EXPECT_EQ(2, hints->Count(kHintEditText));
    // The item shows the text without its carriage returns, as ShownObjectText gives it.
    EXPECT_EQ("一\n二", text->Value().ToText());
    // The view is put back for TearDown.
    doc->AddView(view);
}

TEST_F(PropertyPaneTest, ShownTextIsCutAtWholeCharacters)
{
    // Carriage returns are removed, a trailing one too; a null text shows as empty.
    EXPECT_EQ("a\nb", ShownObjectText("a\r\nb\r"));
    EXPECT_EQ("", ShownObjectText(nullptr));
    const std::string ascii(1000, 'x');
    // Past 800 bytes, the text is cut to 800 and "..." is added.
    EXPECT_EQ(std::string(800, 'x') + "...", ShownObjectText(ascii.c_str()));
    // Byte 800 begins a two-byte character: it is not split.
    const std::string mixed = std::string(799, 'x') + "\x82\xa0" + std::string(10, 'y');
    // 799 single bytes, then a two-byte character in bytes 800 and 801: taking it would cross the
    // limit, so the cut falls after 799.
    EXPECT_EQ(std::string(799, 'x') + "...", ShownObjectText(mixed.c_str()));
    const std::string exact(800, 'z');
    // Exactly 800 bytes are shown whole, with no "...".
    EXPECT_EQ(exact, ShownObjectText(exact.c_str()));
}

// Which links open, and what.
TEST(LinkTargets, OnlyPicturesVideosAndWebAddresses)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The files are made in the temp folder so that file links can name real paths.
    const std::string base = std::string(folder) + "tessaly_link_";
    const std::string png = base + "a.png", exe = base + "run.exe", avi = base + "clip.avi";
    for (const std::string& f : {png, exe, avi}) {
        FILE* out = std::fopen(f.c_str(), "wb");
        ASSERT_NE(nullptr, out);
        std::fputs("x", out);
        std::fclose(out);
    }
    // Turns a Windows path into URL form with forward slashes.
    auto url = [](const std::string& path) {
        std::string s = path;
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    };
    // Each link, the kind it must give and, when that is not kNone, the target handed back.
    const struct {
        std::string link;
        LinkTarget target;
        std::string opened;
    } cases[] = {
        {"file:///" + url(png), LinkTarget::kFile, png},
        {"FILE:///" + url(png) + "\r", LinkTarget::kFile, png},
        {"file:///" + url(avi), LinkTarget::kFile, avi},
        {"file:///" + url(exe), LinkTarget::kNone, ""},
        {"file:///" + url(base + "missing.png"), LinkTarget::kNone, ""},
        {"file:///", LinkTarget::kNone, ""},
        {"file:", LinkTarget::kNone, ""},
        {"http://example.com/", LinkTarget::kWeb, "http://example.com/"},
        {"HTTPS://example.com/a", LinkTarget::kWeb, "HTTPS://example.com/a"},
        {"httpx.exe", LinkTarget::kNone, ""},
        {"http", LinkTarget::kNone, ""},
        {"http://", LinkTarget::kNone, ""},
        {"mailto:a@example.com", LinkTarget::kNone, ""},
    };
    for (const auto& c : cases) {
        std::string target;
        EXPECT_EQ(c.target, ClassifyLink(c.link, &target)) << c.link;
        // The returned target is checked only for links that are accepted.
        if (c.target != LinkTarget::kNone) {
            EXPECT_EQ(c.opened, target) << c.link;
        }
    }
    // The temp files are removed.
    for (const std::string& f : {png, exe, avi})
        DeleteFileA(f.c_str());
}

TEST_F(PropertyPaneTest, OpeningALinkAsksAboutTheFileItOpens)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string png = std::string(folder) + "tessaly_open.png";
    const std::string exe = std::string(folder) + "tessaly_open.exe";
    for (const std::string& f : {png, exe}) {
        FILE* out = std::fopen(f.c_str(), "wb");
        ASSERT_NE(nullptr, out);
        // Both files exist, so the refusal of the program cannot come from a missing file.
        std::fclose(out);
    }
    const int node = Add(kObjectKindNode, 2);
    // Replaces the node's link with a new buffer holding the text and its terminator.
    auto setLink = [&](const std::string& text) {
        if (Rec(node).link)
            DeleteTextBuffer(Rec(node).link);
        Rec(node).link = NewTextBuffer(text.size() + 1);
        std::strcpy(Rec(node).link, text.c_str());
    };
    setLink("file:///" + png);
    // Cancel at the question: the message names the file, and nothing opens.
    g_answer = IDCANCEL;
    OpenObjectLink(node);
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_NE(std::string::npos, g_messages[0].find(png));
    EXPECT_NE(std::string::npos, g_messages[0].find("イメージを表示しますか"));
    EXPECT_TRUE(g_opened.empty());
    g_answer = IDYES;
    // Agreeing hands the Windows path to the shell open.
    OpenObjectLink(node);
    EXPECT_EQ(std::vector<std::string>{png}, g_opened);
    // A program behind a file link is never run.
    g_opened.clear();
    g_messages.clear();
    setLink("file:///" + exe);
    // The program is refused with the not-found message, and nothing opens.
    OpenObjectLink(node);
    EXPECT_TRUE(g_opened.empty());
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ("リンク先が見つかりません", g_messages[0]);
    g_messages.clear();
    // Neither a web address nor a file link: nothing opens and nothing is asked.
    setLink("httpx.exe");
    OpenObjectLink(node);
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(g_messages.empty());
    setLink("https://example.com/");
    // A web address opens as written.
    OpenObjectLink(node);
    EXPECT_EQ(std::vector<std::string>{"https://example.com/"}, g_opened);
    DeleteFileA(png.c_str());
    DeleteFileA(exe.c_str());
}

// Direct copies by AttributeId that only the connector pages send.
TEST_F(PropertyPaneTest, WaveParametersGoToTheWaveKindsOnly)
{
    const int main = Add(kObjectKindConnector, 17);
    const int wave = Add(kObjectKindConnector, 16);
    const int flat = Add(kObjectKindConnector, 18);
    const int plain = Add(kObjectKindConnector, 10);
    // The main's params 0 to 2 differ from the 1 the others start with.
    Rec(main).params[0] = 44;
    Rec(main).params[1] = 55;
    Rec(main).params[2] = 6;
    for (int i : {wave, flat, plain})
        Rec(i).params[0] = Rec(i).params[1] = Rec(i).params[2] = 1;
    Select(main, {wave, flat, plain});
    // Ids 27, 28 and 29 copy params 0, 1 and 2 from the main selection.
    for (int id : {27, 28, 29})
        ApplyToSelection(view, id);
    const struct {
        int index, p0, p1, p2;
    } cases[] = {{wave, 44, 55, 1}, {flat, 44, 55, 6}, {plain, 1, 1, 1}};
    // Kind 16 takes params 0 and 1 only, kind 18 all three, kind 10 none.
    for (const auto& c : cases) {
        EXPECT_EQ(c.p0, Rec(c.index).params[0]) << c.index;
        EXPECT_EQ(c.p1, Rec(c.index).params[1]) << c.index;
        EXPECT_EQ(c.p2, Rec(c.index).params[2]) << c.index;
    }
    // Id 269 is shape parameter 15, for objects of the same kind.
    Rec(main).params[15] = 77;
    // Kind 16 differs from the main's 17, so params[15] is not copied to it.
    ApplyToSelection(view, 269);
    EXPECT_NE(77, Rec(wave).params[15]);   // another connector kind
    const int twin = Add(kObjectKindConnector, 17);
    // A second connector of kind 17 does take it.
    Select(main, {twin});
    ApplyToSelection(view, 269);
    EXPECT_EQ(77, Rec(twin).params[15]);
}

// A gradient chosen for a node's fill is one undo step, and undoing it
// brings back every selected object as it was, byte for byte.
TEST_F(PropertyPaneTest, GradientFillIsOneUndoStepForTheWholeSelection)
{
    const int main = Add(kObjectKindNode, 2);
    const int other = Add(kObjectKindNode, 3, 600, 300);
    const int arc = Add(kObjectKindConnector, 1, 600, 500);
    Rec(main).fill.fillKind = kFillSolid;
    Rec(other).fill.fillKind = kFillSolid;
    Rec(arc).fill.fillKind = kFillSolid;
    Select(main, {other, arc});
    // The records are copied before the edit for the byte comparison after undo.
    std::vector<ObjectRecord> before;
    for (int i : {main, other, arc})
        before.push_back(Rec(i));
    g_confirm = true;
    Commit("オブジェクト", "内面種別", FwPropValue::Text("グラデーション"));
    EXPECT_EQ(kFillGradient, Rec(main).fill.fillKind);
    EXPECT_EQ(g_gradientPattern, Rec(main).fill.gradientPattern);
    EXPECT_EQ(kFillGradient, Rec(other).fill.fillKind);
    EXPECT_EQ(g_gradientPattern, Rec(other).fill.gradientPattern);
    EXPECT_EQ(1, UndoCount());
    // One undo restores all three objects.
    UndoRedo(view, 1);
    int k = 0;
    for (int i : {main, other, arc}) {
        // Handles are cells of their own pools: compare the record's bytes.
        EXPECT_EQ(0, std::memcmp(&before[k], &Rec(i), sizeof(ObjectRecord))) << i;
        ++k;
    }
}

// The star's ratio and irregular shape go to the other stars only, never to
// nodes whose same parameter slot means something else.
TEST_F(PropertyPaneTest, StarParametersGoToStarsOnly)
{
    const int star = Add(kObjectKindNode, 5);
    const int star2 = Add(kObjectKindNode, 5, 600, 300);
    const int corners = Add(kObjectKindNode, 35, 300, 600);
    const int rect = Add(kObjectKindNode, 2, 600, 600);
    // star2 starts at ratio 30 and shape 0, so both copies show.
    Rec(star2).params[kParamRatio] = 30;
    Rec(star2).params[9] = 0;
    Select(star, {star2, corners, rect});
    // Whole copies of the two objects that are not stars, to prove that not one byte changed.
    const ObjectRecord cornersBefore = Rec(corners);
    const ObjectRecord rectBefore = Rec(rect);
    // Two commits: ratio 150, then irregular shape 4.
    Commit("オブジェクト", "比率", FwPropValue::Int(150));
    Commit("オブジェクト", "形状", FwPropValue::Text("不規則4"));
    EXPECT_EQ(150, Rec(star2).params[kParamRatio]);
    EXPECT_EQ(4, Rec(star2).params[9]);
    EXPECT_EQ(0, std::memcmp(&cornersBefore, &Rec(corners), sizeof(ObjectRecord)));
    EXPECT_EQ(0, std::memcmp(&rectBefore, &Rec(rect), sizeof(ObjectRecord)));
}

// An edit of the main selection reaches the selected objects that have the
// attribute; the others keep every byte.
TEST_F(PropertyPaneTest, EditsReachOnlyTheObjectsThatHaveTheAttribute)
{
    // Index names for the seven objects; types gives each its type, and kArc is the connector made
    // with type 1.
    enum { kRect, kStar, kPolygon, kCorners, kPleat, kPicture, kArc, kCount };
    const int types[kCount] = {2, 5, 4, 35, 6, 2, 1};
    struct Case {
        int main;
        const char* label;
        FwPropValue value;
        int32_t (*field)(const ObjectRecord& r);
        std::vector<int> takers;
    };
    // Takers per attribute: blur reaches every other node but not the connector; shading reaches
    // types 2, 5, 4 and 35 but not the picture or the connector; the ratio reaches no one, since
    // the only star is the main; the vertex count reaches the star; margin and shadow colour reach
    // all of them, connector included.
    const Case cases[] = {
        {kRect, "影のぼかし範囲", FwPropValue::Int(7), [](const ObjectRecord& r) { return r.params[kParamShadowBlur]; },
         {kStar, kPolygon, kCorners, kPleat, kPicture}},
        {kPleat, "陰影付加", FwPropValue::Bool(false), [](const ObjectRecord& r) { return r.params[25]; },
         {kRect, kStar, kPolygon, kCorners}},
        {kStar, "比率", FwPropValue::Int(120), [](const ObjectRecord& r) { return r.params[kParamRatio]; }, {}},
        {kPolygon, "頂点数", FwPropValue::Int(9), [](const ObjectRecord& r) { return r.params[kParamVertexCount]; },
         {kStar}},
        {kRect, "くり抜き水平余白", FwPropValue::Int(33), [](const ObjectRecord& r) { return r.cutOutMarginH; },
         {kStar, kPolygon, kCorners, kPleat, kPicture, kArc}},
        {kRect, "影の色", FwPropValue::Colour(RGB(3, 2, 1)), [](const ObjectRecord& r) { return r.shadowColour; },
         {kStar, kPolygon, kCorners, kPleat, kPicture, kArc}},
    };
    for (const Case& c : cases) {
        // Each case starts from no objects, so the seven are made again at x 150, 250, ..., 750.
        Doc().header.objectCount = 0;
        int at[kCount];
        for (int k = 0; k < kCount; ++k)
            at[k] = Add(k == kArc ? kObjectKindConnector : kObjectKindNode, types[k], 150 + 100 * k, 300);
        // The picture is made as a type-2 node and turned into a picture afterwards.
        Rec(at[kPicture]).nodeType = kNodeTypePicture;
        std::vector<int> others;
        for (int k = 0; k < kCount; ++k)
            if (k != c.main)
                others.push_back(at[k]);
        Select(at[c.main], others);
        std::vector<ObjectRecord> before;
        for (int k = 0; k < kCount; ++k)
            before.push_back(Rec(at[k]));
        Commit("オブジェクト", c.label, c.value);
        // The main's value must change, so a matching value at a taker can only come from the
        // copy.
        ASSERT_NE(c.field(before[c.main]), c.field(Rec(at[c.main]))) << c.label;
        for (int k = 0; k < kCount; ++k) {
            if (k == c.main)
                continue;
            bool taker = false;
            for (int t : c.takers)
                taker = taker || t == k;
            // Takers must hold the main's new value; every other object must keep all its bytes.
            if (taker)
                EXPECT_EQ(c.field(Rec(at[c.main])), c.field(Rec(at[k]))) << c.label << " object " << k;
            else
                EXPECT_EQ(0, std::memcmp(&before[k], &Rec(at[k]), sizeof(ObjectRecord)))
                    << c.label << " object " << k;
        }
        // The main edit and its copies are one step.
        EXPECT_EQ(1, UndoCount()) << c.label;
    }
}

// Values past an item's range are stored at its nearest end.
TEST_F(PropertyPaneTest, EditsAreClampedToBothEndsOfTheRange)
{
    struct Case {
        int type;
        const char* label;
        int value;
        int expected;
        int32_t (*field)(const ObjectRecord& r);
    };
    // Range ends as asserted: ratio 10 to 200, vertex count 3 to 80, margins, blur and rate from
    // 0, shadow offset from -50, shadow size up to 150, line width up to 20.
    const Case cases[] = {
        {5, "比率", 201, 200, [](const ObjectRecord& r) { return r.params[kParamRatio]; }},
        {5, "比率", 9, 10, [](const ObjectRecord& r) { return r.params[kParamRatio]; }},
        {4, "頂点数", 2, 3, [](const ObjectRecord& r) { return r.params[kParamVertexCount]; }},
        {4, "頂点数", 81, 80, [](const ObjectRecord& r) { return r.params[kParamVertexCount]; }},
        {2, "くり抜き垂直余白", -1, 0, [](const ObjectRecord& r) { return r.cutOutMarginV; }},
        {2, "影のぼかし範囲", -1, 0, [](const ObjectRecord& r) { return r.params[kParamShadowBlur]; }},
        {2, "影の水平方向のズレ", -51, -50, [](const ObjectRecord& r) { return r.shadowX; }},
        {2, "影の大きさ", 151, 150, [](const ObjectRecord& r) { return r.shadowSize; }},
        {2, "丸み率", -1, 0, [](const ObjectRecord& r) { return r.params[0]; }},
        // the dent shares the rate's slot and copy, not its range
        {2, "丸みヘコミ率", -100, -99, [](const ObjectRecord& r) { return r.params[0]; }},
        {2, "枠線太さ", 21, 20, [](const ObjectRecord& r) { return r.lineWidth; }},
    };
    for (const Case& c : cases) {
        // A new node in each case, so an earlier edit cannot hide the clamp.
        const int i = Add(kObjectKindNode, c.type);
        Select(i);
        Commit("オブジェクト", c.label, FwPropValue::Int(c.value));
        EXPECT_EQ(c.expected, c.field(Rec(i))) << c.label << " " << c.value;
    }
}

// A picture of each page of a node, kept beside the test program.
TEST_F(PropertyPaneTest, PicturesOfTheNodePages)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The running program's folder, with its trailing separator.
    folder = folder.substr(0, folder.find_last_of("\\/") + 1);
    const int node = Add(kObjectKindNode, 5, 300, 300, "ノードのテキスト");
    // Topmost, so nothing covers the pane while it is captured.
    SetWindowPos(frame->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    const struct {
        int side;
        const char* name;
    } pages[] = {{-1, "property_pane_node.bmp"}, {1, "property_pane_side.bmp"}};
    // Side -1 gives the node page, side 1 the side page.
    for (const auto& p : pages) {
        view->selectedSide = p.side;
        Select(node);
        // Forces painting now, then pumps, waits and pumps again so that late paints land before
        // the capture.
        RedrawWindow(frame->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        FwMessageLoop::Main().PumpPending();
        Sleep(200);
        FwMessageLoop::Main().PumpPending();
        // The capture is the docked pane's window, saved as a bitmap beside the program.
        EXPECT_TRUE(apptest::SaveWindowPicture(frame->PropertyPane()->Handle(), (folder + p.name).c_str()));
    }
    // The side selection and the topmost state are undone.
    view->selectedSide = -1;
    SetWindowPos(frame->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace
