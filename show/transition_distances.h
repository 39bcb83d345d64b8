// Whole-pixel distances from a centre along a row: the truncated square root
// of the squared length, as the twist and swirl transitions measure them.
#pragma once

namespace transition_pixel {

// distance[i] = (int)sqrt(fx * fx + fy * fy) for fx = fx0 + i, i from 0 to
// n - 1; fx0 and fy are whole numbers (offsets from the centre).
void WholeDistances(double fx0, double fy, int n, int* distance);

}  // namespace transition_pixel
