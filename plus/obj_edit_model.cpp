/*
 * Edits the point list of a plus object: a flat array in which each block is a run of anchors,
 * each followed by two control points, closed by an end mark of three copies of the block's first
 * anchor. The blocks are not stored: each method that needs them rederives them with the Blocks
 * walk. Point indices, the selection flags, mainPoint and selectedBlock are therefore all
 * positions in shape.points and must be reset whenever entries move. Open loads a record, the
 * point and block edits call PushHistory once their checks pass so Undo and Redo can swap whole
 * snapshots, and Store writes the result back.
 */
#include "plus/obj_edit_model.h"
#include "core/mathsub.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/sjis.h"
#include "plus/block_file.h"
#include <cstring>
#include <vector>

namespace {

// The longest name AcceptName lets through, counted in bytes of the string rather than characters.
const int kNameBytes = 20;
// Adding three points needs room below this count.
const int kAddLimit = 238;

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// Fresh shapes, each one block followed by its three-entry end mark: Open's default and the
// minimal block have a single anchor with two control points, while the square and round blocks
// have anchors at offsets 0, 3, 6 and 9 and their mark at 12, 15 entries in all.
const POINT kDefaultBlock[] = {{500, 500}, {600, 600}, {400, 600}, {500, 500}, {500, 500}, {500, 500}};
const POINT kMinimalBlock[] = {{200, 100}, {300, 200}, {100, 200}, {200, 100}, {200, 100}, {200, 100}};
const POINT kSquareBlock[] = {{100, 100}, {110, 100}, {190, 100}, {200, 100}, {200, 110},
                              {200, 190}, {200, 200}, {190, 200}, {110, 200}, {100, 200},
                              {100, 190}, {100, 110}, {100, 100}, {100, 100}, {100, 100}};
const POINT kRoundBlock[] = {{100, 200}, {100, 130}, {150, 50},  {200, 50},  {250, 50},
                             {300, 130}, {300, 200}, {300, 270}, {250, 350}, {200, 350},
                             {150, 350}, {100, 270}, {100, 200}, {100, 200}, {100, 200}};

// The blocks of a list: start and end-mark index of each, by the block walk.
// An end mark is looked for from the block's first whole segment on, as the
// painters do (a block whose first three entries coincide is repaired before
// it is painted).
struct Block {
    int start, mark;
};

// Example: with ten entries where points 3, 4 and 5 equal point 0, the walk finds block {0, 3} and
// restarts at 6; the next i is 9, and 9 is not below 8, so entries 6 to 9 belong to no block. A
// list whose end mark is never found yields no blocks.
std::vector<Block> Blocks(const CObjEditModel::State& s)
{
    std::vector<Block> blocks;
    int start = 0;
    const int count = s.pointCount;
    for (int i = 3; i < count - 2; i += 3) {
        const POINT& a = s.points[start];
        // All three entries must equal the block's first anchor; an anchor slot that merely
        // returns to that point, followed by different controls, does not end the block.
        if (i - start >= 3 && Same(s.points[i], a) && Same(s.points[i + 1], a) && Same(s.points[i + 2], a)) {
            blocks.push_back(Block{start, i});
            start = i + 3;
            i = start;   // the loop adds 3: the next mark is at least one segment on
        }
    }
    return blocks;
}

POINT Percent(const POINT& a, const POINT& b, float percent)
{
    POINT out;
    CMathSub::PointAtPercent(out, a, b, percent);
    return out;
}

}  // namespace

CObjEditModel::CObjEditModel() = default;

std::vector<CObjEditModel::Span> CObjEditModel::Spans() const
{
    std::vector<Span> out;
    for (const Block& b : Blocks(shape))
        out.push_back(Span{b.start, b.mark});
    return out;
}

// True for the anchors and control points of some block; false for end-mark entries and for
// entries after the last block.
bool CObjEditModel::IsRegular(int i) const
{
    for (const Block& b : Blocks(shape))
        if (i >= b.start && i < b.mark)
            return true;
    return false;
}

// Anchors sit at offsets 0, 3, 6 and so on from the block start: in a block starting at 15, entry
// 18 is an anchor and 19 and 20 are control points.
bool CObjEditModel::IsAnchor(int i) const
{
    for (const Block& b : Blocks(shape))
        if (i >= b.start && i < b.mark)
            return (i - b.start) % 3 == 0;
    return false;
}

