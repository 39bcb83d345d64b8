// A hostile document opened and drawn: every node type twice, every connector
// kind and a table, first with ordinary values, then with every position,
// size, offset, width and shape parameter cell at the far ends of an int (and
// the angles not numbers). Each is read from its file and its slide drawn in
// both modes and as a strip thumbnail. Goal: the hostile one within 2 s.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/doc_stream.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "render/renderer.h"

namespace {

const int kConnectorKinds = 24;
const double kGoalMs = 2000.0;
// Objects of the hostile document drawn alone are listed when they take this
// long or longer.
const double kSlowObjectMs = 20.0;

void SetAll(int32_t* cells, int count, int32_t v)
{
    for (int i = 0; i < count; ++i)
        cells[i] = v;
}

void Hostile(ObjectRecord& r, int32_t v)
{
    for (int32_t* c : {&r.fromX, &r.fromY, &r.toX, &r.toY, &r.centreX, &r.centreY, &r.halfWidth, &r.halfHeight,
                       &r.shadowX, &r.shadowY, &r.shadowSize, &r.lineWidth, &r.patternLineWidth, &r.marginLeft,
                       &r.marginTop, &r.marginRight, &r.marginBottom, &r.frameLineWidth, &r.frameShadowX,
                       &r.frameShadowY, &r.cutOutMarginH, &r.cutOutMarginV, &r.dialRadius})
        *c = v;
    SetAll(r.patternSizes, 6, v);
    SetAll(r.params, kParamCount, v);
    for (SideStyle& s : r.sides) {
        s.dent = v;
        s.sidePatternLineWidth = v;
    }
    for (ArcEndStyle* e : {&r.startEnd, &r.endEnd}) {
        e->endLength = e->endSize = e->endLineWidth = v;
        e->endKind = kEndArrow;
    }
    r.textRect = RECT{v, v, v, v};
    r.rotation = NAN;
    r.textAngle = NAN;
    r.cutOut = 1;
    r.shadowColour = 0x808080;
}

// Every node type twice and every connector kind, then a 4 x 4 table; the
// cells at v (and -v for the second of each pair) when hostile.
void BuildDocument(bool hostile)
{
    Doc().ReleasePictures();
    Doc().FreeTexts();
    DocumentHeader& h = Doc().header;
    std::memset(&h, 0, sizeof h);
    benchslide::PlainSlideHeader(h, benchslide::kSlide, 0);
    int n = 0;
    for (int k = 0; k < 2 * kNodeTypeCount + kConnectorKinds; ++k) {
        ObjectRecord& r = Doc().objects[n++];
        std::memset(&r, 0, sizeof r);
        const bool node = k < 2 * kNodeTypeCount;
        r.kind = node ? kObjectKindNode : kObjectKindConnector;
        r.nodeType = node ? 2 + (k / 2) % (kNodeTypeCount - 1) : 0;
        r.arcKind = node ? 0 : k - 2 * kNodeTypeCount;
        r.objectNumber = n;
        r.fromObject = r.toObject = kNoObject;
        r.fromPoint = r.toPoint = kConnectFree;
        r.centreX = 60 + (k % 10) * 90;
        r.centreY = 60 + (k / 10) * 90;
        r.fromX = r.centreX - 30;
        r.fromY = r.centreY - 30;
        r.toX = r.centreX + 30;
        r.toY = r.centreY + 30;
        r.halfWidth = 36;
        r.halfHeight = 22;
        r.dialRadius = 50;
        r.fill.gradientPattern = -1;
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = 0xF0CAA6;
        r.edgeColour = -1;
        r.shadowColour = -1;
        r.shadowSize = 100;
        r.lineColour = 0;
        r.lineWidth = 1;
        for (SideStyle& s : r.sides)
            s.drawSide = 1;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.textColour = 0;
        r.textBackColour = -1;
        r.frameFillColour = r.frameLineColour = r.frameShadowColour = -1;
        r.lineSpacing = 5;
        r.fontSize = 12;
        std::strcpy(r.faceName, "Meiryo UI");
        if (hostile)
            Hostile(r, k % 2 ? INT_MIN : INT_MAX);
    }
    h.objectCount = n;
    TableRecord& t = Doc().tables[0];
    std::memset(&t, 0, sizeof t);
    t.left = 100;
    t.top = 700;
    t.right = 500;
    t.bottom = 950;
    t.columnCount = t.rowCount = 4;
    SetAll(t.columnShares, 4, 250);
    SetAll(t.rowShares, 4, 250);
    for (auto& column : t.cells)
        for (TableCell& c : column) {
            c.fillColour = -1;
            c.rightWidth = c.bottomWidth = c.diagonalWidth = 1;
            std::strcpy(c.fontFace, "Meiryo UI");
        }
    if (hostile) {
        for (int32_t* v : {&t.left, &t.top, &t.outlineWidth})
            *v = INT_MIN;
        t.right = t.bottom = INT_MAX;
        for (auto& column : t.cells)
            for (TableCell& c : column) {
                c.rightWidth = c.bottomWidth = c.diagonalWidth = INT_MAX;
                c.marginLeft = c.marginTop = c.marginRight = c.marginBottom = INT_MIN;
            }
    }
    h.tableCount = 1;
}

// The open document drawn as the editor draws it: the slide in both modes and
// its strip thumbnail.
void DrawAsTheEditorDoes(benchslide::Surface& slide, benchslide::Surface& thumb)
{
    RenderSlide(SlideContext(Doc(), 0, slide.dc, nullptr));
    RenderSlide(SlideContext(Doc(), 1, slide.dc, nullptr));
    const float zoom = Doc().header.zoom;
    Doc().header.zoom = 0.12f;
    RenderSlide(SlideContext(Doc(), 1, thumb.dc, nullptr));
    Doc().header.zoom = zoom;
}

// Reads the file into the document and draws the slide in both modes on the
// surface, then as a strip thumbnail; milliseconds.
double OpenAndDraw(const std::string& path, benchslide::Surface& slide, benchslide::Surface& thumb)
{
    const auto once = [&] {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return;
        ReadDocumentStream(f);
        std::fclose(f);
        InvalidateTextLayout(-1);
        DrawAsTheEditorDoes(slide, thumb);
    };
    // Best of 3, or the one run when it is far past the goal.
    const double first = bench::Time(once, 1, 1) * 1000;
    return first > 5 * kGoalMs ? first : std::min(first, bench::Time(once, 1, 2) * 1000);
}

// Draws one object of the open document alone (or the table alone when index
// is the object count) in both modes and as a thumbnail; milliseconds.
double DrawOneObject(int index, const ObjectRecord* all, int count, benchslide::Surface& slide,
                     benchslide::Surface& thumb)
{
    const bool table = index == count;
    if (!table)
        Doc().objects[0] = all[index];
    Doc().header.objectCount = table ? 0 : 1;
    Doc().header.tableCount = table ? 1 : 0;
    InvalidateTextLayout(-1);
    const double s = bench::Time([&] {
        DrawAsTheEditorDoes(slide, thumb);
    }, 1, 1);
    return s * 1000;
}

// The objects of the open document that take longest to draw alone, each on
// a line of its own with its kind; the document is read again afterwards.
void ReportSlowObjects(benchslide::Surface& slide, benchslide::Surface& thumb)
{
    const int count = Doc().header.objectCount;
    const int tables = Doc().header.tableCount;
    std::vector<ObjectRecord> all(Doc().objects, Doc().objects + count);
    for (int i = 0; i <= count; ++i) {
        if (i == count && tables == 0)
            break;
        const double ms = DrawOneObject(i, all.data(), count, slide, thumb);
        if (ms < kSlowObjectMs)
            continue;
        char what[96];
        if (i == count)
            std::snprintf(what, sizeof what, "  the table");
        else if (all[i].kind == kObjectKindNode)
            std::snprintf(what, sizeof what, "  object %d: node type %d", i, all[i].nodeType);
        else
            std::snprintf(what, sizeof what, "  object %d: connector kind %d", i, all[i].arcKind);
        bench::Report(what, ms, "ms", "drawn alone");
    }
    Doc().header.objectCount = count;
    Doc().header.tableCount = tables;
    std::copy(all.begin(), all.end(), Doc().objects);
    InvalidateTextLayout(-1);
}

}  // namespace

