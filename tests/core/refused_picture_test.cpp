// A document's picture that cannot be shown (its bytes fail their check, or
// the decoder refuses them) is kept as its bytes: drawn as a grey
// placeholder of the size its header gives, written back unchanged, and told
// once by the operation that read it. A picture file given for insertion is
// still refused.
#include <gtest/gtest.h>
#include "core/picture_budget.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/common/surface_spy.h"
#include "tests/core/doc_test_support.h"
#include <cstring>

using namespace doctest;
using testsupport::DrawsPlaceholder;
using testsupport::RefusedEmf;
using testsupport::RefusedWmf;

namespace {

class PicturesNotShown : public OleFolderTest {
protected:
    PicturesNotShown() : OleFolderTest("refusedpictures") {}
};

// The record made a picture node of the picture, on the first slide.
ObjectRecord& PictureNode(ObjectRecord& r, int number, IPicture* picture)
{
    r.kind = kObjectKindNode;
    r.nodeType = kNodeTypePicture;
    r.objectNumber = number;
    r.pointCount = 4;
    r.fromPoint = r.toPoint = kConnectFree;
    r.fromObject = r.toObject = kNoObject;
    r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
    r.transparentColour = -1;
    r.centreX = r.centreY = 200 + 100 * number;
    r.halfWidth = r.halfHeight = 50;
    r.picture = picture;
    return r;
}

int Shown(const MessageLog& log, UINT id)
{
    int n = 0;
    for (const MessageLog::Entry& e : log.entries)
        n += e.id == id;
    return n;
}

}  // namespace

// Each kind of refused picture, read as a document's picture, keeps its
// bytes, reports the size its header gives (a square of
// kRefusedPictureSide pixels when it gives none) and draws as the grey
// placeholder; given for insertion, the same bytes are still refused.
TEST_F(PicturesNotShown, ARefusedPictureKeepsItsBytesItsSizeAndDrawsAsThePlaceholder)
{
    for (const RefusedPicture& c : RefusedPictures()) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CheckPictureBytes(c.bytes.data(), c.bytes.size()), PictureFormat::Unknown);
        EXPECT_EQ(LoadPictureFromBytes(c.bytes.data(), c.bytes.size()), nullptr);
        const long refusedBefore = RefusedPictureCount();
        const long undecodedBefore = UndecodedPictureCount();
        IPicture* p = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(RefusedPictureCount() - refusedBefore, 1);
        EXPECT_EQ(UndecodedPictureCount(), undecodedBefore);
        std::vector<unsigned char> saved;
        ASSERT_EQ(GetPictureBytes(p, saved), 1);
        EXPECT_TRUE(saved == c.bytes) << saved.size() << " bytes saved of " << c.bytes.size();
        int w = 0, h = 0;
        GetPictureSize(p, nullptr, &w, &h);
        EXPECT_NEAR(w, c.width ? c.width : kRefusedPictureSide, 1);
        EXPECT_NEAR(h, c.height ? c.height : kRefusedPictureSide, 1);
        EXPECT_TRUE(DrawsPlaceholder(p, 60, 40));
        p->Release();
    }
}

// A picture whose header claims more than any picture may is held to
// kMaxPictureSide pixels a side, keeping its proportions.
TEST_F(PicturesNotShown, APlaceholderIsHeldToTheLargestPictureSide)
{
    std::vector<unsigned char> wmf = RefusedWmf();
    wmf[10] = 0xFF;   // right 32767 units at 1 unit an inch
    wmf[11] = 0x7F;
    wmf[12] = 0x00;   // bottom 16384
    wmf[13] = 0x40;
    wmf[14] = 1;
    wmf[15] = 0;
    IPicture* p = LoadPictureFromBytes(wmf.data(), wmf.size(), DocumentPictureHold());
    ASSERT_NE(p, nullptr);
    int w = 0, h = 0;
    GetPictureSize(p, nullptr, &w, &h);
    EXPECT_NEAR(w, kMaxPictureSide, 1);
    EXPECT_NEAR(h, kMaxPictureSide / 2, 1);
    p->Release();
}

