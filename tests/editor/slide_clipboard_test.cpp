// The slide clipboard file: what a copy writes, what a paste makes of it,
// and the damaged files a paste must refuse.
#include <gtest/gtest.h>
#include <algorithm>
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "core/picture_budget.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/slide_clipboard.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"

namespace {

// Builds a 2 x 2 bitmap file in memory, header bytes first, then the pixel rows.
// LoadPictureFromBytes takes it in the fixture and the tests, and the paste tests compare its
// bytes.
std::vector<unsigned char> SmallBmp()
{
    // 2 x 2, 24 bits: red, green / blue, white.
    std::vector<unsigned char> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                                    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                                    0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0};
    // Sixteen bytes of pixel rows: two rows, each of two 3-byte pixels padded to a multiple of
    // four. The header bytes above give the same 16 as the size of the pixel data.
    const unsigned char rows[16] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    b.insert(b.end(), rows, rows + 16);
    return b;
}

// Copies exactly n bytes into a document text buffer and adds a terminating zero. Embedded zeros
// survive, so the video node's bytes can be stored as text while C-string reads still stop.
char* CopyText(const char* bytes, size_t n)
{
    char* p = NewTextBuffer(n + 1);
    std::memcpy(p, bytes, n);
    p[n] = 0;
    return p;
}

// Reads the whole file in 64 KiB chunks. A file that cannot be opened yields an empty vector, so
// the caller's size check is what fails.
std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

// The ASSERT returns from this void helper when the file cannot be made. fwrite is skipped for an
// empty vector, whose data() may be null.
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Stores v big-endian, the order in which the file's two counts are written: a count of 1 reads as
// 0, 0, 0, 1 at the file's start.
void PutBe32(std::vector<unsigned char>& bytes, size_t at, uint32_t v)
{
    bytes[at] = (unsigned char)(v >> 24);
    bytes[at + 1] = (unsigned char)(v >> 16);
    bytes[at + 2] = (unsigned char)(v >> 8);
    bytes[at + 3] = (unsigned char)v;
}

