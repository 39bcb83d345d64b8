// Pictures and documents when memory is short: a document read that memory
// cannot hold is refused with the memory message, a failed decode gives its
// memory back, icons and TIFFs take the budget before any decoder runs,
// by the size their headers give, and a picture that cannot keep its bytes
// is not made, leaving what it was to draw through released once.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "core/byte_picture.h"
#include "core/picture_budget.h"
#include "core/memory_shortage.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "fw/process_memory.h"
#include "tests/common/bitmap_spy.h"
#include "tests/common/import_slot.h"
#include "tests/common/memory_limit.h"
#include "tests/common/picture_maker.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/core/metafile_test_support.h"

using namespace doctest;
using testsupport::MemoryLimit;
using testsupport::Noise;
using testsupport::PlainRows;

namespace {

class PictureMemory : public OleFolderTest {
protected:
    PictureMemory() : OleFolderTest("picmemory") {}
};

LONG Himetric(int pixels)
{
    return (LONG)((long long)pixels * 2540 / 96);
}

}  // namespace

// A document whose reading meets memory it cannot have is refused with the
// memory message, and what the read made is let go again: the picture's
// bytes, a text, or the reader's own lists of what follows the records.
// Before, a picture whose bytes could not be had was dropped without a
// word, and a list that could not be had ended the program.
TEST_F(PictureMemory, ADocumentReadThatMemoryCannotHoldIsRefusedWithTheMemoryMessage)
{
    const size_t kMegabyte = 1 << 20;
    struct Case {
        const char* what;
        int objects;
        std::vector<unsigned char> picture;
        size_t text;
        size_t block;   // blocks of this size and more cannot be had
    };
    const Case cases[] = {
        {"a picture of 2 MB", 2, testsupport::MakePng(900, 800, 8, false, Noise), 0, kMegabyte},
        {"a text of 2 MB", 2, {}, 2 * kMegabyte, kMegabyte},
        {"9,000 records", 9000, {}, 0, 8 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestModel model;
        model.SetDefaults();
        for (int i = 0; i < c.objects; ++i) {
            ObjectRecord& r = model.object(i);
            r.kind = kObjectKindNode;
            r.nodeType = 2;
            r.objectNumber = i + 1;
        }
        model.header().objectCount = c.objects;
        if (!c.picture.empty()) {
            ASSERT_GT(c.picture.size(), 2 * kMegabyte);
            model.object(1).picture =
                LoadPictureFromBytes(c.picture.data(), c.picture.size(), DocumentPictureHold());
            ASSERT_NE(nullptr, (IPicture*)model.object(1).picture);
        }
        if (c.text) {
            model.object(0).text = MakeText(std::string(c.text, 'a'));
            model.object(0).textLength = (int32_t)c.text;
        }
        const std::vector<unsigned char> stream = StreamBytes(model.model, folder);
        ASSERT_FALSE(stream.empty());
        TestModel back;
        MessageLog log;
        int read = -1;
        long refused = 0;
        {
            MemoryLimit limit(c.block);
            read = ReadStreamBytes(back.model, stream, folder);
            refused = limit.Refused();
        }
        EXPECT_GT(refused, 0);
        EXPECT_EQ(0, read);
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ((UINT)kMsgNoMemory, log.entries[0].id);
        EXPECT_EQ(0, back.header().objectCount);
        for (int i = 0; i < c.objects; ++i) {
            EXPECT_EQ(nullptr, (IPicture*)back.object(i).picture) << i;
            EXPECT_EQ(nullptr, (const char*)back.object(i).text) << i;
        }
        // Once memory can be had again, the same document reads whole.
        TestModel again;
        MessageLog quiet;
        ASSERT_EQ(1, ReadStreamBytes(again.model, stream, folder));
        EXPECT_EQ(c.objects, again.header().objectCount);
        if (!c.picture.empty()) {
            EXPECT_TRUE(testsupport::PictureFileBytes(again.object(1).picture) == c.picture);
        }
        if (c.text) {
            EXPECT_EQ(std::string(c.text, 'a'), (const char*)again.object(0).text);
        }
    }
}

// A PNG of 16 bits a sample, alone or in an icon, whose decoding meets an
// address space with room for the decoder's own pixels and little more
// gives all its memory back once the picture kept of it is let go. Before,
// GDI+ kept the decoder's 32 MB of this one for good when its own copy of
// the pixels could not be had (512 MB for one of 8192 x 8192).
TEST_F(PictureMemory, AFailedDecodeOfAPngOfSixteenBitsGivesItsMemoryBack)
{
    const int kSide = 2048;   // the decoder's pixels: 32 MB
    const std::vector<unsigned char> png = testsupport::MakePng(kSide, kSide, 16, true, PlainRows);
    const size_t kMegabyte = 1 << 20;
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"a PNG", png},
        {"an icon holding it", testsupport::IconOfPng(png, kSide, kSide)},
    };
    // The libraries are loaded, and their first allocations made, before
    // anything is measured.
    const std::vector<unsigned char> small = testsupport::MakePng(16, 16, 16, true, PlainRows);
    if (IPicture* warm = LoadPictureFromBytes(small.data(), small.size(), DocumentPictureHold()))
        warm->Release();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), (size_t)1 << 20);
        unsigned long long before = 0, after = 0;
        long refused = 0;
        {
            // Room, in blocks of a megabyte and more, for the decoder's
            // pixels and a little more.
            MemoryLimit limit(kMegabyte, 40 * kMegabyte);
            before = ProcessMemoryNow();
            IPicture* picture = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
            refused = limit.Refused();
            // Not lost: kept as its bytes, saved as it was read.
            ASSERT_NE(nullptr, picture);
            EXPECT_TRUE(IsPlaceholderPicture(picture));
            EXPECT_TRUE(testsupport::PictureFileBytes(picture) == c.bytes);
            picture->Release();
            after = ProcessMemoryNow();
        }
        EXPECT_GT(refused, 0) << "the decoding met no failed allocation";
        ASSERT_GT(before, 0ull);
        EXPECT_LT((long long)after - (long long)before, 4ll << 20)
            << "kept " << ((long long)after - (long long)before) / 1024 << " KB";
    }
}

