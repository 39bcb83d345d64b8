/*
 * Draws the ribbon's button icons when they are first needed and keeps them in two image lists.
 * BuildRibbonImages gives each distinct command id of a button, menu button or split button one
 * blank slot in both lists, and makes the three white gallery strips. MakeRibbonImage later fills
 * one slot: a button with an insertion mode gets the shape, line or table that mode inserts, and
 * any other command gets a lettered tile or a colour dot. Every picture is painted on the mask
 * colour, which ReplaceMasked turns transparent, so BuildRibbonImages must run before
 * MakeRibbonImage.
 */
#include "editor/ribbon_icons.h"
#include "editor/startup_trace.h"
#include "editor/insertion_table.h"
#include "editor/ribbon_content.h"
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "res/editor_ids.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Background of every icon picture. ReplaceMasked makes exactly the pixels of this colour
// transparent, so no icon content may be drawn in it.
const COLORREF kMaskColour = RGB(255, 0, 255);
// Fill and outline colours shared by the shape, line and table icons.
const int kIconFill = 0xF0CAA6;
const int kIconLine = 0x7B5A48;

// Fills the picture and runs `draw` on a DC that has it selected.
template <typename Draw>
HBITMAP Paint(int width, int height, COLORREF background, Draw draw)
{
    uint32_t* bits = nullptr;
    HBITMAP bitmap = MakeDib32(width, height, &bits);
    if (!bitmap)
        return nullptr;
    FwMemoryDC dc;
    {
        FwSelect keep(dc, bitmap);
        FwBrush brush(CreateSolidBrush(background));
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        SetBkMode(dc, TRANSPARENT);
        draw(dc.Get());
    }
    return bitmap;
}

// A node of the kind's type drawn by the node engine in the spare slot.
void DrawNodeIcon(HDC dc, const InsertionKind& k, int size)
{
    DocumentPools& doc = Doc();
    // Without the pools there is no spare slot to draw in, and the icon stays plain mask colour.
    if (!doc.objects || !doc.objectRuntimes)
        return;
    const int slot = kMaxObjects;   // the slot past the last usable one
    ObjectRecord saved;
    // The whole record is saved byte for byte and copied back at the end, so the spare slot is
    // left exactly as it was found.
    std::memcpy(&saved, &doc.objects[slot], sizeof(saved));
    const float zoomBefore = doc.header.zoom;
    ObjectRecord& r = doc.objects[slot];
    std::memset(&r, 0, sizeof(r));
    FillObjectRecordDefaults(r, kObjectKindNode, false, 0, 120, 120);
    r.nodeType = k.type;
    r.halfWidth = 100;
    // The scale type is drawn with a lower half height, so its icon stays flat.
    r.halfHeight = k.type == kNodeTypeScale ? 30 : 80;
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = kIconFill;
    r.lineColour = kIconLine;
    r.lineWidth = 4;
    r.shadowColour = kNoColour;
    CNodeSub::SetTypeDefaults(Doc(), k.vertices, slot, k.mode, k.mode == 35 ? 1 : 0);
    // These are set again after SetTypeDefaults, so the icon shows the common fill and line
    // colours whatever that call leaves in them.
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = kIconFill;
    r.lineColour = kIconLine;
    // The zoom size / 240 fits 240 document units to the icon: at 32 pixels it is about 0.133, so
    // the half width 100 comes to about 13 pixels.
    doc.header.zoom = static_cast<float>(size) / 240.0f;
    // Any cached text layout of the slot is dropped before the icon node is drawn, and again after
    // the saved record is back, so neither record uses the other's layout.
    InvalidateTextLayout(slot);
    NodeEngine().BuildOutline(Doc(), slot, 1);
    NodeEngine().DrawNode(SlideContext(Doc(), kRenderModeOutput, dc), slot);
    doc.header.zoom = zoomBefore;
    std::memcpy(&doc.objects[slot], &saved, sizeof(saved));
    InvalidateTextLayout(slot);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int colour, int width, int style = 0)
{
    POINT p[2] = {{x1, y1}, {x2, y2}};
    DrawFigureAtZoom(1.0f, dc, kFigureSegment, p, -1, colour, style, kLineCapRound, kLineJoinRound, width);
}

