// The object editor's shape: a plus object's point list seen as blocks (the
// block walk and the end-mark rule), a nine-deep edit history, and the
// operations that change points and blocks. Refusals are messages owned by
// `owner`; each leaves the shape as it was.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "core/plus_record.h"

class CObjEditModel {
public:
    static const int kHistory = 10;   // slots; at most 9 states are kept

    struct State {
        int32_t blockFill[kPlusMaxBlocks];
        int pointCount;
        POINT points[kPlusMaxPoints];
    };

    CObjEditModel();
    // Starts from a record; an empty one gets the one-anchor default block.
    // Point 0 is selected and main; history and the copied block are empty.
    void Open(const PlusObjectRecord& record);
    // The shape as a record (name and palette from `record`).
    void Store(PlusObjectRecord& record) const;

    HWND owner = nullptr;
    State shape = {};
    int pointSelected[kPlusMaxPoints] = {};
    int mainPoint = -1;
    int selectedBlock = -1;

    // --- block walk ---
    int CountBlocks() const;
    // The entries of block n from its anchor 0 to its end mark; their number
    // (0 when n does not exist) and the index of its anchor 0.
    int GetBlockPoints(int n, POINT* out, int* first) const;
    int BlockOfFirstAnchor(int i) const;
    int LastPointOfBlock(int n) const;
    // A block whose anchor 0 and control points coincide would read as an
    // end mark: its first control point moves by one.
    void RepairBeforePaint();

    // --- history ---
    void PushHistory();
    bool Undo();
    bool Redo();
    int UndoCount() const { return undoCount_; }
    int RedoCount() const { return redoCount_; }

    // --- operations; true when the shape changed ---
    void ClearPointSelection();
    bool AddPoint(bool after);
    bool DeletePoints();
    bool AddNewBlock(int kind);
    bool CopyBlock();
    bool PasteBlock();
    bool DeleteBlock();
    bool ReorderBlock(bool toFront);
    bool SelectAdjacentBlock(bool next);
    bool SelectAllPoints();
    bool SetBlockFill(int fill);
    // Appends the block held in a block file's bytes (one whole block of grid
    // points, else the file's message); the number of entries added.
    int AppendBlockFile(const std::string& bytes);
    // The selected block's entries as a block file's text; empty when no
    // block is selected.
    std::string SelectedBlockText() const;

    // --- transforms (obj_edit_transforms.cpp); true when the shape changed.
    // Those offered for both act on the selected block, else on the shape.
    // W x H is the canvas in pixels where an operation works in pixels.
    struct Span {
        int start, mark;   // anchor 0 and the first entry of the end mark
    };
    std::vector<Span> Spans() const;
    bool FlipShape(bool horizontal);
    bool RotateShape(int degrees);   // 90, 180 or 270, clockwise on screen
    // "ヨコ揃え" (sameY) / "タテ揃え": the other selected entries take the
    // main point's y / x.
    bool AlignToMainPoint(bool sameY);
    enum Axes { kBoth = 0, kWidth = 1, kHeight = 2 };
    bool FitToBox(int axes);
    bool ScaleStep(int axes, float factor);
    bool ScaleByRatio(float ratioH, float ratioV);
    bool AlignOnLine();
    bool ArrangeOnCircle(int W, int H);
    bool NudgePoints(int dx, int dy);
    // The end of a point drag: the offset in pixels; `onto` the entry the
    // pointer was released over (-1 none), which the main point then takes.
    bool MoveSelectedPoints(int dxPixels, int dyPixels, int W, int H, int onto);
    // The end of a handle drag: the selected block's box in pixels becomes
    // `box` (handle 0..7: TL, TR, BR, BL, top, right, bottom, left).
    bool ResizeBlock(int handle, const RECT& box, int W, int H);
    // The end of a ring drag (history recorded when it began).
    bool RotateBlock(double angle, int W, int H);
    // The selected block's box in pixels on a W x H canvas; false without one.
    bool BlockBoxPixels(int W, int H, RECT* box) const;
    // Glyph points in device units, one block per contour: stretched onto
    // the grid as the new shape. Refused (shape unchanged) when empty, with
    // 240 points or more (30070) or more contours than blocks (30326).
    bool SetGlyphOutline(const POINT* points, int count, int contours);
    // Tab / Shift+Tab: the next / previous regular entry becomes main.
    bool StepMainPoint(bool next);
    // Every regular entry drawn inside the band (canvas pixels) is selected,
    // the first of them main.
    bool SelectPointsInRect(const RECT& band, int W, int H);
    // The entry the main point is (an anchor: index - start a multiple of 3).
    bool IsAnchor(int i) const;
    bool IsRegular(int i) const;

    // The name check of OK: 30311 when empty, 30315 beyond 20 bytes.
    static bool AcceptName(HWND owner, const std::string& name);

private:
    bool CanAppend(int entries);
    void Append(const POINT* entries, int count);
    State undo_[kHistory] = {};
    State redo_[kHistory] = {};
    int undoCount_ = 0;
    int redoCount_ = 0;
    POINT copied_[kPlusMaxPoints] = {};
    int copiedCount_ = 0;
    int copiedFill_ = 0;
};
