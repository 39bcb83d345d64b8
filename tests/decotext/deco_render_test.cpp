// Rendering decorated texts with the installed Japanese TrueType font: the
// picture and its size, the rules on one character and on empty text, the
// draft render, glyph outlines, and damaged records.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "decotext/deco3dtext.h"
#include "filters/filter.h"
#include "tests/decotext/deco_fixture.h"

namespace {

using dtest::DecoTextTest;
using dtest::Messages;
using dtest::Pixels;

// The screen's dc with the record's font selected, for measuring glyphs.
class FontDc {
public:
    FontDc(const ObjectRecord& r, const char* face)
    {
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectTextFont(face, r.fontSize, r.fontItalic, 0, 0, 0, r.fontBold, font_, dc_);
    }
    ~FontDc()
    {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HFONT previous_;
};

using DecoRenderTest = DecoTextTest;

TEST_F(DecoRenderTest, TextBecomesAPictureOfItsLaidOutSize)
{
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    ASSERT_NE(nullptr, Record().picture.get());
    const ObjectRuntime& rt = Runtime();
    ASSERT_EQ(3, rt.charCount);
    EXPECT_EQ('A', rt.charCodes[0]);
    int width = 40;   // the margins
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(rt.glyphWidths[i], 10) << i;
        EXPECT_GT(rt.glyphHeights[i], 10) << i;
        width += rt.glyphWidths[i] + 10;
    }
    Pixels p = Picture();
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(width / 2, Record().halfWidth);
    EXPECT_EQ(p.height / 2, Record().halfHeight);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DecoRenderTest, OneCharacterLosesTiltAndArc)
{
    struct Case { std::string text; int chars; bool flattened; } cases[] = {
        {"A", 1, true},
        {"\x82\xA0", 1, true},   // one double-byte character
        {"AB", 2, false},
    };
    for (const Case& c : cases) {
        SetText(c.text);
        Record().params[kParamDecoTilt] = 40;
        Record().params[kParamDecoArc] = 30;
        ASSERT_EQ(1, engine_.Render(Doc(), 0)) << c.text;
        EXPECT_EQ(c.chars, Runtime().charCount) << c.text;
        EXPECT_EQ(c.flattened ? 0 : 40, Record().params[kParamDecoTilt]) << c.text;
        EXPECT_EQ(c.flattened ? 0 : 30, Record().params[kParamDecoArc]) << c.text;
    }
}

TEST_F(DecoRenderTest, EmptyTextKeepsThePicture)
{
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    IPicture* before = Record().picture;
    const int half = Record().halfWidth;
    for (const std::string& text : {std::string(""), std::string("\x82")}) {
        SetText(text);
        EXPECT_EQ(0, engine_.Render(Doc(), 0));
        EXPECT_EQ(before, Record().picture.get());
        EXPECT_EQ(half, Record().halfWidth);
    }
    Record().text = nullptr;
    EXPECT_EQ(0, engine_.Render(Doc(), 0));
    EXPECT_EQ(before, Record().picture.get());
}

namespace {

IPicture* RefusedPicture(HBITMAP)
{
    return nullptr;
}

}  // namespace

// A render whose picture cannot be made fails and leaves the object as it was
// drawn before: the old picture kept (not released) and its size unchanged.
TEST_F(DecoRenderTest, ARenderWithoutItsPictureKeepsTheOldOne)
{
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    IPicture* before = Record().picture;
    ASSERT_NE(nullptr, before);
    before->AddRef();
    const int halfWidth = Record().halfWidth, halfHeight = Record().halfHeight;
    SetText("ABCDEF");
    const DecoPictureMaker maker = DecoRenderPictureMaker();
    DecoRenderPictureMaker() = RefusedPicture;
    EXPECT_EQ(0, engine_.Render(Doc(), 0));
    DecoRenderPictureMaker() = maker;
    EXPECT_EQ(before, Record().picture.get());
    EXPECT_EQ(halfWidth, Record().halfWidth);
    EXPECT_EQ(halfHeight, Record().halfHeight);
    // The record still holds its own reference besides ours.
    EXPECT_EQ(1u, before->Release());
    // With pictures made again, the new text renders.
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    EXPECT_NE(halfWidth, Record().halfWidth);
}

TEST_F(DecoRenderTest, TheDocumentGivenIsRenderedAndNotTheProgramsOwn)
{
    // Another document holds the text; the program's own record has none.
    DocumentPools other;
    ASSERT_EQ(1, other.AllocatePools());
    other.header.objectCount = 1;
    other.header.backgroundColour = 0x3366CC;
    other.objects[0] = Record();
    Record().text = nullptr;
    ASSERT_EQ(1, engine_.Render(other, 0));
    EXPECT_NE(nullptr, other.objects[0].picture);
    EXPECT_GT(other.objects[0].halfWidth, 0);
    EXPECT_EQ(nullptr, Record().picture);
    // An automatic back colour is the background of the document rendered.
    EXPECT_EQ(static_cast<int>(CFilter::SnapTo16BitColor(0x3366CC)),
              engine_.PrepareColours(other, 0).backColourUsed);
    EXPECT_EQ(0xFFFFFF, engine_.PrepareColours(Doc(), 0).backColourUsed);
    other.objects[0].text = nullptr;   // the fixture's buffer, not the document's
}

TEST_F(DecoRenderTest, RenderLeavesTheWorkFolderAloneAndTheFileIsWrittenOnRequest)
{
    const std::string path = GetWorkFolder() + "\\tmp.bmp";
    DeleteFileA(path.c_str());
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    EXPECT_EQ(path, engine_.renderFilePath);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));

    ASSERT_EQ(1, engine_.WriteRenderFile(Doc(), 0));
    std::vector<unsigned char> saved, file;
    ASSERT_EQ(1, GetPictureBytes(Record().picture, saved));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    unsigned char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), f)) > 0;)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
    EXPECT_EQ(saved, file);
    // The file is the picture: loaded back it shows the same pixels.
    IPicture* loaded = LoadPictureFile(path, nullptr, nullptr);
    ASSERT_NE(nullptr, loaded);
    Pixels back = dtest::ReadPicture(loaded);
    loaded->Release();
    Pixels drawn = Picture();
    EXPECT_EQ(drawn.width, back.width);
    EXPECT_EQ(drawn.height, back.height);
    EXPECT_TRUE(drawn.colours == back.colours);
    DeleteFileA(path.c_str());
}

