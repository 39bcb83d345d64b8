// Channel formulas of the layer blend modes.
#pragma once
#include <cstdint>

namespace blendk {

// The result of one channel: layer value lv and base value bv on a channel of
// full scale m, middle h and divisor d; mode 0..14; clamped to 0..m.
int Channel(int mode, int lv, int bv, int m, int h, int d);

// One pass over H rows of WB bytes: layer and base in, result out (bytes per
// pixel c; the fourth byte of a 32-bit pixel comes from the layer).
void Blend(const uint8_t* layer, const uint8_t* base, uint8_t* out, int w, int h, int wb, int c,
           int mode);

}  // namespace blendk
