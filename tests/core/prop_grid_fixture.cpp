/*
 * Builds the property grid fixture: one visible popup frame is shared by every test of a suite,
 * and each test makes a grid inside it, tied to the recording host and the scripted dialogs, with
 * the focus on it. Clicks and keys are sent straight to a window, and pending messages are pumped
 * after each so the grid's reply is done before a test looks.
 */
#include "prop_grid_fixture.h"

static const char kFrameClass[] = "FwPropGridTestFrame";

HWND PropGridTest::frame = nullptr;

// One frame for the tests of a suite: destroying a shown top-level window
// costs Wine seconds under Xvfb.
void PropGridTest::SetUpTestSuite()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kFrameClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, kFrameClass, "grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 420, 520, nullptr,
                            nullptr, wc.hInstance, nullptr);
}

void PropGridTest::TearDownTestSuite()
{
    DestroyWindow(frame);
    frame = nullptr;
    // Pumped so the messages the frame's destruction posts are handled before the suite ends.
    FwMessageLoop::Main().PumpPending();
}

void PropGridTest::SetUp()
{
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(grid.Create(frame, RECT{0, 0, 400, 500}, 2));
    grid.SetHost(&host);
    grid.SetDialogs(&dialogs);
    grid.SetFlagLabels("する", "しない");
    SetFocus(Grid());
}

void PropGridTest::TearDown()
{
    grid.DestroyWindow();
    Pump();
}

void PropGridTest::Click(POINT pt, bool doubleClick)
{
    LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageA(Grid(), doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(Grid(), WM_LBUTTONUP, 0, at);
    Pump();
}

void PropGridTest::Key(UINT vk, HWND target)
{
    HWND to = target ? target : Grid();
    SendMessageA(to, WM_KEYDOWN, vk, 1);
    // The lParam 0xC0000001 sets the previous-state and transition bits a key release carries,
    // with a repeat count of 1.
    SendMessageA(to, WM_KEYUP, vk, 0xC0000001);
    Pump();
}

HWND PropGridTest::EditByClick(FwPropItem* item)
{
    grid.Select(item);
    ClickIn(grid.ValueRect(item));
    return grid.EditorWindow();
}

void PropGridTest::TypeAndEnter(const std::string& text)
{
    HWND editor = grid.EditorWindow();
    EXPECT_NE(nullptr, editor);
    if (!editor)
        return;
    SetWindowTextA(editor, text.c_str());
    // Enter goes to whichever window has the focus, and to the editor when none does.
    Key(VK_RETURN, GetFocus() ? GetFocus() : editor);
}