TEST_F(DecoRenderTest, FailedFileWriteKeepsThePicture)
{
    // Without a render there is no file to write.
    EXPECT_EQ(0, engine_.WriteRenderFile(Doc(), 0));
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    IPicture* before = Record().picture;
    // A folder in the place of the temporary picture: it cannot be written.
    const std::string path = GetWorkFolder() + "\\tmp.bmp";
    DeleteFileA(path.c_str());
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    const int written = engine_.WriteRenderFile(Doc(), 0);
    RemoveDirectoryA(path.c_str());
    EXPECT_EQ(0, written);
    EXPECT_EQ(before, Record().picture.get());
    // An object without a picture writes nothing.
    ReleasePicture();
    EXPECT_EQ(0, engine_.WriteRenderFile(Doc(), 0));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
}

TEST_F(DecoRenderTest, PictureIsWhatTheLoaderMakesOfItsBmpFile)
{
    // The picture kept in memory stores and draws exactly as the picture the
    // system's loader makes from the same BMP file: the document keeps the
    // same bytes whichever way the picture was made.
    struct Case { int style; int textColour; } cases[] = {{0, 0x800000}, {7, 0x0080FF}, {13, 0}};
    for (const Case& c : cases) {
        Record().params[kParamDecoTextStyle] = c.style;
        Record().textColour = c.textColour;
        ASSERT_EQ(1, engine_.Render(Doc(), 0)) << c.style;
        std::vector<unsigned char> saved;
        ASSERT_EQ(1, GetPictureBytes(Record().picture, saved)) << c.style;
        ASSERT_GT(saved.size(), 54u);
        EXPECT_EQ('B', saved[0]);
        EXPECT_EQ(24, saved[28]) << "bits per pixel";
        IPicture* loaded = LoadPictureFromBytes(saved.data(), saved.size());
        ASSERT_NE(nullptr, loaded) << c.style;
        std::vector<unsigned char> loadedBytes;
        EXPECT_EQ(1, GetPictureBytes(loaded, loadedBytes));
        EXPECT_TRUE(saved == loadedBytes) << c.style;
        OLE_XSIZE_HIMETRIC w1 = 0, w2 = 0;
        OLE_YSIZE_HIMETRIC h1 = 0, h2 = 0;
        Record().picture->get_Width(&w1);
        Record().picture->get_Height(&h1);
        loaded->get_Width(&w2);
        loaded->get_Height(&h2);
        EXPECT_EQ(w2, w1);
        EXPECT_EQ(h2, h1);
        // Drawn through the picture's own render at its size.
        Pixels fromLoader = dtest::ReadPicture(loaded);
        Pixels fromRender = Picture();
        EXPECT_TRUE(fromLoader.colours == fromRender.colours) << c.style;
        rtest::Surface a(32, fromRender.width, fromRender.height);
        rtest::Surface b(32, fromRender.width, fromRender.height);
        Record().picture->Render(a.dc(), 0, 0, fromRender.width, fromRender.height, 0, h1, w1, -h1,
                                 nullptr);
        loaded->Render(b.dc(), 0, 0, fromRender.width, fromRender.height, 0, h2, w2, -h2, nullptr);
        int differ = 0;
        for (int y = 0; y < fromRender.height; ++y)
            for (int x = 0; x < fromRender.width; ++x)
                differ += a.At(x, y) != b.At(x, y);
        EXPECT_EQ(0, differ) << c.style;
        loaded->Release();
    }
}

