// Object text layout: the per-mode cache of display lines in the runtime
// records, and its invalidation.
#include <cmath>
#include <cstring>
#include <vector>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/object_geometry.h"
#include "render/renderer.h"

namespace {

// True only when both pools exist and index lies inside the pool, so every later read of
// objects[index] or objectRuntimes[index] in this file depends on it.
bool PoolsUsable(const DocumentAtZoom& at, int index)
{
    return at.doc.objects && at.doc.objectRuntimes && index >= 0 && index < kObjectPoolSlots;
}

// The zoom and device resolution each mode's cache was made for.
struct LayoutScale {
    float zoom = 0.0f;
    int dpi = 0;
};
// One entry per render mode, starting at zoom 0 and dpi 0, so the first CheckTextLayoutScale call
// for a mode with a nonzero zoom clears that mode's line counts.
LayoutScale g_layoutScale[kRenderModes];

int ClampNonNegative(int v)
{
    return v < 0 ? 0 : v;
}

}  // namespace

void InvalidateRuntimesAfterReorder(const DocumentAtZoom& at)
{
    InvalidateTextLayout(-1);
    if (!at.doc.objectRuntimes)
        return;
    // Every pool slot, used or not, loses its selection and has its link mark rect and first
    // handle point set to -1.
    for (int i = 0; i < kObjectPoolSlots; ++i) {
        ObjectRuntime& rt = at.doc.objectRuntimes[i];
        rt.selected = 0;
        SetRect(&rt.linkMarkRect, -1, -1, -1, -1);
        rt.handlePoints[0].x = -1;
        rt.handlePoints[0].y = -1;
    }
}

// Without a DC the dpi is taken as 0. The zoom is compared exactly. Only a changed scale zeroes
// lineCount for this one mode in slots below TextLayoutSlotBound, and a zero count is what
// TextShadow reads as needing a new layout.
void CheckTextLayoutScale(const DocumentAtZoom& at, int mode, HDC dc)
{
    if (mode < 0 || mode >= kRenderModes || !at.doc.objectRuntimes)
        return;
    const float zoom = at.zoom;
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    LayoutScale& s = g_layoutScale[mode];
    if (s.zoom == zoom && s.dpi == dpi)
        return;
    // Only line counts are reset; the per-line arrays keep stale values until the next layout
    // overwrites them.
    for (int i = 0, n = TextLayoutSlotBound(); i < n; ++i)
        at.doc.objectRuntimes[i].lineCount[mode] = 0;
    s.zoom = zoom;
    s.dpi = dpi;
}

// At most length bytes are read and reading stops at the first NUL. Each tab becomes four spaces,
// so the result can be longer than length: "a\tb" with length 3 gives "a    b", six characters. A
// null text or a non-positive length gives an empty string.
std::string WorkingText(const char* text, int length)
{
    std::string out;
    if (!text || length <= 0)
        return out;
    const size_t n = strnlen(text, static_cast<size_t>(length));
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '\t')
            out.append("    ");
        else
            out.push_back(text[i]);
    }
    return out;
}

// Only two colours are changed: 0 becomes 0x000100 and 0xFFF7FF becomes 0. Every other value
// passes through unchanged.
int DrawnTextColour(int colour)
{
    if (colour == 0)
        return 0x000100;
    if (colour == 0xFFF7FF)
        return 0;
    return colour;
}

// The pitch shrinks by (5 - lineSpacing) zoomed pixels and is never below 1. For example,
// lineHeight 20, lineSpacing 1 and zoom 1.5 give 20 - 6 = 14, while a lineSpacing above 5 makes
// the pitch taller.
int TextLinePitch(int lineHeight, int lineSpacing, float zoom)
{
    const int p = lineHeight - static_cast<int>(static_cast<float>(5 - lineSpacing) * zoom);
    return p < 1 ? 1 : p;
}

// The centre offsets move only the box of a type 2 node. Other objects use their stored textRect.
// Left and top are zoomed apart from the width and height, so truncation happens in each
// separately. An unusable index leaves out empty.
void ObjectTextRect(const DocumentAtZoom& at, int index, RECT& out, int centreDx, int centreDy)
{
    SetRectEmpty(&out);
    if (!PoolsUsable(at, index))
        return;
    const ObjectRecord& r = at.doc.objects[index];
    const float zoom = at.zoom;
    auto zoomed = [zoom](int v) { return static_cast<int>(zoom * static_cast<float>(v)); };
    // A type 2 node whose text is not detached uses the whole node box. For example, centreX 100,
    // halfWidth 30 and zoom 2 give left 140 and right 140 + 120 = 260.
    if (r.kind == kObjectKindNode && r.nodeType == 2 && !r.textDetached) {
        const int left = r.centreX + centreDx - r.halfWidth;
        const int top = r.centreY + centreDy - r.halfHeight;
        out.left = zoomed(left);
        out.top = zoomed(top);
        out.right = out.left + zoomed(2 * r.halfWidth);
        out.bottom = out.top + zoomed(2 * r.halfHeight);
        return;
    }
    out.left = zoomed(r.textRect.left);
    out.top = zoomed(r.textRect.top);
    out.right = out.left + zoomed(r.textRect.right - r.textRect.left);
    out.bottom = out.top + zoomed(r.textRect.bottom - r.textRect.top);
}

