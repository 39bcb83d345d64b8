#include "show/transition_distances.h"
#include <emmintrin.h>
#include <algorithm>
#include <cmath>

namespace transition_pixel {

void WholeDistances(double fx0, double fy, int n, int* distance) {
    const double fy2 = fy * fy;
    const double fxLast = fx0 + n - 1;
    int i = 0;
    // Below 2^24 the squared lengths are whole numbers a float holds exactly,
    // and the truncated single-precision root of every one of them is the
    // whole root (checked for each number below 2^24): four at a time.
    if (n > 0 && std::max(fx0 * fx0, fxLast * fxLast) + fy2 < 16777216.0) {
        const __m128 lengthY = _mm_set1_ps((float)fy2), four = _mm_set1_ps(4.0f);
        __m128 across = _mm_setr_ps((float)fx0, (float)(fx0 + 1), (float)(fx0 + 2), (float)(fx0 + 3));
        for (; i + 4 <= n; i += 4, across = _mm_add_ps(across, four)) {
            const __m128 root = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(across, across), lengthY));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(distance + i), _mm_cvttps_epi32(root));
        }
    } else {
        // Farther out the root is taken in double precision: the squared
        // length is a whole number well within a double's exact range, and
        // the root of one is rounded correctly, so its truncation is the
        // whole root itself. Two at a time.
        const __m128d lengthY = _mm_set1_pd(fy2), two = _mm_set1_pd(2.0);
        __m128d across = _mm_set_pd(fx0 + 1.0, fx0);
        for (; i + 2 <= n; i += 2, across = _mm_add_pd(across, two)) {
            const __m128d root = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(across, across), lengthY));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(distance + i), _mm_cvttpd_epi32(root));
        }
    }
    for (; i < n; ++i) {
        const double fx = fx0 + i;
        distance[i] = (int)std::sqrt(fx * fx + fy2);
    }
}

}  // namespace transition_pixel
