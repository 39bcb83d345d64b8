// Connector drags driven by mouse messages in the running window: an end
// pulled onto a node attaches there, a body dragged far from its anchor
// comes loose, the pattern mark follows the pointer.
#include <gtest/gtest.h>
#include <cstring>
#include "core/document_defaults.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"
#include "tests/editor/view_test_objects.h"

namespace {

class ConnectorMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, theApp.AllocatePools());
        std::memset(&theApp.header, 0, sizeof(theApp.header));
        SetNewDocumentHeader(theApp.header);
        theApp.InsertMode = 0;
        theApp.SysSwitches.PlayAnime = 0;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
        view = theApp.view;
        ASSERT_NE(nullptr, view);
    }
    void TearDown() override
    {
        if (GetCapture())
            ReleaseCapture();
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
        SetDocViewLink(DocViewLink());
        theApp.FreeTexts();
    }
    void Send(UINT message, UINT keys, POINT p)
    {
        SendMessage(view->Handle(), message, keys, MAKELPARAM(p.x, p.y));
    }
    void Drag(POINT from, POINT to)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
        Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Send(WM_MOUSEMOVE, MK_LBUTTON, to);
        Send(WM_LBUTTONUP, 0, to);
    }
    void Route()
    {
        theApp.arcSub.RerouteAll();
        view->Redraw();
    }

    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
    CM30715View* view = nullptr;
};

TEST_F(ConnectorMouse, AnEndDraggedOntoANodeCentreAttachesThere)
{
    const int node = viewtest::Node(600, 400, 80, 60);
    const int arc = viewtest::Connector(100, 100, 300, 100);
    Route();
    const int undo = view->undo.undoCount;
    Drag(POINT{300, 100}, POINT{601, 401});
    const ObjectRecord& r = theApp.objects[arc];
    EXPECT_EQ(theApp.objects[node].objectNumber, r.toObject);
    EXPECT_EQ(kConnectCentre, r.toPoint);
    EXPECT_EQ(600, r.toX);
    EXPECT_EQ(400, r.toY);
    EXPECT_EQ(100, r.fromX);
    EXPECT_EQ(undo + 1, view->undo.undoCount);
    EXPECT_EQ(-1, view->attachCandidate[1]);
}

TEST_F(ConnectorMouse, ABodyDraggedFarFromItsAnchorComesLoose)
{
    struct Case {
        int dx;
        bool loose;
    };
    for (const Case& c : {Case{60, false}, Case{150, true}}) {
        SCOPED_TRACE(c.dx);
        theApp.header.objectCount = 0;
        const int node = viewtest::Node(100, 300, 30, 30);
        const int arc = viewtest::Connector(100, 300, 400, 300);
        ObjectRecord& r = theApp.objects[arc];
        r.fromObject = theApp.objects[node].objectNumber;
        r.fromPoint = kConnectCentre;
        Route();
        Drag(POINT{250, 300}, POINT{250 + c.dx, 300});
        EXPECT_EQ(400 + c.dx, r.toX);
        if (c.loose) {
            EXPECT_EQ(kNoObject, r.fromObject);
            EXPECT_EQ(100 + c.dx, r.fromX);
        } else {
            EXPECT_EQ(theApp.objects[node].objectNumber, r.fromObject);
            EXPECT_EQ(100, r.fromX);
        }
    }
}

}  // namespace
