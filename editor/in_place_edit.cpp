/*
 * Edits object and table-cell text in place over the editing view. BeginInPlaceEdit lays a new
 * EDIT child over the object's zoomed text frame, grown by kEditFrameGrowth. AttachCellEditor
 * instead subclasses the table view's own control. CMyEdit::BeginEdit loads font, colours, text
 * and caret into either. While editing, the view's editingIndex chooses the attributes CtlColor
 * paints with, and the frame-handle functions reshape editFrameRect through the feedback surface.
 * EndInPlaceEdit reads the text back, drops unused growth, and only on a change takes an undo
 * snapshot and writes text and frame into the object.
 */
#include "editor/in_place_edit.h"
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/table_editing.h"
#include "editor/view_mouse.h"
#include "editor/view_feedback.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "render/object_geometry.h"
#include <imm.h>
#include <cstdlib>
#include <cstring>

namespace {

// The editor's attributes of the object or table cell being edited.
struct EditAttributes {
    std::string face;
    int size = 0, bold = 0, italic = 0;
    // background -1 means none; Attributes replaces it with the document background.
    int textColour = 0, background = -1;
    std::string text;
};

// The table comes from the index, but the cell is theApp.tableSub's editColumn and editRow, read
// as [column][row]. Italic is not taken from the cell and stays 0.
bool CellAttributes(int index, EditAttributes& a)
{
    const int t = index - kTableSelectionBase;
    const CTableSub& e = theApp.tableSub;
    if (!Doc().tables || t < 0 || t >= Doc().header.tableCount || e.editColumn < 0 || e.editRow < 0 ||
        e.editColumn >= kMaxTableColumns || e.editRow >= kMaxTableRows)
        return false;
    const TableCell& c = Doc().tables[t].cells[e.editColumn][e.editRow];
    // strnlen stops at the array size, so a face name that fills the field is still read within
    // it.
    a.face.assign(c.fontFace, strnlen(c.fontFace, sizeof(c.fontFace)));
    a.size = c.fontSize;
    a.bold = c.fontBold;
    a.textColour = c.textColour;
    a.background = c.fillColour;
    a.text = CTableSub::CellText(c);
    return true;
}

bool Attributes(int index, EditAttributes& a)
{
    if (index >= kTableSelectionBase) {
        if (!CellAttributes(index, a))
            return false;
    } else {
        if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
            return false;
        const ObjectRecord& r = Doc().objects[index];
        a.face.assign(r.faceName, strnlen(r.faceName, sizeof(r.faceName)));
        a.size = r.fontSize;
        a.bold = r.fontBold;
        a.italic = r.fontItalic;
        a.textColour = r.textColour;
        // Detached text uses the frame fill; otherwise the object's own fill is used.
        a.background = r.textDetached ? r.frameFillColour : r.fill.fillColour;
        if (r.text)
            a.text = r.text;
    }
    // After a successful call, background is -1 only when the document background is -1 too.
    if (a.background == -1)
        a.background = Doc().header.backgroundColour;
    return true;
}

float CurrentZoom()
{
    return Doc().header.zoom;
}

int ToView(int v)
{
    // Truncates toward zero; e.g. 7 at zoom 1.5 gives 10.
    return static_cast<int>(static_cast<float>(v) * CurrentZoom());
}

// The frame the editor opens on, in scrolled coordinates.
RECT EditFrameOf(int index)
{
    const ObjectRecord& r = Doc().objects[index];
    const RECT& t = r.textRect;
    // Origin and size are zoomed separately. With left 7, width 7 and zoom 1.5 the right edge is
    // 10 + 10 = 20, not ToView(14) = 21. This matches the write-back in EndInPlaceEdit.
    RECT f = {ToView(t.left), ToView(t.top), ToView(t.left) + ToView(t.right - t.left),
              ToView(t.top) + ToView(t.bottom - t.top)};
    if (r.textDetached)
        return f;
    // Connector text that is not detached gets a frame of at least 100 x 100 document units,
    // zoomed and centred on the object; e.g. a width of 40 becomes 100.
    if (r.kind == kObjectKindConnector) {
        const int w = ToView(std::max<int>(100, t.right - t.left)), h = ToView(std::max<int>(100, t.bottom - t.top));
        POINT c;
        GetObjectCentre(Doc(), index, c, 0);
        return RECT{c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h};
    }
    // Any other object uses its own rectangle, which overwrites f.
    GetObjectRect(Doc(), f, index, 0);
    return f;
}

// Lines of text the editor shows, times the height of its font.
int TextHeightOf(HWND editor, HFONT font)
{
    // EM_GETLINECOUNT counts the lines as the control shows them, wrapped lines included.
    const int lines = static_cast<int>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
    TEXTMETRICA tm = {};
    {
        FwClientDC dc(editor);
        // With no font made, the stock GUI font is measured instead.
        FwSelect fontSelected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsA(dc, &tm);
    }
    return lines * tm.tmHeight;
}

}   // namespace

