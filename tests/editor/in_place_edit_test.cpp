// The in-place text editor on a real document: an edit that changes nothing
// leaves the document as it was, and a changed text replaces its buffer so
// that the old buffer no longer resolves from a record cell.
#include <gtest/gtest.h>
#include <string>
#include "core/handle_cell.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "tests/editor/editing_fixture.h"

namespace {

class InPlaceEdit : public EditingWindow {
protected:
    // Opens the editor on object i, puts `text` in it (unless null) and closes it.
    void Edit(int i, const char* text)
    {
        View()->BeginInPlaceEdit(i);
        ASSERT_NE(nullptr, View()->inPlaceEditor);
        if (text)
            SetWindowTextA(View()->inPlaceEditor->Handle(), text);
        View()->EndInPlaceEdit();
        EXPECT_EQ(nullptr, View()->inPlaceEditor);
    }
    std::string Text(int i) const { return Doc().objects[i].text ? Doc().objects[i].text.get() : ""; }
};

}  // namespace

TEST_F(InPlaceEdit, AnEditThatChangesNothingLeavesTheDocumentUnmodified)
{
    const int i = AddNode(300, 200, 80, 40);
    Layout();
    SetModified(false);
    const int undo = UndoCount();
    const uint32_t cell = Doc().objects[i].text.raw();
    Edit(i, nullptr);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("text", Text(i));
    EXPECT_EQ(cell, Doc().objects[i].text.raw());
    // The same text typed again changes nothing either.
    Edit(i, "text");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(InPlaceEdit, AReplacedOrClearedTextFreesItsBufferThroughTheHandleTable)
{
    const int i = AddNode(300, 200, 80, 40);
    Layout();
    SetModified(false);
    const int undo = UndoCount();
    const uint32_t old = Doc().objects[i].text.raw();
    const char* oldBuffer = Doc().objects[i].text;
    ASSERT_NE(0u, old);
    ASSERT_EQ(oldBuffer, PointerOfHandle(old));
    Edit(i, "new words");
    EXPECT_EQ("new words", Text(i));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(undo + 1, UndoCount());
    // The old buffer's number was forgotten (and may serve the new buffer):
    // a cell still holding it never reads the freed block.
    EXPECT_NE(static_cast<const void*>(oldBuffer), PointerOfHandle(old));

    const uint32_t replaced = Doc().objects[i].text.raw();
    Edit(i, "");
    EXPECT_EQ(0u, Doc().objects[i].text.raw());
    EXPECT_EQ(nullptr, PointerOfHandle(replaced));
    EXPECT_EQ(undo + 2, UndoCount());
}
