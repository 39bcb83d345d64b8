// The document stream: exact layout, byte-for-byte round trips, and damaged or
// hostile streams.
#include <gtest/gtest.h>
#include "core/doc_buffers.h"
#include "core/doc_stream.h"
#include "core/picture_io.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include <climits>
#include <cmath>
#include <cstring>

using namespace doctest;

namespace {

// Each test passes the fixture's `folder` to every write and read it makes.
class DocStream : public OleFolderTest {
protected:
    DocStream() : OleFolderTest("docstream") {}
};

// Reads four bytes starting at `at`, most significant first; for example 00 00 00 01 gives 1.
// There is no bounds check, so `at + 3` must lie inside the vector.
uint32_t BigEndianAt(const std::vector<unsigned char>& b, size_t at)
{
    return ((uint32_t)b[at] << 24) | ((uint32_t)b[at + 1] << 16) | ((uint32_t)b[at + 2] << 8) | b[at + 3];
}

// The inverse of BigEndianAt: it overwrites four bytes in place and never grows the vector. For
// example, 10001 is stored as 00 00 27 11. The caller must keep `at + 4` within the size.
void PutBigEndian(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)(v >> 24);
    b[at + 1] = (unsigned char)(v >> 16);
    b[at + 2] = (unsigned char)(v >> 8);
    b[at + 3] = (unsigned char)v;
}

// Takes the next free slot in the object pool and returns a reference to it, so the caller can
// change the record further. On an empty model the first call fills slot 0 with object number 1,
// the next call fills slot 1 with number 2, and so on. With a null `text` the text cell stays as
// the memset left it.
ObjectRecord& AddNode(TestModel& t, const char* text)
{
    // Post-increment: the returned slot is the old count, and the header already counts it
    // afterwards.
    int i = t.header().objectCount++;
    ObjectRecord& r = t.object(i);
    // Zeroing the whole record first means every field not set below is zero. This includes the
    // text, link and picture cells and the reserved areas.
    std::memset(&r, 0, sizeof r);
    r.kind = kObjectKindNode;
    r.objectNumber = i + 1;
    r.nodeType = 2;
    // Each node gets a distinct x (100, 101, ...), so records differ from slot to slot.
    r.centreX = 100 + i;
    r.centreY = 200;
    r.halfWidth = 100;
    r.halfHeight = 80;
    r.pointCount = 4;
    r.fromPoint = r.toPoint = kConnectFree;
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
    r.lineWidth = 1;
    r.alignH = 1;
    r.alignV = 1;
    r.rotation = 0.25;
    r.reserved253[1] = 0x12345678;   // kept as it came
    std::strcpy(r.faceName, "Meiryo UI");
    if (text)
        r.text = MakeText(text);
    return r;
}

} // namespace

// With no interlude picture the object count comes right after the header. The empty stream is a
// 10-byte signature, the header as a raw memory image, and three big-endian counts (objects,
// tables, plus objects).
TEST_F(DocStream, EmptyDocumentIsSignatureHeaderAndThreeZeroCounts)
{
    TestModel t;
    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    // 1930 = 10 signature bytes + 1908 header bytes + 3 counts of 4 bytes.
    ASSERT_EQ(b.size(), 1930u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "TLY00132  ");
    // The header is copied byte for byte from memory, right after the signature.
    EXPECT_EQ(0, std::memcmp(b.data() + 10, &t.header(), sizeof(DocumentHeader)));
    EXPECT_EQ(BigEndianAt(b, 1918), 0u);
    EXPECT_EQ(BigEndianAt(b, 1922), 0u);
    EXPECT_EQ(BigEndianAt(b, 1926), 0u);
}

TEST_F(DocStream, OneNodeWithTextHasBigEndianCountAndUnterminatedText)
{
    TestModel t;
    AddNode(t, "abc");
    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    // 3237 = 1918 + 4 (object count) + 1304 (one record) + 3 (text "abc") + 4 (table count) + 4
    // (plus count).
    ASSERT_EQ(b.size(), 3237u);
    // Bytes 1918..1921 hold 00 00 00 01: the count is big-endian even though the records are
    // memory images.
    EXPECT_EQ(b[1918], 0);
    EXPECT_EQ(b[1921], 1);
    // The text follows the records with no NUL, so the reader must take its length from the
    // record.
    EXPECT_EQ(std::string(b.begin() + 1922 + 1304, b.begin() + 1922 + 1304 + 3), "abc");
    EXPECT_EQ(t.object(0).textLength, 3);   // brought up to date before writing
}

TEST_F(DocStream, SixtyFourBitBuildWritesItsBitness)
{
    TestModel t;
    t.model.is64BitBuild = true;
    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    ASSERT_GE(b.size(), 10u);
    // Bytes 6-7 of the signature carry the build's bitness, "64" here in place of "32".
    EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "TLY00164  ");
}