void Curve(HDC dc, const POINT* p, int n, int colour, int width)
{
    // The figure kind is the point count negated; the icons here pass four points for a curve.
    DrawFigureAtZoom(1.0f, dc, -n, p, -1, colour, 0, kLineCapRound, kLineJoinRound, width);
}

// Connectors, brackets and family lines drawn as their lines run.
void DrawLineIcon(HDC dc, const InsertionKind& k, int s)
{
    // The line width is 2 from 32 pixels up and 1 below. a and b are inset by an eighth and m is
    // the middle: at 32 pixels a = 4, b = 28, m = 16; at 16 pixels they are 2, 14 and 8.
    const int w = s >= 32 ? 2 : 1;
    const int a = s / 8, b = s - s / 8, m = s / 2;
    switch (k.mode) {
    // Mode 11 is a plain diagonal from bottom left to top right; mode 12 adds a filled arrowhead
    // at its top end.
    case 11:
        Line(dc, a, b, b, a, kIconLine, w);
        break;
    case 12: {
        Line(dc, a, b, b, a, kIconLine, w);
        // At 32 pixels the head is (28, 4), (20, 6), (26, 12), a triangle symmetric about the
        // line.
        POINT head[3] = {{b, a}, {b - s / 4, a + s / 12}, {b - s / 12, a + s / 4}};
        DrawFigureAtZoom(1.0f, dc, 3, head, kIconLine, kIconLine, 0, 0, 0, 1);
        break;
    }
    // Mode 13 is an elbow of three segments: across to the middle, up, then across to the top
    // right.
    case 13:
        Line(dc, a, b, m, b, kIconLine, w);
        Line(dc, m, b, m, a, kIconLine, w);
        Line(dc, m, a, b, a, kIconLine, w);
        break;
    // Modes 14 and 19 use the same four control points; mode 19 lays a fill-coloured band s / 5
    // wide under a one-pixel line.
    case 14: {
        POINT p[4] = {{a, b}, {a, a}, {b, b}, {b, a}};
        Curve(dc, p, 4, kIconLine, w);
        break;
    }
    case 19: {
        POINT p[4] = {{a, b}, {a, a}, {b, b}, {b, a}};
        Curve(dc, p, 4, kIconFill, s / 5);
        Curve(dc, p, 4, kIconLine, 1);
        break;
    }
    case 15:
    case 17: {   // horizontal brace / bracket: tip at the top middle
        if (k.mode == 15) {
            // Mode 15 draws the brace as two four-point curves mirrored about the middle; mode 17
            // draws the bracket as three straight segments.
            POINT l[4] = {{m, a}, {m, m}, {a, a}, {a, m}};
            POINT r[4] = {{m, a}, {m, m}, {b, a}, {b, m}};
            Curve(dc, l, 4, kIconLine, w);
            Curve(dc, r, 4, kIconLine, w);
        } else {
            Line(dc, a, b, a, m, kIconLine, w);
            Line(dc, a, m, b, m, kIconLine, w);
            Line(dc, b, m, b, b, kIconLine, w);
        }
        break;
    }
    case 16:
    case 18: {
        // These are the vertical counterparts: mode 16 draws two curves mirrored about the middle
        // row, and mode 18 draws a bracket opening to the right.
        if (k.mode == 16) {
            POINT t[4] = {{a, m}, {m, m}, {a, a}, {m, a}};
            POINT u[4] = {{a, m}, {m, m}, {a, b}, {m, b}};
            Curve(dc, t, 4, kIconLine, w);
            Curve(dc, u, 4, kIconLine, w);
        } else {
            Line(dc, b, a, m, a, kIconLine, w);
            Line(dc, m, a, m, b, kIconLine, w);
            Line(dc, m, b, b, b, kIconLine, w);
        }
        break;
    }
    default: {   // family lines 20-25: the parents' double line and the children
        Line(dc, a, a, b, a, kIconLine, w, kLineDouble);
        Line(dc, m, a, m, b, kIconLine, w);
        static const int kChildren[6] = {1, 2, 3, 2, 3, 4};   // modes 20-25
        // Modes from 23 spread their children over the right half, m to b, and the others over a
        // to b. At 32 pixels, mode 21 puts its 2 children at x 12 and 20, and mode 23 puts its 2
        // at 20 and 24. Modes outside 20 to 25 get one child.
        const int children = k.mode >= 20 && k.mode <= 25 ? kChildren[k.mode - 20] : 1;
        for (int c = 1; c <= children; ++c) {
            int x = k.mode >= 23 ? m + c * (b - m) / (children + 1) : a + c * (b - a) / (children + 1);
            Line(dc, x, m, x, b, kIconLine, w);
        }
        break;
    }
    }
}

