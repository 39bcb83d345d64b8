/*
 * Paging, bar widths, drag-to-seconds and stored-time clamping for the result graph, computed
 * without any window.
 */
#include "editor/result_graph_rules.h"

int ResultPageCount(int slideCount)
{
    // With 20 slides per page: 0 slides give 1 page, 20 give 1 and 21 give 2.
    return slideCount < 1 ? 1 : (slideCount - 1) / kResultSlidesPerPage + 1;
}

int ResultItemsOnPage(int slideCount, int page)
{
    const int pages = ResultPageCount(slideCount);
    if (page < 0 || page >= pages || slideCount < 1)
        return 0;
    if (page < pages - 1 || slideCount % kResultSlidesPerPage == 0)
        return kResultSlidesPerPage;
    // The last page holds the remainder: 45 slides give pages of 20, 20 and 5.
    return slideCount % kResultSlidesPerPage;
}

void RaiseZeroTimes(std::vector<int>& times)
{
    for (int& t : times)
        if (t < 1)
            t = 1;
}

std::vector<int> ResultBarWidths(const std::vector<int>& times, int graphWidth)
{
    std::vector<int> widths(times.size(), 0);
    if (times.empty())
        return widths;
    long long total = 0;
    for (int t : times)
        total += t;
    int used = 0;
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        widths[i] = total > 0 ? (int)((float)times[i] / (float)total * (float)graphWidth) : 0;
        used += widths[i];
    }
    // The last bar takes the truncation slack, so the widths add up to graphWidth: times 1, 1, 1
    // in 100 px give 33, 33, 34. With a zero total the last bar gets the whole width.
    const int last = graphWidth - used;
    widths.back() = last > 0 ? last : 0;
    return widths;
}

int DraggedBorderTime(int time, long long total, int graphWidth, int dx)
{
    if (graphWidth <= 0)
        return time < 1 ? 1 : time;
    // Each pixel is worth total/graphWidth seconds: a total of 600 over 300 px with dx 10 gives
    // time + 20.
    const long long v = time + (long long)((float)total / (float)graphWidth * (float)dx);
    if (v < 1)
        return 1;
    return v > 2147483647LL ? 2147483647 : (int)v;
}

uint16_t StoredSlideTime(int seconds)
{
    if (seconds < 1)
        return 1;
    return seconds > 65535 ? 65535 : (uint16_t)seconds;
}