// A document with every kind of content: written, read back and written
// again, the two streams are the same bytes.
TEST_F(DocStream, RichDocumentRoundTripsByteForByte)
{
    TestModel t;
    DocumentHeader& h = t.header();
    h.zoom = 1.5f;
    h.scrollX = 120;
    h.scrollY = 40;
    h.slideCount = 3;
    h.currentSlide = 2;
    h.slideTransitions[1] = 214;
    h.reserved1684[7] = 0xAB;
    h.reserved1894[13] = 0xCD;
    // Setting an interlude picture adds a section after the header: a 4-byte length, then the
    // picture's bytes.
    h.interludePicture = MakeTestBitmapPicture(16, 8, RGB(10, 200, 30));

    // A multi-byte text with a newline, plus a link, checks that both come back byte for byte.
    AddNode(t, "テキスト\n二行目").link = MakeText("http://example.invalid/ページ");
    // A connector with no text at all; it reads back with a null text.
    ObjectRecord& arc = AddNode(t, nullptr);
    arc.kind = kObjectKindConnector;
    arc.arcKind = 23;
    arc.fromPoint = kConnectCentre;
    arc.toPoint = 5;
    ObjectRecord& empty = AddNode(t, "");                  // empty text comes back null
    (void)empty;
    // The GIF's raw bytes are put in the text cell with an explicit length, since picture bytes
    // may hold NULs. They are compared by that length after the read.
    std::vector<unsigned char> gif = TinyGif();
    ObjectRecord& gifNode = AddNode(t, nullptr);
    gifNode.nodeType = kNodeTypePicture;
    gifNode.params[kParamMediaKind] = kMediaAnimatedGif;
    gifNode.text = MakeBytes(gif);
    gifNode.textLength = (int32_t)gif.size();
    gifNode.picture = LoadPictureFromBytes(gif.data(), gif.size());
    ASSERT_NE(gifNode.picture, nullptr);
    ObjectRecord& video = AddNode(t, nullptr);           // video whose bytes are gone
    video.nodeType = kNodeTypePicture;
    video.params[kParamMediaKind] = kMediaVideo;
    video.textLength = 5000;

    // Five encodings, with PNG twice (with and without alpha), each loaded as the node's picture.
    struct Kind {
        const wchar_t* mime;
        bool alpha;
    };
    const Kind kinds[] = {{L"image/jpeg", false}, {L"image/png", true}, {L"image/gif", false},
                          {L"image/bmp", false}, {L"image/png", false}};
    for (const Kind& k : kinds) {
        std::vector<unsigned char> bytes = EncodeTestImage(k.mime, 12, 10, k.alpha);
        ASSERT_FALSE(bytes.empty());
        ObjectRecord& r = AddNode(t, "picture");
        r.nodeType = kNodeTypePicture;
        r.picture = LoadPictureFromBytes(bytes.data(), bytes.size());
        if (!r.picture)   // a kind the picture loader cannot take: keep it as a bitmap
            r.picture = MakeTestBitmapPicture(12, 10, RGB(1, 100, 200));
        ASSERT_NE(r.picture, nullptr);
    }
    ObjectRecord& deco = AddNode(t, "飾り文字");
    deco.kind = kObjectKindDecoText;
    deco.params[kParamDecoTextStyle] = 15;
    deco.picture = MakeTestBitmapPicture(30, 20, RGB(255, 255, 255));

    // A column count of 20 and the cell at column index 19 use the top of the range. A count of 21
    // is cut to 20 in HeaderAndRecordsOutOfRangeAreBroughtIntoRange.
    h.tableCount = 2;
    for (int i = 0; i < 2; ++i) {
        TableRecord& tb = t.model.tables[i];
        tb.slideIndex = i;
        tb.columnCount = 20;
        tb.rowCount = 3 + i;
        tb.right = 300;
        tb.bottom = 200;
        std::strcpy(tb.cells[19][2].text, "表のセル");
        std::strcpy(tb.cells[0][0].fontFace, "Meiryo UI");
    }
    // 240 points with the last slot used, and blockFill 7, are the values kept. 241 points or a
    // fill of 8 are cut, as a later test shows.
    h.plusObjectCount = 2;
    for (int i = 0; i < 2; ++i) {
        PlusObjectRecord& p = t.model.plusObjects[i];
        std::strcpy(p.name, "プラス");
        p.pointCount = 240;
        p.points[239] = {999, 998};
        p.blockFill[29] = 7;
        p.palette[6] = 0x123456;
    }
    // 10001 is read back unchanged (checked below), unlike a selection of 5 on a two-object
    // document, which becomes -1.
    h.mainSelection = 10001;

    // The same write also brings record fields up to date, as the check on `video.textLength`
    // shows.
    std::vector<unsigned char> first = StreamBytes(t.model, folder);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(video.textLength, 0);   // nothing of it follows in the stream

    TestModel back;
    // The log collects messages raised while it lives. A read that succeeds leaves it empty.
    MessageLog log;
    // ReadStreamBytes returns 1 when the whole stream was read and 0 when it was refused.
    ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1);
    EXPECT_TRUE(log.entries.empty());
    // Both streams pass through WithoutPointers before comparison, so the comparison covers only
    // the bytes it leaves.
    std::vector<unsigned char> second = WithoutPointers(StreamBytes(back.model, folder));
    first = WithoutPointers(first);
    ASSERT_EQ(first.size(), second.size());
    // Finds the first differing byte, so a failure reports where the streams part.
    size_t diff = 0;
    while (diff < first.size() && first[diff] == second[diff])
        ++diff;
    EXPECT_EQ(diff, first.size()) << "streams differ from byte " << diff;

    DocumentHeader& hb = back.header();
    EXPECT_EQ(hb.objectCount, h.objectCount);
    EXPECT_FLOAT_EQ(hb.zoom, 1.5f);
    EXPECT_EQ(hb.scrollX, 120);
    EXPECT_EQ(hb.currentSlide, 2);
    EXPECT_EQ(hb.mainSelection, 10001);
    EXPECT_NE(hb.interludePicture, nullptr);
    EXPECT_STREQ(back.object(0).text, "テキスト\n二行目");
    EXPECT_STREQ(back.object(0).link, "http://example.invalid/ページ");
    // Objects 1 and 2 (the connector and the empty-text node) both read back with a null text; the
    // empty one also has length 0.
    EXPECT_EQ(back.object(1).text, nullptr);
    EXPECT_EQ(back.object(2).text, nullptr);
    EXPECT_EQ(back.object(2).textLength, 0);
    ObjectRecord& g = back.object(3);
    ASSERT_EQ(g.textLength, (int32_t)gif.size());
    EXPECT_EQ(0, std::memcmp(g.text, gif.data(), gif.size()));
    EXPECT_NE(g.picture, nullptr);
    // The video's 5000 bytes were never in the stream, so it reads back with no text.
    EXPECT_EQ(back.object(4).text, nullptr);
    // Objects 5..10 are the five encoded pictures and the decorated text; each must have a picture
    // after the read.
    for (int i = 5; i < hb.objectCount; ++i)
        EXPECT_NE(back.object(i).picture, nullptr) << i;
    EXPECT_EQ(back.object(0).reserved253[1], 0x12345678);
    // Tables and plus objects are compared as raw memory, so every byte of the two records must
    // survive, not just the fields set here.
    EXPECT_EQ(0, std::memcmp(&t.model.tables[0], &back.model.tables[0], 2 * sizeof(TableRecord)));
    EXPECT_EQ(0, std::memcmp(&t.model.plusObjects[0], &back.model.plusObjects[0], 2 * sizeof(PlusObjectRecord)));
}