TESSALY_BENCH(hostile_document)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("hostile document open and draw", 0, "ms", "NOT MEASURED: no pools");
        return;
    }
    benchslide::Surface slide;
    benchslide::Surface thumb(120);
    const std::string path = GetWorkFolder() + "\\hostile_bench.tly";
    double ms[2] = {};
    for (int hostile = 0; hostile < 2; ++hostile) {
        BuildDocument(hostile != 0);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || !WriteDocumentStream(f)) {
            if (f)
                std::fclose(f);
            bench::Report(hostile ? "hostile document open and draw" : "ordinary document open and draw", 0, "ms",
                          "NOT MEASURED: the document could not be written");
            return;
        }
        std::fclose(f);
        ms[hostile] = OpenAndDraw(path, slide, thumb);
        if (hostile)
            ReportSlowObjects(slide, thumb);
    }
    DeleteFileA(path.c_str());
    char note[128];
    bench::Report("ordinary document open and draw", ms[0], "ms", "98 objects and a table, best of 3");
    std::snprintf(note, sizeof note, "every geometry, width and shape cell at +-2^31; goal %.0f ms: %.2f of it",
                  kGoalMs, ms[1] / kGoalMs);
    bench::Report("hostile document open and draw", ms[1], "ms", note);
    Doc().ReleasePictures();
    Doc().FreeTexts();
    std::memset(&Doc().header, 0, sizeof Doc().header);
}
