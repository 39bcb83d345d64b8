// The print dialog on the machine's default printer: the stored settings
// and their defaults, sheets a page, the range messages, the margin lines of
// the preview, and a printer that cannot be had.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <cmath>
#include <cstring>
#include <string>
#include "core/document_context.h"
#include "fw/profile.h"
#include "res/tessaly_ids.h"
#include "show/insatu_dlg.h"
#include "show/print_sheet.h"
#include "tests/show/output_support.h"

using namespace outtest;

namespace {

// Each test of this fixture gets a profile root of its own and the default printer's setup
// handles; TearDown frees the handles, deletes the whole key and puts the earlier root back, so no
// stored setting outlives one test.
class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog's spin and standard controls need their window classes registered before any
        // Create.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        // Kept so TearDown can restore the root that code outside these tests reads.
        oldRoot_ = FwProfile::Root();
        char root[96];
        // The process id in the key keeps two test processes running at once from reading each
        // other's settings; 96 bytes hold the fixed text and the ten digits a DWORD can take.
        wsprintfA(root, "Software\\OrvexSoftTest\\Insatu-%lu", GetCurrentProcessId());
        root_ = root;
        FwProfile::SetRoot(root_);
        // PD_RETURNDEFAULT needs a zeroed structure with no handles in it; PrintDlgA then fills
        // hDevMode and hDevNames for the default printer without showing anything.
        std::memset(&printer_, 0, sizeof printer_);
        printer_.lStructSize = sizeof printer_;
        printer_.Flags = PD_RETURNDEFAULT;
        // An ASSERT in SetUp keeps every test body of the fixture from running when no default
        // printer exists.
        ASSERT_TRUE(PrintDlgA(&printer_)) << "no default printer on this machine (scripts/printer.sh makes one)";
    }
    void TearDown() override
    {
        // PrintDlgA allocates these handles with GlobalAlloc and hands them over, so the fixture
        // frees them; the dialogs write into hDevMode in between.
        if (printer_.hDevMode)
            GlobalFree(printer_.hDevMode);
        if (printer_.hDevNames)
            GlobalFree(printer_.hDevNames);
        RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
        FwProfile::SetRoot(oldRoot_);
    }
    // Sends WM_COMMAND as a button notifies its parent: the id and BN_CLICKED in wParam, the
    // control's window in lParam. It changes no check state, so radio tests call CheckRadioButton
    // first.
    void Click(CInsatuDlg& d, int id)
    {
        SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)d.Item(id));
    }
    PRINTDLGA printer_;
    std::string oldRoot_, root_;
};

}  // namespace

// Not a fixture test: it sets its own root and deletes the section so that Read finds nothing
// stored.
TEST(PrintSettings, DefaultsWhenNothingIsStored)
{
    const std::string oldRoot = FwProfile::Root();
    FwProfile::SetRoot("Software\\OrvexSoftTest\\InsatuDefaults");
    FwProfile::DeleteSection(kInsatuSection);
    InsatuSettings s;
    s.Read();
    EXPECT_EQ(25, s.margins[kMarginLeft]);
    EXPECT_EQ(10, s.margins[kMarginRight]);
    EXPECT_EQ(25, s.margins[kMarginTop]);
    EXPECT_EQ(10, s.margins[kMarginBottom]);
    EXPECT_EQ(1, s.rangeMode);
    EXPECT_EQ(1, s.slidesPerSheet);
    EXPECT_EQ(1, s.frame);
    EXPECT_EQ(1, s.rowsFirst);
    EXPECT_EQ(0, s.showMargins);
    // Values no setting has count as the first choice.
    FwProfile::WriteInt(kInsatuSection, "Warituke", 4);
    FwProfile::WriteInt(kInsatuSection, "Hani", 7);
    FwProfile::WriteInt(kInsatuSection, "MarginBmm", 900);
    s.Read();
    EXPECT_EQ(1, s.slidesPerSheet);
    EXPECT_EQ(1, s.rangeMode);
    EXPECT_EQ(50, s.margins[kMarginBottom]);
    // Only EXPECTs come before this, so the cleanup runs even when a check fails.
    FwProfile::DeleteSection(kInsatuSection);
    FwProfile::SetRoot(oldRoot);
}