// A text or link with no bytes before its NUL (empty, or led by a NUL) has no
// bytes in the stream, and its cell says so: the stream read back writes the
// very same bytes, cells included.
TEST_F(DocStream, EmptyOrNulLedBuffersWriteTheSameBytesAfterARead)
{
    // strlen of this buffer is 0, so it counts as empty even though bytes follow the leading NUL.
    const std::vector<unsigned char> nulLed = {0, 'a', 'b', 0};
    struct Case {
        const char* what;
        bool text, link;
        bool nulLedBytes;
    };
    const Case cases[] = {
        {"empty text", true, false, false},
        {"empty link", false, true, false},
        {"NUL-led text", true, false, true},
        {"NUL-led link and text", true, true, true},
    };
    for (const Case& c : cases) {
        TestModel t;
        // In every case the first node's cells are set, and a second node, "after", follows it.
        ObjectRecord& r = AddNode(t, nullptr);
        if (c.text)
            r.text = c.nulLedBytes ? MakeBytes(nulLed) : MakeText("");
        if (c.link)
            r.link = c.nulLedBytes ? MakeBytes(nulLed) : MakeText("");
        // If a zero-length cell were written or read with a wrong length, the text of this
        // following node would come back wrong.
        AddNode(t, "after");
        const std::vector<unsigned char> first = StreamBytes(t.model, folder);
        ASSERT_FALSE(first.empty()) << c.what;
        TestModel back;
        MessageLog log;
        ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1) << c.what;
        EXPECT_EQ(back.object(0).text, nullptr) << c.what;
        EXPECT_EQ(back.object(0).link, nullptr) << c.what;
        EXPECT_STREQ(back.object(1).text, "after") << c.what;
        const std::vector<unsigned char> second = StreamBytes(back.model, folder);
        // A second write from the read-back model must equal the first, cells included.
        EXPECT_TRUE(first == second) << c.what;
    }
}

// A bitmap picture's bytes are the BMP of its bitmap, and it reads back as a
// picture of the same size.
TEST_F(DocStream, BitmapPictureIsStoredAsBmp)
{
    IPicture* p = MakeTestBitmapPicture(7, 5, RGB(0, 0, 255));
    std::vector<unsigned char> bytes;
    ASSERT_EQ(GetPictureBytes(p, bytes), 1);
    // 54 bytes is the BMP file header (14) plus the info header (40); a real image needs more.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // The BMP bytes load again as a picture, and its width in HIMETRIC units must match the
    // original's.
    IPicture* q = LoadPictureFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(q, nullptr);
    OLE_XSIZE_HIMETRIC w1, w2;
    p->get_Width(&w1);
    q->get_Width(&w2);
    EXPECT_EQ(w1, w2);
    // Both pictures are COM objects owned by the test, so each is released once.
    p->Release();
    q->Release();
}

// Values the editor itself can store come back as they were: a slide fitted to
// a picture's real size, the zoom the view gives a small slide, a video of a
// kind outside the listed types.
TEST_F(DocStream, ValuesValidDocumentsHoldAreKept)
{
    struct Case {
        int width, height;
        float zoom;
        int mediaType;
    };
    const Case cases[] = {
        {7200, 5400, 0.5f, 99},    // fitted to a large picture
        {1000, 1000, 5.0f, 5},     // 6.0 asked on a 1000-pixel slide gives 5.0
        {500, 500, 10.0f, 4},      // the largest zoom: 500 pixels shown as 5000
        {16384, 600, 0.08f, 0},
    };
    for (const Case& c : cases) {
        TestModel t;
        DocumentHeader& h = t.header();
        h.slideWidth = c.width;
        h.slideHeight = c.height;
        h.zoom = c.zoom;
        ObjectRecord& r = AddNode(t, nullptr);
        r.nodeType = kNodeTypePicture;
        r.params[kParamMediaKind] = kMediaVideo;
        // The media type is stored and read back as given, 99 included.
        r.params[kParamMediaType] = c.mediaType;
        std::vector<unsigned char> b = StreamBytes(t.model, folder);
        TestModel back;
        MessageLog log;
        ASSERT_EQ(ReadStreamBytes(back.model, b, folder), 1);
        EXPECT_EQ(back.header().slideWidth, c.width);
        EXPECT_EQ(back.header().slideHeight, c.height);
        EXPECT_FLOAT_EQ(back.header().zoom, c.zoom);
        EXPECT_EQ(back.object(0).params[kParamMediaType], c.mediaType);
        // None of these values causes a message on reading.
        EXPECT_TRUE(log.entries.empty());
    }
}

TEST_F(DocStream, HeaderAndRecordsOutOfRangeAreBroughtIntoRange)
{
    TestModel t;
    DocumentHeader& h = t.header();
    // Each value below is outside what the reader accepts; the expectations after the read show
    // what it turns each one into.
    h.slideCount = 1000;
    h.currentSlide = -4;
    h.slideWidth = 100000;
    h.slideHeight = 10;
    h.zoom = NAN;
    h.slideTransitions[3] = 999;
    h.slideSpeeds[4] = 40;
    h.gridKind = 77;
    // Filling the closing text with 'A' leaves it without a terminating NUL.
    std::memset(h.slideShow.ClosingText, 'A', sizeof h.slideShow.ClosingText);
    ObjectRecord& r = AddNode(t, "x");
    r.pointCount = 99999;
    r.fromPoint = -100;
    r.toPoint = 5000;
    r.nodeType = 77;
    r.lineStyle = 400;
    r.params[kParamCopiesAcross] = 100000;
    r.params[kParamCopiesDown] = -1;
    // Filling the face name with 'F' leaves it without a terminating NUL.
    std::memset(r.faceName, 'F', sizeof r.faceName);
    ObjectRecord& arc = AddNode(t, nullptr);
    arc.kind = kObjectKindConnector;
    arc.arcKind = -3;
    h.tableCount = 1;
    t.model.tables[0].columnCount = 21;
    t.model.tables[0].rowCount = 0;
    std::memset(t.model.tables[0].cells[3][3].text, 'T', kTableCellTextBytes);
    h.plusObjectCount = 1;
    t.model.plusObjects[0].pointCount = 241;
    t.model.plusObjects[0].blockFill[0] = 8;
    h.mainSelection = 5;   // only 2 objects

    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    TestModel back;
    MessageLog log;
    ASSERT_EQ(ReadStreamBytes(back.model, b, folder), 1);
    DocumentHeader& hb = back.header();
    // A slide count of 1000 is cut to 100, and the negative current slide becomes 0.
    EXPECT_EQ(hb.slideCount, 100);
    EXPECT_EQ(hb.currentSlide, 0);
    EXPECT_EQ(hb.slideWidth, 16384);   // beyond any surface: cut
    // A 10-pixel height is raised to 500; the NaN zoom becomes 1.0.
    EXPECT_EQ(hb.slideHeight, 500);
    EXPECT_FLOAT_EQ(hb.zoom, 1.0f);
    EXPECT_LE(hb.slideTransitions[3], 214);
    EXPECT_LE(hb.slideSpeeds[4], 7);
    // Grid kind 77 becomes -1, which ValidViewStateIsReadUnchanged shows to be a value kept as it
    // is.
    EXPECT_EQ(hb.gridKind, -1);
    // The reader ends the unterminated closing text with a NUL at index 96.
    EXPECT_EQ(hb.slideShow.ClosingText[96], 0);
    // A selection of 5 with only 2 objects becomes -1.
    EXPECT_EQ(hb.mainSelection, -1);
    ObjectRecord& rb = back.object(0);
    // An object's point count of 99999 is cut to 241, while a plus object's 241 is cut to 240.
    EXPECT_EQ(rb.pointCount, 241);
    // Connection points outside their range, here -100 and 5000, both become kConnectFree.
    EXPECT_EQ(rb.fromPoint, kConnectFree);
    EXPECT_EQ(rb.toPoint, kConnectFree);
    // The unknown node type 77 becomes 2, and line style 400 becomes 0.
    EXPECT_EQ(rb.nodeType, 2);
    EXPECT_EQ(rb.lineStyle, 0);
    // Copies across are cut from 100000 to 100; the negative copies down are raised to 1.
    EXPECT_EQ(rb.params[kParamCopiesAcross], 100);
    EXPECT_EQ(rb.params[kParamCopiesDown], 1);
    // The unterminated face name is replaced by "Meiryo UI", the face the reader gives in its
    // place.
    EXPECT_STREQ(rb.faceName, "Meiryo UI");
    EXPECT_EQ(back.object(1).arcKind, 0);
    // Columns are cut from 21 to 20; the zero row count is raised to 1.
    EXPECT_EQ(back.model.tables[0].columnCount, 20);
    EXPECT_EQ(back.model.tables[0].rowCount, 1);
    // The cell text filled to its full size gets a NUL in its last byte.
    EXPECT_EQ(back.model.tables[0].cells[3][3].text[kTableCellTextBytes - 1], 0);
    EXPECT_EQ(back.model.plusObjects[0].pointCount, 240);
    // A block fill of 8 becomes 0, while 7 was kept in the rich round trip.
    EXPECT_EQ(back.model.plusObjects[0].blockFill[0], 0);
}