// With the document's budget full, an icon (of a bitmap or a PNG) and a
// TIFF are kept as their bytes at the size their headers give, before any
// decoder asks for the memory of their pixels, as the other formats are.
// Before, an icon was decoded whatever the budget held, and a TIFF was
// decoded whole before the budget was asked.
TEST_F(PictureMemory, IconsAndTiffsTakeTheBudgetBeforeTheyAreDecoded)
{
    const std::vector<unsigned char> png = testsupport::MakePng(300, 200, 8, true, PlainRows);
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        int width, height;
        size_t block;   // larger than the file, not than its pixels (0: a bitmap's file is as large)
    } cases[] = {
        {"an icon of a bitmap", testsupport::IconOfBitmap(40, 30, PlainRows), 40, 30, 0},
        {"an icon of a PNG", testsupport::IconOfPng(png, 300, 200), 300, 200, 32 * 1024},
        {"a TIFF", testsupport::MakeTiff(100, 80, PlainRows), 100, 80, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long keptBefore = UndecodedPictureCount();
        IPicture* picture = nullptr;
        long refused = 0;
        {
            FullPictureBudget full;
            // A decoder asking for a block as large as the pixels is refused.
            ASSERT_TRUE(c.block == 0 || c.bytes.size() < c.block);
            MemoryLimit limit(c.block ? c.block : SIZE_MAX);
            picture = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
            refused = limit.Refused();
        }
        ASSERT_NE(nullptr, picture);
        EXPECT_TRUE(IsPlaceholderPicture(picture));
        EXPECT_EQ(1, UndecodedPictureCount() - keptBefore);
        EXPECT_EQ(0, refused) << "a decoder asked for the pixels' memory";
        OLE_XSIZE_HIMETRIC w = 0;
        OLE_YSIZE_HIMETRIC h = 0;
        picture->get_Width(&w);
        picture->get_Height(&h);
        EXPECT_EQ(Himetric(c.width), w);
        EXPECT_EQ(Himetric(c.height), h);
        EXPECT_TRUE(testsupport::PictureFileBytes(picture) == c.bytes);
        picture->Release();
        // With room in the budget the same bytes are shown, at that size.
        IPicture* shown = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        ASSERT_NE(nullptr, shown);
        EXPECT_FALSE(IsPlaceholderPicture(shown));
        shown->Release();
    }
}

namespace {

using testsupport::PutLe16;
using testsupport::PutLe32;

// An icon of the images, each given as its bytes and the size its
// directory entry gives.
std::vector<unsigned char> IconOf(const std::vector<std::vector<unsigned char>>& images)
{
    std::vector<unsigned char> icon(6 + 16 * images.size());
    PutLe16(icon, 2, 1);
    PutLe16(icon, 4, (uint32_t)images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        PutLe32(icon, 6 + 16 * i + 8, (uint32_t)images[i].size());
        PutLe32(icon, 6 + 16 * i + 12, (uint32_t)icon.size());
        icon.insert(icon.end(), images[i].begin(), images[i].end());
    }
    return icon;
}

// The image an icon of one image holds (what follows its directory).
std::vector<unsigned char> ImageOf(const std::vector<unsigned char>& icon)
{
    return std::vector<unsigned char>(icon.begin() + 22, icon.end());
}

}  // namespace