// Draws a three by three grid between the one-eighth insets: at 32 pixels the lines fall at 4, 12,
// 20 and 28. Style 1 shades the top row, style 2 the left column and style 3 both, before the grid
// is drawn over them.
void DrawTableIcon(HDC dc, int style, int s)
{
    const int a = s / 8, b = s - s / 8;
    const int step = (b - a) / 3;
    if (style == 1 || style == 3) {
        POINT head[4] = {{a, a}, {b, a}, {b, a + step}, {a, a + step}};
        DrawFigureAtZoom(1.0f, dc, 4, head, 0xE0A060, -1, 0, 0, 0, 1);
    }
    if (style == 2 || style == 3) {
        POINT head[4] = {{a, a}, {a + step, a}, {a + step, b}, {a, b}};
        DrawFigureAtZoom(1.0f, dc, 4, head, 0xE0A060, -1, 0, 0, 0, 1);
    }
    for (int i = 0; i <= 3; ++i) {
        Line(dc, a, a + i * step, b, a + i * step, kIconLine, 1);
        Line(dc, a + i * step, a, a + i * step, b, kIconLine, 1);
    }
}

// Draws a rounded tile inset one pixel, with bold white text five eighths of the size high (20
// pixels at 32), centred on one line. DT_NOPREFIX keeps an ampersand from being read as a
// mnemonic.
void Glyph(HDC dc, int s, const char* text, COLORREF tile)
{
    RECT box = {1, 1, s - 1, s - 1};
    FwBrush brush(CreateSolidBrush(tile));
    FwPen pen(CreatePen(PS_SOLID, 1, RGB(90, 90, 90)));
    {
        FwSelect b(dc, brush), p(dc, pen);
        RoundRect(dc, box.left, box.top, box.right, box.bottom, s / 4, s / 4);
    }
    FwFont font(CreateFontA(-(s * 5 / 8), 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0,
                            ANTIALIASED_QUALITY, 0, "MS UI Gothic"));
    FwSelect f(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The symbol and tile colour of a command that inserts nothing.
struct CommandGlyph {
    // An id matches an entry when it lies between first and last inclusive. An empty text means
    // the option's number is drawn instead.
    UINT first, last;
    const char* text;
    COLORREF tile;
};
const CommandGlyph kGlyphs[] = {
    {ID_UNDO, ID_UNDO, "←", RGB(70, 110, 180)},
    {ID_REDO, ID_REDO, "→", RGB(70, 110, 180)},
    {ID_DSP_GUIDE, ID_DSP_GUIDE, "ガ", RGB(60, 140, 90)},
    {ID_DSP_ANIME, ID_DSP_ANIME, "ア", RGB(60, 140, 90)},
    {ID_SHOW_MENU, ID_SHOW_MENU, "▲", RGB(110, 110, 110)},
    {ID_STYLE, ID_STYLE, "彩", RGB(110, 110, 110)},
    {ID_DSP_HELP, ID_DSP_HELP, "？", RGB(70, 110, 180)},
    {kFwIdFileNew, kFwIdFileNew, "新", RGB(70, 110, 180)},
    {kFwIdFileOpen, kFwIdFileOpen, "開", RGB(70, 110, 180)},
    {kFwIdFileSave, kFwIdFileSave, "保", RGB(70, 110, 180)},
    {ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_DIRECT, "印", RGB(70, 110, 180)},
    {ID_PANE_BTN, ID_PANE_BTN, "□", RGB(90, 120, 160)},
    {ID_DSP_LINK, ID_DSP_LINK, "リ", RGB(200, 60, 60)},
    {ID_LOCK_BTN, ID_LOCK_BTN, "錠", RGB(150, 110, 50)},
    {ID_ROUND_BTN, ID_ROUND_BTN, "○", RGB(150, 110, 50)},
    {ID_GRID_BTN, ID_GRID_BTN, "＃", RGB(90, 120, 160)},
    {ID_LEFT_TOP, ID_LEFT_TOP, "左", RGB(120, 90, 160)},
    {ID_TEXT_ONLY, ID_TEXT_ONLY, "字", RGB(120, 90, 160)},
    {ID_TEXT_CENTER, ID_TEXT_CENTER, "中", RGB(120, 90, 160)},
    {ID_SEPA_BTN, ID_SEPA_BTN, "離", RGB(120, 90, 160)},
    {ID_MOST_TOP, ID_MOST_TOP, "前", RGB(60, 130, 130)},
    {ID_CHANGE_POS, ID_CHANGE_POS, "換", RGB(60, 130, 130)},
    {ID_MOST_BACK, ID_MOST_BACK, "背", RGB(60, 130, 130)},
    {ID_FIXED_BTN, ID_FIXED_BTN, "固", RGB(60, 130, 130)},
    {ID_ROT_BTN, ID_ROT_BTN, "回", RGB(200, 120, 40)},
    {ID_SEIRETU_BTN, ID_SEIRETU_BTN, "≡", RGB(200, 120, 40)},
    {ID_GAZOU_BTN, ID_GAZOU_BTN, "画", RGB(200, 80, 120)},
    {ID_PRESEN_BTN, ID_PRESEN_BTN, "開", RGB(40, 140, 60)},
    {ID_AUTO_SETTEI, ID_AUTO_SETTEI, "切", RGB(40, 140, 60)},
    {ID_SHOW_SETTEI, ID_SHOW_SETTEI, "設", RGB(40, 140, 60)},
    {ID_PLUS_BTN, ID_PLUS_BTN, "＋", RGB(200, 80, 120)},
    {ID_INP_ICON_BTN, ID_INP_ICON_BTN, "像", RGB(200, 80, 120)},
    {ID_MAN_BTN, ID_HEAD_BTN, "人", RGB(220, 130, 60)},
    {ID_ADD00_BTN, ID_ADD00_BTN, "↑", RGB(110, 110, 110)},
    {ID_RESET1_BTN, ID_RESET2_BTN, "０", RGB(110, 110, 110)},
    {ID_VOLUME_BTN, ID_VOLUME_BTN, "♪", RGB(40, 140, 60)},
    {ID_B10_BTN, ID_B1000_BTN, "←", RGB(40, 140, 60)},
    {ID_F10_BTN, ID_F1000_BTN, "→", RGB(40, 140, 60)},
    {ID_START_BTN, ID_START_BTN, "始", RGB(40, 140, 60)},
    {ID_START_CHECK_BTN, ID_START_CHECK_BTN, "確", RGB(40, 140, 60)},
    {ID_RUN_BTN, ID_RUN_BTN, "→", RGB(40, 140, 60)},
    {ID_PAUSE_BTN, ID_PAUSE_BTN, "Ⅱ", RGB(40, 140, 60)},
    {ID_STOP_BTN, ID_STOP_BTN, "■", RGB(40, 140, 60)},
    {ID_ICON_OPT1, ID_ICON_OPT6H, "", RGB(220, 130, 60)},
};

// Tints of the person-icon colours (IconCol 0 untinted, 1-13).
const COLORREF kIconColours[14] = {
    RGB(230, 230, 230), RGB(255, 0, 0),   RGB(255, 128, 32),  RGB(255, 255, 0),   RGB(0, 128, 0),
    RGB(0, 128, 255),   RGB(0, 17, 100),  RGB(255, 0, 255),   RGB(255, 192, 201), RGB(0, 255, 255),
    RGB(0, 255, 0),     RGB(128, 128, 0), RGB(255, 255, 255), RGB(128, 128, 128),
};

}   // namespace

HBITMAP RenderInsertionIcon(int mode, int size)
{
    const InsertionKind* k = FindInsertionKind(mode);
    if (!k)
        return nullptr;
    return Paint(size, size, kMaskColour, [&](HDC dc) {
        switch (k->made) {
        case kMakesNode:
            DrawNodeIcon(dc, *k, size);
            break;
        case kMakesTable:
            DrawTableIcon(dc, k->type, size);
            break;
        case kMakesConnector:
            DrawLineIcon(dc, *k, size);
            break;
        default:
            if (mode == 1)
                Glyph(dc, size, "画", RGB(200, 80, 120));
            else if (mode == 5)
                Glyph(dc, size, "映", RGB(200, 80, 120));
            else if (mode == 3) {
                Line(dc, size / 8, size - size / 8, size / 2, size / 2, kIconLine, 1);
                RECT box = {size / 3, size / 8, size - size / 10, size / 2};
                POINT q[4] = {{box.left, box.top},
                              {box.right, box.top},
                              {box.right, box.bottom},
                              {box.left, box.bottom}};
                DrawFigureAtZoom(1.0f, dc, 4, q, 0xFFFFFF, 0, 0, 0, 0, 1);
            } else {
                DrawLineIcon(dc, *k, size);
            }
            break;
        }
    });
}

HBITMAP RenderCommandIcon(UINT id, int size)
{
    // These ids index kIconColours by id - ID_ICON001_BTN and are drawn as a filled circle inset
    // two pixels.
    if (id >= ID_ICON001_BTN && id <= ID_ICON014_BTN) {
        COLORREF c = kIconColours[id - ID_ICON001_BTN];
        return Paint(size, size, kMaskColour, [&](HDC dc) {
            FwBrush brush(CreateSolidBrush(c));
            FwSelect b(dc, brush);
            Ellipse(dc, 2, 2, size - 2, size - 2);
        });
    }
    // RenderCommandIcon takes the first matching entry in table order. An id with no entry gets no
    // picture, and MakeRibbonImage then leaves its slot as it was.
    for (const CommandGlyph& g : kGlyphs) {
        if (id < g.first || id > g.last)
            continue;
        char text[8];
        const char* shown = g.text;
        if (!*shown) {   // person-icon options: their number
            // Ids from ID_ICON_OPT6A on are counted from a separate base, and the rest from
            // ID_ICON_OPT1. The number shown is one-based, so ID_ICON_OPT1 shows 1.
            int n = id >= ID_ICON_OPT6A ? static_cast<int>(id) - 9626 : static_cast<int>(id) - ID_ICON_OPT1;
            std::snprintf(text, sizeof(text), "%d", n + 1);
            shown = text;
        }
        // shown may point into text, which only has to outlive Paint; Paint runs the lambda before
        // it returns.
        return Paint(size, size, kMaskColour, [&](HDC dc) { Glyph(dc, size, shown, g.tile); });
    }
    return nullptr;
}

RibbonImages::~RibbonImages()
{
    Release();
}

// Called by the destructor and at the start of every build, so rebuilding frees the old lists and
// strips. The handles are nulled, so a second call leaves the lists alone.
void RibbonImages::Release()
{
    if (large)
        ImageList_Destroy(large);
    if (small)
        ImageList_Destroy(small);
    large = small = nullptr;
    for (FwBitmap* b : {&decoTextStrip, &flareStrip, &decoFrameStrip})
        b->Reset();
    index.clear();
    commands.clear();
}

bool BuildRibbonImages(RibbonImages& images)
{
    images.Release();
    images.large = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 160, 16);
    images.small = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 160, 16);
    if (!images.large || !images.small)
        return false;
    // Every button gets its place now; its pictures are drawn when the
    // ribbon first shows it (drawing all of them took half a second of the start).
    for (int i = 0; i < kRibbonContentCount; ++i) {
        const RibbonEntry& e = kRibbonContent[i];
        const bool hasImage = e.kind == kRcButton || e.kind == kRcMenuButton || e.kind == kRcSplitButton;
        // Only buttons, menu buttons and split buttons get a slot, and id 0 is skipped. A command
        // listed twice shares its first slot, which keeps index and commands the inverse of each
        // other.
        if (!hasImage || e.id == 0 || images.index.count(e.id))
            continue;
        const int at = static_cast<int>(images.commands.size());
        images.index[e.id] = at;
        images.commands.push_back(e.id);
    }
    const UINT count = static_cast<UINT>(images.commands.size());
    // The lists get that many images now, so MakeRibbonImage can replace any slot in any order.
    if (!ImageList_SetImageCount(images.large, count) || !ImageList_SetImageCount(images.small, count))
        return false;
    StartupMark("ribbon: button icons");
    // The gallery strips' cells are drawn as the ribbon first shows them.
    images.decoTextStrip.Reset(MakeDecoTextStrip());
    images.flareStrip.Reset(MakeFlareStrip());
    images.decoFrameStrip.Reset(MakeDecoFrameStrip());
    StartupMark("ribbon: gallery strips");
    return images.decoTextStrip && images.flareStrip && images.decoFrameStrip;
}