// Positions, sizes, widths, angles and shape parameters a document may bring
// are held to what drawing can take; the values edited documents hold come
// back as they were, media times and decorated-text style values included.
TEST_F(DocStream, GeometryWidthsAnglesAndParametersAreHeld)
{
    // Each case reaches one field through `set`/`get`, either on the node or on table 0. This lets
    // one loop write an ordinary value and a hostile one into any field.
    struct Case {
        const char* what;
        void (*set)(ObjectRecord&, TableRecord&, int32_t);
        int32_t (*get)(const ObjectRecord&, const TableRecord&);
        int32_t ordinary;   // kept as it is
        int32_t hostile;
        int32_t held;
    };
    // Ordinary values must come back unchanged. Hostile ones are held at ±kMaxObjectReach for
    // positions and sizes (a negative half height included), at kMaxStoredLineWidth for widths, at
    // 0 for negative widths, and at 1000 for the shadow size.
    const Case cases[] = {
        {"centre x", [](ObjectRecord& r, TableRecord&, int32_t v) { r.centreX = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.centreX; }, -3000, INT_MIN, -kMaxObjectReach},
        {"half height", [](ObjectRecord& r, TableRecord&, int32_t v) { r.halfHeight = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.halfHeight; }, 8192, INT_MIN, -kMaxObjectReach},
        {"end point", [](ObjectRecord& r, TableRecord&, int32_t v) { r.toY = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.toY; }, 16384, INT_MAX, kMaxObjectReach},
        {"text rectangle", [](ObjectRecord& r, TableRecord&, int32_t v) { r.textRect.right = v; },
         [](const ObjectRecord& r, const TableRecord&) { return (int32_t)r.textRect.right; }, 700, INT_MAX,
         kMaxObjectReach},
        {"shadow size", [](ObjectRecord& r, TableRecord&, int32_t v) { r.shadowSize = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.shadowSize; }, 150, INT_MAX, 1000},
        {"line width", [](ObjectRecord& r, TableRecord&, int32_t v) { r.lineWidth = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.lineWidth; }, 20, 1 << 20, kMaxStoredLineWidth},
        {"negative line width", [](ObjectRecord& r, TableRecord&, int32_t v) { r.lineWidth = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.lineWidth; }, 1, INT_MIN, 0},
        {"side pattern line width",
         [](ObjectRecord& r, TableRecord&, int32_t v) { r.sides[2].sidePatternLineWidth = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.sides[2].sidePatternLineWidth; }, 0, INT_MAX,
         kMaxStoredLineWidth},
        {"end line width", [](ObjectRecord& r, TableRecord&, int32_t v) { r.endEnd.endLineWidth = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.endEnd.endLineWidth; }, 20, INT_MAX,
         kMaxStoredLineWidth},
        {"node shape parameter", [](ObjectRecord& r, TableRecord&, int32_t v) { r.params[0] = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.params[0]; }, -99, INT_MIN, -kMaxObjectReach},
        {"balloon tip offset", [](ObjectRecord& r, TableRecord&, int32_t v) { r.params[13] = v; },
         [](const ObjectRecord& r, const TableRecord&) { return r.params[13]; }, -4000, INT_MAX, kMaxObjectReach},
        {"table box", [](ObjectRecord&, TableRecord& t, int32_t v) { t.bottom = v; },
         [](const ObjectRecord&, const TableRecord& t) { return t.bottom; }, 5000, INT_MAX, kMaxObjectReach},
        {"diagonal width", [](ObjectRecord&, TableRecord& t, int32_t v) { t.cells[1][2].diagonalWidth = v; },
         [](const ObjectRecord&, const TableRecord& t) { return t.cells[1][2].diagonalWidth; }, 20, 3801089,
         kMaxStoredLineWidth},
        {"table outline width", [](ObjectRecord&, TableRecord& t, int32_t v) { t.outlineWidth = v; },
         [](const ObjectRecord&, const TableRecord& t) { return t.outlineWidth; }, 3, INT_MIN, 0},
    };
    // One pair of models for every case: full pools are slow to make.
    TestModel t, back;
    // Every case runs twice, first with its ordinary value and then with its hostile one.
    for (const Case& c : cases) {
        for (bool hostile : {false, true}) {
            t.Clear();
            ObjectRecord& r = AddNode(t, nullptr);
            // Table 0 is zeroed on every pass, so each case starts from the same 3×3 table
            // whatever the case before set.
            std::memset(&t.model.tables[0], 0, sizeof(TableRecord));
            t.header().tableCount = 1;
            t.model.tables[0].columnCount = t.model.tables[0].rowCount = 3;
            c.set(r, t.model.tables[0], hostile ? c.hostile : c.ordinary);
            const std::vector<unsigned char> first = StreamBytes(t.model, folder);
            back.Clear();
            MessageLog log;
            ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1) << c.what;
            EXPECT_EQ(c.get(back.object(0), back.model.tables[0]), hostile ? c.held : c.ordinary) << c.what;
            // Only an unchanged value must give the same stream again; a held value differs from
            // what was written.
            if (!hostile) {
                EXPECT_TRUE(StreamBytes(back.model, folder) == first) << c.what;
            }
        }
    }
}