class SlideClipboard : public ::testing::Test {
protected:
    // Every test starts from pools allocated once more and a zeroed header: three slides of 1000 x
    // 1000, with no objects or tables.
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideCount = 3;
        Doc().header.slideWidth = Doc().header.slideHeight = 1000;
        path = GetWorkFolder() + "\\SlideClipboardTest.tmp";
    }
    // Pasted and fixture pictures hold references that must be released before the pools are
    // reused. Only records below objectCount are visited.
    void TearDown() override
    {
        for (int i = 0; i < Doc().header.objectCount; ++i)
            if (IPicture* p = Doc().objects[i].picture) {
                p->Release();
                Doc().objects[i].picture = nullptr;
            }
        Doc().FreeTexts();
        DeleteFileA(path.c_str());
    }

    // Appends a record at objectCount, the count rising first. It zeroes the record and gives it
    // unconnected ends and one copy across and down. centreX and lineColour are derived from the
    // number, so any two records of a slide differ.
    int AddRecord(int kind, int number, int slide)
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kind;
        r.nodeType = 2;
        r.objectNumber = number;
        r.slideIndex = slide;
        r.fromObject = r.toObject = kNoObject;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.centreX = 100 + number;
        r.lineColour = 0x123456 + number;
        std::strcpy(r.faceName, "Meiryo UI");
        return i;
    }

    // Slide 1 holds: a node with a text and a link, a picture node, a video
    // node whose bytes hold zeros, a connector between the first two, a
    // connector from the first node to an object of slide 0, and a table.
    // Slide 0 holds a node (number 5) and a table.
    void MakeFixture()
    {
        // Record 0, on slide 0, is the target of the outward connector. Slide 1's five records
        // follow in the order 20, 7, 30, 9, 11, which is the order a copy of slide 1 writes them.
        AddRecord(kObjectKindNode, 5, 0);
        const int text = AddRecord(kObjectKindNode, 20, 1);
        Doc().objects[text].text = CopyText("テキスト", std::strlen("テキスト"));
        Doc().objects[text].link = CopyText("http://example.invalid/a", 24);
        const int picture = AddRecord(kObjectKindNode, 7, 1);
        Doc().objects[picture].nodeType = kNodeTypePicture;
        const std::vector<unsigned char> bmp = SmallBmp();
        Doc().objects[picture].picture = LoadPictureFromBytes(bmp.data(), bmp.size());
        ASSERT_NE(nullptr, (IPicture*)Doc().objects[picture].picture);
        const int video = AddRecord(kObjectKindNode, 30, 1);
        ObjectRecord& v = Doc().objects[video];
        v.nodeType = kNodeTypePicture;
        v.params[kParamMediaKind] = kMediaVideo;
        // Fifteen bytes with zeros inside, so the length is set explicitly; strlen would stop
        // after four bytes.
        const char media[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ', 0, 1, 0};
        v.text = CopyText(media, sizeof media);
        v.textLength = sizeof media;
        const int arc = AddRecord(kObjectKindConnector, 9, 1);
        // Both ends, 20 and 7, are on slide 1, so a paste can rewire this connector to the copies.
        Doc().objects[arc].fromObject = 20;
        Doc().objects[arc].fromPoint = kConnectCentre;
        Doc().objects[arc].toObject = 7;
        Doc().objects[arc].toPoint = 2;
        const int outward = AddRecord(kObjectKindConnector, 11, 1);
        Doc().objects[outward].fromObject = 20;
        Doc().objects[outward].fromPoint = 1;
        // Object 5 lies on slide 0 and is not copied with slide 1, so a paste must free this end.
        Doc().objects[outward].toObject = 5;
        Doc().objects[outward].toPoint = 3;
        // One table per slide, told apart by left (0 and 10), so a paste of slide 1 is seen to
        // carry the second.
        for (int slide : {0, 1}) {
            TableRecord& t = Doc().tables[Doc().header.tableCount++];
            std::memset(&t, 0, sizeof t);
            t.slideIndex = slide;
            t.columnCount = 2;
            t.rowCount = 3;
            t.left = 10 * slide;
            std::strcpy(t.cells[1][2].text, "セル");
        }
    }

    // The copy of slide 1: five records, one picture, the texts, the link and one table. The
    // damage tests work on this file.
    std::vector<unsigned char> ValidFileBytes()
    {
        MakeFixture();
        EXPECT_EQ(0, WriteSlideClipboardFile(Doc(), 1, path));
        return ReadFileBytes(path);
    }

    std::string path;
};

// Writes slide 0 holding one node with a two-byte text, so the file's size and its parts can be
// read by position.
TEST_F(SlideClipboard, ANodeWithTwoBytesOfTextMakesTheCountsTheRecordAndTheText)
{
    const int i = AddRecord(kObjectKindNode, 1, 0);
    Doc().objects[i].text = CopyText("AB", 2);
    Doc().objects[i].textLength = 99;   // a stale length is brought up to date
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 0, path));
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    // 8 bytes of counts, one 1304-byte record, then the 2 text bytes.
    ASSERT_EQ(8u + 1304u + 2u, bytes.size());
    // Object count 1 and table count 0, each as 4 big-endian bytes.
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 0}),
              std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8));
    ObjectRecord written;
    std::memcpy(&written, bytes.data() + 8, sizeof written);
    // The written length is taken from the buffer, 2, not the stale 99. The document's own record
    // is updated as well.
    EXPECT_EQ(2, written.textLength);
    EXPECT_EQ(2, Doc().objects[i].textLength);
    // No address of this program goes into the file.
    EXPECT_EQ(0u, written.text.raw());
    EXPECT_EQ(0u, written.link.raw());
    EXPECT_EQ(0u, written.picture.raw());
    // The text follows the record: 8 + 1304 = 1312 and 1313.
    EXPECT_EQ('A', bytes[1312]);
    EXPECT_EQ('B', bytes[1313]);
}

