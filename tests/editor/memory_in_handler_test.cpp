// Memory that runs out in the handler of a window's message (a std::bad_alloc
// reaching the window's procedure) ends that message, the editor tells the
// user with the memory message, and goes on.
#include <gtest/gtest.h>
#include <windows.h>
#include <new>
#include "editor/app.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "fw/wnd.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

const UINT kRunOut = WM_APP + 0x3F0;

// A window whose handlers run out of memory when asked: for kRunOut, and for
// its paints while `paintsRunOut`.
class RunningOut : public FwWnd {
public:
    bool paintsRunOut = false;
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunOut)
            throw std::bad_alloc();
        if (message == WM_PAINT) {
            ++paints;
            if (paintsRunOut)
                throw std::bad_alloc();
        }
        return FwWnd::WindowProc(message, wParam, lParam);
    }
};

int MemoryMessages(const apptest::MessageRecorder& messages)
{
    int n = 0;
    for (const apptest::ShownMessage& m : messages.Messages())
        n += m.text.find(FwLoadString(kMsgNoMemory)) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

// Before, the exception left the window's procedure and ended the program.
TEST(MemoryInHandler, AMessageWhoseHandlerRunsOutOfMemoryIsToldAndTheWindowGoesOn)
{
    ASSERT_NE(nullptr, FwApp::Current());
    RunningOut window;
    FwCreateArgs args;
    args.className = FwWnd::RegisterClassFor("TessalyRunningOut", 0, nullptr, nullptr);
    args.style = WS_POPUP | WS_VISIBLE;
    args.rect = RECT{0, 0, 120, 80};
    ASSERT_TRUE(window.Create(args));
    FwMessageLoop::Main().PumpPending();
    apptest::MessageRecorder messages;
    EXPECT_EQ(0, SendMessageA(window.Handle(), kRunOut, 0, 0));
    EXPECT_EQ(1, MemoryMessages(messages));
    EXPECT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(IsWindow(window.Handle()));

    // A paint that runs out leaves the window as it was: it is not asked to
    // paint again and again.
    messages.Clear();
    window.paintsRunOut = true;
    window.paints = 0;
    InvalidateRect(window.Handle(), nullptr, FALSE);
    UpdateWindow(window.Handle());
    FwMessageLoop::Main().PumpPending();
    EXPECT_EQ(1, window.paints);
    EXPECT_FALSE(GetUpdateRect(window.Handle(), nullptr, FALSE));
    EXPECT_EQ(1, MemoryMessages(messages));

    // Memory back, the window answers as ever.
    messages.Clear();
    window.paintsRunOut = false;
    InvalidateRect(window.Handle(), nullptr, FALSE);
    UpdateWindow(window.Handle());
    EXPECT_EQ(2, window.paints);
    EXPECT_TRUE(messages.Messages().empty());
    DestroyWindow(window.Handle());
}