int EditFontHeight(int fontSize, float zoom, int dpi)
{
    // A negative lfHeight asks for a character height rather than a cell height; e.g. 18 zoomed
    // points at 96 dpi gives -24.
    return -MulDiv(ZoomedTextPoints(fontSize, zoom), dpi, 72);
}

std::string ToEditText(const std::string& stored)
{
    // \r\n is collapsed before every \n is expanded, so "a\r\nb\nc" becomes "a\r\nb\r\nc" with no
    // doubled \r.
    return sjis::ReplaceAll(sjis::ReplaceAll(stored, "\r\n", "\n"), "\n", "\r\n");
}

std::string FromEditText(const std::string& edited)
{
    return sjis::ReplaceAll(edited, "\r\n", "\n");
}

CMyEdit::CMyEdit()
{
    // A black brush is held until BeginEdit replaces it, so editBrush is never empty.
    editBrush.Reset(CreateSolidBrush(RGB(0, 0, 0)));
}

CMyEdit::~CMyEdit()
{
    if (Handle())
        DestroyWindow();
}

int CMyEdit::BeginEdit(int index, HWND editor)
{
    if (index == -1 || !editor)
        return 0;
    // The DC is used only for LOGPIXELSY and is released on every exit below.
    HDC dc = GetDC(editor);
    EditAttributes a;
    if (!Attributes(index, a)) {
        ReleaseDC(editor, dc);
        return 0;
    }
    LOGFONTA lf = {};
    lf.lfHeight = EditFontHeight(a.size, CurrentZoom(), GetDeviceCaps(dc, LOGPIXELSY));
    lf.lfWeight = a.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = a.italic ? 1 : 0;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    // Truncates the face to LF_FACESIZE - 1 characters, with a terminator.
    lstrcpynA(lf.lfFaceName, a.face.c_str(), LF_FACESIZE);
    editFont.Reset(CreateFontIndirectA(&lf));
    if (!editFont) {
        ReleaseDC(editor, dc);
        return 0;
    }
    // Kept so that WindowProc can give the IME composition the same font.
    editLogFont = lf;
    ReleaseDC(editor, dc);
    SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(editFont.Get()), TRUE);
    // Both margins set to 0 put the text on the frame's edges.
    SendMessageA(editor, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    // This brush is what CtlColor returns while a background colour is set.
    editBrush.Reset(CreateSolidBrush(static_cast<COLORREF>(a.background)));
    ::SetWindowTextA(editor, ToEditText(a.text).c_str());
    ShowWindow(editor, SW_SHOW);
    POINT p;
    // The caret goes to the character under the pointer; the low word of EM_CHARFROMPOS is the
    // character index.
    GetCursorPos(&p);
    ScreenToClient(editor, &p);
    const LRESULT at = SendMessageA(editor, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y));
    const WPARAM caret = LOWORD(at);
    SendMessageA(editor, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    SetFocus(editor);
    return 1;
}

HBRUSH CMyEdit::CtlColor(HDC dc, UINT type)
{
    (void)type;
    // Colours are looked up on each request from the view's editingIndex, so object and cell
    // editors share this path. Null leaves the colours to default handling.
    CM30715View* view = theApp.view;
    if (!view || view->editingIndex == -1)
        return nullptr;
    EditAttributes a;
    // If the attributes cannot be read, the text is black on the document background.
    if (!Attributes(view->editingIndex, a)) {
        a.textColour = 0;
        a.background = Doc().header.backgroundColour;
    }
    SetTextColor(dc, static_cast<COLORREF>(a.textColour));
    // Only when even the document background is -1 is the text drawn transparent over a null
    // brush.
    if (a.background != -1) {
        SetBkColor(dc, static_cast<COLORREF>(a.background));
        return editBrush;
    }
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

bool CMyEdit::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        HBRUSH b = CtlColor(reinterpret_cast<HDC>(wParam), message);
        // Returning false lets the message go on to default handling.
        if (!b)
            return false;
        result = reinterpret_cast<LRESULT>(b);
        return true;
    }
    return FwWnd::OnReflected(message, wParam, lParam, result);
}