TEST_F(SlideClipboard, ATablesOnlySlideWritesNoObjects)
{
    MakeFixture();
    // No records and no table on slide 2, so only the 8 bytes of counts are written.
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 2, path));   // slide 2 is empty
    EXPECT_EQ(8u, ReadFileBytes(path).size());
    // Dropping every record leaves slide 0 with just its table.
    Doc().header.objectCount = 0;   // slide 0 now holds only its table
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 0, path));
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    // 8 bytes of counts plus one 86600-byte table and nothing else.
    ASSERT_EQ(8u + 86600u, bytes.size());
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    EXPECT_TRUE(content.objects.empty());
    ASSERT_EQ(1u, content.tables.size());
    EXPECT_STREQ("セル", content.tables[0].cells[1][2].text);
}

// Copies slide 1 and pastes it onto slide 2. Every field must survive except those a paste must
// change.
TEST_F(SlideClipboard, RoundTripKeepsEveryFieldAndGivesNewNumbers)
{
    MakeFixture();
    // Six records: slide 0's node and slide 1's five. originals are the five of slide 1, in file
    // order.
    const int before = Doc().header.objectCount;
    std::vector<ObjectRecord> originals(Doc().objects + 1, Doc().objects + before);
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 1, path));
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    ASSERT_EQ(5u, content.objects.size());
    ASSERT_EQ(1u, content.tables.size());

    std::string prefix;
    ASSERT_EQ(0, PlaceSlideClipboardContent(Doc(), content, 2, &prefix));
    ASSERT_EQ(before + 5, Doc().header.objectCount);
    // The two fixture tables and the pasted one.
    ASSERT_EQ(3, Doc().header.tableCount);
    for (int k = 0; k < 5; ++k) {
        const ObjectRecord& was = originals[k];
        const ObjectRecord& now = Doc().objects[before + k];
        EXPECT_EQ(2, now.slideIndex);
        // The highest number in use is 30, so the copies take 31 to 35 in the order they were
        // read.
        EXPECT_EQ(30 + k + 1, now.objectNumber) << "numbers above the highest in use, in file order";
        EXPECT_EQ(ColourSeed(was), ColourSeed(now)) << "the copy keeps its random colours";
        // Everything but the slide, the number, the colour seed, the ends and
        // the buffers is the same.
        ObjectRecord a = was, b = now;
        // Fields expected to differ are zeroed in both copies so that memcmp compares everything
        // else.
        for (ObjectRecord* r : {&a, &b}) {
            r->slideIndex = r->objectNumber = r->colourSeed = 0;
            r->fromObject = r->toObject = r->fromPoint = r->toPoint = 0;
            r->text.setRaw(0);
            r->link.setRaw(0);
            r->picture.setRaw(0);
            r->textLength = r->linkLength = 0;
        }
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << "record " << k;
        // Texts and links in buffers of their own, whole.
        EXPECT_EQ(ObjectTextBytes(was), ObjectTextBytes(now));
        // Texts are compared by ObjectTextBytes, not strcmp, because the video's bytes hold zeros.
        if ((const char*)was.text) {
            EXPECT_NE((const char*)was.text, (const char*)now.text);
            EXPECT_EQ(0, std::memcmp((const char*)was.text, (const char*)now.text, ObjectTextBytes(was)));
        }
        if ((const char*)was.link) {
            EXPECT_STREQ((const char*)was.link, (const char*)now.link);
        }
        EXPECT_EQ((IPicture*)was.picture != nullptr, (IPicture*)now.picture != nullptr);
    }
    // The picture is the same picture.
    std::vector<unsigned char> a, b;
    // originals[1] is the picture node 7, and its copy is the second pasted record.
    ASSERT_TRUE(GetPictureBytes(originals[1].picture, a));
    ASSERT_TRUE(GetPictureBytes(Doc().objects[before + 1].picture, b));
    EXPECT_EQ(a, b);
    EXPECT_NE((IPicture*)originals[1].picture, (IPicture*)Doc().objects[before + 1].picture);
    // The connector between two copied nodes joins their copies; the one to
    // another slide's object keeps its copied start and is freed at its end.
    const ObjectRecord& arc = Doc().objects[before + 3];
    // The connector's ends name the copies of 20 and 7 by their new numbers, and its points are
    // kept.
    EXPECT_EQ(Doc().objects[before].objectNumber, arc.fromObject);
    EXPECT_EQ(kConnectCentre, arc.fromPoint);
    EXPECT_EQ(Doc().objects[before + 1].objectNumber, arc.toObject);
    EXPECT_EQ(2, arc.toPoint);
    const ObjectRecord& outward = Doc().objects[before + 4];
    EXPECT_EQ(Doc().objects[before].objectNumber, outward.fromObject);
    // The end that named slide 0's object 5 is freed: kNoObject and kConnectFree.
    EXPECT_EQ(kNoObject, outward.toObject);
    EXPECT_EQ(kConnectFree, outward.toPoint);
    // The table.
    const TableRecord& t = Doc().tables[2];
    EXPECT_EQ(2, t.slideIndex);
    EXPECT_EQ(10, t.left);
    EXPECT_STREQ("セル", t.cells[1][2].text);
}

