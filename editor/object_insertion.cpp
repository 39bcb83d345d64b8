// The shape, connector and text insertions of the armed insertion kind, the
// multi-object creators (comment, brackets, family lines), the visible
// centre and the small object tests.
#include "editor/object_insertion.h"
#include "fw/dialog_owner.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/drawn_connector_ends.h"
#include "editor/insertion_table.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/selection.h"
#include "editor/media_nodes.h"
#include "core/undo.h"
#include "core/vocabulary.h"
#include "fw/file_dialog.h"
#include "fw/profile.h"
#include "plus/deco_frame.h"
#include "plus/plus_dlg.h"
#include <commdlg.h>
#include <cctype>
#include <vector>

namespace {

// Texts keep their line breaks as LF; edit controls get CR LF on the way in.
const char kNewText[] = "新しい\nテキスト";

// A direct reference into the object pool with no range check; callers here pass indices just
// returned by AddObject or already checked by ValidIndex.
ObjectRecord& Rec(int index)
{
    return Doc().objects[index];
}

// A connector of `arcKind` from (sx, sy) to (ex, ey), not made the main
// selection; its index, or -1 when the document is full.
int AddConnector(CM30715View* view, int arcKind, int sx, int sy, int ex, int ey, int fromIndex = -1,
                 int fromPoint = -2, int halfWidth = 0, int halfHeight = 0)
{
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindConnector;
    p.type = arcKind;
    p.fromIndex = fromIndex;
    p.fromPoint = fromPoint;
    p.startX = sx;
    p.startY = sy;
    p.endX = ex;
    p.endY = ey;
    p.width = halfWidth;
    p.height = halfHeight;
    // The centre is the integer midpoint of the two ends: (0, 0) to (101, 80) gives (50, 40).
    p.centreX = (sx + ex) / 2;
    p.centreY = (sy + ey) / 2;
    // AddObject appends the record, so on success the new connector is the last object, at
    // objectCount - 1.
    return AddObject(p) ? Doc().header.objectCount - 1 : -1;
}

void SetControlPoints(int index, const POINT (&points)[3])
{
    // The three control points are stored interleaved in params as x0, y0, x1, y1, x2, y2.
    for (int k = 0; k < 3; ++k) {
        Rec(index).params[2 * k] = points[k].x;
        Rec(index).params[2 * k + 1] = points[k].y;
    }
}

POINT Mid(POINT a, POINT b)
{
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Text a node kind is made with.
std::string TextOfMode(int mode)
{
    // Modes 2 and 4 start with the two-line placeholder text, 204 and 206 with fixed labels, and
    // every other kind with an empty text.
    switch (mode) {
    case 2:
    case 4:
        return kNewText;
    case 204:
        return "100Km";
    case 206:
        return "N";
    default:
        return std::string();
    }
}

// When set through SetInsertFileChooser, this replaces the open dialog for both picture and video
// insertion.
bool (*g_fileChooser)(int mode, std::string* path) = nullptr;

// The open dialog of mode 1 (pictures) or 5 (videos).
bool ChooseInsertFile(int mode, std::string* path)
{
    if (g_fileChooser)
        return g_fileChooser(mode, path);
    // Mode 1 uses the image filter; any other mode, here 5, uses the video filter.
    const std::string filter = FwFileDialog::FilterOfParts(mode == 1 ? ImageOpenFilter : VideoOpenFilter);
    char name[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(nullptr);
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    // nMaxFile counts characters, which for this char buffer equals its byte size.
    ofn.nMaxFile = sizeof(name);
    ofn.lpstrTitle = mode == 1 ? "追加するイメージを指定" : "追加するビデオを指定";
    if (!FwFileDialog::Run(FwFileDialog::kOpen, ofn))
        return false;
    *path = name;
    return true;
}

std::string ExtensionOf(const std::string& path)
{
    // A dot before the last separator belongs to a folder name: "C:\a.b\file" gives an empty
    // extension, while "x\pic.png" gives "png".
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot + 1);
}

int InsertFromDialog(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    // The drop point is in view pixels, so slide coordinates are scaled by the zoom: (100, 50) at
    // zoom 1.5 becomes (150, 75). A click drops at the scaled point, a drag at the middle of the
    // scaled band.
    const float zoom = Doc().header.zoom;
    if (view) {
        const int left = static_cast<int>(static_cast<float>(x1) * zoom);
        const int top = static_cast<int>(static_cast<float>(y1) * zoom);
        if (x2 == -1 && y2 == -1) {
            view->dropPoint = POINT{left, top};
        } else {
            const int right = left + static_cast<int>(static_cast<float>(x2 - x1) * zoom);
            const int bottom = top + static_cast<int>(static_cast<float>(y2 - y1) * zoom);
            view->dropPoint = POINT{(left + right) / 2, (top + bottom) / 2};
        }
    }
    std::string path;
    // The drop point is already set at this point, so a cancelled dialog leaves it changed but
    // inserts nothing.
    if (!ChooseInsertFile(mode, &path))
        return 0;
    if (mode == 1)
        return InsertPictureFile(view, path, ExtensionOf(path), std::string());
    return InsertVideoFile(view, path, ExtensionOf(path));
}

// A shape or connector of the insertion table, clicked or dragged.
int InsertShape(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    const InsertionKind* k = FindInsertionKind(mode);
    const bool click = x2 == -1 && y2 == -1;
    NewObjectParams p;
    p.view = view;
    p.select = 1;
    // A mode without an insertion-table entry makes a node. Its type is the mode itself when the
    // mode is at or above kNodeTypePlusBase, else 0.
    p.kind = k && k->made == kMakesConnector ? kObjectKindConnector : kObjectKindNode;
    p.type = k ? k->type : (mode >= kNodeTypePlusBase ? mode : 0);
    p.text = TextOfMode(mode);
    // A click makes a box of half sizes 50 by 40 centred on the point. Mode 4 moves the centre up
    // and left by those half sizes, 204 flattens the height to 5 and 206 narrows the width to 25.
    // The ends stay the corners around the click.
    if (click) {
        p.centreX = x1;
        p.centreY = y1;
        p.width = 50;
        p.height = 40;
        if (mode == 4) {
            p.centreX = x1 - 50;
            p.centreY = y1 - 40;
        } else if (mode == 204) {
            p.height = 5;
        } else if (mode == 206) {
            p.width = 25;
        }
        p.startX = x1 - 50;
        p.startY = y1 - 40;
        p.endX = x1 + 50;
        p.endY = y1 + 40;
    } else {
        // A drag uses the band's middle and half its extent: (10, 20) to (110, 100) gives centre
        // (60, 60) and half sizes 50 by 40.
        p.centreX = (x1 + x2) / 2;
        p.centreY = (y1 + y2) / 2;
        p.width = (x2 - x1) / 2;
        p.height = (y2 - y1) / 2;
        p.startX = x1;
        p.startY = y1;
        p.endX = x2;
        p.endY = y2;
    }
    // A line drawn from the press to the release joins the shapes its ends
    // are released on.
    if (p.kind != kObjectKindConnector || click || mode < 11 || mode > 14)
        return AddObject(p);
    // The joining sees the parameters before the record exists. Selection is left off here and
    // done after SettleDrawnConnector has run on the new last object.
    JoinDrawnConnectorEnds(view, p);
    p.select = 0;
    if (!AddObject(p))
        return 0;
    const int index = Doc().header.objectCount - 1;
    SettleDrawnConnector(index);
    SelectInsertedObject(view, index);
    return 1;
}

// Plus object n as a node centred on (cx, cy), made the main selection.
// Clip art whose blocks carry colours of their own keeps them: its fill shows
// those colours instead of the default fill of a new node.
int InsertPlusObject(CM30715View* view, int n, int cx, int cy)
{
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePlusBase + n;
    p.centreX = cx;
    p.centreY = cy;
    if (!AddObject(p))
        return 0;
    const int index = Doc().header.objectCount - 1;
    // n is checked against the plus-object count before indexing, and one block with a positive
    // fill is enough to switch the node to its own colours.
    if (Doc().plusObjects && n >= 0 && n < Doc().header.plusObjectCount) {
        const PlusObjectRecord& plus = Doc().plusObjects[n];
        for (int b = 0; b < kPlusMaxBlocks; ++b)
            if (plus.blockFill[b] > 0) {
                Rec(index).fill.fillKind = kFillOwnColours;
                break;
            }
    }
    SelectInsertedObject(view, index);
    return 1;
}

}   // namespace

void SetInsertFileChooser(bool (*chooser)(int mode, std::string* path))
{
    g_fileChooser = chooser;
}

int CreateObjectAt(CM30715View* view, int x1, int y1, int x2, int y2)
{
    const int mode = theApp.InsertMode;
    const bool click = x2 == -1 && y2 == -1;
    // These paths are tried first, in this order: the file dialog for 1 and 5, figures for 2000 to
    // 2999, frames by preset, then any other mode of 3000 or more, which makes nothing. None of
    // them reaches the selection clear and undo snapshot below.
    if (mode == 1 || mode == 5)
        return InsertFromDialog(view, mode, x1, y1, x2, y2);
    if (mode >= 2000 && mode <= 2999)
        return click ? InsertFigure(view, x1, y1) : InsertFigure(view, (x1 + x2) / 2, (y1 + y2) / 2);
    if (CDecoFrame::PresetOf(mode) >= 0)
        return InsertDecoFrame(view, mode, x1, y1, x2, y2);
    if (mode >= 3000)
        return 0;
    if (mode >= 66 && mode <= 69)
        return 0;   // tables are made by the table engine
    // Every remaining mode clears the selection and takes one undo snapshot before any record is
    // added, so a multi-object insertion undoes as one step.
    ClearSelection(view);
    TakeUndoSnapshot();
    if (mode >= kNodeTypePlusBase)
        return InsertPlusObject(view, mode - kNodeTypePlusBase, x1, y1);
    if (mode == 3)
        return InsertComment(view, x1, y1, x2, y2);
    if (mode >= 15 && mode <= 18)
        return InsertBracket(view, mode, x1, y1, x2, y2);
    if (mode >= 20 && mode <= 25)
        return InsertFamilyLines(view, mode, x1, y1, x2, y2);
    return InsertShape(view, mode, x1, y1, x2, y2);
}

int InsertComment(CM30715View* view, int x1, int y1, int x2, int y2)
{
    if (x2 == -1 && y2 == -1) {
        x2 = x1;
        y2 = y1;
        x1 += 100;
        y1 -= 80;
    }
    // The line is added first so the node can be created with it as fromIndex; its half sizes of
    // 50 by 40 match the node's.
    const int line = AddConnector(view, 1, x1, y1, x2, y2, -1, -2, 50, 40);
    if (line < 0)
        return 0;
    ArcEndStyle& start = Rec(line).startEnd;
    start.endKind = kEndCircle;
    start.endLength = 1;
    start.endSize = 1;
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypeRectangle;
    p.text = kNewText;
    p.centreX = x2;
    p.centreY = y2;
    p.width = 50;
    p.height = 40;
    p.fromIndex = line;
    p.fromPoint = -2;
    if (!AddObject(p))
        return 0;
    const int node = Doc().header.objectCount - 1;
    // White fill and black line (0) are set after AddObject, over whatever the new node was given.
    Rec(node).fill.fillColour = 0xFFFFFF;
    Rec(node).lineColour = 0;
    // The line's far end is tied to the node by its object number and its centre point; then the
    // node, not the line, becomes the main selection.
    Rec(line).toObject = Rec(node).objectNumber;
    Rec(line).toPoint = kConnectCentre;
    SelectInsertedObject(view, node);
    return 1;
}

int InsertBracket(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    // Modes 15 and 16 make connector kind 14, 17 kind 4 and 18 kind 8. Modes 15 and 17 open
    // horizontally, 16 and 18 vertically.
    const int kind = mode == 17 ? 4 : mode == 18 ? 8 : 14;
    const bool horizontal = mode == 15 || mode == 17;
    // A click makes a 100 by 80 bracket with its apex at the point. A drag puts the apex at the
    // middle of the top edge (horizontal) or of the left edge (vertical) and doubles the other
    // extent.
    int a = x1, b = y1, c = 100, d = 80;
    if (!(x2 == -1 && y2 == -1)) {
        if (horizontal) {
            a = x1 + (x2 - x1) / 2;
            c = x2 - x1;
            d = 2 * (y2 - y1);
        } else {
            b = y1 + (y2 - y1) / 2;
            c = 2 * (x2 - x1);
            d = y2 - y1;
        }
    }
    // t and u are the half extents, r and q the quarters: c = 100 and d = 80 give u = 50, t = 40,
    // q = 25, r = 20.
    const int t = d / 2, u = c / 2, q = c / 4, r = d / 4;
    POINT end1, end2;
    // Each half runs from the apex to one end. Horizontal ends lie t below the apex on either
    // side; vertical ends lie u to its right, above and below.
    if (horizontal) {
        end1 = POINT{a - u, b + t};
        end2 = POINT{a + u, b + t};
    } else {
        end1 = POINT{a + u, b - t};
        end2 = POINT{a + u, b + t};
    }
    const int half1 = AddConnector(view, kind, a, b, end1.x, end1.y, -1, -2, c, d);
    if (half1 < 0)
        return 0;
    const int half2 = AddConnector(view, kind, a, b, end2.x, end2.y, half1, 0, c, d);
    if (half2 < 0)
        return 0;
    // Modes 15 and 16 set three control points per half, mirrored about the apex. 17 and 18 set
    // only the first parameter: r for 17, q for 18.
    switch (mode) {
    case 15:
        SetControlPoints(half1, {{a, b + r}, {a - q, b + r}, {a - u, b + r}});
        SetControlPoints(half2, {{a, b + r}, {a + q, b + r}, {a + u, b + r}});
        break;
    case 16:
        SetControlPoints(half1, {{a + q, b}, {a + q, b - r}, {a + q, b - t}});
        SetControlPoints(half2, {{a + q, b}, {a + q, b + r}, {a + q, b + t}});
        break;
    default:
        Rec(half1).params[0] = mode == 17 ? r : q;
        Rec(half2).params[0] = mode == 17 ? r : q;
        break;
    }
    SelectInsertedObject(view, half2);
    return 1;
}

int InsertFamilyLines(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    // A click gives a 100 by 80 box reaching right and down from the point.
    if (x2 == -1 && y2 == -1) {
        x2 = x1 + 100;
        y2 = y1 + 80;
    }
    const int L = x1, T = y1, R = x2, B = y2, W = R - L, H = B - T;
    // With L = 0, T = 0, W = 100 and H = 80: C = (50, 40) and RM = (100, 40). A, Cm and D split C
    // to RM at (75, 40), (62, 40) and (87, 40), and E, Bm and F split BM to BR the same way along
    // the bottom edge.
    const POINT TL{L, T}, TR{R, T}, BL{L, B}, BR{R, B}, TM{L + W / 2, T}, BM{L + W / 2, B};
    const POINT C{L + W / 2, T + H / 2}, RM{R, T + H / 2};
    const POINT A = Mid(C, RM), Cm = Mid(C, A), D = Mid(A, RM);
    const POINT Bm = Mid(BM, BR), E = Mid(BM, Bm), F = Mid(Bm, BR);
    struct Child {
        int kind;
        POINT from, to;
        int on;      // 0 the parents' line, k the child line Kk
        int point;   // connection point on that line
        int firstParameter;
    };
    // Half the box height is the first parameter of the kind-4 line that modes 21, 23 and 25 start
    // with.
    const int h2 = H / 2;
    const int none = -1;
    // At most four children: taken one by one from each mode's list.
    Child children[4];
    int count = 0;
    const auto set = [&](std::initializer_list<Child> list) {
        for (const Child& c : list)
            if (count < 4)
                children[count++] = c;
    };
    // Mode 20 lists one child, 21 and 23 two, 22 and 24 three, and any other mode, 25 included,
    // four. A child's on refers only to the parents' line or to a child listed before it.
    switch (mode) {
    case 20:
        set({{1, TM, BM, 0, 1, none}});
        break;
    case 21:
        set({{4, TM, BL, 0, 1, h2}, {7, C, BR, 1, 1, none}});
        break;
    case 22:
        set({{1, TM, BM, 0, 1, none}, {7, C, BR, 1, 1, none}, {7, C, BL, 1, 1, none}});
        break;
    case 23:
        set({{4, TM, Bm, 0, 1, h2}, {7, A, BR, 1, 2, none}});
        break;
    case 24:
        set({{1, TM, BM, 0, 1, none}, {7, C, Bm, 1, 1, none}, {7, A, BR, 2, 1, none}});
        break;
    default:
        set({{4, TM, E, 0, 1, h2}, {7, Cm, Bm, 1, 2, none}, {7, A, F, 2, 1, none}, {7, D, BR, 3, 1, none}});
        break;
    }
    // The parents' line spans the top edge with line style 5 and is made first, so it is made[0].
    const int parents = AddConnector(view, 1, TL.x, TL.y, TR.x, TR.y);
    if (parents < 0)
        return 0;
    Rec(parents).lineStyle = 5;
    std::vector<int> made = {parents};
    for (int k = 0; k < count; ++k) {
        const Child& c = children[k];
        // made[c.on] is always an index already added, because each list refers only to earlier
        // lines.
        const int line = AddConnector(view, c.kind, c.from.x, c.from.y, c.to.x, c.to.y, made[c.on], c.point);
        if (line < 0)
            return 0;
        if (c.firstParameter != none)
            Rec(line).params[0] = c.firstParameter;
        made.push_back(line);
    }
    // The parents' line, not the last child, becomes the main selection.
    SelectInsertedObject(view, parents);
    return 1;
}

int MakeDecoFrameRecord(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    // A mode without a preset returns -1 before the document is touched.
    const int preset = CDecoFrame::PresetOf(mode);
    if (preset < 0)
        return -1;
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = CDecoFrame::PresetNodeType(preset);
    p.text = kDecoFrameText;
    CDecoFrame::FrameBox(x1, y1, x2, y2, &p.centreX, &p.centreY, &p.width, &p.height);
    // The type's defaults follow the armed mode.
    const int armed = theApp.InsertMode;
    theApp.InsertMode = mode;
    const int added = AddObject(p);
    // The armed mode is put back even when AddObject fails.
    theApp.InsertMode = armed;
    if (!added)
        return -1;
    const int index = Doc().header.objectCount - 1;
    const SysSwitchSet& s = theApp.SysSwitches;
    // Dress gets the OutMode and OutDraw switches and the stored node line colour, with 0 passed
    // to GetColour as the fallback.
    CDecoFrame::Dress(Rec(index), preset, s.OutMode != 0, s.OutDraw != 0,
                      FwProfile::GetColour("NODE", "refLine", 0));
    return index;
}

int InsertDecoFrame(CM30715View* view, int mode, int x1, int y1, int x2, int y2)
{
    if (CDecoFrame::PresetOf(mode) < 0)
        return 0;
    ClearSelection(view);
    // A full document refuses the frame (AddObject says so): no empty undo step.
    if (Doc().header.objectCount < kMaxObjects)
        TakeUndoSnapshot();
    const int index = MakeDecoFrameRecord(view, mode, x1, y1, x2, y2);
    if (index < 0)
        return 0;
    SelectInsertedObject(view, index);
    return 1;
}

int InsertFromPlusLibrary(CM30715View* view)
{
    // The dialog's callback shows an object by its number in theApp.view. Changes reported by the
    // dialog refresh the view even when nothing is picked.
    CPlusLibraryDlg dialog(view ? view->Handle() : nullptr,
                           [](int objectNumber) { ShowObjectById(objectNumber, theApp.view); });
    const INT_PTR result = dialog.DoModal();
    if (dialog.changed)
        RefreshView(view, true);
    const int n = dialog.selectedIndex;
    // Cancel, or an index outside the plus-object pool, inserts nothing and takes no undo step.
    if (result != IDOK || n < 0 || n >= Doc().header.plusObjectCount)
        return 0;
    ClearSelection(view);
    TakeUndoSnapshot();
    const POINT centre = GetVisibleCentre(view);
    return InsertPlusObject(view, n, centre.x, centre.y);
}

POINT GetVisibleCentre(CM30715View* view)
{
    const DocumentHeader& h = Doc().header;
    POINT centre = {h.slideWidth / 2, h.slideHeight / 2};
    // The slide centre is the answer without a window, or with a zoom of zero or less, which the
    // division below could not use.
    if (!view || !view->Handle() || h.zoom <= 0.0f)
        return centre;
    RECT client;
    GetClientRect(view->Handle(), &client);
    const POINT scroll = view->GetScrollPosition();
    // Half the client size plus the scroll offset gives the visible centre in pixels, then the
    // zoom converts it to slide units: a client 800 wide, scroll 200 and zoom 2 give x = 300.
    centre.x = static_cast<int>(static_cast<float>((client.right - client.left) / 2 + scroll.x) / h.zoom);
    centre.y = static_cast<int>(static_cast<float>((client.bottom - client.top) / 2 + scroll.y) / h.zoom);
    // The result is capped at the slide's width and height.
    if (centre.x > h.slideWidth)
        centre.x = h.slideWidth;
    if (centre.y > h.slideHeight)
        centre.y = h.slideHeight;
    return centre;
}

namespace {

bool ValidIndex(int index)
{
    // A null pool or an index outside 0 to objectCount - 1 is not valid.
    return Doc().objects && index >= 0 && index < Doc().header.objectCount;
}

}   // namespace

int IsCornerPatternSkipped(int index)
{
    if (!ValidIndex(index))
        return 0;
    // 1 for the listed node types; 0 for every other type and for an invalid index.
    switch (Rec(index).nodeType) {
    case kNodeTypeEllipse: case kNodeTypePolygon: case kNodeTypeStar: case kNodeTypeMemo:
    case kNodeTypeCube: case kNodeTypeLoop: case kNodeTypeDatabase: case kNodeTypeParallelogram:
    case kNodeTypeBridge: case kNodeTypePaper: case kNodeTypeCross:
    case kNodeTypeCrank: case kNodeTypeRaisedBlock: case kNodeTypeNotchedBlock:
        return 1;
    default:
        return 0;
    }
}