// Angles are numbers only when finite; a huge one comes within a turn. Media
// times of a picture node and a decorated text's style values are not
// shape parameters and come back as they were.
TEST_F(DocStream, AnglesAreFiniteAndMediaAndStyleValuesKept)
{
    // Each pair is an input and its expected value. Non-finite angles become 0, and 1e300 is
    // reduced by fmod with 2π. Finite values such as -2.5 and 12.0 come back unchanged even past
    // one turn.
    const double angles[][2] = {{NAN, 0.0}, {INFINITY, 0.0}, {-INFINITY, 0.0}, {1e300, std::fmod(1e300, 6.283185307179586)},
                                {-2.5, -2.5}, {12.0, 12.0}};
    TestModel t, back;
    for (const auto& a : angles) {
        t.Clear();
        ObjectRecord& arc = AddNode(t, nullptr);
        arc.kind = kObjectKindConnector;
        arc.rotation = a[0];
        arc.textAngle = a[0];
        ObjectRecord& video = AddNode(t, nullptr);
        video.nodeType = kNodeTypePicture;
        video.params[kParamMediaKind] = kMediaVideo;
        // Two hours in milliseconds and INT_MAX are media times. Unlike shape parameters, they are
        // not held to kMaxObjectReach.
        video.params[kParamMediaEndMs] = 7200000;
        video.params[kParamMediaLengthMs] = INT_MAX;
        ObjectRecord& deco = AddNode(t, nullptr);
        deco.kind = kObjectKindDecoText;
        // A style value of 100000 in a decorated text's parameter 20 is kept, unlike params[0] or
        // params[13] on a node in GeometryWidthsAnglesAndParametersAreHeld.
        deco.params[20] = 100000;
        back.Clear();
        MessageLog log;
        ASSERT_EQ(ReadStreamBytes(back.model, StreamBytes(t.model, folder), folder), 1);
        // Exact comparison: a finite angle must come back bit for bit.
        EXPECT_EQ(back.object(0).rotation, a[1]) << a[0];
        EXPECT_EQ(back.object(0).textAngle, a[1]) << a[0];
        EXPECT_EQ(back.object(1).params[kParamMediaEndMs], 7200000);
        EXPECT_EQ(back.object(1).params[kParamMediaLengthMs], INT_MAX);
        EXPECT_EQ(back.object(2).params[20], 100000);
    }
}

// View state a document may hold comes back as it was written: a hidden grid
// keeps its kind, the fastest speed is 7, the body of a connector is handle 99.
TEST_F(DocStream, ValidViewStateIsReadUnchanged)
{
    struct Case {
        int gridKind;
        uint16_t speed;
        int selectedHandle;
    };
    // Negative grid kinds, speeds up to 7 and handle 99 are all in range and must not be changed
    // on reading.
    const Case cases[] = {
        {-1, 4, -1}, {-2, 7, 99}, {-3, 1, 0}, {-4, 6, 9}, {-5, 7, 3}, {5, 0, 99}, {1, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridKind);
        TestModel t;
        AddNode(t, "x");
        DocumentHeader& h = t.header();
        // Selection 0 names the one node, so it stays 0, unlike a selection past the object count.
        h.mainSelection = 0;
        h.gridKind = c.gridKind;
        h.selectedHandle = c.selectedHandle;
        h.slideCount = 2;
        h.slideSpeeds[1] = c.speed;
        std::vector<unsigned char> b = StreamBytes(t.model, folder);
        TestModel back;
        MessageLog log;
        ASSERT_EQ(ReadStreamBytes(back.model, b, folder), 1);
        EXPECT_EQ(back.header().gridKind, c.gridKind);
        EXPECT_EQ(back.header().slideSpeeds[1], c.speed);
        EXPECT_EQ(back.header().selectedHandle, c.selectedHandle);
        EXPECT_EQ(back.header().mainSelection, 0);
    }
}

// ---- damaged and hostile streams ---------------------------------------

namespace {

// A small valid stream with one section of each kind, and where each starts.
struct Sample {
    // The whole stream, and the byte offset where each section begins.
    std::vector<unsigned char> bytes;
    size_t interlude, objectCount, records, pictures, texts, links, tableCount, tables, plusCount, plus;
};

// Builds a stream with an interlude picture, one node with text, link and picture, one table and
// one plus object. It then works out each section's offset from the sizes. For example, `texts` =
// `pictures` + 4-byte length + BMP size, and `links` = `texts` + 5 for "hello".
Sample MakeSample(const std::string& folder)
{
    TestModel t;
    t.header().interludePicture = MakeTestBitmapPicture(4, 4, RGB(9, 9, 9));
    ObjectRecord& r = AddNode(t, "hello");
    r.link = MakeText("link!");
    r.picture = MakeTestBitmapPicture(5, 3, RGB(200, 0, 0));
    t.header().tableCount = 1;
    t.model.tables[0].columnCount = 2;
    t.model.tables[0].rowCount = 2;
    t.header().plusObjectCount = 1;
    Sample s;
    s.bytes = StreamBytes(t.model, folder);
    std::vector<unsigned char> pic;
    // The interlude's BMP bytes are fetched again here, since their length decides where the
    // object count lies.
    GetPictureBytes(t.header().interludePicture, pic);
    s.interlude = 1918;
    s.objectCount = s.interlude + 4 + pic.size();
    s.records = s.objectCount + 4;
    // The 1304-byte object record is followed by the pictures section: a 4-byte length and the
    // bytes of each picture.
    s.pictures = s.records + 1304;
    // `pic` is reused for the node's picture; its size moves the offset past the picture section.
    GetPictureBytes(r.picture, pic);
    s.texts = s.pictures + 4 + pic.size();
    s.links = s.texts + 5;
    s.tableCount = s.links + 5;
    s.tables = s.tableCount + 4;
    // One table record takes 86600 bytes.
    s.plusCount = s.tables + 86600;
    s.plus = s.plusCount + 4;
    return s;
}

} // namespace

