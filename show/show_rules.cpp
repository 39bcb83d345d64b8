/*
 * Pure calculations behind the show window: the transition timer's interval, the clock's slide
 * advances and clock text, the bell's blinking, the bar and bell rectangles, the chooser's cells
 * and the closing text's lines. Only ShowBell keeps state, which the window drives through Start,
 * Tick and Reset from its one-second clock. The other functions take numbers and return values, so
 * they can be called in any order.
 */
#include "show/show_rules.h"
#include <cstdio>
#include "core/mathsub.h"

int TransitionInterval(int speed, int unitMs)
{
    // Speed is held to 1..7, so the factor 8 - s stays between 1 and 7 and never reaches 0. Speed
    // 3 with the default 20 ms unit gives 5 x 20 = 100 ms, and speed 9 is treated as 7, giving 20
    // ms.
    const int s = speed < 1 ? 1 : (speed > 7 ? 7 : speed);
    return (8 - s) * unitMs;
}

ShowClockStep AdvanceShowClock(const std::vector<uint16_t>& seconds, int elapsed)
{
    ShowClockStep step;
    // The total is 64-bit, so many slides of 65535 seconds cannot overflow it.
    long long total = 0;
    for (uint16_t s : seconds)
        total += s;
    // All slides at 0 seconds: one second each (a total of 0 would never be
    // met by a clock that starts counting at 1).
    const bool allZero = total == 0;
    if (allZero)
        total = (long long)seconds.size();
    // The end comes once, at the total: a viewer who steps back from the
    // closing screen afterwards stays where he went.
    if (elapsed >= total) {
        step.atEnd = elapsed == total;
        return step;
    }
    // Running end times are compared with elapsed, and slides ending on the same second each add a
    // move. Seconds {3, 0, 2} give ends 3, 3 and 5, so at elapsed 3 moves is 2, and at 5 the total
    // is reached first and atEnd is returned instead.
    long long running = 0;
    for (uint16_t s : seconds) {
        running += allZero ? 1 : s;
        if (running == elapsed)
            ++step.moves;
    }
    return step;
}