LRESULT CMyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Japanese input: the composition shows in the editor's own font, at the caret.
    if (message == WM_IME_STARTCOMPOSITION && Handle()) {
        // The composition font is set only when BeginEdit made editFont.
        if (HIMC imc = ImmGetContext(Handle())) {
            if (editFont)
                ImmSetCompositionFontA(imc, &editLogFont);
            POINT caret = {0, 0};
            GetCaretPos(&caret);
            COMPOSITIONFORM form = {};
            form.dwStyle = CFS_POINT;
            form.ptCurrentPos = caret;
            ImmSetCompositionWindow(imc, &form);
            ImmReleaseContext(Handle(), imc);
        }
    }
    // In a table cell Tab goes to the next cell, Shift+Tab to the one
    // before; a cell holds no tab.
    CM30715View* view = theApp.view;
    // Applies only when this object is the view's cell editor and a table cell is being edited.
    if (view && view->cellEditor == this && view->editingIndex >= kTableSelectionBase) {
        if (message == WM_KEYDOWN && wParam == VK_TAB) {
            // wParam is 1 while Shift is down, since GetKeyState sets the high bit, which makes
            // the value negative.
            PostMessageA(view->Handle(), kCellStepMessage, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
            return 0;
        }
        // The WM_CHAR that Tab's key-down produces is swallowed too, so no tab reaches the cell.
        if (message == WM_CHAR && wParam == '\t')
            return 0;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}

RECT EditFrameAfterDrag(RECT f, int handle, int x, int y, int W, int H)
{
    // Handles 0 to 3 move two edges and 4 to 7 one edge; any other value leaves the frame for
    // clamping only.
    switch (handle) {
    case 0: f.left = x; f.top = y; break;
    case 1: f.right = x; f.top = y; break;
    case 2: f.right = x; f.bottom = y; break;
    case 3: f.left = x; f.bottom = y; break;
    case 4: f.top = y; break;
    case 5: f.right = x; break;
    case 6: f.bottom = y; break;
    case 7: f.left = x; break;
    default: break;
    }
    // The minimum size is applied last, so it wins over W and H. E.g. {50, 50, 200, 200} with
    // handle 0 dragged to (195, -5) gives {190, 0, 200, 200}.
    if (f.left < 0) f.left = 0;
    if (f.top < 0) f.top = 0;
    if (f.left > f.right - 10) f.left = f.right - 10;
    if (f.top > f.bottom - 10) f.top = f.bottom - 10;
    if (f.right > W) f.right = W;
    if (f.bottom > H) f.bottom = H;
    if (f.right < f.left + 10) f.right = f.left + 10;
    if (f.bottom < f.top + 10) f.bottom = f.top + 10;
    return f;
}

int HitEditFrameHandle(CM30715View* view, int x, int y)
{
    if (!view || view->editingIndex == -1)
        return -1;
    RECT f = view->editFrameRect;
    // Each handle answers within a half-open square from -5 to +5 around its point.
    InflateRect(&f, 2, 2);
    POINT h[8];
    CMathSub::RectHandlePoints(8, h, f.left, f.top, f.right, f.bottom);
    for (int i = 0; i < 8; ++i)
        if (x >= h[i].x - 5 && x < h[i].x + 5 && y >= h[i].y - 5 && y < h[i].y + 5)
            return i;
    return -1;
}

void TrackEditFrameResize(CM30715View* view, int x, int y)
{
    if (!view || view->editingIndex == -1 || !view->Handle())
        return;
    HDC dc = GetDC(view->Handle());
    // The previous feedback is put back before the new frame is drawn.
    RestoreFeedbackArea(view, dc);
    const DocumentHeader& hd = Doc().header;
    // editFrameRect is in scrolled coordinates and is clamped to the zoomed slide; the result is
    // then moved to client coordinates.
    RECT f = EditFrameAfterDrag(view->editFrameRect, view->editFrameHandle, x, y, ToView(hd.slideWidth),
                                ToView(hd.slideHeight));
    const POINT s = view->GetScrollPosition();
    OffsetRect(&f, -s.x, -s.y);
    // Client coordinates, read back by ApplyEditFrameRect.
    view->lastFeedbackFrame = f;
    RECT area = f;
    // The saved area is widened by 5 x zoom around the frame.
    const int margin = static_cast<int>(CurrentZoom() * 5);
    InflateRect(&area, margin, margin);
    SaveFeedbackArea(view, dc, area);
    // The fifth point repeats the first, which closes the outline.
    const POINT frame[5] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}, {f.left, f.top}};
    DrawMovingFrame(dc, frame, 5);
    ReleaseDC(view->Handle(), dc);
}