void CObjEditModel::Open(const PlusObjectRecord& record)
{
    std::memset(&shape, 0, sizeof shape);
    std::memcpy(shape.blockFill, record.blockFill, sizeof shape.blockFill);
    // The count is clamped to 0..kPlusMaxPoints and cut to whole three-entry groups, so 17 becomes
    // 15; an empty list is replaced by kDefaultBlock, so the editor opens with one block.
    shape.pointCount = record.pointCount < 0 ? 0 : (record.pointCount > kPlusMaxPoints ? kPlusMaxPoints : record.pointCount);
    shape.pointCount -= shape.pointCount % 3;
    std::memcpy(shape.points, record.points, sizeof(POINT) * shape.pointCount);
    if (shape.pointCount == 0) {
        shape.pointCount = 6;
        std::memcpy(shape.points, kDefaultBlock, sizeof kDefaultBlock);
    }
    // Point 0 starts selected and main, no block is selected, and both histories and the copied
    // block are emptied, so Undo cannot reach into the previously opened object.
    std::memset(pointSelected, 0, sizeof pointSelected);
    pointSelected[0] = 1;
    mainPoint = 0;
    selectedBlock = -1;
    undoCount_ = redoCount_ = copiedCount_ = 0;
}

void CObjEditModel::Store(PlusObjectRecord& record) const
{
    std::memcpy(record.blockFill, shape.blockFill, sizeof record.blockFill);
    record.pointCount = shape.pointCount;
    // Entries past pointCount are zeroed so the record keeps nothing from an earlier, longer list.
    std::memset(record.points, 0, sizeof record.points);
    std::memcpy(record.points, shape.points, sizeof(POINT) * shape.pointCount);
}

int CObjEditModel::CountBlocks() const
{
    return static_cast<int>(Blocks(shape).size());
}

int CObjEditModel::GetBlockPoints(int n, POINT* out, int* first) const
{
    const std::vector<Block> b = Blocks(shape);
    if (n < 0 || n >= static_cast<int>(b.size()))
        return 0;
    // The count includes the three end-mark entries: for the default block {0, 3} it is 6. out
    // must have room for all of them.
    const int count = b[n].mark + 3 - b[n].start;
    if (out)
        std::memcpy(out, shape.points + b[n].start, sizeof(POINT) * count);
    if (first)
        *first = b[n].start;
    return count;
}

int CObjEditModel::BlockOfFirstAnchor(int i) const
{
    const std::vector<Block> b = Blocks(shape);
    for (size_t n = 0; n < b.size(); ++n)
        if (b[n].start == i)
            return static_cast<int>(n);
    return -1;
}

// mark - 1 is the control point just before the end mark, which closes the last segment back to
// anchor 0.
int CObjEditModel::LastPointOfBlock(int n) const
{
    const std::vector<Block> b = Blocks(shape);
    return n >= 0 && n < static_cast<int>(b.size()) ? b[n].mark - 1 : -1;
}

// Only each block's first three entries are checked: when anchor 0 and the two control points
// after it coincide, the first control moves one unit on x, leftwards only at kPlusGrid - 1 or
// beyond so it stays inside the grid.
void CObjEditModel::RepairBeforePaint()
{
    for (const Block& b : Blocks(shape)) {
        POINT* p = shape.points + b.start;
        if (Same(p[0], p[1]) && Same(p[1], p[2]))
            p[1].x += p[1].x >= kPlusGrid - 1 ? -1 : 1;
    }
}

// When the stack reaches kHistory, the oldest snapshot is dropped by shifting the rest down, so at
// most kHistory - 1 steps can be undone; any new edit also empties the redo stack.
void CObjEditModel::PushHistory()
{
    undo_[undoCount_++] = shape;
    if (undoCount_ == kHistory) {
        for (int k = 1; k < kHistory; ++k)
            undo_[k - 1] = undo_[k];
        undoCount_ = kHistory - 1;
    }
    redoCount_ = 0;
}

bool CObjEditModel::Undo()
{
    if (undoCount_ == 0)
        return false;
    // The current shape goes onto the redo stack under the same cap before the top undo snapshot
    // replaces it; Redo mirrors this and leaves the remaining redo snapshots in place.
    redo_[redoCount_++] = shape;
    if (redoCount_ == kHistory) {
        for (int k = 1; k < kHistory; ++k)
            redo_[k - 1] = redo_[k];
        redoCount_ = kHistory - 1;
    }
    shape = undo_[--undoCount_];
    return true;
}

bool CObjEditModel::Redo()
{
    if (redoCount_ == 0)
        return false;
    undo_[undoCount_++] = shape;
    if (undoCount_ == kHistory) {
        for (int k = 1; k < kHistory; ++k)
            undo_[k - 1] = undo_[k];
        undoCount_ = kHistory - 1;
    }
    shape = redo_[--redoCount_];
    return true;
}