TEST_F(PrintDialog, SlidesASheetSetTheSheetCountAndOrderButtons)
{
    // Seven slides, as the sheet count of 7 at one slide a sheet shows.
    Deck deck(7, 200, 150);
    CInsatuDlg d(nullptr, printer_, Doc());
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(1, d.settings.slidesPerSheet);
    EXPECT_EQ(7, d.sheetCount);
    EXPECT_EQ("/ 7頁", d.GetItemText(kIdcPrnSheetCount));
    EXPECT_FALSE(IsWindowEnabled(d.Item(kIdcPrnRowsFirst)));
    // At six a sheet 7 slides need 2 sheets, and the range fields are filled with 1 and 2.
    Click(d, kIdcPrnSix);
    EXPECT_EQ(2, d.sheetCount);
    EXPECT_EQ("/ 2頁", d.GetItemText(kIdcPrnSheetCount));
    EXPECT_EQ("1", d.GetItemText(kIdcPrnFrom));
    EXPECT_EQ("2", d.GetItemText(kIdcPrnTo));
    // The order buttons are enabled at six a sheet but not at one or two, as the checks before and
    // after show.
    EXPECT_TRUE(IsWindowEnabled(d.Item(kIdcPrnRowsFirst)));
    EXPECT_TRUE(IsWindowEnabled(d.Item(kIdcPrnColumnsFirst)));
    // The dialog filling the range fields does not choose the range.
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), kIdcPrnAll));
    // At two a sheet: 7 slides take 4 sheets, the last holding slide 7 alone.
    Click(d, kIdcPrnTwo);
    EXPECT_EQ(4, d.sheetCount);
    EXPECT_FALSE(IsWindowEnabled(d.Item(kIdcPrnRowsFirst)));
    // The previewed sheet: its first slide, and a number beyond the last sheet put back.
    d.SetItemText(kIdcPrnSheet, "3");
    // The dialog reads the sheet field only when it loses focus, so the notification is sent as
    // the edit would send it.
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(kIdcPrnSheet, EN_KILLFOCUS), (LPARAM)d.Item(kIdcPrnSheet));
    // Slides count from 1 here: sheet 3 at two a sheet holds slides 5 and 6.
    EXPECT_EQ(5, d.previewFirstSlide);
    d.SetItemText(kIdcPrnSheet, "9");
    // Sheet 9 of 4 is put back to the last sheet in the field itself.
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(kIdcPrnSheet, EN_KILLFOCUS), (LPARAM)d.Item(kIdcPrnSheet));
    EXPECT_EQ("4", d.GetItemText(kIdcPrnSheet));
    d.DestroyWindow();
}

// Never closed before, the dialog opens centred on the window it belongs to;
// once closed it opens where it was left.
TEST_F(PrintDialog, OpensCentredOnItsOwnerUntilItHasAPlace)
{
    // The owner spans x 100..1100 and y 80..880, so its centre is (600, 480).
    Deck deck(2, 200, 150);
    HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 100, 80, 1000, 800, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    RECT where;
    {
        CInsatuDlg d(owner, printer_, Doc());
        ASSERT_TRUE(d.Create());
        GetWindowRect(d.Handle(), &where);
        // Within a pixel, since halving an odd width or height loses the half.
        EXPECT_NEAR(600, (where.left + where.right) / 2, 1);
        EXPECT_NEAR(480, (where.top + where.bottom) / 2, 1);
        // Moved to (30, 40) and closed, so that the place is stored under the fixture's root.
        MoveWindow(d.Handle(), 30, 40, where.right - where.left, where.bottom - where.top, TRUE);
        DestroyWindow(d.Handle());
    }
    // A second dialog under the same root opens at the stored place instead of centring.
    CInsatuDlg again(owner, printer_, Doc());
    ASSERT_TRUE(again.Create());
    GetWindowRect(again.Handle(), &where);
    EXPECT_EQ(30, where.left);
    EXPECT_EQ(40, where.top);
    DestroyWindow(again.Handle());
    DestroyWindow(owner);
}