// The size an icon or a TIFF claims, read from its header before any
// decoding: an icon its largest image (by the image's own header, else its
// directory entry), a TIFF its first page. Headers that lie outside the
// bytes claim nothing, whatever their counts say.
TEST(PictureClaims, IconsAndTiffsClaimTheSizeTheirHeadersGive)
{
    const std::vector<unsigned char> png = testsupport::MakePng(256, 128, 8, false, PlainRows);
    const std::vector<unsigned char> bitmap = ImageOf(testsupport::IconOfBitmap(16, 12, PlainRows));
    std::vector<unsigned char> outside = IconOf({png});
    PutLe32(outside, 6 + 12, (uint32_t)outside.size());   // the image starts past the end
    outside[6] = 48, outside[7] = 0;                      // 48 x 256 by the directory
    std::vector<unsigned char> countless = IconOf({bitmap});
    PutLe16(countless, 4, 0xFFFF);
    std::vector<unsigned char> cut = IconOf({png});
    cut.resize(12);
    const std::vector<unsigned char> tiff = testsupport::MakeTiff(70, 50, PlainRows);
    const size_t directory = tiff[4] | (tiff[5] << 8) | (tiff[6] << 16) | ((size_t)tiff[7] << 24);
    std::vector<unsigned char> noLength = tiff;
    PutLe16(noLength, directory + 2 + 12, 999);   // the second entry, ImageLength, becomes another tag
    std::vector<unsigned char> farDirectory = tiff;
    PutLe32(farDirectory, 4, 0xFFFFFFF0u);
    std::vector<unsigned char> manyEntries = tiff;
    PutLe16(manyEntries, directory, 0xFFFF);
    // A big-endian TIFF whose width and length are shorts.
    const std::vector<unsigned char> bigEndian = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2,
                                                  1, 0, 0, 3, 0, 0, 0, 1, 0x12, 0x34, 0, 0,
                                                  1, 1, 0, 3, 0, 0, 0, 1, 0x00, 0x56, 0, 0,
                                                  0, 0, 0, 0};
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        bool claims;
        long long width, height;
    } cases[] = {
        {"an icon of a PNG", IconOf({png}), true, 256, 128},
        {"an icon of a bitmap", IconOf({bitmap}), true, 16, 12},
        {"an icon of both: the largest of each side", IconOf({bitmap, png}), true, 256, 128},
        {"an icon whose image lies outside its bytes", outside, true, 48, 256},
        {"an icon of 65,535 images in a few bytes", countless, false, 0, 0},
        {"an icon cut in its directory", cut, false, 0, 0},
        {"a TIFF", tiff, true, 70, 50},
        {"a big-endian TIFF of shorts", bigEndian, true, 0x1234, 0x56},
        {"a TIFF without its length", noLength, false, 0, 0},
        {"a TIFF whose directory lies past its end", farDirectory, false, 0, 0},
        {"a TIFF of 65,535 entries in a few bytes", manyEntries, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long long w = -1, h = -1;
        EXPECT_EQ(c.claims, PictureClaimedSize(c.bytes.data(), c.bytes.size(), w, h));
        if (c.claims) {
            EXPECT_EQ(c.width, w);
            EXPECT_EQ(c.height, h);
        }
    }
}

namespace {

// A picture the system's picture maker (OleCreatePictureIndirect) made,
// counted while a PictureMakerCount lives: each reference is released
// once. The object outlives its last release, so that a release more is
// counted instead of reaching freed memory.
class CountedPicture : public BytePicture {
public:
    explicit CountedPicture(IPicture* inner) : BytePicture(inner) {}
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++refs_; }
    ULONG STDMETHODCALLTYPE Release() override;
    static int made, freed, releasedTooOften;
    static std::vector<CountedPicture*> all;

protected:
    const std::vector<unsigned char>* Bytes() override { return nullptr; }

private:
    long refs_ = 1;
};

int CountedPicture::made = 0;
int CountedPicture::freed = 0;
int CountedPicture::releasedTooOften = 0;
std::vector<CountedPicture*> CountedPicture::all;

ULONG STDMETHODCALLTYPE CountedPicture::Release()
{
    if (refs_ <= 0) {
        ++releasedTooOften;
        return 0;
    }
    if (--refs_ == 0) {
        inner_->Release();
        inner_ = nullptr;
        ++freed;
    }
    return (ULONG)refs_;
}