// An accepted metafile followed by bytes its header does not count keeps
// them all: the picture saves every byte it was read from.
TEST_F(PicturesNotShown, AnAcceptedMetafileSavesTheBytesAfterItsRecordsToo)
{
    std::vector<unsigned char> emf = RefusedEmf();
    ASSERT_GE(emf.size(), 88u);
    emf[52] -= 1;   // the record count right again
    ASSERT_EQ(CheckPictureBytes(emf.data(), emf.size()), PictureFormat::Emf);
    const std::vector<unsigned char> tail = {'t', 'a', 'i', 'l', 0, 0, 0xFF, 0x7F};
    emf.insert(emf.end(), tail.begin(), tail.end());
    ASSERT_EQ(CheckPictureBytes(emf.data(), emf.size()), PictureFormat::Emf);
    IPicture* p = LoadPictureFromBytes(emf.data(), emf.size(), DocumentPictureHold());
    ASSERT_NE(p, nullptr);
    std::vector<unsigned char> saved;
    ASSERT_EQ(GetPictureBytes(p, saved), 1);
    EXPECT_TRUE(saved == emf) << saved.size() << " bytes saved of " << emf.size();
    p->Release();
}

// Documents whose pictures the checks refuse: the issue's own (one picture
// node holding a WMF of 560 bytes the walk refuses, a stream of 3,798
// bytes), and one of every kind with a refused interlude picture. Read as an
// open reads them, every picture comes back kept, the user is told once that
// pictures cannot be shown (not that memory was short), and the stream
// written again is the stream read, byte for byte.
TEST_F(PicturesNotShown, ADocumentOfRefusedPicturesWritesBackTheStreamItWasReadFrom)
{
    struct Case {
        const char* what;
        std::vector<RefusedPicture> pictures;
        bool interlude;
        size_t streamBytes;   // 0: not looked at
    };
    const Case cases[] = {
        {"the issue's document", {{"a WMF of 560 bytes", RefusedWmf(560), 96, 48}}, false, 3798},
        {"every kind and the interlude picture", RefusedPictures(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> first;
        {
            TestModel t;
            for (size_t i = 0; i < c.pictures.size(); ++i)
                PictureNode(t.object((int)i), (int)i + 1, PictureHoldingBytes(c.pictures[i].bytes, 8, 8));
            t.header().objectCount = (int)c.pictures.size();
            if (c.interlude)
                t.header().interludePicture = PictureHoldingBytes(RefusedWmf(120), 8, 8);
            first = StreamBytes(t.model, folder);
            ASSERT_FALSE(first.empty());
        }
        if (c.streamBytes) {
            EXPECT_EQ(first.size(), c.streamBytes);
        }

        TestModel back;
        MessageLog log;
        {
            UndecodedPictureReport report;
            ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1);
        }
        EXPECT_EQ(Shown(log, kMsgPicturesNotShown), 1);
        EXPECT_EQ(Shown(log, kMsgPicturesKeptAsBytes), 0);
        EXPECT_EQ(log.entries.size(), 1u);
        ASSERT_EQ(back.header().objectCount, (int)c.pictures.size());
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            SCOPED_TRACE(c.pictures[i].what);
            IPicture* p = back.object((int)i).picture;
            ASSERT_NE(p, nullptr);
            std::vector<unsigned char> bytes;
            ASSERT_EQ(GetPictureBytes(p, bytes), 1);
            EXPECT_TRUE(bytes == c.pictures[i].bytes);
            EXPECT_TRUE(DrawsPlaceholder(p, 30, 20));
        }
        EXPECT_EQ((IPicture*)back.header().interludePicture != nullptr, c.interlude);
        const std::vector<unsigned char> second = StreamBytes(back.model, folder);
        EXPECT_EQ(second.size(), first.size());
        EXPECT_TRUE(WithoutPointers(second) == WithoutPointers(first));
    }
}

// One message per operation, whichever kinds it read: pictures memory could
// not take alone give the memory message; any refused picture among them
// gives the message that pictures could not be shown, which holds for both.
TEST_F(PicturesNotShown, AnOperationTellsOnceWithTheWordsThatHoldForWhatItKept)
{
    struct Case {
        const char* what;
        int refused, undecoded;
        UINT message;
    };
    const Case cases[] = {
        {"nothing kept", 0, 0, 0},
        {"pictures memory could not take", 0, 2, kMsgPicturesKeptAsBytes},
        {"refused pictures", 2, 0, kMsgPicturesNotShown},
        {"both kinds", 1, 3, kMsgPicturesNotShown},
    };
    const std::vector<unsigned char> wmf = RefusedWmf();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageLog log;
        {
            UndecodedPictureReport report;
            for (int i = 0; i < c.refused; ++i) {
                IPicture* p = LoadPictureFromBytes(wmf.data(), wmf.size(), DocumentPictureHold());
                ASSERT_NE(p, nullptr);
                p->Release();
            }
            for (int i = 0; i < c.undecoded; ++i)
                NoteUndecodedPicture();
        }
        ASSERT_EQ(log.entries.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(log.entries[0].id, c.message);
        }
    }
}