// A picture the writer gets no bytes for must still leave the file readable. The next record's
// text must land at its own index.
TEST_F(SlideClipboard, APictureThatGivesNoBytesKeepsTheReaderInStep)
{
    const int i = AddRecord(kObjectKindNode, 1, 0);
    Doc().objects[i].nodeType = kNodeTypePicture;
    // A picture with no bytes of its own: an empty bitmap handle picture.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    ReleaseDC(nullptr, screen);
    IPicture* picture = MakeBitmapPicture(bitmap);
    ASSERT_NE(nullptr, picture);
    Doc().objects[i].picture = picture;
    const int j = AddRecord(kObjectKindNode, 2, 0);
    Doc().objects[j].text = CopyText("after", 5);
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 0, path));
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    // One text entry per object, the picture node's included, so "after" is the second.
    ASSERT_EQ(2u, content.texts.size());
    EXPECT_EQ(std::string("after"), std::string(content.texts[1].begin(), content.texts[1].end()));
}

// A slide pasted while the budget of decoded pixels is taken: its pictures
// keep their bytes, and the paste tells the user once for all of them.
TEST_F(SlideClipboard, PicturesKeptAsBytesAtAPasteAreToldOnce)
{
    // The fixture's picture node 7 plus node 40 gives slide 1 two pictures, both made from the
    // same bitmap bytes.
    MakeFixture();
    const int second = AddRecord(kObjectKindNode, 40, 1);
    Doc().objects[second].nodeType = kNodeTypePicture;
    const std::vector<unsigned char> bmp = SmallBmp();
    Doc().objects[second].picture = LoadPictureFromBytes(bmp.data(), bmp.size());
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[second].picture);
    std::vector<unsigned char> saved;
    // GetPictureBytes returns 1 on success. saved is what each pasted picture must still hold.
    ASSERT_EQ(1, GetPictureBytes(Doc().objects[second].picture, saved));
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 1, path));
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    const int before = Doc().header.objectCount;
    doctest::MessageLog log;
    const long keptBefore = UndecodedPictureCount();
    std::string prefix;
    {
        // The budget stays full only within this block, so only the paste runs under it.
        doctest::FullPictureBudget full;
        ASSERT_EQ(0, PlaceSlideClipboardContent(Doc(), content, 2, &prefix));
    }
    // Both pasted pictures stay undecoded, yet the log holds a single entry.
    EXPECT_EQ(2, UndecodedPictureCount() - keptBefore);
    EXPECT_EQ(1, log.Count(kMsgPicturesKeptAsBytes));
    EXPECT_EQ(1u, log.entries.size());
    int pictures = 0;
    // The video and connector copies have no picture and are skipped.
    for (int i = before; i < Doc().header.objectCount; ++i) {
        IPicture* picture = Doc().objects[i].picture;
        if (!picture)
            continue;
        ++pictures;
        std::vector<unsigned char> bytes;
        ASSERT_EQ(1, GetPictureBytes(picture, bytes));
        EXPECT_TRUE(bytes == saved);
    }
    EXPECT_EQ(2, pictures);
}