TEST_F(PrintDialog, BadRangesKeepTheDialogOpenWithTheirMessage)
{
    // 25 slides at 6 a sheet need ceil(25 / 6) = 5 sheets.
    Deck deck(25, 200, 150);   // 5 sheets of 6
    // Written before Create so every dialog in the loop starts at six a sheet.
    FwProfile::WriteInt(kInsatuSection, "Warituke", 6);
    struct Case {
        int radio;
        const char *from, *to, *sheet;
        UINT message;
        int focus;
    };
    // From after to; from 0, below the first sheet; to 6, past the last of 5; the previewed sheet
    // left empty. focus is the field the dialog hands the focus to.
    const Case cases[] = {
        {kIdcPrnRange, "4", "2", "1", kMsgSheetOrder, kIdcPrnTo},
        {kIdcPrnRange, "0", "2", "1", kMsgFirstSheet, kIdcPrnFrom},
        {kIdcPrnRange, "1", "6", "1", kMsgLastSheet, kIdcPrnTo},
        {kIdcPrnPreviewed, "1", "2", "", kMsgPreviewSheet, kIdcPrnSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " sheet '" << c.sheet << "'");
        // A new dialog for each case, so no field or radio choice carries over.
        CInsatuDlg d(nullptr, printer_, Doc());
        ASSERT_TRUE(d.Create());
        EXPECT_EQ(5, d.sheetCount);
        // Filled in every case; "1" is a valid sheet, so the range cases fail only on their range.
        d.SetItemText(kIdcPrnSheet, c.sheet);
        if (c.radio == kIdcPrnRange) {
            // Typing into the range fields chooses the range.
            d.SetItemText(kIdcPrnFrom, c.from);
            d.SetItemText(kIdcPrnTo, c.to);
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), kIdcPrnRange));
            EXPECT_EQ(3, d.settings.rangeMode);
        } else {
            // CheckRadioButton sets the check within the id range kIdcPrnAll..kIdcPrnRange, and
            // Click then tells the dialog about it.
            CheckRadioButton(d.Handle(), kIdcPrnAll, kIdcPrnRange, c.radio);
            Click(d, c.radio);
        }
        // The one message box expected is answered with IDOK, and Answers::Texts holds the texts
        // shown.
        Answers answers({IDOK});
        // IDOK with no control window, as when Enter is pressed.
        SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
        ASSERT_EQ(1u, Answers::Texts().size());
        EXPECT_EQ(Answers::Text(c.message), Answers::Texts()[0]);
        EXPECT_TRUE(IsWindow(d.Handle()));
        EXPECT_FALSE(d.printed);
        EXPECT_EQ(d.Item(c.focus), GetFocus());
        // The settings are stored before the range is checked.
        EXPECT_EQ(6, FwProfile::GetInt(kInsatuSection, "Warituke", 0));
        d.DestroyWindow();
    }
}