// A picture kept as its bytes alone, refused or beyond the budget, is known
// as the placeholder it draws as, also through a picture that draws through
// it; it is drawn at no more than the place it is shown in, whatever its
// header claims. Pictures that hold what they show keep their own size.
TEST_F(PicturesNotShown, APlaceholderIsKnownAndDrawnAtNoMoreThanItsPlace)
{
    std::vector<IPicture*> kept;
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures()) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CheckPictureBytes(c.bytes.data(), c.bytes.size()), PictureFormat::Unknown);
        IPicture* p = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        ASSERT_NE(p, nullptr);
        int w = 0, h = 0;
        GetPictureSize(p, nullptr, &w, &h);
        EXPECT_NEAR(w, c.width, 1);
        EXPECT_NEAR(h, c.height, 1);
        kept.push_back(p);
    }
    // A JPEG the budget of decoded pixels keeps as its bytes.
    const std::vector<unsigned char> jpeg = EncodeTestImage(L"image/jpeg", 16, 16, false);
    const std::vector<unsigned char> claiming = testsupport::JpegClaiming(jpeg, 8192, 8192);
    const long long room = kDecodedPixelBudget - DecodedPixelsHeld();
    ASSERT_TRUE(TakeDecodedPixels(room));
    IPicture* beyondBudget = LoadPictureFromBytes(claiming.data(), claiming.size());
    GiveBackDecodedPixels(room);
    ASSERT_NE(beyondBudget, nullptr);
    kept.push_back(beyondBudget);
    IPicture* decoded = LoadPictureFromBytes(jpeg.data(), jpeg.size());
    ASSERT_NE(decoded, nullptr);
    std::vector<unsigned char> emf = RefusedEmf();
    emf[52] -= 1;   // the record count right again: an accepted metafile
    IPicture* metafile = LoadPictureFromBytes(emf.data(), emf.size());
    ASSERT_NE(metafile, nullptr);
    IPicture* holding = PictureHoldingBytes(jpeg, 8, 8);

    struct Shown {
        int width, height;   // the place
        int w, h;            // the picture's own size
        int wantW, wantH;    // a placeholder's surface
    };
    const Shown places[] = {
        {160, 100, 32767, 13880, 160, 100},
        {16, 10, 8192, 8192, 16, 10},
        {400, 300, 120, 90, 120, 90},   // smaller than its place: its own size
        {0, -5, 300, 200, 1, 1},         // a place of no size: a pixel
    };
    for (IPicture* p : kept) {
        EXPECT_TRUE(IsPlaceholderPicture(p));
        testsupport::SurfaceSpy* through = new testsupport::SurfaceSpy(p);
        p->AddRef();
        EXPECT_TRUE(IsPlaceholderPicture(through));
        through->Release();
        for (const Shown& s : places) {
            int w = s.w, h = s.h;
            HoldPlaceholderToShown(p, s.width, s.height, w, h);
            EXPECT_EQ(w, s.wantW);
            EXPECT_EQ(h, s.wantH);
        }
    }
    EXPECT_FALSE(IsPlaceholderPicture(nullptr));
    for (IPicture* p : {decoded, metafile, holding}) {
        EXPECT_FALSE(IsPlaceholderPicture(p));
        for (const Shown& s : places) {
            int w = s.w, h = s.h;
            HoldPlaceholderToShown(p, s.width, s.height, w, h);
            EXPECT_EQ(w, s.w);
            EXPECT_EQ(h, s.h);
        }
    }
    for (IPicture* p : kept)
        p->Release();
    for (IPicture* p : {decoded, metafile, holding})
        p->Release();
}

// The colours of a picture kept as its bytes, read when the view picks a
// transparent colour on it, are its placeholder's one grey, read from a
// pixel of it rather than from a bitmap of the size its header claims.
TEST_F(PicturesNotShown, ThePlaceholdersColoursAreReadFromAPixelOfIt)
{
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures()) {
        SCOPED_TRACE(c.what);
        IPicture* kept = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        ASSERT_NE(kept, nullptr);
        testsupport::SurfaceSpy* spy = new testsupport::SurfaceSpy(kept);
        COLORREF colours[256];
        int count = 0, overflow = 0;
        SIZE size = {0, 0};
        ASSERT_EQ(CollectPictureColours(colours, &count, &overflow, spy, &size), 1);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(colours[0], testsupport::kPlaceholderGrey);
        EXPECT_EQ(overflow, 0);
        COLORREF colour = RGB(10, 200, 30);
        ASSERT_EQ(SnapToPictureColour(spy, &colour), 1);
        EXPECT_EQ(colour, testsupport::kPlaceholderGrey);
        EXPECT_TRUE(spy->RenderedWithin(1, 1))
            << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
        spy->Release();
    }
}