std::string FormatClockText(int seconds, int notation)
{
    // Negative seconds are shown as 0.
    const int s = seconds < 0 ? 0 : seconds;
    char text[32];
    switch (notation) {
    case 1:
        // Hours are not wrapped, so 90000 seconds give "25:00:00".
        std::snprintf(text, sizeof(text), "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
        return text;
    case 2:
        // Hours are dropped here: 3725 seconds give "  02:05 ".
        std::snprintf(text, sizeof(text), "  %02d:%02d ", s % 3600 / 60, s % 60);
        return text;
    case 3:
        // Minutes are truncated, so 119 seconds give "1".
        std::snprintf(text, sizeof(text), "%d", s / 60);
        break;
    default:
        std::snprintf(text, sizeof(text), "%d", s);
        break;
    }
    // Blanks before and after by the length: 1 -> 4 + 3, 2 -> 3 + 3,
    // 3 -> 3 + 2, 4 -> 2 + 2, 5 -> 2 + 1, 6 -> 1 + 1, 7 -> 1 + 0.
    static const int kBefore[8] = {0, 4, 3, 3, 2, 2, 1, 1};
    static const int kAfter[8] = {0, 3, 3, 2, 2, 1, 1, 0};
    const std::string digits = text;
    const size_t n = digits.size();
    // Texts longer than seven characters (ten million seconds or more) come back unpadded, because
    // the tables only cover lengths 1..7.
    if (n < 1 || n > 7)
        return digits;
    // For example, 123 seconds in notation 0 has length 3, so it gets 3 blanks before and 2 after,
    // eight characters in all.
    return std::string((size_t)kBefore[n], ' ') + digits + std::string((size_t)kAfter[n], ' ');
}

bool ShowBell::Tick()
{
    if (!blinking)
        return false;
    // The counter counts down from Start's count. After Start(6), the ticks see 5, 4, 3, 2, 1 and
    // shown goes 1, 0, 1, 0, 1. The sixth tick clears every field and still returns true, so the
    // last picture is erased.
    if (--counter <= 0) {
        blinking = shown = 0;
        counter = 0;
    } else {
        shown = counter % 2;
    }
    return true;
}

RECT ShowBellRect(int screenHeight)
{
    // The bell sits in the lower left corner, 95 by 74 pixels, 20 pixels in from the left and
    // bottom edges.
    return {20, screenHeight - 94, 115, screenHeight - 20};
}

float DisplayScale(const ShowDisplayRect& display, int slideWidth, int slideHeight)
{
    // A slide size of zero or less gives scale 1 instead of dividing by zero.
    if (slideWidth <= 0 || slideHeight <= 0)
        return 1.0f;
    if (display.width == slideWidth && display.height == slideHeight)
        return 1.0f;
    const float sx = (float)display.width / (float)slideWidth;
    const float sy = (float)display.height / (float)slideHeight;
    // The side that fills the screen has the exact scale; the other was
    // truncated to whole pixels.
    return sx > sy ? sx : sy;
}

void ShowBarLayout(int screenWidth, int screenHeight, RECT& bar, RECT buttons[kShowButtonCount])
{
    // The bar is 302 by 50 pixels, 10 from the right and bottom edges. The buttons are 39-pixel
    // squares every 42 pixels, so button 6 spans screenWidth - 53 to screenWidth - 14.
    bar = {screenWidth - 312, screenHeight - 60, screenWidth - 10, screenHeight - 10};
    for (int i = 0; i < kShowButtonCount; ++i) {
        const int left = screenWidth - 305 + 42 * i, top = screenHeight - 54;
        buttons[i] = {left, top, left + 39, top + 39};
    }
}

RECT ShowBarHoverArea(const RECT& bar)
{
    return {bar.left, bar.top, bar.right + 10, bar.bottom + 10};
}

const char* ShowButtonTip(int button)
{
    static const char* const kTips[kShowButtonCount] = {
        "次スライド\n(N, Shift + P, →)", "前スライド\n(P, Shift + N, ←)", "スライド指定",
        "指示棒\n(+, -, ↑,↓)",         "消去\n(RWClick, C, Delete)",     "色変更",
        "終了\n(ESC)",
    };
    // An index out of range gives an empty string, never null.
    return button >= 0 && button < kShowButtonCount ? kTips[button] : "";
}

std::vector<ChooserCell> ChooserCells(int slideCount, int currentSlide, bool* groups)
{
    std::vector<ChooserCell> cells;
    char label[32];
    const bool grouped = slideCount > kChooserSingleLimit;
    if (groups)
        *groups = grouped;
    if (grouped) {
        // Slide counts are rounded up to whole groups: 25 slides give three groups, labelled 1-10,
        // 11-20 and 21-25. The current test compares the 1-based slide number.
        const int groupCount = (slideCount + 9) / 10;
        for (int g = 0; g < groupCount; ++g) {
            const int first = 10 * g + 1, last = first + 9 < slideCount ? first + 9 : slideCount;
            std::snprintf(label, sizeof(label), "%d-%d", first, last);
            ChooserCell cell;
            cell.label = label;
            cell.current = currentSlide + 1 >= first && currentSlide + 1 <= last;
            cell.target = g;
            cells.push_back(cell);
        }
        return cells;
    }
    // Cells run from the last slide down, so the first cell, drawn at the top, has the highest
    // number.
    for (int slide = slideCount - 1; slide >= 0; --slide) {
        std::snprintf(label, sizeof(label), "%d", slide + 1);
        ChooserCell cell;
        cell.label = label;
        cell.current = slide == currentSlide;
        cell.target = slide;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<ChooserCell> ChooserGroupCells(int slideCount, int group, int currentSlide)
{
    std::vector<ChooserCell> cells;
    const int first = 10 * group;
    // A negative group or one past the slides gives no cells. The last group may be short: with 25
    // slides, group 2 holds slides 21..25.
    if (group < 0 || first >= slideCount)
        return cells;
    const int count = slideCount - first < 10 ? slideCount - first : 10;
    char label[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(label, sizeof(label), "%d", first + i + 1);
        ChooserCell cell;
        cell.label = label;
        cell.current = first + i == currentSlide;
        cell.target = first + i;
        cells.push_back(cell);
    }
    return cells;
}

int CountTextLines(const char* text)
{
    // An "@" counts only where a character begins: the trail byte of a
    // double-byte character (the full-width space 81 40, say) is no separator.
    int lines = 1;
    // A null or empty text counts as one line.
    for (const char* p = text; p && *p; ++p) {
        // A lead byte is skipped together with its trail byte only when a trail byte follows. A
        // lead byte at the very end is examined alone.
        if (IsDBCSLeadByteEx(932, (BYTE)*p) && p[1]) {
            ++p;
            continue;
        }
        lines += *p == '@';
    }
    return lines;
}

std::vector<std::string> ClosingTextLines(const char* text)
{
    std::vector<std::string> lines;
    const std::string all = text ? text : "";
    const int count = CountTextLines(all.c_str());
    // Fields 1 through the counted number are taken, so CountTextLines alone decides how many
    // lines come back.
    for (int i = 1; i <= count; ++i)
        lines.push_back(CMathSub::GetField(all, i, "@"));
    return lines;
}

int ClampPointerSize(int size, int delta)
{
    const int s = size + delta;
    // Size 3 with delta +1 stays 3, and size 1 with delta -5 stays 1.
    return s < 1 ? 1 : (s > 3 ? 3 : s);
}
