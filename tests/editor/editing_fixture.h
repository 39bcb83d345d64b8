// A running editor window with a new document, for the tests of the view's
// commands: small documents of nodes, connectors and tables built in place,
// the selection set by hand, and what the undo stack and the modified flag say.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include "core/undo.h"
#include "tests/core/app_test_support.h"

class CM30715View;
class FwDocTemplate;
class FwFrameWnd;

class EditingWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CM30715View* View() const;
    // A rectangle node with the text "text" centred at (cx, cy) with the half sizes; its index.
    int AddNode(int cx, int cy, int halfWidth, int halfHeight, int slide = 0);
    // A connector of kind `arcKind` from (x1, y1) to (x2, y2); its index.
    int AddConnector(int x1, int y1, int x2, int y2, int arcKind = 1, int slide = 0);
    // A 2 x 2 table; its index.
    int AddTable(int left, int top, int right, int bottom, int slide = 0);
    // Lays every object out (outlines, routes) and paints the view (text frames).
    void Layout();
    // Selects objects and tables; `main` is the main selection code.
    void Select(std::initializer_list<int> objects, std::initializer_list<int> tables, int main);
    void ClearAll();
    bool Modified() const;
    void SetModified(bool on);
    int UndoCount() const;
    // Node bounds in slide units: left, top, right, bottom of centre +- half.
    RECT NodeRect(int index) const;

    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    FwDocTemplate* docTemplate = nullptr;
    FwFrameWnd* frame = nullptr;
    HWND window = nullptr;
};
