#include "core/text_length.h"
#include <cstdint>
#include <emmintrin.h>

// Every load is of an aligned block of sixteen bytes that holds at least one
// byte of the text, so none reaches into a page the text does not touch.
// Bytes before the text in its first block are masked off.
size_t TextLength(const char* text)
{
    const uintptr_t skip = reinterpret_cast<uintptr_t>(text) & 15;
    const __m128i* block = reinterpret_cast<const __m128i*>(text - skip);
    const __m128i zero = _mm_setzero_si128();
    unsigned ends = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(block), zero)) >> skip;
    if (ends)
        return (size_t)__builtin_ctz(ends);
    size_t length = 16 - skip;
    for (;;) {
        ++block;
        ends = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(block), zero));
        if (ends)
            return length + (size_t)__builtin_ctz(ends);
        length += 16;
    }
}