namespace {

// Puts a picture into place `image` of `list` with the mask colour
// transparent, as ImageList_AddMasked does for a new image: the mask is 1
// where the picture has the mask colour, and those pixels turn black.
bool ReplaceMasked(HIMAGELIST list, int image, HBITMAP picture, int size)
{
    FwBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    if (!mask)
        return false;
    FwMemoryDC from(nullptr), to(nullptr);
    {
        FwSelect keepFrom(from, picture);
        FwSelect keepTo(to, mask);
        // Copying colour to monochrome turns pixels equal to the source's background colour into 1
        // and every other pixel into 0, so the mask is 1 exactly where the mask colour was.
        SetBkColor(from, kMaskColour);
        BitBlt(to, 0, 0, size, size, from, 0, 0, SRCCOPY);
        // Mask bits 1 come in as the background colour, 0 as the text colour.
        SetBkColor(from, RGB(255, 255, 255));
        SetTextColor(from, RGB(0, 0, 0));
        BitBlt(from, 0, 0, size, size, to, 0, 0, 0x00220326);   // picture AND NOT mask
    }
    return ImageList_Replace(list, image, picture, mask) != FALSE;
}

}  // namespace

bool MakeRibbonImage(RibbonImages& images, int image)
{
    if (image < 0 || image >= static_cast<int>(images.commands.size()))
        return false;
    const UINT id = images.commands[static_cast<size_t>(image)];
    // A positive insertion mode draws the shape the button inserts; any other button gets its
    // command icon.
    const int mode = InsertionModeOfButton(id);
    FwBitmap big(mode > 0 ? RenderInsertionIcon(mode, 32) : RenderCommandIcon(id, 32));
    FwBitmap little(mode > 0 ? RenderInsertionIcon(mode, 16) : RenderCommandIcon(id, 16));
    // If either size cannot be drawn, false is returned and neither list is changed.
    if (!big || !little)
        return false;
    // A masked replacement: the mask is made from the mask colour, as when added.
    return ReplaceMasked(images.large, image, big, 32) && ReplaceMasked(images.small, image, little, 16);
}