TEST_F(DocStream, SampleLayoutIsAsComputed)
{
    Sample s = MakeSample(folder);
    // The stream ends with one plus-object record of 2096 bytes.
    ASSERT_EQ(s.bytes.size(), s.plus + 2096);
    EXPECT_EQ(BigEndianAt(s.bytes, s.objectCount), 1u);
    EXPECT_EQ(BigEndianAt(s.bytes, s.tableCount), 1u);
    EXPECT_EQ(BigEndianAt(s.bytes, s.plusCount), 1u);
    EXPECT_EQ(std::string(s.bytes.begin() + s.texts, s.bytes.begin() + s.texts + 5), "hello");
}

TEST_F(DocStream, TruncatedAtEverySectionGivesFormatMessageAndEmptyModel)
{
    Sample s = MakeSample(folder);
    // Cuts fall at the start of every section and inside each one, down to an empty stream and a
    // stream lacking only its last byte.
    const size_t cuts[] = {0, 3, 9, 10, 11, 500, 1917, s.interlude + 2, s.interlude + 4, s.objectCount - 1,
                           s.objectCount + 2, s.records, s.records + 700, s.pictures, s.pictures + 3,
                           s.pictures + 10, s.texts, s.texts + 2, s.links, s.links + 4, s.tableCount,
                           s.tableCount + 1, s.tables, s.tables + 40000, s.plusCount, s.plusCount + 3,
                           s.plus, s.plus + 2095};
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        std::vector<unsigned char> b(s.bytes.begin(), s.bytes.begin() + cut);
        TestModel back;
        MessageLog log;
        // Every cut gives a failed read, exactly one wrong-format message, and a model left empty,
        // with no counts, texts or pictures kept from the part read.
        EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 0);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.LastId(), (UINT)kMsgWrongFormat);
        EXPECT_EQ(back.header().objectCount, 0);
        EXPECT_EQ(back.header().tableCount, 0);
        EXPECT_EQ(back.header().plusObjectCount, 0);
        EXPECT_EQ(back.header().interludePicture, nullptr);
        EXPECT_EQ(back.object(0).picture, nullptr);
        EXPECT_EQ(back.object(0).text, nullptr);
        EXPECT_EQ(back.object(0).link, nullptr);
    }
    // The uncut sample reads cleanly, so the failures come from the cuts alone.
    TestModel whole;
    MessageLog log;
    EXPECT_EQ(ReadStreamBytes(whole.model, s.bytes, folder), 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(DocStream, HostileValuesGiveTheirMessages)
{
    Sample s = MakeSample(folder);
    struct Case {
        const char* what;
        size_t at;          // where a 4-byte big-endian value is put (or a text)
        uint32_t value;
        const char* text;   // instead of the value: bytes put at `at`
        UINT id;
        const char* prefix;
    };
    // The first cases write text over the signature: bytes 0..2, the version digits at 3..5, and
    // the bitness at 6..7. The others write a big-endian count. Counts are read as signed, so
    // 0xFFFFFFFF shows as -1. A count within the limit but larger than the data gives the
    // wrong-format message with no prefix.
    const Case cases[] = {
        {"not a document", 0, 0, "XYZ", kMsgWrongFormat, ""},
        {"64-bit build", 6, 0, "64", kMsgBitness, ""},
        {"version 003", 3, 0, "003", kMsgBadVersion, "ver 003\n"},
        {"version 000", 3, 0, "000", kMsgBadVersion, "ver 000\n"},
        {"objects 10001", s.objectCount, 10001, nullptr, kMsgTooMany, "10001 > 10000\n"},
        {"objects negative", s.objectCount, 0xFFFFFFFF, nullptr, kMsgTooMany, "-1 > 10000\n"},
        {"objects more than follow", s.objectCount, 10000, nullptr, kMsgWrongFormat, ""},
        {"tables 101", s.tableCount, 101, nullptr, kMsgTooMany, "101 > 100\n表"},
        {"tables negative", s.tableCount, 0x80000000, nullptr, kMsgTooMany, "-2147483648 > 100\n表"},
        {"tables more than follow", s.tableCount, 2, nullptr, kMsgWrongFormat, ""},
        {"plus 101", s.plusCount, 101, nullptr, kMsgTooMany, "101 > 100\nプラス"},
        {"plus negative", s.plusCount, 0xFFFFFFFE, nullptr, kMsgTooMany, "-2 > 100\nプラス"},
        {"plus more than follow", s.plusCount, 2, nullptr, kMsgWrongFormat, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> b = s.bytes;
        // Only strlen bytes are copied, so no NUL is put into the stream.
        if (c.text)
            std::memcpy(b.data() + c.at, c.text, std::strlen(c.text));
        else
            PutBigEndian(b, c.at, c.value);
        TestModel back;
        MessageLog log;
        EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 0);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.LastId(), c.id);
        EXPECT_EQ(log.LastPrefix(), c.prefix);
        // Whatever the message, the read keeps nothing.
        EXPECT_EQ(back.header().objectCount, 0);
        EXPECT_EQ(back.header().interludePicture, nullptr);
        EXPECT_EQ(back.object(0).text, nullptr);
    }
}

