// Every dialog of the program made from its template at the system's Japanese
// font: each label, button and box shows its whole text inside its own
// rectangle, a time field holds its widest time, no two controls that show
// text lie over each other, and nothing that shows text straddles a group
// box's frame.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "res/tessaly_ids.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CALLBACK CollectDialogName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out)
{
    auto& names = *reinterpret_cast<std::vector<std::string>*>(out);
    names.push_back(IS_INTRESOURCE(name) ? "#" + std::to_string((int)(ULONG_PTR)name) : std::string(name));
    return TRUE;
}

// The program's texts are Shift-JIS; the report shows them readable.
std::string Readable(const std::string& sjis)
{
    std::wstring wide(sjis.size() + 1, L'\0');
    const int n = MultiByteToWideChar(932, 0, sjis.c_str(), (int)sjis.size(), &wide[0], (int)wide.size());
    std::string utf8((size_t)n * 3 + 1, '\0');
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), n, &utf8[0], (int)utf8.size(), nullptr, nullptr);
    utf8.resize((size_t)m);
    return utf8;
}

std::string ClassOf(HWND w)
{
    char name[64] = {};
    GetClassNameA(w, name, sizeof(name));
    return name;
}

std::string TextOf(HWND w)
{
    char text[512] = {};
    GetWindowTextA(w, text, sizeof(text));
    return text;
}

bool Is(const std::string& cls, const char* name)
{
    return lstrcmpiA(cls.c_str(), name) == 0;
}

// The extent of `text` drawn with the control's font and `flags`, laid out in
// `width` pixels.
SIZE Measure(HWND control, const std::string& text, UINT flags, int width)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(control, WM_GETFONT, 0, 0));
    RECT r = {0, 0, width, 0};
    DrawTextA(dc, text.c_str(), (int)text.size(), &r, flags | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{r.right, r.bottom};
}

// One control as the checks see it: what it is, its text, where it lies in
// the dialog's client area and the part of it that shows text.
struct Control {
    int id;
    std::string cls, text;
    LONG style;
    RECT rect;       // the whole control
    RECT textRect;   // where its text shows (a group box: its caption only)
    bool showsText;
    bool groupBox;
};

// Room the control leaves for its text, and how the control lays it out.
struct TextRoom {
    bool measured;
    int width, height;
    UINT flags;
};

TextRoom RoomFor(const Control& c)
{
    const int cw = c.rect.right - c.rect.left, ch = c.rect.bottom - c.rect.top;
    if (Is(c.cls, "Static")) {
        const LONG type = c.style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return {false, 0, 0, 0};
        UINT flags = DT_EXPANDTABS;
        if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            flags |= DT_WORDBREAK;
        if (c.style & SS_NOPREFIX)
            flags |= DT_NOPREFIX;
        if (c.style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS))
            return {false, 0, 0, 0};   // shortens its text on purpose
        return {true, cw, ch, flags};
    }
    if (Is(c.cls, "Button")) {
        const LONG type = c.style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW || (c.style & (BS_BITMAP | BS_ICON)))
            return {false, 0, 0, 0};
        const UINT lines = (c.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        if (type == BS_GROUPBOX)   // the caption sits on the frame, a margin in from each side
            return {true, cw - 2 * 8, ch, DT_SINGLELINE};
        const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                         type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
        if (box && !(c.style & BS_PUSHLIKE)) {   // the mark, then a gap before the text
            const int mark = GetSystemMetrics(SM_CXMENUCHECK) + 4;
            return {true, cw - mark, ch, lines};
        }
        // A push button's frame and focus mark take their edges.
        return {true, cw - 2 * 3, ch - 2 * 2, lines};
    }
    return {false, 0, 0, 0};
}

bool ShowsText(const Control& c)
{
    if (Is(c.cls, "Edit") || Is(c.cls, "ComboBox") || Is(c.cls, "ListBox") || Is(c.cls, DATETIMEPICK_CLASSA))
        return true;
    if (Is(c.cls, "Static")) {
        const LONG type = c.style & SS_TYPEMASK;
        // A label left empty gets its text when the dialog runs.
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
               type == SS_SIMPLE;
    }
    if (Is(c.cls, "Button")) {
        const LONG type = c.style & BS_TYPEMASK;
        return type != BS_OWNERDRAW && !(c.style & (BS_BITMAP | BS_ICON)) && !c.text.empty();
    }
    return false;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT both;
    return IntersectRect(&both, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Describe(const std::string& dialog, const Control& c)
{
    return "dialog " + dialog + ", control " + std::to_string(c.id) + " (" + c.cls + " \"" + Readable(c.text) + "\")";
}

class DialogTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES |
                                                     ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(5) /* RT_DIALOG */, CollectDialogName,
                           reinterpret_cast<LONG_PTR>(&names));
    }
    void TearDown() override
    {
        for (HWND d : made)
            DestroyWindow(d);
    }

    // The dialog made from its template, hidden, with none of its own code.
    HWND Make(const std::string& name)
    {
        LPCSTR res = name[0] == '#' ? MAKEINTRESOURCEA(std::stoi(name.substr(1))) : name.c_str();
        HWND d = CreateDialogParamA(GetModuleHandleA(nullptr), res, nullptr, PlainDialogProc, 0);
        if (d)
            made.push_back(d);
        return d;
    }

    // The id, class, text and style of a control.
    static Control ControlOf(HWND w)
    {
        Control c;
        c.id = GetDlgCtrlID(w);
        c.cls = ClassOf(w);
        c.text = TextOf(w);
        c.style = GetWindowLongA(w, GWL_STYLE);
        return c;
    }

    static std::vector<Control> Controls(HWND dlg)
    {
        std::vector<Control> out;
        for (HWND w = GetWindow(dlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            Control c = ControlOf(w);
            GetWindowRect(w, &c.rect);
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&c.rect), 2);
            c.groupBox = Is(c.cls, "Button") && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
            c.showsText = ShowsText(c);
            c.textRect = c.rect;
            if (c.groupBox) {
                const SIZE s = Measure(w, c.text, DT_SINGLELINE, 10000);
                c.textRect = RECT{c.rect.left, c.rect.top, c.rect.left + s.cx + 2 * 8, c.rect.top + s.cy};
                c.showsText = !c.text.empty();
            }
            out.push_back(c);
        }
        return out;
    }

    std::vector<std::string> names;
    std::vector<HWND> made;
};

