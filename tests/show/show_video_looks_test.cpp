// The order a show looks into its videos: those of the slide on screen
// first, then those the show comes to first going forward, those behind it
// round last.
#include <gtest/gtest.h>
#include "show/show_video_looks.h"

namespace {

TEST(ShowVideoLooksOrder, TheSlideOnScreenFirstThenTheSlidesAhead)
{
    const struct {
        const char* what;
        int first, span, slide, count;
        long long distance;
    } cases[] = {
        {"plays on the slide shown", 3, 1, 3, 10, 0},
        {"kept over several slides, the slide shown among them", 1, 4, 3, 10, 0},
        {"the next slide", 4, 1, 3, 10, 1},
        {"five slides ahead", 8, 2, 3, 10, 5},
        {"the slide before, come round to last", 2, 1, 3, 10, 9},
        {"the first slide, from the closing screen", 0, 1, 10, 10, 10},
        {"the last slide, from the closing screen", 9, 1, 10, 10, 9},
        {"begins here but plays on no slide", 3, 0, 3, 10, 10},
        {"stored values at the ends of an int", 2147483647, 2147483647, 0, 100, 47},
        {"a first slide below zero", -2147483647 - 1, 1, 0, 100, 52},
    };
    for (const auto& c : cases) {
        const ShowVideoLooks::Video video = {0, nullptr, 0, 0, c.first, c.span};
        EXPECT_EQ(c.distance, ShowVideoLooks::Distance(video, c.slide, c.count)) << c.what;
    }
}

}  // namespace