// Every length the reader trusts, each set alone to a hostile value: the read
// stops with its own format message, nothing is kept, and no buffer was
// written past its end (the heaps are checked right after the read).
namespace {

// Text and Link name length fields inside the object record; Picture and Interlude name the
// big-endian lengths that open their sections.
enum class LengthCell { Text, Link, Picture, Interlude };

struct HostileLength {
    const char* what;
    LengthCell cell;
    uint32_t value;
};

// GetProcessHeaps returns the total number of heaps, which can be more than 64, so the loop also
// stops at the array's size. The first heap that fails validation returns false.
bool HeapsValid()
{
    HANDLE heaps[64];
    DWORD n = GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < n && i < 64; ++i)
        if (!HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

class DocStreamLength : public DocStream, public ::testing::WithParamInterface<HostileLength> {};

} // namespace

TEST_P(DocStreamLength, HostileLengthAloneGivesTheFormatMessage)
{
    const HostileLength& c = GetParam();
    Sample s = MakeSample(folder);
    std::vector<unsigned char> b = s.bytes;
    switch (c.cell) {
    // Records are memory images, so this length at byte 1036 (259 × 4) of the record is
    // little-endian. The link length sits at byte 1028 (257 × 4).
    case LengthCell::Text: std::memcpy(b.data() + s.records + 259 * 4, &c.value, 4); break;   // little-endian
    case LengthCell::Link: std::memcpy(b.data() + s.records + 257 * 4, &c.value, 4); break;
    case LengthCell::Picture: PutBigEndian(b, s.pictures, c.value); break;
    case LengthCell::Interlude: PutBigEndian(b, s.interlude, c.value); break;
    }
    TestModel back;
    MessageLog log;
    EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 0);
    // Heap validation right after the refused read shows whether a hostile length made the reader
    // write past a buffer.
    EXPECT_TRUE(HeapsValid());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.LastId(), (UINT)kMsgWrongFormat);
    EXPECT_EQ(log.LastPrefix(), "");
    EXPECT_EQ(back.header().objectCount, 0);
    EXPECT_EQ(back.header().interludePicture, nullptr);
    EXPECT_EQ(back.object(0).picture, nullptr);
    EXPECT_EQ(back.object(0).text, nullptr);
    EXPECT_EQ(back.object(0).link, nullptr);
}

// -1, the most negative value, the largest value, and a length past the stream's end, for each
// length the reader uses.
const HostileLength kHostileLengths[] = {
    {"TextMinusOne", LengthCell::Text, 0xFFFFFFFF},
    {"TextMost", LengthCell::Text, 0x80000000},
    {"TextLargest", LengthCell::Text, 0x7FFFFFFF},
    {"TextPastTheEnd", LengthCell::Text, 1000000},
    {"LinkMinusOne", LengthCell::Link, 0xFFFFFFFF},
    {"LinkMost", LengthCell::Link, 0x80000000},
    {"LinkLargest", LengthCell::Link, 0x7FFFFFFF},
    {"LinkPastTheEnd", LengthCell::Link, 1000000},
    {"PictureMinusOne", LengthCell::Picture, 0xFFFFFFFF},
    {"PictureNegative", LengthCell::Picture, 0x80000001},
    {"PicturePastTheEnd", LengthCell::Picture, 0x7FFFFFF0},
    {"InterludeMinusOne", LengthCell::Interlude, 0xFFFFFFFF},
    {"InterludePastTheEnd", LengthCell::Interlude, 0x10000000},
};

// Each case is named after its `what`, so a failure names the length that broke.
INSTANTIATE_TEST_SUITE_P(Each, DocStreamLength, ::testing::ValuesIn(kHostileLengths),
                         [](const ::testing::TestParamInfo<HostileLength>& info) { return std::string(info.param.what); });

TEST_F(DocStream, VersionTwoReadsLikeVersionOne)
{
    Sample s = MakeSample(folder);
    std::vector<unsigned char> b = s.bytes;
    // Byte 5 is the last version digit: "001" becomes "002", which is read the same way.
    b[5] = '2';
    TestModel back;
    MessageLog log;
    EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 1);
    EXPECT_STREQ(back.object(0).text, "hello");
    EXPECT_STREQ(back.object(0).link, "link!");
}

TEST_F(DocStream, ExactlyTenThousandObjectsAreRead)
{
    TestModel t;
    // kMaxObjects is the count at the limit; one more gives the too-many message ("10001 >
    // 10000").
    for (int i = 0; i < kMaxObjects; ++i)
        AddNode(t, nullptr);
    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    TestModel back;
    MessageLog log;
    EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 1);
    EXPECT_EQ(back.header().objectCount, kMaxObjects);
}

// A picture whose bytes cannot be had makes the write fail rather than leave a
// stream the reader cannot follow.
TEST_F(DocStream, WriteFailsWhenAPictureHasNoBytes)
{
    TestModel t;
    ObjectRecord& r = AddNode(t, "x");
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    // A picture of type NONE has no bytes that GetPictureBytes can give, so StreamBytes returns an
    // empty vector.
    pd.picType = PICTYPE_NONE;
    IPicture* none = nullptr;
    ASSERT_TRUE(SUCCEEDED(OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&none)));
    r.picture = none;
    EXPECT_TRUE(StreamBytes(t.model, folder).empty());
}

// ---- streams of several megabytes ------------------------------------------

namespace {

// Appends four bytes, most significant first, where PutBigEndian overwrites bytes in place.
void PutCount(std::vector<unsigned char>& b, uint32_t v)
{
    b.push_back((unsigned char)(v >> 24));
    b.push_back((unsigned char)(v >> 16));
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)v);
}

// Appends the raw memory of `count` objects of type T, the way the writer stores headers and
// records.
template <class T>
void PutImage(std::vector<unsigned char>& b, const T* p, size_t count)
{
    const unsigned char* from = reinterpret_cast<const unsigned char*>(p);
    b.insert(b.end(), from, from + count * sizeof(T));
}

// The stream of a model without pictures, put together piece by piece in the
// simplest way: the yardstick for the writer.
std::vector<unsigned char> ExpectedStream(TestModel& t)
{
    // Builds the layout with no interlude and no picture sections, so it matches the writer only
    // for models without pictures.
    DocumentHeader& h = t.header();
    std::vector<unsigned char> b(kDocumentStreamSignature, kDocumentStreamSignature + kStreamSignatureBytes);
    PutImage(b, &h, 1);
    PutCount(b, (uint32_t)h.objectCount);
    for (int i = 0; i < h.objectCount; ++i) {
        // A copy, so the lengths and cells set below leave the model unchanged.
        ObjectRecord r = t.object(i);
        r.textLength = r.text ? (int32_t)std::strlen(r.text) : 0;
        r.linkLength = r.link ? (int32_t)std::strlen(r.link) : 0;
        // Each cell is written as 1 when a buffer is present and 0 when not, and the lengths come
        // from strlen. The stale values FillModel sets must therefore be overwritten by the
        // writer.
        r.text.setRaw(r.text ? 1 : 0);
        r.link.setRaw(r.link ? 1 : 0);
        PutImage(b, &r, 1);
    }
    // All texts follow all records in object order, then all links, each without a NUL.
    for (int i = 0; i < h.objectCount; ++i)
        if (const char* text = t.object(i).text)
            b.insert(b.end(), text, text + std::strlen(text));
    for (int i = 0; i < h.objectCount; ++i)
        if (const char* link = t.object(i).link)
            b.insert(b.end(), link, link + std::strlen(link));
    PutCount(b, (uint32_t)h.tableCount);
    PutImage(b, t.model.tables, (size_t)h.tableCount);
    PutCount(b, (uint32_t)h.plusObjectCount);
    PutImage(b, t.model.plusObjects, (size_t)h.plusObjectCount);
    return b;
}

