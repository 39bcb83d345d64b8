// The rules of the rehearsal's result graph that need no window: its pages
// of 20 slides, the bars' widths, a dragged border's new time and the time
// a slide keeps when the times are saved.
#pragma once
#include <cstdint>
#include <vector>

const int kResultSlidesPerPage = 20;

// Pages for the slides, and the slides on a page (0-based).
int ResultPageCount(int slideCount);
int ResultItemsOnPage(int slideCount, int page);
// Every time below 1 becomes 1: a slide is never on screen for 0 seconds.
void RaiseZeroTimes(std::vector<int>& times);
// The bars' widths in a graph `graphWidth` pixels wide: each its share of
// the total, truncated; the last takes what the others leave (0 when none).
std::vector<int> ResultBarWidths(const std::vector<int>& times, int graphWidth);
// The time a border dragged `dx` pixels gives its bar: at least 1 second.
int DraggedBorderTime(int time, long long total, int graphWidth, int dx);
// The time stored in the document: 1 .. 65535 seconds (a longer time is
// held at the largest the document keeps, never wrapped to a short one).
uint16_t StoredSlideTime(int seconds);