// A placeable metafile of one palette selection (56 bytes) whose slot, its
// second word, is `slot` of the one slot the header gives.
std::vector<unsigned char> PaletteSelectionWmf(unsigned char slot)
{
    // Fifty-six bytes; the two copies of slot are at offsets 48 and 49.
    return {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05, 0, 0, 0, 0, 0xC1, 0x55,
            1, 0, 9, 0, 0, 3, 17, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0,
            5, 0, 0, 0, 0x34, 0x02, 0, 0, slot, slot,
            3, 0, 0, 0, 0, 0};
}

// A slide pasted with a metafile whose palette selection names slot 65,535
// (playback reads it past the object table) places its node with the
// picture kept as its bytes, never played, and says so once.
TEST_F(SlideClipboard, APastedMetafileSelectingAPalettePastItsSlotsIsKeptAsBytes)
{
    // Built with slot 0 so that the picture loads and can be written into the file.
    const std::vector<unsigned char> sound = PaletteSelectionWmf(0);
    const int i = AddRecord(kObjectKindNode, 1, 0);
    Doc().objects[i].nodeType = kNodeTypePicture;
    Doc().objects[i].picture = LoadPictureFromBytes(sound.data(), sound.size());
    ASSERT_NE(nullptr, (IPicture*)Doc().objects[i].picture);
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 0, path));
    std::vector<unsigned char> file = ReadFileBytes(path);
    // Finds the metafile's bytes inside the written file. Patching them there means only the file
    // that the paste reads carries the slot the test names.
    auto at = std::search(file.begin(), file.end(), sound.begin(), sound.end());
    ASSERT_NE(file.end(), at);
    // Bytes 48 and 49 of the metafile are its two slot bytes: 0xFF each makes slot 65,535.
    at[48] = at[49] = 0xFF;
    // A copy of the patched 56 bytes, for comparing with what the paste keeps.
    const std::vector<unsigned char> hostile(at, at + sound.size());
    WriteFileBytes(path, file);
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    ASSERT_EQ(1u, content.objects.size());
    const int before = Doc().header.objectCount;
    doctest::MessageLog log;
    std::string prefix;
    ASSERT_EQ(0, PlaceSlideClipboardContent(Doc(), content, 1, &prefix));
    ASSERT_EQ(before + 1, Doc().header.objectCount);
    IPicture* kept = Doc().objects[before].picture;
    ASSERT_NE(nullptr, kept);
    // The pasted node keeps exactly the patched bytes, and a single message about them is logged.
    EXPECT_TRUE(testsupport::PictureFileBytes(kept) == hostile);
    EXPECT_EQ(1, log.Count(kMsgPicturesNotShown));
    EXPECT_EQ(1u, log.entries.size());
}

TEST_F(SlideClipboard, AFullPoolRefusesThePasteWithTheCountsAndAddsNothing)
{
    MakeFixture();
    SlideClipboardContent content;
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 1, path));
    ASSERT_EQ(0, ReadSlideClipboardFile(path, content));
    // Trims the content to three entries in each of its four vectors, so the paste asks for three
    // records.
    content.objects.resize(3);
    content.pictures.resize(3);
    content.texts.resize(3);
    content.links.resize(3);
    const int objects = Doc().header.objectCount;
    // 9998 + 3 = 10001, one past the 10000 the refusal text names.
    Doc().header.objectCount = 9998;
    std::string prefix;
    EXPECT_EQ(30043, PlaceSlideClipboardContent(Doc(), content, 2, &prefix));
    EXPECT_EQ("10001 > 10000\n", prefix);
    // The refusal leaves the count where it was.
    EXPECT_EQ(9998, Doc().header.objectCount);
    Doc().header.objectCount = objects;

    const int tables = Doc().header.tableCount;
    // 100 + 1 = 101 tables against 100, while the objects fit. The objects must not be added
    // either.
    Doc().header.tableCount = 100;
    EXPECT_EQ(30043, PlaceSlideClipboardContent(Doc(), content, 2, &prefix));
    EXPECT_EQ("101 > 100\n表", prefix);
    EXPECT_EQ(objects, Doc().header.objectCount) << "the objects are not added either";
    Doc().header.tableCount = tables;
}