struct StreamShape {
    int objects;
    int linkEvery;   // every n-th object has a link; 0: none
    int tables;
    int plus;
};

// Objects with texts of varying length, tables and plus objects whose bytes
// differ from slot to slot, so that a piece written twice or out of place shows.
void FillModel(TestModel& t, const StreamShape& shape)
{
    t.SetDefaults();
    for (int i = 0; i < shape.objects; ++i) {
        ObjectRecord& r = AddNode(t, ("text " + std::to_string(i) + std::string(i % 37, '*')).c_str());
        r.centreX = i * 3;
        r.textLength = -5;   // stale lengths: the writer notes the present ones
        r.linkLength = 99;
        if (shape.linkEvery && i % shape.linkEvery == 0)
            r.link = MakeText("link " + std::to_string(i));
    }
    for (int k = 0; k < shape.tables; ++k) {
        TableRecord& table = t.model.tables[k];
        table.slideIndex = k % kMaxSlides;
        table.columnCount = 1 + k % kMaxTableColumns;
        table.rowCount = 1 + k % kMaxTableRows;
        std::snprintf(table.cells[k % kMaxTableColumns][k % kMaxTableRows].text, kTableCellTextBytes, "cell %d", k);
    }
    t.header().tableCount = shape.tables;
    for (int k = 0; k < shape.plus; ++k) {
        std::snprintf(t.model.plusObjects[k].name, sizeof t.model.plusObjects[k].name, "plus %d", k);
        // Point counts cycle through 0, 3, 6, 9, 12 across the plus objects.
        t.model.plusObjects[k].pointCount = 3 * (k % 5);
    }
    t.header().plusObjectCount = shape.plus;
}

} // namespace

TEST_F(DocStream, LargeStreamsAreWrittenPieceForPiece)
{
    // From an empty model to streams of several megabytes, with links on every 7th object in the
    // last shape.
    const StreamShape shapes[] = {
        {0, 0, 0, 0},
        {1, 1, 0, 0},
        {900, 0, 0, 0},               // records past one megabyte
        {2500, 7, 30, 5},             // records, texts and tables across several
    };
    // Two models for all the shapes: a model's pools take a while to be had.
    TestModel t, back;
    for (const StreamShape& shape : shapes) {
        SCOPED_TRACE(shape.objects);
        t.Clear();
        FillModel(t, shape);
        // The records are written from the pool itself: each cell has its
        // own number back afterwards, a stale one included.
        if (shape.objects > 1)
            t.object(1).link.setRaw(0x7FFFFFF0);
        // Raw cells before the write; compared with those after it, they show the writer puts back
        // every cell it changed for writing.
        std::vector<uint32_t> cells;
        for (int i = 0; i < shape.objects; ++i)
            for (uint32_t raw : {t.object(i).picture.raw(), t.object(i).text.raw(), t.object(i).link.raw()})
                cells.push_back(raw);
        std::vector<unsigned char> written = StreamBytes(t.model, folder);
        std::vector<uint32_t> after;
        for (int i = 0; i < shape.objects; ++i)
            for (uint32_t raw : {t.object(i).picture.raw(), t.object(i).text.raw(), t.object(i).link.raw()})
                after.push_back(raw);
        EXPECT_TRUE(cells == after);
        // Reset to 0 before ExpectedStream, which treats a nonzero cell as a present link.
        if (shape.objects > 1)
            t.object(1).link.setRaw(0);
        std::vector<unsigned char> expected = ExpectedStream(t);
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
        // After the write each record's text length matches its text, replacing the -5 set in
        // FillModel.
        for (int i = 0; i < shape.objects; ++i)
            ASSERT_EQ(t.object(i).textLength, (int32_t)std::strlen(t.object(i).text)) << i;
        back.Clear();
        MessageLog log;
        ASSERT_EQ(ReadStreamBytes(back.model, written, folder), 1);
        // Reading the stream and writing it again must give the same bytes.
        EXPECT_TRUE(StreamBytes(back.model, folder) == written);
    }
}

// Texts are gathered while the records are written, up to a few megabytes;
// a text past that share, and every text after it, follow one by one, in
// their places.
TEST_F(DocStream, TextsPastTheGatheredShareFollowInOrder)
{
    TestModel t;
    t.SetDefaults();
    AddNode(t, "first");
    // Texts of 9 and 5 megabytes between short ones check that order and contents survive when
    // some texts are larger than the rest.
    AddNode(t, std::string(9 << 20, 'x').c_str());
    AddNode(t, "third");
    AddNode(t, std::string(5 << 20, 'y').c_str());
    AddNode(t, "last");
    std::vector<unsigned char> written = StreamBytes(t.model, folder);
    std::vector<unsigned char> expected = ExpectedStream(t);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// The writer keeps its buffers from one stream to the next: a short stream
// written after a long one, or after one whose write failed half-way, holds
// its own bytes only.
TEST_F(DocStream, ShortStreamAfterLongOrFailedOneHoldsOnlyItsOwnBytes)
{
    TestModel small;
    // 3 objects with links on every 2nd, 1 table and 1 plus object; ExpectedStream is the measure.
    FillModel(small, {3, 2, 1, 1});
    std::vector<unsigned char> first = StreamBytes(small.model, folder);
    ASSERT_TRUE(first == ExpectedStream(small));

    TestModel large;
    FillModel(large, {3000, 5, 20, 3});
    ASSERT_FALSE(StreamBytes(large.model, folder).empty());
    // After a stream of 3000 objects, the small model must still give exactly its first bytes.
    EXPECT_TRUE(StreamBytes(small.model, folder) == first);

    // A picture without bytes late in the records: the write stops with
    // pieces gathered and not written.
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    pd.picType = PICTYPE_NONE;
    IPicture* none = nullptr;
    ASSERT_TRUE(SUCCEEDED(OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&none)));
    // The last object gets a picture with no bytes, so the write fails only after all earlier
    // records are gathered.
    large.object(2999).picture = none;
    EXPECT_TRUE(StreamBytes(large.model, folder).empty());
    // After the failed write, the small stream must still hold only its own bytes.
    EXPECT_TRUE(StreamBytes(small.model, folder) == first);
}
