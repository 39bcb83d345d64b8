// Fixture of the table engine tests: the renderer's document with a slide
// of 400 x 300, tables made in the test, an undo stack emptied for every
// test, a document whose modified mark can be read, and message boxes
// recorded instead of shown.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "core/undo.h"
#include "fw/app.h"
#include "render/tablesub.h"
#include "tests/common/test_support.h"
#include "tests/render/renderer_support.h"



namespace rendtest {

std::vector<std::string>& TableTestMessages();

class TableTest : public RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Appends a table of columns x rows at the slide rectangle, cells with
    // the defaults, shares evened out; returns its index.
    int AddTable(int left, int top, int right, int bottom, int columns, int rows);
    TableRecord& Table(int i) { return Doc().tables[i]; }
    TableCell& Cell(int table, int column, int row) { return Doc().tables[table].cells[column][row]; }
    void SetTexts(int table, const std::vector<std::string>& rowsOfTabbedTexts);
    // The texts of the used cells: cells of a row joined by "|", rows by "/".
    std::string Texts(int table);
    std::string Shares(const int32_t* shares, int count);
    void Select(int table, int c0, int c1, int r0, int r1);
    // Undo steps taken since SetUp, and the document's modified mark (cleared by SetUp).
    int UndoSteps();
    bool Modified();
    void ClearModified();
    // Texts of the message boxes shown since SetUp.
    static std::vector<std::string>& Messages();

    CTableSub engine;

private:
    std::unique_ptr<FwApp> app_;
    std::unique_ptr<testsupport::ScopedAppObserver> observer_;
    std::string oldRoot_;
};

}  // namespace rendtest