int ApplyEditFrameRect(CM30715View* view)
{
    // An empty lastFeedbackFrame means no drag was drawn.
    if (!view || IsRectEmpty(&view->lastFeedbackFrame))
        return 0;
    const RECT f = view->lastFeedbackFrame;
    const POINT s = view->GetScrollPosition();
    // The client frame is converted back to scrolled coordinates.
    view->editFrameRect = RECT{f.left + s.x, f.top + s.y, f.right + s.x, f.bottom + s.y};
    // The user set this frame: it is stored as it is.
    view->editFrameGrowth = 0;
    HWND editor = view->inPlaceEditor ? view->inPlaceEditor->Handle() : nullptr;
    // The editor is hidden while the view redraws, then moved onto the client frame f and shown
    // again.
    if (editor)
        ShowWindow(editor, SW_HIDE);
    view->Redraw();
    if (editor) {
        MoveWindow(editor, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
        ShowWindow(editor, SW_SHOW);
        SetFocus(editor);
    }
    return 1;
}

void CM30715View::BeginInPlaceEdit(int index)
{
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount || !Handle())
        return;
    // Deleting the old editor destroys its window through the destructor.
    delete inPlaceEditor;
    inPlaceEditor = nullptr;
    const ObjectRecord& r = Doc().objects[index];
    CMyEdit* editor = new CMyEdit;
    // editFrameStart keeps the ungrown frame; EndInPlaceEdit compares against it.
    editFrameRect = EditFrameOf(index);
    editFrameStart = editFrameRect;
    editFrameRect.bottom += kEditFrameGrowth;
    editFrameGrowth = kEditFrameGrowth;
    // The style has no WS_VISIBLE because BeginEdit shows the control. ES_AUTOHSCROLL is added
    // only without word wrap, so wrapped text breaks at the frame.
    DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!r.wordWrap)
        style |= ES_AUTOHSCROLL;
    if (r.alignH == kAlignCentre)
        style |= ES_CENTER;
    else if (r.alignH == kAlignRight)
        style |= ES_RIGHT;
    // If the control cannot be made, editingIndex goes back to -1 and the view is redrawn again.
    editingIndex = index;
    Redraw();
    const POINT s = GetScrollPosition();
    FwCreateArgs args;
    args.className = "EDIT";
    args.style = style;
    args.parent = Handle();
    args.id = kInPlaceEditId;
    // The scrolled frame is turned into client coordinates for the child.
    args.rect = RECT{editFrameRect.left - s.x, editFrameRect.top - s.y, editFrameRect.right - s.x,
                     editFrameRect.bottom - s.y};
    if (!editor->Create(args)) {
        delete editor;
        editingIndex = -1;
        Redraw();
        return;
    }
    inPlaceEditor = editor;
    editor->BeginEdit(index, editor->Handle());
    ReleaseCapture();
}