TEST_F(DecoRenderTest, LongTextKeepsItsFirst301Characters)
{
    Record().fontSize = 8;
    SetText(std::string(302, 'i'));
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    EXPECT_EQ(301, Runtime().charCount);
}

TEST_F(DecoRenderTest, DraftDrawsOnlyTheOutlinesAndRestoresTheRecord)
{
    Record().frameLineColour = 0x0000FF;
    Record().frameLineWidth = 5;
    Record().frameLineStyle = 3;
    ASSERT_EQ(1, engine_.RenderDraft(Doc(), 0));
    EXPECT_EQ(0, engine_.draftRender);
    EXPECT_EQ(0x0000FF, Record().frameLineColour);
    EXPECT_EQ(5, Record().frameLineWidth);
    EXPECT_EQ(3, Record().frameLineStyle);
    Pixels p = Picture();
    ASSERT_GT(p.width, 0);
    // Only the grey outline and the white background are in the picture.
    EXPECT_GT(p.Count(0x808080), 100);
    EXPECT_EQ(p.Count(0x808080) + p.Count(0xFFFFFF), static_cast<int>(p.colours.size()));
}

TEST_F(DecoRenderTest, OutlineFollowsTheGlyph)
{
    // The outline stroked in the draft lies on the glyph's own contour: the
    // glyph filled at the same place covers nearly every outline pixel.
    SetText("O");
    Record().marginLeft = Record().marginTop = 0;
    Record().marginRight = Record().marginBottom = 0;
    ASSERT_EQ(1, engine_.RenderDraft(Doc(), 0));
    Pixels outline = Picture();

    FontDc font(Record(), "メイリオ");
    ASSERT_EQ(1, engine_.LoadGlyphOutline(font.get(), 'O'));
    RECT b = engine_.GlyphBounds();
    engine_.ShiftGlyph(-b.left, -b.top);
    rtest::Surface filled(32, outline.width, outline.height);
    engine_.FillGlyphPath(filled.dc(), 0x000000, 5, 5);
    int onGlyph = 0, total = 0;
    for (int y = 0; y < outline.height; ++y)
        for (int x = 0; x < outline.width; ++x) {
            if (outline.At(x, y) != 0x808080)
                continue;
            ++total;
            bool close = false;
            for (int dy = -2; dy <= 2 && !close; ++dy)
                for (int dx = -2; dx <= 2 && !close; ++dx) {
                    int u = x + dx, v = y + dy;
                    close = u >= 0 && v >= 0 && u < outline.width && v < outline.height &&
                           filled.At(u, v) == 0;
                }
            onGlyph += close;
        }
    ASSERT_GT(total, 100);
    EXPECT_GE(onGlyph * 100, total * 98);
}

TEST_F(DecoRenderTest, VerticalTextRunsDownward)
{
    SetText("\x82\xA0\x82\xA2\x82\xA4");   // three kana
    Record().verticalWriting = 1;
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    Pixels p = Picture();
    EXPECT_GT(p.height, 2 * p.width);
    int height = 40;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(Runtime().glyphHeights[i], 10);
        height += Runtime().glyphHeights[i] + 10;
    }
    EXPECT_EQ(height, p.height);
}

TEST_F(DecoRenderTest, ArcRendersAndTheLoneCharacterStaysInside)
{
    SetText("ABCDE");
    Record().params[kParamDecoArc] = 60;
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    Pixels arc = Picture();
    Record().params[kParamDecoArc] = 0;
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    Pixels straight = Picture();
    EXPECT_EQ(straight.width, arc.width);
    EXPECT_GT(arc.height, straight.height);

    // Called on one character the arc layout divides by nothing.
    SetText("A");
    Runtime().charCount = 1;
    Runtime().charCodes[0] = 'A';
    Record().params[kParamDecoArc] = 100;
    HDC screen = GetDC(nullptr);
    int w = 0, h = 0;
    EXPECT_EQ(1, engine_.LayoutArc(Doc(), 0, screen, engine_.PrepareColours(Doc(), 0), w, h));
    ReleaseDC(nullptr, screen);
    EXPECT_GT(w, 0);
}

