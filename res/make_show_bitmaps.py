#!/usr/bin/env python3
"""Draws the editor show's own bitmaps into res/show/: the bell of the
rehearsal's pre-bell and end-of-time notice (95 x 74, a golden bell with its
clapper on white, the transparent colour)."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "show")

def bell(x, y):
    cx = 47.5
    # the handle: a small ring on top
    if math.hypot(x - cx, y - 10) <= 6 and math.hypot(x - cx, y - 10) >= 3:
        return (150, 90, 40)
    # the clapper below the rim
    if math.hypot(x - cx, y - 64) <= 6:
        return (110, 60, 30)
    # the body: widening from the crown (y 14) to the rim (y 58)
    if 14 <= y <= 58:
        t = (y - 14) / 44.0
        half = 12 + 26 * t * t + 4 * t
        if abs(x - cx) <= half:
            shade = 1.0 - 0.45 * abs(x - cx) / max(half, 1.0)
            return (int(250 * shade), int(190 * shade), int(20 * shade))   # gold
    # the rim
    if 58 < y <= 61 and abs(x - cx) <= 44:
        return (210, 150, 20)
    return (255, 255, 255)

def main():
    os.makedirs(OUT, exist_ok=True)
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24("bell.bmp", 95, 74, bell)

if __name__ == "__main__":
    main()
