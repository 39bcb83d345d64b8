// The frame window: title, command routing and accelerators.
#include <gtest/gtest.h>
#include <vector>
#include "editor/app.h"
#include "fw/document.h"
#include "fw/frame.h"

namespace {

// Checks FwFrameWnd's command routing, accelerator translation and window title through two
// recording targets. Recorder acts as the view: it runs the commands in its handle list, noting
// each, and disables those in its disabled list when asked for their update state.
// RecordingDocument runs 5001 and 5002 and passes every other command to FwDocument. FrameTest
// loads a frame on the document and makes the recorder its active view, so each routed command
// shows in whichever list ran it.
class Recorder : public FwCmdTarget {
public:
    explicit Recorder(std::vector<UINT> handles, std::vector<UINT> disabled = {})
        : handles_(std::move(handles)), disabled_(std::move(disabled)) {}
    bool OnCommand(UINT id) override
    {
        for (UINT h : handles_) {
            if (h == id) {
                ran.push_back(id);
                return true;
            }
        }
        return false;
    }
    bool OnUpdateCommand(FwCmdUI& ui) override
    {
        for (UINT d : disabled_) {
            if (d == ui.id) {
                ui.Enable(false);
                // Returning true says this target answered the update, so the frame treats the
                // command as disabled and does not run it.
                return true;
            }
        }
        return false;
    }
    std::vector<UINT> ran;

private:
    std::vector<UINT> handles_, disabled_;
};

class RecordingDocument : public FwDocument {
public:
    bool OnCommand(UINT id) override
    {
        if (id == 5001 || id == 5002) {
            ran.push_back(id);
            return true;
        }
        // Commands the document does not run go on to the base class.
        return FwDocument::OnCommand(id);
    }
    std::vector<UINT> ran;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new FwFrameWnd;
        frame->SetDocument(&doc);
        ASSERT_TRUE(frame->LoadFrame(128));
        frame->SetActiveView(&view);
    }
    void TearDown() override
    {
        // The frame is created with new and not deleted here.
        frame->DestroyWindow();   // the frame deletes itself
    }
    FwFrameWnd* frame = nullptr;
    RecordingDocument doc;
    Recorder view{{5001, 5003, 6000}, {5004}};
};

TEST_F(FrameTest, ViewFirstThenDocumentDisabledNotRun)
{
    EXPECT_TRUE(frame->RouteCommand(5001));   // the view takes it before the document
    EXPECT_TRUE(frame->RouteCommand(5002));   // only the document knows it
    EXPECT_FALSE(frame->RouteCommand(5004));  // disabled by the view's update
    EXPECT_FALSE(frame->RouteCommand(5999));  // nobody
    EXPECT_EQ(std::vector<UINT>({5001}), view.ran);
    EXPECT_EQ(std::vector<UINT>({5002}), doc.ran);
    // A WM_COMMAND sent to the window goes through the same routing as RouteCommand.
    SendMessageA(frame->Handle(), WM_COMMAND, 5003, 0);
    EXPECT_EQ(std::vector<UINT>({5001, 5003}), view.ran);
}

TEST_F(FrameTest, AcceleratorOfTheFrameBecomesACommand)
{
    ACCEL accel = {FVIRTKEY, VK_F9, 6000};
    HACCEL table = CreateAcceleratorTableA(&accel, 1);
    frame->SetAccelerators(table);
    MSG msg = {};
    msg.hwnd = frame->Handle();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F9;
    // The application's message filter finds the frame's table, turns F9 into command 6000 and
    // routes it to the view.
    EXPECT_TRUE(theApp.PreTranslateMessage(msg));
    EXPECT_EQ(std::vector<UINT>({6000}), view.ran);
    // F8 has no entry in the table, so nothing is translated.
    msg.wParam = VK_F8;
    EXPECT_FALSE(theApp.PreTranslateMessage(msg));
    // The table is detached before it is destroyed, so the frame holds no freed handle.
    frame->SetAccelerators(nullptr);
    DestroyAcceleratorTable(table);
}

TEST_F(FrameTest, TitleIsDocumentThenApplication)
{
    doc.SetTitle("無題");
    frame->UpdateFrameTitle();
    EXPECT_EQ("無題 - Tessaly", frame->GetWindowText());
    // Once a path is set, the title shows only its file name, not the folders.
    doc.SetPathName("C:\\資料\\発表.tly", false);
    frame->UpdateFrameTitle();
    EXPECT_EQ("発表.tly - Tessaly", frame->GetWindowText());
}

}  // namespace