TEST_F(DecoRenderTest, DamagedRecordsRenderWithoutFault)
{
    struct Case {
        const char* name;
        void (*damage)(ObjectRecord&);
    } cases[] = {
        {"huge edge width", [](ObjectRecord& r) { r.params[kParamDecoEdgeWidth] = INT_MAX; }},
        {"negative edge width", [](ObjectRecord& r) { r.params[kParamDecoEdgeWidth] = -50; }},
        {"huge shake width", [](ObjectRecord& r) {
             r.params[kParamDecoTextStyle] = kDecoStyleAngular;
             r.params[kParamDecoShakeWidth] = INT_MAX;
         }},
        {"negative shake width", [](ObjectRecord& r) {
             r.params[kParamDecoTextStyle] = kDecoStyleAngular;
             r.params[kParamDecoShakeWidth] = INT_MIN;
         }},
        {"unterminated vertical face", [](ObjectRecord& r) {
             std::memset(r.faceName, 'M', sizeof(r.faceName));
             r.verticalWriting = 1;
         }},
        {"huge margins", [](ObjectRecord& r) { r.marginLeft = r.marginRight = INT_MAX; }},
        {"negative margins", [](ObjectRecord& r) { r.marginTop = r.marginBottom = INT_MIN; }},
        {"huge font", [](ObjectRecord& r) { r.fontSize = INT_MAX; }},
        {"negative font", [](ObjectRecord& r) { r.fontSize = -100; }},
        {"style out of range", [](ObjectRecord& r) { r.params[kParamDecoTextStyle] = 77; }},
        {"extreme tilt and arc", [](ObjectRecord& r) {
             r.params[kParamDecoTilt] = INT_MIN;
             r.params[kParamDecoArc] = INT_MAX;
         }},
        {"huge outline width", [](ObjectRecord& r) {
             r.frameLineColour = 0xFF;
             r.frameLineWidth = 100000;
         }},
    };
    for (const Case& c : cases) {
        ResetRecord();
        c.damage(Record());
        const int result = engine_.Render(Doc(), 0);
        EXPECT_TRUE(result == 0 || result == 1) << c.name;
        if (result) {
            Pixels p = Picture();
            EXPECT_GT(p.width, 0) << c.name;
            EXPECT_LE(p.width, 16000) << c.name;
        }
        EXPECT_TRUE(Messages().empty()) << c.name;
    }
    ResetRecord();
    // A trailing lead byte with no terminator behind it in the buffer.
    SetRawText({'A', 'B', '\x82'}, 3);
    ASSERT_EQ(1, engine_.Render(Doc(), 0));
    EXPECT_EQ(2, Runtime().charCount);
}