void CM30715View::EndInPlaceEdit()
{
    feedbackRect = RECT{0, 0, 0, 0};
    if (!inPlaceEditor || editingIndex == -1) {
        return;
    }
    const int index = editingIndex;
    // The text is read before the editor is deleted.
    const std::string text = FromEditText(inPlaceEditor->GetWindowText());
    // The grown part of the frame stays only when the text needs it.
    RECT frame = editFrameRect;
    // E.g. a 40 px starting frame holding two 16 px lines (32 px) loses its 5 px of growth.
    if (editFrameGrowth > 0 &&
        TextHeightOf(inPlaceEditor->Handle(), inPlaceEditor->editFont) <= editFrameStart.bottom - editFrameStart.top)
        frame.bottom -= editFrameGrowth;
    delete inPlaceEditor;
    inPlaceEditor = nullptr;
    editingIndex = -1;
    // The object count is checked again before the record is touched.
    if (!Doc().objects || index >= Doc().header.objectCount) {
        Redraw();
        return;
    }
    ObjectRecord& r = Doc().objects[index];
    const std::string old = r.text ? std::string(r.text) : std::string();
    const bool textChanged = text != old;
    const bool frameChanged = !EqualRect(&frame, &editFrameStart);
    if (!textChanged && !frameChanged) {
        Redraw();
        return;
    }
    // One snapshot taken before any change, so undo restores text and frame together.
    TakeUndoSnapshot();
    if (textChanged) {
        // A connector that had no text gets detached text on its first entry.
        if (r.kind == kObjectKindConnector && old.empty())
            r.textDetached = 1;
        if (!text.empty()) {
            // The buffer includes the terminator. If it cannot be had, the old text stays.
            char* buffer = NewTextBuffer(text.size() + 1);
            if (buffer) {
                memcpy(buffer, text.c_str(), text.size() + 1);
                DeleteTextBuffer(r.text);
                r.text = buffer;
                r.textLength = static_cast<int32_t>(text.size());
            }
        } else {
            // Empty text frees the buffer and clears the detached flag.
            DeleteTextBuffer(r.text);
            r.text = nullptr;
            r.textLength = 0;
            r.textDetached = 0;
        }
    }
    // The text frame takes the editor's frame when that changed; a frame
    // written back unchanged would drift by the zoom's rounding.
    if (frameChanged) {
        const float z = CurrentZoom();
        // Divided by zoom and truncated, size separately; e.g. left 10 and width 20 at zoom 1.5
        // give left 6 and right 6 + 13 = 19.
        r.textRect.left = static_cast<int>(frame.left / z);
        r.textRect.top = static_cast<int>(frame.top / z);
        r.textRect.right = r.textRect.left + static_cast<int>((frame.right - frame.left) / z);
        r.textRect.bottom = r.textRect.top + static_cast<int>((frame.bottom - frame.top) / z);
    }
    InvalidateTextLayout(index);
    RefreshView(this, true);
}

void CM30715View::AttachCellEditor()
{
    // Any earlier cell editor is dropped first.
    delete cellEditor;
    cellEditor = nullptr;
    HWND control = tableView.editControl;
    if (!control || editingIndex < kTableSelectionBase)
        return;
    cellEditor = new CMyEdit;
    // Subclassing wraps the table view's own control; if it fails, no editor stays attached.
    if (!cellEditor->Subclass(control)) {
        delete cellEditor;
        cellEditor = nullptr;
        return;
    }
    cellEditor->BeginEdit(editingIndex, control);
}

void CM30715View::EndCellEditing()
{
    // The table's cell editing ends before the state is cleared.
    tableedit::EndCellEdit(theApp.tableSub, tableView);
    editingIndex = -1;
    delete cellEditor;   // its window went with the cell editing
    cellEditor = nullptr;
}

void StepCellEdit(CM30715View* view, bool backwards)
{
    CTableSub& tables = theApp.tableSub;
    if (!view || view->editingIndex < kTableSelectionBase || tables.editColumn < 0 || tables.editRow < 0)
        return;
    const int table = view->editingIndex - kTableSelectionBase;
    int column = tables.editColumn, row = tables.editRow;
    // column and row are advanced in place. The current cell editing is ended before the next one
    // begins.
    tableedit::StepToNextBlock(table, column, row, backwards);
    SyncTableView(view);
    view->EndCellEditing();
    if (!tableedit::BeginCellEdit(tables, column, table, view->tableView, row))
        return;
    // The new editingIndex comes from the table view's dragTarget.
    view->editingIndex = view->tableView.dragTarget;
    view->AttachCellEditor();
    if (HWND control = view->tableView.editControl)
        SendMessageA(control, EM_SETSEL, 0, -1);
}