TEST_F(SlideClipboard, DamagedFilesAreRefused)
{
    // Slide 1's file: counts, five records, one picture, the texts and link, and the table.
    const std::vector<unsigned char> good = ValidFileBytes();
    ASSERT_GT(good.size(), 8u + 5 * 1304u + 86600u);
    SlideClipboardContent content;
    ASSERT_TRUE(ParseSlideClipboard(good.data(), good.size(), content));

    // Records start after the 8 bytes of counts. The picture's big-endian length starts at 8 + 5 *
    // 1304 = 6528.
    const size_t record0 = 8, records = 8 + 5 * 1304;
    // Byte offsets 1036 and 1028 inside a record, which these damages overwrite as the text and
    // link lengths. They use memcpy, not PutBe32.
    const size_t textLengthCell = 259 * 4, linkLengthCell = 257 * 4;
    struct Damage {
        const char* what;
        void (*apply)(std::vector<unsigned char>& bytes, size_t record0, size_t records, size_t textCell,
                      size_t linkCell);
    } damages[] = {
        {"object count above the pool",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { PutBe32(b, 0, 10001); }},
        {"object count negative",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { PutBe32(b, 0, 0xFFFFFFFFu); }},
        {"object count one more",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { PutBe32(b, 0, 6); }},
        {"table count above the pool",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { PutBe32(b, 4, 101); }},
        {"table count negative",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { PutBe32(b, 4, 0x80000000u); }},
        {"text length negative",
         [](std::vector<unsigned char>& b, size_t r0, size_t, size_t t, size_t) {
             const int32_t v = -1;
             std::memcpy(&b[r0 + t], &v, 4);
         }},
        {"text length past the end",
         [](std::vector<unsigned char>& b, size_t r0, size_t, size_t t, size_t) {
             const int32_t v = 0x7FFFFFFF;
             std::memcpy(&b[r0 + t], &v, 4);
         }},
        {"link length past the end",
         [](std::vector<unsigned char>& b, size_t r0, size_t, size_t, size_t l) {
             const int32_t v = 0x40000000;
             std::memcpy(&b[r0 + l], &v, 4);
         }},
        {"link length negative",
         [](std::vector<unsigned char>& b, size_t r0, size_t, size_t, size_t l) {
             const int32_t v = -5;
             std::memcpy(&b[r0 + l], &v, 4);
         }},
        {"picture length past the end",
         [](std::vector<unsigned char>& b, size_t, size_t rs, size_t, size_t) { PutBe32(b, rs, 0xFFFFFFF0u); }},
        {"a byte after the last table",
         [](std::vector<unsigned char>& b, size_t, size_t, size_t, size_t) { b.push_back(0); }},
    };
    // Each damage is applied to a fresh copy of the good bytes. It must be refused both in memory
    // and when read from a file, with the code this test expects.
    for (const Damage& d : damages) {
        std::vector<unsigned char> bytes = good;
        d.apply(bytes, record0, records, textLengthCell, linkLengthCell);
        EXPECT_FALSE(ParseSlideClipboard(bytes.data(), bytes.size(), content)) << d.what;
        WriteFileBytes(path, bytes);
        EXPECT_EQ(30045, ReadSlideClipboardFile(path, content)) << d.what;
    }
    // Cut short inside every part: the counts, a record, the picture's
    // length and bytes, the texts, the links and the table.
    const size_t cuts[] = {0, 3, 7, 8 + 100, records - 1, records + 2, records + 6, good.size() - 86600 - 1,
                           good.size() - 86600 + 10, good.size() - 1};
    // Every shorter prefix in the list must be refused, down to an empty one. The cuts land inside
    // the counts, a record, the picture's length and bytes, the texts and links, and the table.
    for (size_t cut : cuts) {
        EXPECT_FALSE(ParseSlideClipboard(good.data(), cut, content)) << "cut at " << cut;
    }
}