void CObjEditModel::ClearPointSelection()
{
    std::memset(pointSelected, 0, sizeof pointSelected);
    mainPoint = -1;
    selectedBlock = -1;
}

bool CObjEditModel::AddPoint(bool after)
{
    // Points are added beside an anchor: its segment is split.
    bool onAnchor = false;
    // Only an anchor inside a block qualifies; a control point, an end-mark entry or a mainPoint
    // of -1 leads to the message.
    for (const Block& b : Blocks(shape))
        if (mainPoint >= b.start && mainPoint < b.mark && (mainPoint - b.start) % 3 == 0)
            onAnchor = true;
    if (!onAnchor) {
        ShowMessage(kMsgNoMainPoint, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (shape.pointCount >= kAddLimit) {
        ShowMessage(kMsgNoMorePoints, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    const POINT A = shape.points[mainPoint];
    // Shifts the entries and their selection flags one place up from i, so existing selections
    // follow their points; the new entry is unselected.
    auto insertAt = [this](int i, const POINT& p) {
        for (int k = shape.pointCount; k > i; --k) {
            shape.points[k] = shape.points[k - 1];
            pointSelected[k] = pointSelected[k - 1];
        }
        shape.points[i] = p;
        pointSelected[i] = 0;
        ++shape.pointCount;
    };
    // History is pushed only after both checks pass, so a refused add leaves no undo step.
    PushHistory();
    // After: the new points go between the anchor and the control point that follows it, ordered
    // 25%, 50%, 75% from A toward that control.
    if (after) {
        const POINT C = shape.points[mainPoint + 1];
        insertAt(mainPoint + 1, Percent(A, C, 25.0f));
        insertAt(mainPoint + 2, Percent(A, C, 50.0f));
        insertAt(mainPoint + 3, Percent(A, C, 75.0f));
    } else {
        // Before: the neighbour is the control point preceding A, or, for a block's first anchor,
        // the block's last control point, with the insertion just before the end mark. Each insert
        // at the same index pushes the earlier ones on, leaving 75%, 50%, 25% in order toward A.
        int at = mainPoint;
        POINT C;
        if (BlockOfFirstAnchor(mainPoint) >= 0) {
            const int last = LastPointOfBlock(BlockOfFirstAnchor(mainPoint));
            C = shape.points[last];
            at = last + 1;
        } else {
            C = shape.points[mainPoint - 1];
        }
        insertAt(at, Percent(A, C, 25.0f));
        insertAt(at, Percent(A, C, 50.0f));
        insertAt(at, Percent(A, C, 75.0f));
    }
    return true;
}

bool CObjEditModel::DeletePoints()
{
    if (mainPoint < 0) {
        ShowMessage(kMsgNoMainPoint, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Six or fewer entries hold at most one block with a single anchor, which cannot lose it.
    if (shape.pointCount < 7)
        return false;
    const std::vector<Block> blocks = Blocks(shape);
    // Only anchor flags count here; if any block would keep no anchor, nothing is changed.
    for (const Block& b : blocks) {
        int kept = 0;
        for (int a = b.start; a < b.mark; a += 3)
            kept += pointSelected[a] ? 0 : 1;
        if (kept == 0) {
            ShowMessage(kMsgBlockTooFewPoints, owner, std::string(), MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    PushHistory();
    const State before = shape;
    int w = 0;
    auto put = [&](const POINT& p) { shape.points[w++] = p; };
    int end = 0;
    for (const Block& b : blocks) {
        // The first kept anchor is the block's anchor 0: its on-curve points
        // stay on the curve whether the old anchor 0 was kept or not.
        int first = -1;
        // Example: anchors 0, 3 and 6 with the mark at 9, with anchor 0 deleted, become p3 p4 p5
        // p6 p7 p2 followed by p3 three times; anchor 0 and its controls 1 and 8 are dropped.
        for (int a = b.start; a < b.mark; a += 3) {
            if (pointSelected[a])
                continue;
            if (first < 0) {
                first = a;
                put(before.points[a]);
                put(before.points[a + 1]);
            } else {
                put(before.points[a - 1]);
                put(before.points[a]);
                put(before.points[a + 1]);
            }
        }
        // The segment back to anchor 0 ends with the control point before it.
        put(first == b.start ? before.points[b.mark - 1] : before.points[first - 1]);
        for (int k = 0; k < 3; ++k)
            put(before.points[first]);
        end = b.mark + 3;
    }
    // Entries after the last block's end mark are copied unchanged.
    for (int i = end; i < before.pointCount; ++i)
        put(before.points[i]);
    shape.pointCount = w;
    // Indices have moved, so the whole selection is cleared.
    ClearPointSelection();
    return true;
}

// Append writes with no bound of its own, so each caller checks here first: the block count must
// be below kPlusMaxBlocks and pointCount plus entries must not exceed kPlusMaxPoints.
bool CObjEditModel::CanAppend(int entries)
{
    if (CountBlocks() >= kPlusMaxBlocks) {
        ShowMessage(kMsgBlocksTooMany, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (shape.pointCount + entries > kPlusMaxPoints) {
        ShowMessage(kMsgPasteTooManyPoints, owner, sjis::Format("%d >= %d(max)\n", shape.pointCount + entries, kPlusMaxPoints),
                    MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

void CObjEditModel::Append(const POINT* entries, int count)
{
    for (int i = 0; i < count; ++i)
        shape.points[shape.pointCount + i] = entries[i];
    shape.pointCount += count;
}

bool CObjEditModel::AddNewBlock(int kind)
{
    // Kind 1 is the minimal block, 2 the square and 3 the round; any other kind is refused before
    // CanAppend runs, so no message shows.
    const POINT* entries = kind == 2 ? kSquareBlock : (kind == 3 ? kRoundBlock : kMinimalBlock);
    const int count = kind == 2 || kind == 3 ? 15 : 6;
    if (kind < 1 || kind > 3 || !CanAppend(count))
        return false;
    ClearPointSelection();
    PushHistory();
    const int old = shape.pointCount;
    Append(entries, count);
    // The new block's first control point, at old + 1, becomes the selected main point.
    pointSelected[old + 1] = 1;
    mainPoint = old + 1;
    return true;
}

bool CObjEditModel::CopyBlock()
{
    if (selectedBlock < 0)
        return false;
    const int count = GetBlockPoints(selectedBlock, copied_, nullptr);
    if (count == 0)
        return false;
    copiedCount_ = count;
    // A selected block beyond the fill table copies fill 0. The false return reports the shape as
    // unchanged even though the copy was taken.
    copiedFill_ = shape.blockFill[selectedBlock < kPlusMaxBlocks ? selectedBlock : 0];
    return false;   // nothing changed
}

bool CObjEditModel::PasteBlock()
{
    if (copiedCount_ == 0 || !CanAppend(copiedCount_))
        return false;
    ClearPointSelection();
    PushHistory();
    const int old = shape.pointCount;
    for (int i = 0; i < copiedCount_; ++i) {
        const POINT p = copied_[i];
        // Each entry moves 3 units right and down, held at 999, so (998, 10) becomes (999, 13);
        // the end mark moves with its anchor and stays equal to it.
        shape.points[old + i] = POINT{p.x + 3 > 999 ? 999 : p.x + 3, p.y + 3 > 999 ? 999 : p.y + 3};
        pointSelected[old + i] = 1;
    }
    shape.pointCount += copiedCount_;
    mainPoint = old;
    // The pasted block is taken to be the walk's last block and receives the copied fill.
    selectedBlock = CountBlocks() - 1;
    if (selectedBlock >= 0 && selectedBlock < kPlusMaxBlocks)
        shape.blockFill[selectedBlock] = copiedFill_;
    return true;
}

namespace {

// The list rebuilt from its blocks in the order given; fills go with them.
void Rebuild(CObjEditModel::State& shape, const std::vector<Block>& blocks, const std::vector<int>& order)
{
    // Every block, with its end mark, is read from the snapshot; entries after the last block are
    // not carried over, since pointCount becomes the total written.
    const CObjEditModel::State before = shape;
    int w = 0;
    int n = 0;
    std::memset(shape.blockFill, 0, sizeof shape.blockFill);
    for (int k : order) {
        const Block& b = blocks[k];
        for (int i = b.start; i < b.mark + 3; ++i)
            shape.points[w++] = before.points[i];
        // A block from beyond the fill table, or written to a slot beyond it, brings no fill, so
        // its slot stays 0.
        if (n < kPlusMaxBlocks && k < kPlusMaxBlocks)
            shape.blockFill[n] = before.blockFill[k];
        ++n;
    }
    // Fills of no block keep their slots.
    for (int k = n; k < kPlusMaxBlocks; ++k)
        shape.blockFill[k] = before.blockFill[k];
    shape.pointCount = w;
}

}  // namespace

bool CObjEditModel::DeleteBlock()
{
    const std::vector<Block> blocks = Blocks(shape);
    // Refused with fewer than two blocks, so the list never loses its last block.
    if (selectedBlock < 0 || selectedBlock >= static_cast<int>(blocks.size()) || blocks.size() < 2)
        return false;
    PushHistory();
    std::vector<int> order;
    for (int k = 0; k < static_cast<int>(blocks.size()); ++k)
        if (k != selectedBlock)
            order.push_back(k);
    Rebuild(shape, blocks, order);
    ClearPointSelection();
    return true;
}

bool CObjEditModel::ReorderBlock(bool toFront)
{
    const std::vector<Block> blocks = Blocks(shape);
    if (selectedBlock < 0 || selectedBlock >= static_cast<int>(blocks.size()) || blocks.size() < 2)
        return false;
    PushHistory();
    std::vector<int> order;
    // Moving to the front puts the block last in the list, otherwise first; the other blocks keep
    // their relative order.
    if (!toFront)
        order.push_back(selectedBlock);
    for (int k = 0; k < static_cast<int>(blocks.size()); ++k)
        if (k != selectedBlock)
            order.push_back(k);
    if (toFront)
        order.push_back(selectedBlock);
    Rebuild(shape, blocks, order);
    ClearPointSelection();
    return true;
}

bool CObjEditModel::SelectAdjacentBlock(bool next)
{
    const std::vector<Block> blocks = Blocks(shape);
    const int count = static_cast<int>(blocks.size());
    if (selectedBlock < 0 || selectedBlock >= count || count < 2)
        return false;
    // Wraps round: with three blocks, previous from block 0 gives (0 + 2) % 3 = 2, and next from
    // block 2 gives 0.
    const int n = (selectedBlock + (next ? 1 : count - 1)) % count;
    ClearPointSelection();
    // The whole block, end mark included, is selected, and its first anchor becomes main.
    for (int i = blocks[n].start; i < blocks[n].mark + 3; ++i)
        pointSelected[i] = 1;
    mainPoint = blocks[n].start;
    selectedBlock = n;
    return true;
}

bool CObjEditModel::SelectAllPoints()
{
    if (shape.pointCount == 0)
        return false;
    for (int i = 0; i < shape.pointCount; ++i)
        pointSelected[i] = 1;
    mainPoint = 0;
    // Block 0 is set even when the walk finds no block.
    selectedBlock = 0;
    return true;
}

bool CObjEditModel::SetBlockFill(int fill)
{
    // fill may be 0 to kPlusColours inclusive; selectedBlock is checked against the fill table,
    // not the block count, and no history step is pushed.
    if (selectedBlock < 0 || selectedBlock >= kPlusMaxBlocks || fill < 0 || fill > kPlusColours)
        return false;
    shape.blockFill[selectedBlock] = fill;
    return true;
}

int CObjEditModel::AppendBlockFile(const std::string& bytes)
{
    // This check runs before parsing, so a full object shows the block message first; CanAppend
    // checks the count again along with the point total.
    if (CountBlocks() >= kPlusMaxBlocks) {
        ShowMessage(kMsgBlocksTooMany, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    std::vector<POINT> block;
    const BlockFileFault fault = ParseBlockFile(bytes, block);
    if (fault != kBlockFileSound) {
        ShowMessage(BlockFileFaultMessage(fault), owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Returns this entry count on success and 0 after any refusal.
    const int n = static_cast<int>(block.size());
    if (!CanAppend(n))
        return 0;
    ClearPointSelection();
    PushHistory();
    const int old = shape.pointCount;
    Append(block.data(), n);
    pointSelected[old + 1] = 1;
    mainPoint = old + 1;
    return n;
}

std::string CObjEditModel::SelectedBlockText() const
{
    // The block is read into a stack buffer of kPlusMaxPoints entries, since one block cannot be
    // longer than the whole list.
    POINT entries[kPlusMaxPoints];
    const int count = selectedBlock >= 0 ? GetBlockPoints(selectedBlock, entries, nullptr) : 0;
    return count > 0 ? BlockFileText(entries, count) : std::string();
}

bool CObjEditModel::AcceptName(HWND owner, const std::string& name)
{
    if (name.empty()) {
        ShowMessage(kMsgNoText, owner, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // size() counts bytes, not characters; the limit is passed in the message's detail text. The
    // owner parameter hides the member of the same name.
    if (name.size() > static_cast<size_t>(kNameBytes)) {
        ShowMessage(kMsgDecoTextTooLong, owner, sjis::Format("最大長 %dバイト\n", kNameBytes), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}