using CreatePictureFn = HRESULT(WINAPI*)(LPPICTDESC, REFIID, BOOL, void**);
CreatePictureFn originalCreatePicture = nullptr;

HRESULT WINAPI CountedCreatePicture(LPPICTDESC desc, REFIID iid, BOOL own, void** out)
{
    const HRESULT hr = originalCreatePicture(desc, iid, own, out);
    if (SUCCEEDED(hr) && out && *out && IsEqualIID(iid, IID_IPicture)) {
        CountedPicture* counted = new CountedPicture(static_cast<IPicture*>(*out));
        CountedPicture::all.push_back(counted);
        ++CountedPicture::made;
        *out = counted;
    }
    return hr;
}

// While it lives, the pictures the program has the system make
// (OleCreatePictureIndirect: the bitmap and metafile pictures the wrappers
// draw through) are counted pictures.
class PictureMakerCount {
public:
    PictureMakerCount() : slot_(testsupport::ImportSlot("oleaut32.dll", "OleCreatePictureIndirect"))
    {
        CountedPicture::made = CountedPicture::freed = CountedPicture::releasedTooOften = 0;
        if (slot_) {
            originalCreatePicture = (CreatePictureFn)*slot_;
            testsupport::SetImportSlot(slot_, (void*)&CountedCreatePicture);
        }
    }
    ~PictureMakerCount()
    {
        if (slot_)
            testsupport::SetImportSlot(slot_, (void*)originalCreatePicture);
        for (CountedPicture* p : CountedPicture::all)
            delete p;
        CountedPicture::all.clear();
    }
    bool ok() const { return slot_ != nullptr; }

private:
    void** slot_;
};

}  // namespace

// A picture kept as its bytes, or a metafile's picture, whose copy of the
// bytes memory cannot give is not made, and the picture it was to draw
// through is released once, by whoever holds it: the maker when the
// wrapper could not be made, the wrapper once it was. Memory is made to
// run out at each step of the reading in turn. Before, the base of the
// wrapper released the picture when the copy failed, and the maker
// released it again: a call through a freed object, which crashed the
// program.
TEST_F(PictureMemory, AWrapperThatCannotCopyItsBytesLeavesItsPictureReleasedOnce)
{
    const size_t kBlock = 256 * 1024;
    std::vector<unsigned char> refused = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    refused.resize(3 * kBlock);
    std::vector<metafiletest::WmfRecord> records(100000, metafiletest::WmfRecord{0x0102, {1}});   // SetBkMode
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        bool overBudget;   // read while the budget is taken
    } cases[] = {
        {"a PNG signature followed by zeros", refused, false},
        {"a WMF its check refuses", testsupport::RefusedWmf(3 * kBlock), false},
        {"a placeable metafile", metafiletest::MakeWmf(records), false},
        {"a PNG read while the budget is taken",
         testsupport::MakePng(420, 420, 8, true, testsupport::Noise), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 2 * kBlock);
        auto read = [&] {
            std::unique_ptr<FullPictureBudget> full(c.overBudget ? new FullPictureBudget : nullptr);
            return LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        };
        // The steps: the reading's blocks of the size.
        long steps = 0;
        {
            MemoryLimit count(kBlock, MemoryLimit::FromStep{0});
            IPicture* whole = read();
            steps = count.Asked();
            ASSERT_NE(nullptr, whole);
            EXPECT_TRUE(testsupport::PictureFileBytes(whole) == c.bytes);
            whole->Release();
        }
        ASSERT_GE(steps, 2);
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("memory runs out at step " + std::to_string(step) + " of " + std::to_string(steps));
            PictureMakerCount counted;
            ASSERT_TRUE(counted.ok());
            IPicture* picture = nullptr;
            {
                MessageLog quiet;
                MemoryLimit limit(kBlock, MemoryLimit::FromStep{step});
                picture = read();
            }
            // Made whole, or not at all.
            if (picture) {
                EXPECT_TRUE(testsupport::PictureFileBytes(picture) == c.bytes);
                picture->Release();
            }
            EXPECT_EQ(0, CountedPicture::releasedTooOften) << "a picture was released once more than it was held";
            EXPECT_EQ(CountedPicture::made, CountedPicture::freed) << "a picture was never released";
        }
    }
}

