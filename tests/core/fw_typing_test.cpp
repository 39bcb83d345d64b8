// Japanese typed into the framework's windows arrives whole: a window of our
// own class, which takes its messages in the code page, gets each character
// once, in UTF-16, never a lead or trail byte as a character of its own; an
// edit box the framework makes and one of a modeless dialog store the
// Shift-JIS of what was typed as keyboard input through the program's own
// message loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "fw/dialog.h"
#include "fw/message_loop.h"
#include "fw/wnd.h"
#include "res/tessaly_ids.h"
#include "tests/common/typed_input.h"

namespace {

const char kCharClass[] = "FwTypingTestWindow";

// A top-level window of our own class that records the characters OnChar gets.
class CharWindow : public FwWnd {
public:
    bool Make()
    {
        if (!RegisterClassFor(kCharClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return false;
        FwCreateArgs args;
        args.className = kCharClass;
        args.style = WS_POPUP | WS_VISIBLE;
        args.rect = {0, 0, 300, 200};
        return Create(args);
    }
    std::vector<UINT> chars;

protected:
    bool OnChar(UINT ch, LPARAM) override
    {
        chars.push_back(ch);
        return true;
    }
};

// A control made through the framework, its object passing every character on.
class EditObject : public FwWnd {
public:
    std::vector<UINT> chars;

protected:
    bool OnChar(UINT ch, LPARAM) override
    {
        chars.push_back(ch);
        return false;
    }
};

std::vector<UINT> Units(const std::wstring& text)
{
    return std::vector<UINT>(text.begin(), text.end());
}

class Typing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Make()); }
    void TearDown() override
    {
        window.DestroyWindow();
        FwMessageLoop::Main().PumpPending();
    }
    CharWindow window;
};

// Characters reaching a window of our own class however they are sent: as
// the two bytes of a double-byte character (the way a Unicode character
// reaches a window that takes the code page), both bytes in one message, one
// Unicode character, an input method's character; a lead byte followed by
// anything but its trail byte is dropped, and the trail byte 0x5C of 表 or ソ
// never arrives as "\".
TEST_F(Typing, AWindowOfOurOwnClassGetsEachCharacterWhole)
{
    struct Step {
        bool unicode;
        UINT message;
        WPARAM wParam;
    };
    const bool A = false, W = true;
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<UINT> chars;
    } cases[] = {
        {"so (0x83 0x5C) as its two bytes", {{A, WM_CHAR, 0x83}, {A, WM_CHAR, 0x5C}}, {0x30BD}},
        {"hyou (0x95 0x5C) as its two bytes", {{A, WM_CHAR, 0x95}, {A, WM_CHAR, 0x5C}}, {0x8868}},
        {"hako and a, trail bytes 0xA0", {{A, WM_CHAR, 0x94}, {A, WM_CHAR, 0xA0}, {A, WM_CHAR, 0x82}, {A, WM_CHAR, 0xA0}},
         {0x7BB1, 0x3042}},
        {"half-width a, one byte above 0x7F", {{A, WM_CHAR, 0xB1}}, {0xFF71}},
        {"\\ of one byte", {{A, WM_CHAR, 0x5C}}, {'\\'}},
        {"wave dash, trail byte 0x60", {{A, WM_CHAR, 0x81}, {A, WM_CHAR, 0x60}}, {0xFF5E}},
        {"both bytes in one message", {{A, WM_CHAR, 0x955C}}, {0x8868}},
        {"a Unicode character", {{W, WM_CHAR, 0x80FD}}, {0x80FD}},
        {"a Unicode letter", {{W, WM_CHAR, 'q'}}, {'q'}},
        {"a lead byte before Enter", {{A, WM_CHAR, 0x95}, {A, WM_CHAR, '\r'}}, {'\r'}},
        {"a lead byte before a key", {{A, WM_CHAR, 0x95}, {A, WM_KEYDOWN, VK_LEFT}, {A, WM_CHAR, 0x5C}}, {'\\'}},
        {"an input method's character", {{W, WM_IME_CHAR, 0x540D}}, {0x540D}},
        {"an input method's character in the code page", {{A, WM_IME_CHAR, 0x8376}}, {0x30D7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.chars.clear();
        for (const Step& s : c.steps) {
            if (s.unicode)
                SendMessageW(window.Handle(), s.message, s.wParam, 1);
            else
                SendMessageA(window.Handle(), s.message, s.wParam, 1);
        }
        // An input method's characters come back through the queue.
        typed::PumpUntil([&] { return window.chars.size() >= c.chars.size(); }, 2000);
        EXPECT_EQ(c.chars, window.chars);
    }
}

// Japanese typed as keyboard input through the program's own loop into each
// kind of window of the framework where a user types.
TEST_F(Typing, KeyboardInputReachesEachKindOfWindowAsTyped)
{
    const std::wstring text = typed::Sample().typed;
    const std::string sjis = typed::Sample().sjis;
    // A window of our own class: every character once, whole, as the code
    // page holds it.
    const std::vector<UINT> held = Units(typed::Held(typed::Sample()));
    ASSERT_TRUE(typed::Focus(window.Handle()));
    ASSERT_TRUE(typed::Type(text));
    typed::PumpUntil([&] { return window.chars.size() >= held.size(); });
    EXPECT_EQ(held, window.chars);

    // An edit box the framework makes and subclasses.
    EditObject edit;
    FwCreateArgs args;
    args.className = "EDIT";
    args.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    args.parent = window.Handle();
    args.rect = {10, 10, 290, 40};
    args.id = 5;
    ASSERT_TRUE(edit.Create(args));
    ASSERT_TRUE(typed::Focus(edit.Handle()));
    ASSERT_TRUE(typed::Type(text));
    typed::PumpUntil([&] { return edit.GetWindowText() == sjis; });
    EXPECT_EQ(typed::Hex(sjis), typed::Hex(edit.GetWindowText()));
    EXPECT_EQ(held, edit.chars);
    edit.DestroyWindow();

    // The edit box of a modeless dialog, whose keys go through the dialog
    // manager's handling.
    FwDialog dialog(kIddTextDlg, window.Handle());
    ASSERT_TRUE(dialog.Create());
    ShowWindow(dialog.Handle(), SW_SHOW);
    HWND box = dialog.Item(kIdcTextEdit);
    SetWindowTextA(box, "");
    ASSERT_TRUE(typed::Focus(box));
    ASSERT_TRUE(typed::Type(text));
    typed::PumpUntil([&] { return dialog.GetItemText(kIdcTextEdit) == sjis; });
    EXPECT_EQ(typed::Hex(sjis), typed::Hex(dialog.GetItemText(kIdcTextEdit)));
    dialog.DestroyWindow();
}

}   // namespace
