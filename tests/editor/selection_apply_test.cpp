// What an edit of the property pane passes to the rest of the selection:
// attributes copied by AttributeId only to objects that have them, linked
// opposite sides, and cell attributes written into the selected cell range.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "core/table_record.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "props/selection_apply.h"
#include "render/tablesub.h"
#include "tests/core/app_test_support.h"

namespace {

class SelectionApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed slide size, zoom 1 and no main selection give every test the same starting
        // point. The selected handle of 99 copies to both connector ends, as the connector test
        // shows.
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
        Doc().header.slideCount = 2;
        Doc().header.zoom = 1.0f;
        Doc().header.mainSelection = -1;
        Doc().header.selectedHandle = 99;
        Doc().header.plusObjectCount = 3;
        theApp.InsertMode = 0;
    }
    void TearDown() override
    {
        Doc().FreeTexts();
        Doc().header.objectCount = 0;
        Doc().header.tableCount = 0;
        // The cell selection lives in the table engine rather than the document, so it is cleared
        // here as well.
        TableEngine().ClearCellSelection();
    }
    int Add(int kind, int type)
    {
        NewObjectParams p;
        p.kind = kind;
        p.type = type;
        p.centreX = 300;
        p.centreY = 300;
        p.startX = 100;
        p.endX = 400;
        p.startY = p.endY = 200;
        EXPECT_EQ(1, AddObject(p));
        // AddObject appends, so the new object is the last one.
        return Doc().header.objectCount - 1;
    }
    // Reads and writes an object record as an array of 32-bit slots. Cases name an attribute by
    // slot number instead of by field.
    int32_t& Cell(int i, int cell) { return reinterpret_cast<int32_t*>(&Doc().objects[i])[cell]; }

    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
};

TEST_F(SelectionApply, AttributesGoOnlyToObjectsThatHaveThem)
{
    enum { kRect, kRect2, kEllipse, kPlusA, kPlusB, kVideo, kGif, kArc, kArc2, kDeco, kDeco2, kCount };
    int at[kCount];
    // Kind and type per object. Plus objects, media and decorated text are then made from the
    // plain nodes by changing nodeType or kind.
    const int types[kCount][2] = {{1, 2}, {1, 2}, {1, 3}, {1, 2}, {1, 2}, {1, 3}, {1, 3}, {2, 17}, {2, 10}, {1, 2}, {1, 2}};
    for (int k = 0; k < kCount; ++k)
        at[k] = Add(types[k][0], types[k][1]);
    Doc().objects[at[kPlusA]].nodeType = kNodeTypePlusBase + 1;
    Doc().objects[at[kPlusB]].nodeType = kNodeTypePlusBase + 2;
    for (int k : {kVideo, kGif}) {
        Doc().objects[at[k]].nodeType = kNodeTypePicture;
        Doc().objects[at[k]].params[kParamMediaKind] = k == kVideo ? kMediaVideo : kMediaAnimatedGif;
    }
    for (int k : {kDeco, kDeco2})
        Doc().objects[at[k]].kind = kObjectKindDecoText;
    struct Case {
        int main;
        int id;
        int cell;
        std::vector<int> takers;
    };
    const Case cases[] = {
        // a plus object's overlay slot: other plus-object nodes only
        {kPlusA, 2003, 227, {kPlusB}},
        // a rectangle's shape parameter: rectangles only
        {kRect, 2003, 227, {kRect2}},
        {kRect, 152, 227, {kRect2}},
        // the shadow blur: every node
        {kRect, 20, 252, {kRect2, kEllipse, kPlusA, kPlusB, kVideo, kGif}},
        // shading: nodes that are no pictures
        {kRect, 27865, 250, {kRect2, kEllipse, kPlusA, kPlusB}},
        // the outline pattern: objects of the main selection's kind
        {kArc, 2761, 58, {kArc2}},
        {kRect, 2769, 59, {kRect2, kEllipse, kPlusA, kPlusB, kVideo, kGif}},
        // media and decorated-text parameters
        {kVideo, 291, 229, {kGif}},
        {kGif, 294, 232, {kVideo}},
        {kDeco, 455, 230, {kDeco2}},
        // the line width: everybody
        {kRect, 22, 48, {kRect2, kEllipse, kPlusA, kPlusB, kVideo, kGif, kArc, kArc2, kDeco, kDeco2}},
        // connector ends: connectors
        {kArc, 72, 301, {kArc2}},
        {kArc, 72, 308, {kArc2}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < kCount; ++k) {
            // Every object is cleared and selected before each case, so a 4242 found afterward can
            // only have come from this apply.
            Cell(at[k], c.cell) = 0;
            Doc().objectRuntimes[at[k]].selected = 1;
        }
        Cell(at[c.main], c.cell) = 4242;
        // A start position is copied up to the video's own end.
        if (c.id == 294)
            Doc().objects[at[kVideo]].params[kParamMediaEndMs] = 9000;
        Doc().header.mainSelection = at[c.main];
        // -1 means no side selected. The side test shows that this leaves side attributes alone.
        ApplyToSelection(Doc(), c.id, -1);
        for (int k = 0; k < kCount; ++k) {
            if (k == c.main)
                continue;
            bool taker = false;
            for (int t : c.takers)
                taker = taker || t == k;
            EXPECT_EQ(taker ? 4242 : 0, Cell(at[k], c.cell)) << "id " << c.id << " object " << k;
        }
    }
}

