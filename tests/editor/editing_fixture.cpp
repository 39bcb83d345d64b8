/*
 * Gives each test a real editor window over a new document and takes it down again afterwards.
 * SetUp opens the document through a template, shows a 1000 by 720 frame and pumps pending
 * messages. It then resets the header to an empty two-slide document with 1000-unit slides,
 * discards undo snapshots and clears the modified flag. The node and connector helpers go through
 * AddObject and then overwrite the geometry, so tests get exact positions. Select, ClearAll,
 * Modified and UndoCount read or set the state that the view's commands act on.
 */
#include "tests/editor/editing_fixture.h"
#include <cstring>
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_factories.h"
#include "core/undo.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"

void EditingWindow::SetUp()
{
    theApp.InsertMode = 0;
    docTemplate = new FwDocTemplate(kIdrMainFrame, &CreateMainDocument, &CreateMainFrame);
    theApp.AddDocTemplate(docTemplate);
    // A null document from OpenDocumentFile(nullptr) fails the assertion and ends SetUp there,
    // before any frame is read.
    ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(nullptr));
    frame = docTemplate->Frame();
    ASSERT_NE(nullptr, frame);
    window = frame->Handle();
    SetWindowPos(window, HWND_TOP, 0, 0, 1000, 720, SWP_SHOWWINDOW);
    // Pending messages are processed before theApp.view is asserted, so the check sees the state
    // left by showing and resizing the window.
    FwMessageLoop::Main().PumpPending();
    ASSERT_NE(nullptr, theApp.view);
    ClearAll();
    DocumentHeader& h = Doc().header;
    h.objectCount = 0;
    h.tableCount = 0;
    h.currentSlide = 0;
    h.slideCount = 2;
    h.zoom = 1.0f;
    h.slideWidth = h.slideHeight = 1000;
    theApp.view->ApplyScrollSizes();
    // The header edits above come before snapshots are discarded and the flag is cleared, so the
    // setup's own changes count neither as undo steps nor as modifications.
    DiscardUndoSnapshots();
    SetModified(false);
}

void EditingWindow::TearDown()
{
    DiscardUndoSnapshots();
    Doc().FreeTexts();
    Doc().header.objectCount = 0;
    Doc().header.tableCount = 0;
    // The window may already be gone when a test destroyed it, so DestroyWindow is called only on
    // a live handle.
    if (IsWindow(window))
        DestroyWindow(window);
    FwMessageLoop::Main().PumpPending();
    theApp.SetMainFrame(nullptr);
    theApp.AddDocTemplate(nullptr);
    theApp.InsertMode = 0;
}

CM30715View* EditingWindow::View() const
{
    return theApp.view;
}

namespace {

// Adds the object through AddObject, then puts its geometry exactly where
// the test wants it, on its slide, unselected. Its index.
int AddExactly(const NewObjectParams& p, int slide, void (*place)(ObjectRecord&, const NewObjectParams&))
{
    // The index is read before AddObject runs, since the new record is expected at the old count:
    // with 3 objects it is index 3.
    const int index = Doc().header.objectCount;
    EXPECT_EQ(1, AddObject(p));
    ObjectRecord& r = Doc().objects[index];
    place(r, p);
    r.slideIndex = slide;
    Doc().objectRuntimes[index].selected = 0;
    return index;
}

}   // namespace

int EditingWindow::AddNode(int cx, int cy, int halfWidth, int halfHeight, int slide)
{
    NewObjectParams p;
    p.kind = kObjectKindNode;
    p.type = 2;
    p.centreX = cx;
    p.centreY = cy;
    p.width = halfWidth;
    p.height = halfHeight;
    p.text = "text";
    return AddExactly(p, slide, [](ObjectRecord& r, const NewObjectParams& q) {
        r.centreX = q.centreX;
        r.centreY = q.centreY;
        r.halfWidth = q.width;
        r.halfHeight = q.height;
    });
}

int EditingWindow::AddConnector(int x1, int y1, int x2, int y2, int arcKind, int slide)
{
    NewObjectParams p;
    p.kind = kObjectKindConnector;
    p.type = arcKind;
    p.startX = x1;
    p.startY = y1;
    p.endX = x2;
    p.endY = y2;
    return AddExactly(p, slide, [](ObjectRecord& r, const NewObjectParams& q) {
        r.fromX = q.startX;
        r.fromY = q.startY;
        r.toX = q.endX;
        r.toY = q.endY;
    });
}

int EditingWindow::AddTable(int left, int top, int right, int bottom, int slide)
{
    // Post-increment gives the old count as the index and grows the count by one, so the first
    // table is 0.
    const int index = Doc().header.tableCount++;
    CTableSub::DefaultTable(Doc().tables[index], slide, left, top, right, bottom, 2, 2);
    Doc().tableRuntimes[index].selected = 0;
    return index;
}

void EditingWindow::Layout()
{
    // Every node is outlined in a first pass, before any connector is routed in a second.
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (Doc().objects[i].kind == kObjectKindNode)
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (Doc().objects[i].kind == kObjectKindConnector)
            theApp.arcSub.Route(Doc(), i, 0);
    // A paint lays the texts out as well.
    if (theApp.view)
        theApp.view->Redraw();
}

void EditingWindow::Select(std::initializer_list<int> objects, std::initializer_list<int> tables, int main)
{
    ClearAll();
    for (int i : objects)
        Doc().objectRuntimes[i].selected = 1;
    for (int t : tables)
        Doc().tableRuntimes[t].selected = 1;
    Doc().header.mainSelection = main;
}

void EditingWindow::ClearAll()
{
    // Every pool slot is cleared, not only those below objectCount, so flags left from earlier
    // tests cannot survive.
    for (int i = 0; i < kObjectPoolSlots; ++i)
        Doc().objectRuntimes[i].selected = 0;
    for (int t = 0; t < kTablePoolSlots; ++t)
        Doc().tableRuntimes[t].selected = 0;
    Doc().header.mainSelection = -1;
    Doc().header.selectedHandle = -1;
    Doc().header.currentAdjustHandle = -1;
    if (theApp.view)
        theApp.view->textFrameTargeted = 0;
}

bool EditingWindow::Modified() const
{
    return theApp.Document() && theApp.Document()->IsModified();
}

void EditingWindow::SetModified(bool on)
{
    if (theApp.Document())
        theApp.Document()->SetModifiedFlag(on);
}

int EditingWindow::UndoCount() const
{
    // Without a view the stacks are not read and the count is reported as 0.
    return theApp.view ? GetUndoStacks().undoCount : 0;
}

RECT EditingWindow::NodeRect(int index) const
{
    const ObjectRecord& r = Doc().objects[index];
    // Centre (300, 200) with half sizes 100 and 50 gives {200, 150, 400, 250}.
    return RECT{r.centreX - r.halfWidth, r.centreY - r.halfHeight, r.centreX + r.halfWidth,
                r.centreY + r.halfHeight};
}