TEST_F(PrintDialog, PreviewMarginsFollowThePaperAndDragToTheirBounds)
{
    Deck deck(2, 200, 150);
    // Stored before Create so the margin lines are shown and can be hit and dragged.
    FwProfile::WriteInt(kInsatuSection, "DspYohaku", 1);
    CInsatuDlg d(nullptr, printer_, Doc());
    ASSERT_TRUE(d.Create());
    // The millimetre scale below divides by this width.
    ASSERT_GT(d.paperWidthMm, 0);
    const int paperW = d.paperRect.right - d.paperRect.left;
    const int paperH = d.paperRect.bottom - d.paperRect.top;
    // Wide enough that a hit 2 pixels off and one 3 pixels off land on different sides of the
    // bound.
    ASSERT_GT(paperW, 50);
    // The margins at the preview paper's scale.
    EXPECT_EQ(MarginPixels(25, paperW, d.paperWidthMm), d.sheetArea.left - d.paperRect.left);
    EXPECT_EQ(MarginPixels(10, paperH, d.paperHeightMm), d.paperRect.bottom - d.sheetArea.bottom);
    // The left line is found within 2 pixels, not 3.
    const int midY = (d.paperRect.top + d.paperRect.bottom) / 2;
    EXPECT_EQ(kMarginLeft, d.MarginLineAt(d.sheetArea.left + 2, midY));
    EXPECT_EQ(-1, d.MarginLineAt(d.sheetArea.left + 3, midY));
    // Dragged to just over 49 mm: stored as 50.
    const double perMm = paperW / d.paperWidthMm;
    // Set directly, as a press on the left line would, so that the drag runs without mouse
    // messages.
    d.dragLine = kMarginLeft;
    // The ceiling keeps the point at or just past 49.3 mm from the paper's left edge.
    d.DragMarginLine(d.paperRect.left + (int)std::ceil(49.3 * perMm), midY);
    // Applying stores the margin, writes it into its field and ends the drag, dragLine going back
    // to -1.
    d.ApplyMarginDrag();
    EXPECT_EQ(50, d.settings.margins[kMarginLeft]);
    EXPECT_EQ("50", d.GetItemText(kIdcPrnLeft));
    EXPECT_EQ(-1, d.dragLine);
    // Dragged past the paper's middle: held at 50 mm.
    d.dragLine = kMarginTop;
    // The top line is pulled to 2 pixels above the paper's bottom, far past 50 mm.
    d.DragMarginLine(d.paperRect.left, d.paperRect.bottom - 2);
    EXPECT_EQ((int)(50 * paperH / d.paperHeightMm), d.dragDistance);
    d.ApplyMarginDrag();
    EXPECT_EQ(50, d.settings.margins[kMarginTop]);
    // A typed margin beyond 50 is put back to 50 and changes nothing.
    d.SetItemText(kIdcPrnRight, "70");
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(kIdcPrnRight, EN_KILLFOCUS), (LPARAM)d.Item(kIdcPrnRight));
    EXPECT_EQ("50", d.GetItemText(kIdcPrnRight));
    EXPECT_EQ(10, d.settings.margins[kMarginRight]);
    // 30 lies within the bound, so it is taken and the preview's right margin moves with it.
    d.SetItemText(kIdcPrnRight, "30");
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(kIdcPrnRight, EN_KILLFOCUS), (LPARAM)d.Item(kIdcPrnRight));
    EXPECT_EQ(30, d.settings.margins[kMarginRight]);
    EXPECT_EQ(MarginPixels(30, paperW, d.paperWidthMm), d.paperRect.right - d.sheetArea.right);
    d.DestroyWindow();
    // Closing keeps whether the margins were shown and where the dialog was.
    EXPECT_EQ(1, FwProfile::GetInt(kInsatuSection, "DspYohaku", -1));
    EXPECT_GT(FwProfile::GetInt(kInsatuSection, "SX", 0), 0);
    EXPECT_GE(FwProfile::GetInt(kInsatuSection, "PX", -1), 0);
}

TEST_F(PrintDialog, MarginLineDraggedWithTheMouse)
{
    Deck deck(2, 200, 150);
    FwProfile::WriteInt(kInsatuSection, "DspYohaku", 1);
    CInsatuDlg d(nullptr, printer_, Doc());
    ASSERT_TRUE(d.Create());
    const int midY = (d.paperRect.top + d.paperRect.bottom) / 2;
    const double perMm = (d.paperRect.right - d.paperRect.left) / d.paperWidthMm;
    const int x = d.paperRect.left + (int)std::ceil(40.2 * perMm);
    // Pressed exactly on the left line, which picks that line for the drag.
    SendMessageA(d.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(d.sheetArea.left, midY));
    EXPECT_EQ(kMarginLeft, d.dragLine);
    SendMessageA(d.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, midY));
    // Releasing applies the drag as ApplyMarginDrag does: 40.2 mm comes back as 40.
    SendMessageA(d.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, midY));
    EXPECT_EQ(-1, d.dragLine);
    EXPECT_EQ(40, d.settings.margins[kMarginLeft]);
    EXPECT_EQ("40", d.GetItemText(kIdcPrnLeft));
    // With the margin lines hidden nothing is dragged.
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(kIdcPrnShowMargins, BN_CLICKED), (LPARAM)d.Item(kIdcPrnShowMargins));
    SendMessageA(d.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(d.sheetArea.left, midY));
    EXPECT_EQ(-1, d.dragLine);
    SendMessageA(d.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(d.sheetArea.left, midY));
    d.DestroyWindow();
    // The hidden state is what closing stores.
    EXPECT_EQ(0, FwProfile::GetInt(kInsatuSection, "DspYohaku", -1));
}