TEST_F(SlideClipboard, AMissingFileCannotBeOpened)
{
    SlideClipboardContent content;
    EXPECT_EQ(30026, ReadSlideClipboardFile(path + ".none", content));
}

TEST_F(SlideClipboard, AFileThatCannotBeMadeIsReported)
{
    MakeFixture();
    // The folder does not exist, so the file cannot be made, and the same code is expected as for
    // a file that cannot be opened.
    EXPECT_EQ(30026, WriteSlideClipboardFile(Doc(), 1, GetWorkFolder() + "\\no such folder\\Copy.tmp"));
}

}  // namespace

namespace {

// The file written by one editor process is read by another: the child run
// of this program writes it, this process reads it.
const char kChildPathVariable[] = "TESSALY_SLIDE_CLIPBOARD_CHILD";

// Runs only in the child started below, which finds its target in the environment. In any other
// run it is skipped.
TEST_F(SlideClipboard, ChildWritesTheFile)
{
    char target[MAX_PATH] = {};
    if (!GetEnvironmentVariableA(kChildPathVariable, target, MAX_PATH))
        GTEST_SKIP() << "only run as the writing process";
    MakeFixture();
    ASSERT_EQ(0, WriteSlideClipboardFile(Doc(), 1, target));
}

TEST_F(SlideClipboard, AnotherProcessReadsWhatOneWrote)
{
    char program[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    const std::string target = path + ".child";
    DeleteFileA(target.c_str());
    // The child inherits this process's environment, since CreateProcessA gets a null environment.
    SetEnvironmentVariableA(kChildPathVariable, target.c_str());
    // This run may be one shard of several: the writer runs its one case whole.
    char shards[16] = {}, shard[16] = {};
    // Notes whether shard variables are set, so they can be restored. They are then cleared, so
    // the child's test runner runs the one filtered case instead of possibly dropping it from its
    // shard.
    const bool sharded = GetEnvironmentVariableA("GTEST_TOTAL_SHARDS", shards, sizeof shards) > 0 &&
                         GetEnvironmentVariableA("GTEST_SHARD_INDEX", shard, sizeof shard) > 0;
    SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
    SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
    std::string command = std::string("\"") + program + "\" --gtest_filter=SlideClipboard.ChildWritesTheFile";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessA gets a writable command line, hence &command[0].
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    // Cleared once the child has been started, so this process's environment goes back to how it
    // was.
    SetEnvironmentVariableA(kChildPathVariable, nullptr);
    if (sharded) {
        SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", shards);
        SetEnvironmentVariableA("GTEST_SHARD_INDEX", shard);
    }
    ASSERT_TRUE(started);
    WaitForSingleObject(pi.hProcess, INFINITE);
    // Starts at 1, so an exit code that cannot be read counts as failure.
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    ASSERT_EQ(0u, code);

    // This process holds other buffers at other numbers: nothing of the
    // writer's may be taken for them.
    MakeFixture();
    const int before = Doc().header.objectCount;
    SlideClipboardContent content;
    ASSERT_EQ(0, ReadSlideClipboardFile(target, content));
    DeleteFileA(target.c_str());
    ASSERT_EQ(0, PlaceSlideClipboardContent(Doc(), content, 2, nullptr));
    ASSERT_EQ(before + 5, Doc().header.objectCount);
    EXPECT_STREQ("テキスト", (const char*)Doc().objects[before].text);
    EXPECT_STREQ("http://example.invalid/a", (const char*)Doc().objects[before].link);
    EXPECT_NE(nullptr, (IPicture*)Doc().objects[before + 1].picture);
    // The 15 bytes of the video, zeros included, come through whole.
    EXPECT_EQ(15, Doc().objects[before + 2].textLength);
    EXPECT_EQ(0, std::memcmp("RIFF\0\0\0\0AVI \0\1\0", (const char*)Doc().objects[before + 2].text, 15));
    // The connector copy carries neither text nor picture.
    EXPECT_EQ(nullptr, (const char*)Doc().objects[before + 3].text);
    EXPECT_EQ(nullptr, (IPicture*)Doc().objects[before + 3].picture);
}

}  // namespace