// An 8-bit RGBA PNG of 8192 x 8192 inserted while the address space has no
// room for its bitmap, and the picture libraries room for one copy of its
// pixels (the decoder's) but not for another (GDI+'s own), is refused with
// the memory noted, and the process holds no more than before it; the next
// small insertion is made. Before, the insertion went on to GDI+ once its
// band decoder could not have the bitmap, and GDI+ kept its decoder's
// 256 MB for good. Nothing of the picture's size is made here: the bounds
// hold in the 32-bit build's address space.
TEST_F(PictureMemory, ARefusedInsertionOfALargePngGivesBackItsMemory)
{
    const int kSide = 8192;
    const size_t kMegabyte = 1 << 20;
    const std::string large = folder + "\\large.png", small = folder + "\\small.png";
    ASSERT_TRUE(testsupport::WriteFileBytes(large, testsupport::MakePng(kSide, kSide, 8, true, PlainRows)));
    ASSERT_TRUE(testsupport::WriteFileBytes(small, testsupport::MakePng(24, 16, 8, true, Noise)));
    auto insert = [](const std::string& path) {
        int width = 0, height = 0, transparent = -1;
        return LoadPictureByType(path, "png", &width, &height, &transparent);
    };
    // The libraries are loaded, and their first allocations made, before
    // anything is measured.
    IPicture* warm = insert(small);
    ASSERT_NE(nullptr, warm);
    warm->Release();
    const unsigned long long before = ProcessMemoryNow();
    IPicture* picture = nullptr;
    bool noted = false;
    {
        testsupport::BitmapSpy bitmaps;
        ASSERT_TRUE(bitmaps.ok());
        bitmaps.RefuseLargerThan((long long)kSide * kSide / 4);
        MemoryLimit limit(kMegabyte, (size_t)kSide * kSide * 4 + 16 * kMegabyte);
        MemoryShortageWatch shortage;
        picture = insert(large);
        noted = shortage.Seen();
    }
    EXPECT_EQ(nullptr, picture);
    EXPECT_TRUE(noted) << "not told as a want of memory";
    const unsigned long long after = ProcessMemoryNow();
    ASSERT_GT(before, 0ull);
    EXPECT_LT((long long)after - (long long)before, 4ll << 20)
        << "kept " << ((long long)after - (long long)before) / 1024 << " KB";
    IPicture* next = insert(small);
    EXPECT_NE(nullptr, next);
    if (next)
        next->Release();
}

// A picture saved as a file (the slide or a picture exported) that memory
// cannot be had for at a step of its writer (the drawing surface, the
// pixels the program's own GIF and JPEG writers read, the bytes they make)
// is told with the memory message alone, once; the system's PNG encoder
// says no more than that it failed, which the caller tells as a file not
// written. With memory to be had the same save writes its file. Before, the
// writers' lists threw out of the save and ended the program.
TEST_F(PictureMemory, APictureSavedAsAFileThatMemoryFailsIsToldWithTheMemoryMessage)
{
    const int kWidth = 300, kHeight = 200;
    uint32_t* bits = nullptr;
    HBITMAP bitmap = MakeDib32(kWidth, kHeight, &bits);
    ASSERT_NE(nullptr, bitmap);
    for (int i = 0; i < kWidth * kHeight; ++i)
        bits[i] = 0xFF000000u | (uint32_t)(i * 2654435761u >> 8);
    for (const char* type : {"jpeg", "gif", "png"}) {
        SCOPED_TRACE(type);
        const std::string path = folder + "\\saved." + type;
        auto save = [&] { return SaveImageFile(kWidth, bitmap, path, kHeight, type, 90, 0); };
        long steps = 0;
        {
            MemoryLimit count(16 * 1024, MemoryLimit::FromStep{0});
            ASSERT_EQ(kImageSaved, save());
            steps = count.Asked();
        }
        ASSERT_GT(steps, 0);
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("memory runs out at step " + std::to_string(step) + " of " + std::to_string(steps));
            DeleteFileA(path.c_str());
            MessageLog log;
            ImageSaveResult saved = kImageNotWritten;
            {
                MemoryLimit limit(16 * 1024, MemoryLimit::FromStep{step});
                saved = save();
            }
            if (saved == kImageSaved || (saved == kImageNotWritten && std::string(type) == "png")) {
                EXPECT_TRUE(log.entries.empty());
                continue;
            }
            EXPECT_EQ(kImageNotMade, saved);
            ASSERT_EQ(1u, log.entries.size());
            EXPECT_EQ((UINT)kMsgNoMemory, log.entries[0].id);
        }
        MessageLog quiet;
        EXPECT_EQ(kImageSaved, save());
        EXPECT_TRUE(quiet.entries.empty());
    }
    DeleteObject(bitmap);
}
