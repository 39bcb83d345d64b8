// Slide insertion, removal and moves on the document: the records' slide
// indexes and the four per-slide arrays must follow their slides.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "editor/app.h"
#include "editor/slide_operations.h"

namespace {

// A deck of `count` slides; slide k is tagged by its time (100 + k), its
// transition (k), its centre (k, 2k) and its speed (k % 7 + 1); it holds one
// object numbered k and, for even k, one table whose left edge is k.
class SlideOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
    }
    void TearDown() override { Doc().FreeTexts(); }

    void MakeDeck(int count, int current)
    {
        DocumentHeader& h = Doc().header;
        h.slideCount = count;
        h.currentSlide = current;
        h.objectCount = 0;
        h.tableCount = 0;
        for (int k = 0; k < kMaxSlides; ++k) {
            h.slideTimes[k] = (uint16_t)(100 + k);
            h.slideTransitions[k] = (uint16_t)k;
            h.slideCentres[k] = POINT{k, 2 * k};
            h.slideSpeeds[k] = (uint16_t)(k % 7 + 1);
        }
        for (int k = 0; k < count; ++k) {
            ObjectRecord& r = Doc().objects[h.objectCount++];
            std::memset(&r, 0, sizeof r);
            r.kind = kObjectKindNode;
            r.objectNumber = k;
            r.slideIndex = k;
            if (k % 2 == 0) {
                TableRecord& t = Doc().tables[h.tableCount++];
                t.slideIndex = k;
                t.left = k;
            }
        }
    }

    // The tag (original slide number) of the slide now at index i, from its time.
    int TagAt(int i) const { return Doc().header.slideTimes[i] - 100; }

    // Every object and table still sits on the slide it came from, and the
    // four arrays of that slide still belong together.
    void ExpectRecordsFollowTheirSlides() const
    {
        const DocumentHeader& h = Doc().header;
        for (int i = 0; i < h.slideCount; ++i) {
            const int tag = TagAt(i);
            EXPECT_EQ(tag, h.slideTransitions[i]) << "slide " << i;
            EXPECT_EQ(tag, h.slideCentres[i].x) << "slide " << i;
            EXPECT_EQ(2 * tag, h.slideCentres[i].y) << "slide " << i;
            EXPECT_EQ(tag % 7 + 1, h.slideSpeeds[i]) << "slide " << i;
        }
        for (int o = 0; o < h.objectCount; ++o) {
            const ObjectRecord& r = Doc().objects[o];
            ASSERT_GE(r.slideIndex, 0);
            ASSERT_LT(r.slideIndex, h.slideCount);
            EXPECT_EQ(r.objectNumber, TagAt(r.slideIndex)) << "object " << o;
        }
        for (int t = 0; t < h.tableCount; ++t) {
            const TableRecord& table = Doc().tables[t];
            ASSERT_LT(table.slideIndex, h.slideCount);
            EXPECT_EQ(table.left, TagAt(table.slideIndex)) << "table " << t;
        }
    }
};

