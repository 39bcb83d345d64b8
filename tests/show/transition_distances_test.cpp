// The whole-pixel distances of the twist and swirl against the whole square
// root worked out in integers.
#include <gtest/gtest.h>
#include <cmath>
#include "show/transition_distances.h"

namespace {

long long WholeRoot(long long n) {
    long long r = (long long)std::sqrt((double)n);
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

}  // namespace

// Rows about the centre, rows whose squared lengths cross 2^24 (where a float
// stops holding them exactly), and a far row through 4232, 92, whose squared
// length 4233 x 4233 - 1 has a single-precision root that rounds up to 4233.
TEST(TransitionDistances, EachIsTheWholeRootOfTheSquaredLength) {
    struct Row {
        int fx0, fy, n;
    };
    const Row rows[] = {{-40, 0, 81},   {-3, 5, 7},      {0, 0, 1},        {-2047, -1500, 64}, {4090, 0, 13},
                        {4200, 92, 64}, {-4263, 92, 64}, {4096, 4096, 5}, {-46000, 30000, 9}, {10, -3000, 3}};
    for (const Row& r : rows) {
        int distance[96];
        transition_pixel::WholeDistances(r.fx0, r.fy, r.n, distance);
        for (int i = 0; i < r.n; ++i) {
            const long long fx = r.fx0 + i;
            EXPECT_EQ(WholeRoot(fx * fx + (long long)r.fy * r.fy), distance[i]) << "fx " << fx << ", fy " << r.fy;
        }
    }
}