// A TrueType outline buffer assembled by hand.
class OutlineBuffer {
public:
    void Polygon(int x, int y)
    {
        start_ = bytes_.size();
        TTPOLYGONHEADER h;
        std::memset(&h, 0, sizeof(h));
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = Fx(x, y);
        Append(&h, sizeof(h));
    }
    void Curve(WORD type, const std::vector<POINT>& points, WORD claimed = 0)
    {
        WORD head[2] = {type, claimed ? claimed : static_cast<WORD>(points.size())};
        Append(head, sizeof(head));
        for (const POINT& p : points) {
            POINTFX f = Fx(p.x, p.y);
            Append(&f, sizeof(f));
        }
    }
    void End(DWORD extraCb = 0)
    {
        DWORD cb = static_cast<DWORD>(bytes_.size() - start_) + extraCb;
        std::memcpy(bytes_.data() + start_, &cb, sizeof(cb));
    }
    std::vector<unsigned char> bytes_;

private:
    static POINTFX Fx(int x, int y)
    {
        POINTFX f;
        LONG vx = x * 65536, vy = y * 65536;
        std::memcpy(&f.x, &vx, 4);
        std::memcpy(&f.y, &vy, 4);
        return f;
    }
    void Append(const void* p, size_t n)
    {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    size_t start_ = 0;
};

TEST_F(DecoRenderTest, OutlineContoursCloseAndEndWithTheirStartThreeTimes)
{
    OutlineBuffer b;
    b.Polygon(0, 0);
    b.Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}, {0, 10}});   // open: no way back to the start
    b.End();
    engine_.ConvertGlyphOutline(static_cast<int>(b.bytes_.size()), b.bytes_.data());
    ASSERT_EQ(1, engine_.glyphContourCount);
    // Start, three line triples, the closing triple, two more starts.
    ASSERT_EQ(15, engine_.glyphPointCount);
    const std::vector<POINT>& p = engine_.glyphPoints;
    EXPECT_EQ(0, p[0].x);
    EXPECT_EQ(0, p[0].y);
    EXPECT_EQ(10, p[1].x);
    EXPECT_EQ(0, p[1].y);
    EXPECT_EQ(-10, p[6].y);   // y points down
    for (int i = 12; i < 15; ++i) {
        EXPECT_EQ(0, p[i].x) << i;
        EXPECT_EQ(0, p[i].y) << i;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DecoRenderTest, DamagedOutlineRecordsStayInsideTheBuffer)
{
    struct Case {
        const char* name;
        OutlineBuffer buffer;
        int contours;
    };
    std::vector<Case> cases;
    {
        Case c{"record claims more points than the polygon holds", {}, 1};
        c.buffer.Polygon(0, 0);
        c.buffer.Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}});
        c.buffer.Curve(TT_PRIM_QSPLINE, {{5, 5}}, 60000);
        c.buffer.End();
        cases.push_back(c);
    }
    {
        Case c{"polygon size beyond the buffer", {}, 0};
        c.buffer.Polygon(0, 0);
        c.buffer.Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}});
        c.buffer.End(1000000);
        cases.push_back(c);
    }
    {
        Case c{"cubic and unknown records", {}, 2};
        c.buffer.Polygon(0, 0);
        c.buffer.Curve(TT_PRIM_CSPLINE, {{3, 3}, {6, 3}, {9, 0}});
        c.buffer.Curve(7, {{1, 1}, {20, 20}});
        c.buffer.End();
        c.buffer.Polygon(50, 50);
        c.buffer.Curve(TT_PRIM_LINE, {{60, 50}, {50, 50}});
        c.buffer.End();
        cases.push_back(c);
    }
    {
        Case c{"polygon of another type", {}, 0};
        c.buffer.Polygon(0, 0);
        c.buffer.Curve(TT_PRIM_LINE, {{10, 0}});
        c.buffer.End();
        c.buffer.bytes_[4] = 99;
        cases.push_back(c);
    }
    for (Case& c : cases) {
        // An exact-size copy, so that a read past the end is a read past the block.
        std::vector<unsigned char> exact(c.buffer.bytes_);
        engine_.ConvertGlyphOutline(static_cast<int>(exact.size()), exact.data());
        EXPECT_EQ(c.contours, engine_.glyphContourCount) << c.name;
        int points = 0;
        for (int size : engine_.glyphContourSizes)
            points += size;
        EXPECT_EQ(points, engine_.glyphPointCount) << c.name;
        // Every contour is a start and whole triples, then two more starts.
        for (int size : engine_.glyphContourSizes)
            EXPECT_EQ(0, (size - 3) % 3) << c.name;
    }
    // Truncated buffers of every length.
    OutlineBuffer full;
    full.Polygon(0, 0);
    full.Curve(TT_PRIM_QSPLINE, {{5, 5}, {10, 5}, {10, 0}});
    full.End();
    for (size_t n = 0; n <= full.bytes_.size(); ++n) {
        std::vector<unsigned char> cut(full.bytes_.begin(), full.bytes_.begin() + n);
        engine_.ConvertGlyphOutline(static_cast<int>(n), cut.empty() ? nullptr : cut.data());
        EXPECT_LE(engine_.glyphContourCount, 1);
    }
    EXPECT_TRUE(Messages().empty());
}

}  // namespace

namespace {

// A render made again of the same record holds no more GDI objects than
// the first: its fonts (turned for each character on an arc), brushes,
// fill surfaces and screen DCs are all given back, and the picture replaced
// is deleted with its bitmap.
TEST_F(DecoRenderTest, RenderingAgainHoldsNoMoreGdiObjects)
{
    struct Case {
        const char* what;
        int fillKind, style, arc;
    } cases[] = {
        {"solid", kFillSolid, 0, 0},
        {"gradient on an arc", kFillGradient, 0, 30},
        {"texture in a style", 101, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetText("AB\x82\xA0");
        Record().fill.fillKind = c.fillKind;
        Record().patternFill.fillKind = c.fillKind;
        Record().params[kParamDecoTextStyle] = c.style;
        Record().params[kParamDecoArc] = c.arc;
        ASSERT_EQ(1, engine_.Render(Doc(), 0));
        const int slots = rtest::FreeGdiSlots();
        ASSERT_EQ(1, engine_.Render(Doc(), 0));
        EXPECT_EQ(slots, rtest::FreeGdiSlots());
    }
}

}  // namespace