TEST_F(SlideOperations, InsertOpensAnEmptySlideWithTheSettingsStoredAtItsIndex)
{
    struct Case {
        int count, current, at;
    } cases[] = {{5, 2, 0}, {5, 2, 2}, {5, 2, 3}, {5, 2, 5}, {1, 0, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        MakeDeck(c.count, c.current);
        ASSERT_TRUE(InsertSlideAt(Doc(), c.at)) << c.at;
        const DocumentHeader& h = Doc().header;
        EXPECT_EQ(c.count + 1, h.slideCount);
        EXPECT_EQ(c.at, h.currentSlide);
        EXPECT_EQ(0, CountSlideObjects(Doc(), c.at));
        EXPECT_EQ(0, CountSlideTables(Doc(), c.at));
        // The new slide keeps what was stored at its index (the old slide
        // there, or the unused entry past the last slide).
        EXPECT_EQ(100 + c.at, h.slideTimes[c.at]);
        // Every other slide moved with its objects.
        for (int i = 0; i < h.slideCount; ++i) {
            if (i == c.at)
                continue;
            const int tag = TagAt(i);
            EXPECT_EQ(i < c.at ? i : i - 1, tag) << "slide " << i << " after inserting at " << c.at;
        }
        for (int o = 0; o < h.objectCount; ++o)
            EXPECT_EQ(Doc().objects[o].objectNumber, TagAt(Doc().objects[o].slideIndex));
    }
}

TEST_F(SlideOperations, InsertIsRefusedOnAFullDeckOrOutOfRange)
{
    MakeDeck(kMaxSlides, 3);
    EXPECT_FALSE(InsertSlideAt(Doc(), 0));
    EXPECT_EQ(kMaxSlides, Doc().header.slideCount);
    MakeDeck(4, 1);
    EXPECT_FALSE(InsertSlideAt(Doc(), 5));
    EXPECT_FALSE(InsertSlideAt(Doc(), -1));
    EXPECT_EQ(4, Doc().header.slideCount);
    EXPECT_EQ(1, Doc().header.currentSlide);
}

TEST_F(SlideOperations, CloseMakesTheFollowingSlideCurrentOrThePreviousAfterTheLast)
{
    struct Case {
        int count, removed, current;
    } cases[] = {{5, 0, 0}, {5, 2, 2}, {5, 4, 3}, {2, 1, 0}};
    for (const Case& c : cases) {
        MakeDeck(c.count, c.removed);
        // The slide's own records are gone before the slide closes.
        DocumentHeader& h = Doc().header;
        int kept = 0;
        for (int o = 0; o < h.objectCount; ++o)
            if (Doc().objects[o].slideIndex != c.removed)
                Doc().objects[kept++] = Doc().objects[o];
        h.objectCount = kept;
        kept = 0;
        for (int t = 0; t < h.tableCount; ++t)
            if (Doc().tables[t].slideIndex != c.removed)
                Doc().tables[kept++] = Doc().tables[t];
        h.tableCount = kept;

        ASSERT_TRUE(CloseSlide(Doc(), c.removed));
        EXPECT_EQ(c.count - 1, h.slideCount);
        EXPECT_EQ(c.current, h.currentSlide) << "removing " << c.removed << " of " << c.count;
        for (int i = 0; i < h.slideCount; ++i)
            EXPECT_EQ(i < c.removed ? i : i + 1, TagAt(i));
        ExpectRecordsFollowTheirSlides();
    }
}

TEST_F(SlideOperations, TheOnlySlideCannotBeClosed)
{
    MakeDeck(1, 0);
    EXPECT_FALSE(CloseSlide(Doc(), 0));
    EXPECT_EQ(1, Doc().header.slideCount);
}

TEST_F(SlideOperations, MoveTakesRecordsAndSettingsAlong)
{
    struct Case {
        int current, gap;
        std::vector<int> order;   // tags of the slides afterwards
        int newCurrent;
    } cases[] = {
        {1, 4, {0, 2, 3, 1, 4}, 3},
        {1, 5, {0, 2, 3, 4, 1}, 4},
        {3, 0, {3, 0, 1, 2, 4}, 0},
        {4, 2, {0, 1, 4, 2, 3}, 2},
        {0, 2, {1, 0, 2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        MakeDeck(5, c.current);
        ASSERT_TRUE(MoveCurrentSlideToGap(Doc(), c.gap)) << c.current << " to gap " << c.gap;
        std::vector<int> order;
        for (int i = 0; i < 5; ++i)
            order.push_back(TagAt(i));
        EXPECT_EQ(c.order, order) << c.current << " to gap " << c.gap;
        EXPECT_EQ(c.newCurrent, Doc().header.currentSlide);
        ExpectRecordsFollowTheirSlides();
    }
}

TEST_F(SlideOperations, MoveIntoEitherNeighbouringGapChangesNothing)
{
    for (int gap : {2, 3, -1, 6}) {
        MakeDeck(5, 2);
        EXPECT_FALSE(MoveCurrentSlideToGap(Doc(), gap)) << gap;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(i, TagAt(i));
        EXPECT_EQ(2, Doc().header.currentSlide);
        ExpectRecordsFollowTheirSlides();
    }
}

}  // namespace
