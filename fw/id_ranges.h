// Compile-time checks of id ranges: each area of the program takes its ids
// (resources, commands, strings, WM_APP messages) from ranges of its own, and
// static_asserts over these functions find a collision when it is made, not
// when a message reaches the wrong handler.
#pragma once
#include <cstddef>
#include <initializer_list>

struct FwIdRange {
    unsigned first;
    unsigned last;   // inclusive
    constexpr bool Contains(unsigned id) const { return id >= first && id <= last; }
    constexpr bool Overlaps(const FwIdRange& o) const { return first <= o.last && o.first <= last; }
};

// True when every range is well formed and no two of them share an id.
template <size_t N>
constexpr bool FwRangesDisjoint(const FwIdRange (&ranges)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (ranges[i].first > ranges[i].last)
            return false;
        for (size_t j = i + 1; j < N; ++j) {
            if (ranges[i].Overlaps(ranges[j]))
                return false;
        }
    }
    return true;
}

// True when every id of [begin, end) lies in `range`.
constexpr bool FwAllIn(FwIdRange range, const unsigned* begin, const unsigned* end)
{
    for (const unsigned* id = begin; id != end; ++id) {
        if (!range.Contains(*id))
            return false;
    }
    return true;
}

// True when no id of [begin, end) appears twice (the controls of one dialog, say).
constexpr bool FwAllDistinct(const unsigned* begin, const unsigned* end)
{
    for (const unsigned* a = begin; a != end; ++a) {
        for (const unsigned* b = a + 1; b != end; ++b) {
            if (*a == *b)
                return false;
        }
    }
    return true;
}

constexpr bool FwAllIn(FwIdRange range, std::initializer_list<unsigned> ids)
{
    return FwAllIn(range, ids.begin(), ids.end());
}

constexpr bool FwAllDistinct(std::initializer_list<unsigned> ids)
{
    return FwAllDistinct(ids.begin(), ids.end());
}

template <size_t N>
constexpr bool FwAllIn(FwIdRange range, const unsigned (&ids)[N])
{
    return FwAllIn(range, ids, ids + N);
}

template <size_t N>
constexpr bool FwAllDistinct(const unsigned (&ids)[N])
{
    return FwAllDistinct(ids, ids + N);
}