TEST_F(PrintDialog, LandscapeTurnsThePaperAndLastsInThePrinterSettings)
{
    Deck deck(2, 200, 150);
    CInsatuDlg d(nullptr, printer_, Doc());
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d.Handle(), kIdcPrnPortrait));
    // These checks hold only when the default printer is set to A4 portrait.
    EXPECT_EQ("A4Sheet, 210x297mm", d.GetItemText(kIdcPrnPaperName));
    EXPECT_GT(d.paperRect.bottom - d.paperRect.top, d.paperRect.right - d.paperRect.left);
    // The check is set first, since Click sends only the notification.
    CheckRadioButton(d.Handle(), kIdcPrnPortrait, kIdcPrnLandscape, kIdcPrnLandscape);
    Click(d, kIdcPrnLandscape);
    EXPECT_LT(d.paperRect.bottom - d.paperRect.top, d.paperRect.right - d.paperRect.left);
    EXPECT_GT(d.paperWidthMm, d.paperHeightMm);
    EXPECT_EQ(2, FwProfile::GetInt(kInsatuSection, "Orientation", 0));
    d.DestroyWindow();
    // The application's settings keep it for the next dialog.
    const DEVMODEA* mode = (const DEVMODEA*)GlobalLock(printer_.hDevMode);
    EXPECT_EQ(2, mode->dmOrientation);
    GlobalUnlock(printer_.hDevMode);
    CInsatuDlg again(nullptr, printer_, Doc());
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(again.Handle(), kIdcPrnLandscape));
    again.DestroyWindow();
}

TEST_F(PrintDialog, NoPrinterGivesOneMessageAndNothingToPrint)
{
    Deck deck(2, 200, 150);
    DEVMODEA* mode = (DEVMODEA*)GlobalLock(printer_.hDevMode);
    // A device name no printer has, so creating a DC for it fails; the copy is bounded by the
    // field's CCHDEVICENAME size.
    lstrcpynA((char*)mode->dmDeviceName, "No such printer here", CCHDEVICENAME);
    GlobalUnlock(printer_.hDevMode);
    // More answers than messages expected, so a stray box still gets its reply.
    Answers answers({IDOK, IDOK, IDOK});
    CInsatuDlg d(nullptr, printer_, Doc());
    ASSERT_TRUE(d.Create());
    // Two more geometry updates after Create still leave one message: the failure is reported
    // once, not at each update.
    d.UpdatePaperGeometry();
    d.UpdatePaperGeometry();
    ASSERT_EQ(1u, Answers::Texts().size());
    EXPECT_EQ(Answers::Text(kMsgPrinterDc, "CreateDC At SetPaperSize\n"), Answers::Texts()[0]);
    EXPECT_FALSE(IsWindowEnabled(d.Item(IDOK)));
    d.DestroyWindow();
    // QuickPrint with the same printer prints nothing, returns 0 and shows a message of its own,
    // the second text.
    EXPECT_EQ(0, QuickPrint(Doc(), printer_, nullptr));
    EXPECT_EQ(2u, Answers::Texts().size());
}