TEST_F(DialogTemplates, EveryTextFitsItsControl)
{
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        HWND dlg = Make(name);
        ASSERT_NE(nullptr, dlg) << name;
        for (HWND w = GetWindow(dlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            Control c = ControlOf(w);
            GetClientRect(w, &c.rect);
            if (c.text.empty())
                continue;
            const TextRoom room = RoomFor(c);
            if (!room.measured)
                continue;
            const SIZE s = Measure(w, c.text, room.flags, room.width);
            EXPECT_LE(s.cx, room.width) << Describe(name, c) << " is cut on the right";
            EXPECT_LE(s.cy, room.height) << Describe(name, c) << " is cut at the bottom";
        }
    }
}

// A time field shows the widest time of the day beside its arrows.
TEST_F(DialogTemplates, EveryTimeFieldHoldsItsTime)
{
    for (const std::string& name : names) {
        HWND dlg = Make(name);
        ASSERT_NE(nullptr, dlg) << name;
        for (HWND w = GetWindow(dlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (!Is(ClassOf(w), DATETIMEPICK_CLASSA))
                continue;
            SYSTEMTIME latest = {};
            latest.wYear = 2000, latest.wMonth = 1, latest.wDay = 1;
            latest.wHour = 23, latest.wMinute = 59, latest.wSecond = 59;
            char text[64] = {};
            GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &latest, nullptr, text, sizeof(text));
            RECT client;
            GetClientRect(w, &client);
            // The arrows take a scroll bar's width on the right, the text a
            // margin on each side.
            const int room = client.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * 3;
            const SIZE s = Measure(w, text, DT_SINGLELINE, 10000);
            EXPECT_LE(s.cx, room) << "dialog " << name << ", time field " << GetDlgCtrlID(w) << " cuts \"" << text
                                  << "\"";
        }
    }
}

// A control that shows text lies apart from every other control; controls
// shown in turn in one place are hidden in the template and shown by the
// dialog's code.
TEST_F(DialogTemplates, TextsDoNotOverlap)
{
    for (const std::string& name : names) {
        HWND dlg = Make(name);
        ASSERT_NE(nullptr, dlg) << name;
        RECT client;
        GetClientRect(dlg, &client);
        std::vector<Control> controls = Controls(dlg);
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& a = controls[i];
            if (!(a.style & WS_VISIBLE) || !a.showsText)
                continue;
            EXPECT_TRUE(Inside(a.rect, client)) << Describe(name, a) << " reaches out of the dialog";
            // Nothing else lies over a text: neither another text nor a
            // picture button, a slider or a frame of pictures.
            for (size_t j = 0; j < controls.size(); ++j) {
                const Control& b = controls[j];
                if (j == i || !(b.style & WS_VISIBLE) || (b.groupBox && !b.showsText) || (b.showsText && j < i))
                    continue;
                if (Is(b.cls, UPDOWN_CLASSA))   // set beside its field when made
                    continue;
                EXPECT_FALSE(Overlap(a.textRect, b.textRect))
                    << Describe(name, a) << " overlaps " << Describe(name, b);
            }
            // Inside a group box or clear of it, never across its frame.
            for (const Control& g : controls) {
                if (!g.groupBox || !(g.style & WS_VISIBLE) || &g == &a || a.groupBox)
                    continue;
                EXPECT_TRUE(!Overlap(a.rect, g.rect) || Inside(a.rect, g.rect))
                    << Describe(name, a) << " crosses the frame of " << Describe(name, g);
            }
        }
    }
}

// The settings' key hints stand each on the row of the option its key
// switches (F2 the status bar's guide, F10 the animations), after its text.
TEST_F(DialogTemplates, EachKeyHintStandsBesideTheOptionItSwitches)
{
    HWND dlg = Make("#" + std::to_string(kIddKansetDlg));
    ASSERT_NE(nullptr, dlg);
    const struct {
        const char* hint;
        int option;
    } cases[] = {{"[切替え:F2]", kIdcKanGuide}, {"[切替え:F10]", kIdcKanPlayAnime}};
    const std::vector<Control> controls = Controls(dlg);
    for (const auto& c : cases) {
        const Control* hint = nullptr;
        const Control* option = nullptr;
        for (const Control& k : controls) {
            hint = k.text == c.hint ? &k : hint;
            option = k.id == c.option ? &k : option;
        }
        ASSERT_TRUE(hint && option) << c.hint;
        const int middle = (hint->rect.top + hint->rect.bottom) / 2;
        EXPECT_TRUE(middle > option->rect.top && middle < option->rect.bottom)
            << Readable(c.hint) << " is not on the row of option " << c.option;
        EXPECT_GE(hint->rect.left, option->rect.right) << Readable(c.hint);
    }
}

}  // namespace
