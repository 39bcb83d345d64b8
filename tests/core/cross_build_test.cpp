// Both builds write and read the same documents: a small document made here is
// compared byte for byte with the stream the 32-bit build wrote of it, kept in
// tests/core/data, and that stream reads back and writes again unchanged.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "core/doc_buffers.h"
#include "core/doc_stream.h"
#include "core/picture_io.h"
#include "tests/core/doc_test_support.h"
#include "tests/common/test_support.h"

using namespace doctest;

namespace {

// The data folder of the sources, as Wine sees it.
std::string DataPath(const char* name)
{
    std::string path = std::string("Z:") + TESSALY_TEST_DATA + "/" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// A picture whose stored bytes are the same in every build: a 24-bit BMP.
std::vector<unsigned char> SmallBmp()
{
    const int w = 3, h = 2, row = 12;
    std::vector<unsigned char> b(54 + row * h, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, (uint32_t)b.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    put32(34, row * h);
    for (int i = 54; i < (int)b.size(); ++i)
        b[i] = (unsigned char)(i * 7);
    return b;
}

void MakeSmallDocument(TestModel& t)
{
    t.SetDefaults();
    DocumentHeader& h = t.header();
    h.slideCount = 2;
    h.slideTransitions[1] = 107;
    h.zoom = 0.75f;
    std::vector<unsigned char> bmp = SmallBmp();
    h.interludePicture = LoadPictureFromBytes(bmp.data(), bmp.size());
    ASSERT_NE(h.interludePicture, nullptr);

    ObjectRecord& a = t.object(0);
    a.kind = kObjectKindNode;
    a.nodeType = 2;
    a.lineColour = RGB(20, 40, 60);
    a.rotation = 0.5;
    a.textAngle = -0.25;
    std::strcpy(a.faceName, "Meiryo UI");
    a.centreX = 300;
    a.centreY = 200;
    a.halfWidth = 120;
    a.halfHeight = 60;
    a.text = MakeText("両方のビルドで同じ文書\n二行目");
    a.link = MakeText("http://example.invalid/");
    ObjectRecord& p = t.object(1);
    p.kind = kObjectKindNode;
    p.nodeType = kNodeTypePicture;
    p.picture = LoadPictureFromBytes(bmp.data(), bmp.size());
    ASSERT_NE(p.picture, nullptr);
    ObjectRecord& c = t.object(2);
    c.kind = kObjectKindConnector;
    c.arcKind = 3;
    c.fromObject = 0;
    c.toObject = 1;
    h.objectCount = 3;
    for (int i = 0; i < 3; ++i) {   // as every new object has them
        t.object(i).params[kParamCopiesAcross] = 1;
        t.object(i).params[kParamCopiesDown] = 1;
        t.object(i).lineCap = kLineCapRound;
        t.object(i).lineJoin = kLineJoinBevel;
        t.object(i).alignH = kAlignCentre;
        t.object(i).alignV = kAlignMiddle;
    }

    h.tableCount = 1;
    TableRecord& tb = t.model.tables[0];
    tb.columnCount = 2;
    tb.rowCount = 2;
    tb.right = 200;
    tb.bottom = 80;
    std::strcpy(tb.cells[1][1].text, "セル");
    h.plusObjectCount = 1;
    std::strcpy(t.model.plusObjects[0].name, "星");
    t.model.plusObjects[0].pointCount = 3;
}

}  // namespace

class CrossBuild : public ::testing::Test {
protected:
    void SetUp() override { folder = testsupport::MakeTempFolder("crossbuild"); }
    void TearDown() override { testsupport::RemoveTree(folder); }
    std::string folder;
};

TEST_F(CrossBuild, DocumentsAreTheSameBytesInBothBuilds)
{
    TestModel t;
    MakeSmallDocument(t);
    std::vector<unsigned char> written = StreamBytes(t.model, folder);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(std::string(written.begin(), written.begin() + 10), "TLY00132  ");

    const std::string kept = DataPath("small_document.stream");
    if (std::getenv("TESSALY_WRITE_TEST_DATA")) {
        ASSERT_EQ(sizeof(void*), 4u) << "the kept stream is the 32-bit build's";
        ASSERT_TRUE(WriteFileBytes(kept, written));
    }
    std::vector<unsigned char> expected = ReadFileBytes(kept);
    ASSERT_FALSE(expected.empty()) << kept;
    ASSERT_EQ(written.size(), expected.size());
    size_t first = 0;
    while (first < written.size() && written[first] == expected[first])
        ++first;
    EXPECT_EQ(first, written.size()) << "the streams differ from byte " << first;

    // The other build's stream reads into the same document and writes back unchanged.
    TestModel back;
    MessageLog log;
    ASSERT_EQ(ReadStreamBytes(back.model, expected, folder), 1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_STREQ(back.object(0).text, "両方のビルドで同じ文書\n二行目");
    EXPECT_STREQ(back.object(0).link, "http://example.invalid/");
    EXPECT_NE(back.object(1).picture, nullptr);
    EXPECT_NE(back.header().interludePicture, nullptr);
    std::vector<unsigned char> again = StreamBytes(back.model, folder);
    ASSERT_EQ(again.size(), expected.size());
    size_t diff = 0;
    while (diff < again.size() && again[diff] == expected[diff])
        ++diff;
    EXPECT_EQ(diff, again.size()) << "the streams differ from byte " << diff;
}

// Whatever the build, what the application writes is marked with the record
// layout, which is the 32-bit one; a stream marked "64" is refused.
TEST_F(CrossBuild, TheApplicationWritesTheThirtyTwoBitLayoutMark)
{
    EXPECT_FALSE(AppDocumentModel().is64BitBuild);
    TestModel t;
    t.SetDefaults();
    t.model.is64BitBuild = AppDocumentModel().is64BitBuild;
    std::vector<unsigned char> b = StreamBytes(t.model, folder);
    ASSERT_GE(b.size(), 10u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "TLY00132  ");
    b[6] = '6';
    b[7] = '4';
    TestModel back;
    MessageLog log;
    EXPECT_EQ(ReadStreamBytes(back.model, b, folder), 0);
    EXPECT_EQ(log.LastId(), (UINT)kMsgBitness);
}

// Cells referring to buffers and pictures keep the records' 32-bit layout and
// behave like the addresses they stand for.
TEST(HandleCells, StandForTheirAddresses)
{
    static_assert(sizeof(ObjectRecord) == 1304, "the record keeps its 32-bit size");
    static_assert(sizeof(DocumentHeader) == 1908, "the header keeps its 32-bit size");
    ObjectRecord a = {}, b = {};
    EXPECT_EQ(a.text, nullptr);
    char* buffer = NewTextBuffer(8);
    std::strcpy(buffer, "abc");
    a.text = buffer;
    EXPECT_EQ((char*)a.text, buffer);
    EXPECT_NE(a.text.raw(), 0u);
    b = a;                                   // a copied record shares the buffer
    EXPECT_EQ((char*)b.text, buffer);
    HandleCell<char> again = buffer;          // one address, one number
    EXPECT_EQ(again.raw(), a.text.raw());
    size_t used = HandleTableUsed();
    DeleteTextBuffer(buffer);
    EXPECT_EQ(HandleTableUsed(), used - 1);
    EXPECT_EQ(a.text, nullptr);               // a freed buffer reads as null
    a.text = nullptr;
    EXPECT_EQ(a.text.raw(), 0u);
}