TEST_F(SelectionApply, ConnectorEndsFollowTheSelectedHandle)
{
    const int main = Add(kObjectKindConnector, 1);
    const int other = Add(kObjectKindConnector, 1);
    Doc().objectRuntimes[main].selected = Doc().objectRuntimes[other].selected = 1;
    Doc().header.mainSelection = main;
    const struct {
        int handle;
        int start, end;
    } cases[] = {{0, 5, 0}, {9, 0, 5}, {99, 5, 5}};
    for (const auto& c : cases) {
        // Both objects are reset each case, so one case's copy cannot show up in the next.
        Doc().objects[main].startEnd.endSize = Doc().objects[main].endEnd.endSize = 5;
        Doc().objects[other].startEnd.endSize = Doc().objects[other].endEnd.endSize = 0;
        Doc().header.selectedHandle = c.handle;
        ApplyToSelection(Doc(), 73, -1);
        EXPECT_EQ(c.start, Doc().objects[other].startEnd.endSize) << c.handle;
        EXPECT_EQ(c.end, Doc().objects[other].endEnd.endSize) << c.handle;
    }
}

TEST_F(SelectionApply, VertexCountCopyKeepsPointsAndConnectorsInStep)
{
    const int main = Add(kObjectKindNode, 4);
    const int star = Add(kObjectKindNode, 5);
    Doc().objects[star].params[kParamVertexCount] = 8;
    Doc().objects[star].pointCount = 16;
    const int arc = Add(kObjectKindConnector, 1);
    // The connector is attached to the star's last point, 15 of 16.
    Doc().objects[arc].toObject = Doc().objects[star].objectNumber;
    Doc().objects[arc].toPoint = 15;
    Doc().objects[main].params[kParamVertexCount] = 5;
    for (int i : {main, star})
        Doc().objectRuntimes[i].selected = 1;
    Doc().header.mainSelection = main;
    ApplyToSelection(Doc(), 115, -1);
    EXPECT_EQ(5, Doc().objects[star].params[kParamVertexCount]);
    // Points follow the vertex count two per vertex: 5 vertices give 10 points. The connector then
    // moves to point 9, the last of those 10.
    EXPECT_EQ(10, Doc().objects[star].pointCount);
    EXPECT_EQ(9, Doc().objects[arc].toPoint);
}