void ObjectFontDescription(LOGFONTA& lf, HDC dc, const ObjectRecord& r, float zoom,
                           bool vertical, int degrees)
{
    char face[kFaceNameBytes + 2] = {};
    // The face is cut to kFaceNameBytes - 1 bytes, so '@', the face and a terminator still fit in
    // the zeroed buffer of kFaceNameBytes + 2 bytes.
    const size_t faceLength = strnlen(r.faceName, kFaceNameBytes - 1);
    if (vertical) {
        face[0] = '@';
        std::memcpy(face + 1, r.faceName, faceLength);
        if (faceLength == 0)
            std::memcpy(face + 1, "Meiryo UI", 9);
    } else {
        std::memcpy(face, r.faceName, faceLength);
    }
    // Vertical text adds 270 to the escapement; horizontal text keeps degrees as given.
    TextFontDescription(lf, face, ZoomedTextPoints(r.fontSize, zoom),
                        r.fontItalic, r.fontStrike, r.fontUnderline,
                        vertical ? degrees + 270 : degrees, r.fontBold, dc);
}

HFONT SelectObjectFont(HDC dc, const ObjectRecord& r, float zoom, bool vertical,
                       int degrees, HFONT& font)
{
    LOGFONTA lf;
    ObjectFontDescription(lf, dc, r, zoom, vertical, degrees);
    return SelectFontOf(lf, font, dc);
}

// Fills this mode's per-line arrays for one object and returns 1. It returns 0, changing nothing,
// for an unusable slot, a bad mode, a null DC or a font that could not be selected.
int LayoutObjectText(const DocumentAtZoom& at, HDC dc, int index, int mode)
{
    if (!PoolsUsable(at, index) || mode < 0 || mode >= kRenderModes || !dc)
        return 0;
    const ObjectRecord& r = at.doc.objects[index];
    ObjectRuntime& rt = at.doc.objectRuntimes[index];
    const float zoom = at.zoom;
    const bool vertical = r.verticalWriting == kWriteVerticalRtl ||
                          r.verticalWriting == kWriteVerticalLtr;

    // 1. The font.
    FwFontSelection font(dc);
    font.Keep(SelectObjectFont(dc, r, zoom, vertical, 0, font.Slot()));
    if (!font)
        return 0;

    // 2. The working text and its source lines.
    const std::string text = WorkingText(r.text, ObjectTextBytes(r));
    // A trailing newline yields a last empty line, and an empty text still yields one empty line.
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }

    // 3. The available width; margins wider than the box leave none.
    RECT box;
    ObjectTextRect(at, index, box, 0, 0);
    const int ml = static_cast<int>(static_cast<float>(r.marginLeft) * zoom);
    const int mt = static_cast<int>(static_cast<float>(r.marginTop) * zoom);
    const int mr = static_cast<int>(static_cast<float>(r.marginRight) * zoom);
    const int mb = static_cast<int>(static_cast<float>(r.marginBottom) * zoom);
    // Vertical writing measures along the box height, less the top and bottom margins.
    const int width = ClampNonNegative(vertical ? (box.bottom - box.top) - mb - mt
                                                : (box.right - box.left) - mr - ml);

    // 4. Display line count.
    int count = 0;
    if (r.wordWrap) {
        for (const std::string& line : lines) {
            count += CMathSub::CountWrappedLines(dc, width, line);
            // The count stops growing once the cap is reached, and step 5 never writes more
            // display lines than count.
            if (count >= kMaxTextLines)
                break;
        }
    } else {
        count = static_cast<int>(lines.size());
    }
    if (count > kMaxTextLines)
        count = kMaxTextLines;

    // 5. The display lines.
    auto measure = [dc](const char* s, int n) {
        SIZE size = {0, 0};
        if (n > 0)
            GetTextExtentPoint32A(dc, s, n, &size);
        return static_cast<int>(size.cx);
    };
    int k = 0;
    for (const std::string& line : lines) {
        if (k >= count)
            break;
        // Without wrapping, each source line is one display line. Its full length is kept as the
        // source length, but only the prefix that fits is drawn.
        if (!r.wordWrap) {
            const int fit = CMathSub::FitCharacters(dc, width, line);
            rt.sourceLength[mode][k] = static_cast<int32_t>(line.size());
            rt.drawnLength[mode][k] = fit;
            rt.displayLineWidth[mode][k] = measure(line.data(), fit);
            ++k;
            continue;
        }
        size_t pos = 0;
        do {
            const std::string rest = line.substr(pos);
            const int fit = CMathSub::FitCharacters(dc, width, rest);
            if (fit <= 0) {
                // Nothing fits: the rest of the source line is one empty
                // display line, so the walk stays on the source lines.
                rt.sourceLength[mode][k] = static_cast<int32_t>(rest.size());
                rt.drawnLength[mode][k] = 0;
                rt.displayLineWidth[mode][k] = 0;
                ++k;
                break;
            }
            rt.sourceLength[mode][k] = fit;
            rt.drawnLength[mode][k] = fit;
            rt.displayLineWidth[mode][k] = measure(rest.data(), fit);
            ++k;
            // The next display line starts right after the fitted characters, so each source
            // character belongs to exactly one display line.
            pos += static_cast<size_t>(fit);
        } while (pos < line.size() && k < count);
    }
    // When no line was written, for instance because CountWrappedLines returned 0, one empty line
    // is stored, so a finished layout always has a line count of at least 1.
    if (k < 1) {
        rt.sourceLength[mode][0] = 0;
        rt.drawnLength[mode][0] = 0;
        rt.displayLineWidth[mode][0] = 0;
        k = 1;
    }

    // 6. Line count and height.
    rt.lineCount[mode] = k;
    NoteTextLaidOut(index);
    SIZE dummy = {0, 0};
    // The line height is the cell height of the selected font, measured on a fixed sample string.
    GetTextExtentPoint32A(dc, "DUMMY", 5, &dummy);
    rt.lineHeight[mode] = dummy.cy;
    return 1;
}
