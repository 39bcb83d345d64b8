/*
 * Sets up the shared fixture for the table tests. SetUp opens a document in an application, either
 * the running one or one made and owned here. It then zeroes four table records and every runtime
 * slot, sets a 400 x 300 slide, drops undo snapshots, clears the modified mark and sends
 * message-box texts into a static list. TearDown removes the hook, frame and template or owned
 * application, and puts back the profile root. The helpers add tables in successive slots, split
 * tab-separated rows into cells, print texts and shares for comparison and set the engine's
 * selected cell range.
 */
#include "tests/render/table_support.h"
#include <cstring>
#include "core/undo.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_box.h"
#include "fw/profile.h"
#include "fw/sjis.h"

namespace rendtest {

namespace {

// Returning IDOK at once means a message box never waits for a user, while its text stays
// available for the tests to check.
int RecordMessage(HWND, const std::string& text, const std::string&, UINT)
{
    TableTestMessages().push_back(text);
    return IDOK;
}

}  // namespace

std::vector<std::string>& TableTestMessages()
{
    // This list persists across tests and is cleared in each SetUp.
    static std::vector<std::string> messages;
    return messages;
}

std::vector<std::string>& TableTest::Messages() { return TableTestMessages(); }

void TableTest::SetUp()
{
    RendererTest::SetUp();
    oldRoot_ = FwProfile::Root();
    // An application with a document, so that the modified mark can be read:
    // the program's own where it has one (the editor's), else one of the test's.
    FwApp* app = FwApp::Current();
    // Only an application made here is kept in app_. TearDown uses that to tell whether it owns
    // the application or only added a template to a borrowed one.
    if (!app) {
        app_.reset(new FwApp("Tessaly"));
        observer_.reset(new testsupport::ScopedAppObserver(*app_));
        // This puts back the profile root that was read before the application was made.
        FwProfile::SetRoot(oldRoot_);
        app = app_.get();
    }
    app->AddDocTemplate(new FwDocTemplate(
        128, [] { return new FwDocument; }, [] { return new FwFrameWnd; }));
    ASSERT_NE(nullptr, app->DocTemplate()->OpenDocumentFile(nullptr));
    ASSERT_TRUE(Doc().tables && Doc().tableRuntimes);
    std::memset(Doc().tables, 0, sizeof(TableRecord) * 4);
    std::memset(Doc().tableRuntimes, 0, sizeof(TableRuntime) * kTableRuntimeSlots);
    DocumentHeader& h = Doc().header;
    h.slideWidth = 400;
    h.slideHeight = 300;
    h.tableCount = 0;
    DiscardUndoSnapshots();
    Messages().clear();
    FwSetMessageBoxHook(RecordMessage);
    ClearModified();
}

void TableTest::TearDown()
{
    FwSetMessageBoxHook(nullptr);
    DiscardUndoSnapshots();
    FwApp* app = FwApp::Current();
    if (app && app->DocTemplate() && app->DocTemplate()->Frame())
        app->DocTemplate()->Frame()->DestroyWindow();
    if (app && !app_)
        app->AddDocTemplate(nullptr);
    observer_.reset();
    app_.reset();
    FwProfile::SetRoot(oldRoot_);
    Doc().header.tableCount = 0;
    RendererTest::TearDown();
}

int TableTest::AddTable(int left, int top, int right, int bottom, int columns, int rows)
{
    // The new table's index is the count before the increment. Tests that reset tableCount
    // therefore get slot 0 again.
    const int i = Doc().header.tableCount++;
    CTableSub::DefaultTable(Doc().tables[i], Doc().header.currentSlide, left, top, right, bottom,
                            columns, rows);
    return i;
}

void TableTest::SetTexts(int table, const std::vector<std::string>& rows)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t start = 0;
        // Using <= lets a trailing tab give a last, empty cell. For example, "\t" fills cells 0
        // and 1 with empty text, and "one\ttwo" gives "one" and "two".
        for (int c = 0; start <= rows[r].size(); ++c) {
            size_t tab = rows[r].find('\t', start);
            if (tab == std::string::npos)
                tab = rows[r].size();
            CTableSub::SetCellText(Cell(table, c, static_cast<int>(r)), rows[r].substr(start, tab - start));
            start = tab + 1;
        }
    }
}

std::string TableTest::Texts(int table)
{
    const TableRecord& t = Table(table);
    std::string out;
    for (int r = 0; r < CTableSub::Rows(t); ++r) {
        if (r) out += "/";
        for (int c = 0; c < CTableSub::Columns(t); ++c) {
            if (c) out += "|";
            // Rows are joined by "/", columns by "|", and a newline is shown as "^". For example,
            // a 2 x 2 table might print "a|b/c^d|".
            out += sjis::ReplaceAll(CTableSub::CellText(t.cells[c][r]), "\n", "^");
        }
    }
    return out;
}

std::string TableTest::Shares(const int32_t* shares, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + std::to_string(shares[i]);
    return out;
}

void TableTest::Select(int table, int c0, int c1, int r0, int r1)
{
    engine.cellTable = table;
    engine.firstColumn = c0;
    engine.lastColumn = c1;
    engine.firstRow = r0;
    engine.lastRow = r1;
}

int TableTest::UndoSteps() { return GetUndoStacks().undoCount; }

bool TableTest::Modified()
{
    return FwApp::Current() && FwApp::Current()->Document() && FwApp::Current()->Document()->IsModified();
}

void TableTest::ClearModified()
{
    if (FwApp::Current() && FwApp::Current()->Document())
        FwApp::Current()->Document()->SetModifiedFlag(false);
}

}  // namespace rendtest