TEST(PrintSheets, ADeviceThatTakesNoDocumentIsReported)
{
    // A memory DC starts no document: printing says so instead of returning
    // as if the sheets had gone out.
    Deck deck(3, 200, 150);
    HDC screen = GetDC(nullptr);
    // A memory DC with no bitmap selected; StartDoc fails on it.
    HDC dc = CreateCompatibleDC(screen);
    const int margins[4] = {25, 25, 10, 10};
    SheetStyle style;
    Answers answers({IDOK});
    EXPECT_EQ(0, PrintSheets(Doc(), dc, margins, 1, 3, style, nullptr));
    ASSERT_EQ(1u, Answers::Texts().size());
    EXPECT_EQ(Answers::Text(kMsgPrintFailed, "StartDoc\n"), Answers::Texts()[0]);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

namespace {

// Spooler calls that succeed on any DC and write down what was called; the
// step named in `failing` fails on its `failAt`-th call.
std::string g_spooled;
// 0 matches no step letter, so no call fails.
char g_failing = 0;
int g_failAt = 0;

// Appends the step, then counts its calls including this one: with 'e' and failAt 2, "SPePe" holds
// a second 'e', so that call returns SP_ERROR and every other call returns 1.
int Spooled(char step)
{
    g_spooled += step;
    if (step != g_failing)
        return 1;
    int calls = 0;
    for (char c : g_spooled)
        calls += c == step;
    return calls == g_failAt ? SP_ERROR : 1;
}
// Letters: S StartDoc, P StartPage, e EndPage, E EndDoc, a AbortDoc.
int WINAPI StartDocStub(HDC, const DOCINFOA*) { return Spooled('S'); }
int WINAPI StartPageStub(HDC) { return Spooled('P'); }
int WINAPI EndPageStub(HDC) { return Spooled('e'); }
int WINAPI EndDocStub(HDC) { return Spooled('E'); }
int WINAPI AbortDocStub(HDC) { return Spooled('a'); }

}  // namespace

// A page or a document end the spooler refuses is reported by its step, the
// document is aborted after a refused page, and no sheet follows it; a
// refused end is never taken for a printed document.
TEST(PrintSheets, RefusedPagesAndDocumentEndsAreReported)
{
    struct Case {
        char failing;
        int failAt;
        const char* message;
        const char* calls;
    };
    // Traced: the first EndPage refused gives "SPea", aborted and no second sheet; the third
    // StartPage refused gives "SPePePa"; a refused EndDoc after three sheets is followed by no
    // abort.
    const Case cases[] = {
        {'e', 1, "EndPage\n", "SPea"},
        {'e', 2, "EndPage\n", "SPePea"},
        {'E', 1, "EndDoc\n", "SPePePeE"},
        {'P', 3, "StartPage\n", "SPePePa"},
    };
    Deck deck(3, 200, 150);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A bitmap is selected so the sheets have a surface; the stubs make StartDoc succeed where the
    // bare memory DC above failed.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 340, 520);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const int margins[4] = {25, 25, 10, 10};
    SheetStyle style;
    style.slidesPerSheet = 1;
    // The real spooler calls are kept and put back after the cases.
    const PrintSpoolerCalls system = PrintSpooler();
    PrintSpooler() = {StartDocStub, StartPageStub, EndPageStub, EndDocStub, AbortDocStub};
    for (const Case& c : cases) {
        g_spooled.clear();
        g_failing = c.failing;
        g_failAt = c.failAt;
        Answers answers({IDOK});
        EXPECT_EQ(0, PrintSheets(Doc(), dc, margins, 1, 3, style, nullptr)) << c.calls;
        EXPECT_EQ(c.calls, g_spooled);
        ASSERT_EQ(1u, Answers::Texts().size()) << c.calls;
        EXPECT_EQ(Answers::Text(kMsgPrintFailed, c.message), Answers::Texts()[0]);
    }
    // Nothing refused: every sheet out, then the end.
    g_spooled.clear();
    g_failing = 0;
    // Three sheets at one a sheet: three pages, then the end, and PrintSheets returns 1.
    EXPECT_EQ(1, PrintSheets(Doc(), dc, margins, 1, 3, style, nullptr));
    EXPECT_EQ("SPePePeE", g_spooled);
    PrintSpooler() = system;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(PrintSheets, SheetDrawnIntoAnyDeviceShowsItsSlidesInOrder)
{
    // Six slides column by column on a screen surface: slide 2 (the second
    // of the left column) sits below slide 1, slide 4 at the top right.
    Deck deck(7, 200, 150);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 340, 520);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 340, 520};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SheetStyle style;
    style.slidesPerSheet = 6;
    style.rowsFirst = 0;
    // Slides are counted from 0 in DrawSheet's third argument: 0 draws the first sheet, 6 the
    // second.
    ASSERT_EQ(1, DrawSheet(Doc(), dc, 0, 0, 0, 340, 520, style, nullptr));
    const SIZE cell = SheetCellSize(6, 340, 520);
    for (int k = 0; k < 6; ++k) {
        const POINT p = SheetCellOrigin(6, 0, k, 0, 0, 340, 520);
        // The centre of each cell avoids any frame line, and the mask drops GetPixel's top byte
        // before comparing with SlideColour(k).
        EXPECT_EQ(SlideColour(k), GetPixel(dc, p.x + cell.cx / 2, p.y + cell.cy / 2) & 0xFFFFFF) << "slide " << k + 1;
    }
    // The second sheet: slide 7 alone in the first cell.
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ASSERT_EQ(1, DrawSheet(Doc(), dc, 6, 0, 0, 340, 520, style, nullptr));
    EXPECT_EQ(SlideColour(6), GetPixel(dc, cell.cx / 2, cell.cy / 2) & 0xFFFFFF);
    const POINT second = SheetCellOrigin(6, 0, 1, 0, 0, 340, 520);
    // The second cell stays white because slide 7 is the last.
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, second.x + cell.cx / 2, second.y + cell.cy / 2) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}