TEST_F(SelectionApply, SideAttributesNeedASideAndEditableSides)
{
    const int main = Add(kObjectKindNode, 2);
    const int rect = Add(kObjectKindNode, 2);
    const int polygon = Add(kObjectKindNode, 4);
    for (int i : {main, rect, polygon})
        Doc().objectRuntimes[i].selected = 1;
    Doc().header.mainSelection = main;
    Doc().objects[main].sides[1].dent = 30;
    Doc().objects[rect].sides[1].dent = 0;
    Doc().objects[rect].sides[1].oppositeLink = kOppositeMirrored;
    // Without a side nothing is copied.
    ApplyToSelection(Doc(), 2788, -1);   // no side selected
    EXPECT_EQ(0, Doc().objects[rect].sides[1].dent);
    ApplyToSelection(Doc(), 2788, 1);
    EXPECT_EQ(30, Doc().objects[rect].sides[1].dent);
    // The mirrored opposite of side 1 is side 3, and it gets the dent negated.
    EXPECT_EQ(-30, Doc().objects[rect].sides[3].dent);   // the mirrored opposite side
    EXPECT_EQ(kOppositeMirrored, Doc().objects[rect].sides[1].oppositeLink);
    // Type 4 has no editable sides, so the polygon is left as it was.
    EXPECT_EQ(0, Doc().objects[polygon].sides[1].dent);
    const struct {
        int kind, type, editable;
    } kinds[] = {{1, 1, 1}, {1, 2, 1}, {1, 3, 0}, {1, 34, 1}, {1, 36, 1}, {6, 2, 1}, {2, 1, 0}};
    for (const auto& k : kinds) {
        Doc().objects[polygon].kind = k.kind;
        Doc().objects[polygon].nodeType = k.type;
        // Type 3 of kind 1 and kind 2 objects have no editable sides. The other listed kind and
        // type pairs do.
        EXPECT_EQ(k.editable, HasEditableSides(Doc(), polygon)) << k.kind << " " << k.type;
    }
}

TEST_F(SelectionApply, CellAttributesRespectMergedBlocks)
{
    Doc().header.tableCount = 1;
    TableRecord& t = Doc().tables[0];
    CTableSub::DefaultTable(t, 0, 100, 100, 400, 300, 3, 2);
    // A right colour of -1 on cell (0,0) joins it to (1,0).
    t.cells[0][0].rightColour = -1;   // cells (0,0) and (1,0) are one block
    CTableSub& engine = TableEngine();
    engine.cellTable = 0;
    engine.firstColumn = 0;
    engine.lastColumn = 1;
    // The selection covers columns 0 to 1 of row 0, so the whole block is selected.
    engine.firstRow = engine.lastRow = 0;
    EXPECT_EQ(1, ApplyToSelectedCells(Doc(), 0, 0, 11, RGB(1, 2, 3), "", 0));
    EXPECT_EQ(-1, t.cells[0][0].rightColour);   // the block stays one
    EXPECT_EQ(static_cast<int32_t>(RGB(1, 2, 3)), t.cells[1][0].rightColour);
    // The same call again returns 0.
    EXPECT_EQ(0, ApplyToSelectedCells(Doc(), 0, 0, 11, RGB(1, 2, 3), "", 0));
    // Font texts: the size is held to 8..500, the face cut at a character.
    const struct {
        const char* text;
        const char* face;
        int size;
        int result;
    } fonts[] = {{"Arial(4)", "Arial", 8, 1}, {"Arial(900)", "Arial", 500, 1}, {"Arial(12)", "Arial", 12, 1},
                 {"Arial 12", "Arial", 12, 0}};
    for (const auto& f : fonts) {
        EXPECT_EQ(f.result, ApplyToSelectedCells(Doc(), 0, 0, 70, 0, f.text, 0)) << f.text;
        EXPECT_STREQ(f.face, t.cells[1][0].fontFace) << f.text;
        EXPECT_EQ(f.size, t.cells[1][0].fontSize) << f.text;
    }
    // The face is cut before the trailing non-ASCII bytes, leaving the 30 'a's. Cell (0,0) gets
    // the same face as (1,0).
    const std::string longFace = std::string(30, 'a') + "\x82\xa0(10)";
    ApplyToSelectedCells(Doc(), 0, 0, 70, 0, longFace, 0);
    EXPECT_EQ(std::string(30, 'a'), t.cells[0][0].fontFace);
    // Nothing without a cell selection.
    engine.ClearCellSelection();
    // With the selection cleared, ApplyToSelectedCells returns 0.
    EXPECT_EQ(0, ApplyToSelectedCells(Doc(), 3, 0, 20, 0, "", 0));
}

}  // namespace
