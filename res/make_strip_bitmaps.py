#!/usr/bin/env python3
"""Draws the slide strip's two button images into res/strip/: an 11 x 11
plus sign (add a slide) and an 11 x 11 gear (transition settings), each on
pure red, the colour the strip keys out."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "strip")

# The 24-bit BMP writer of the view's bitmaps, writing here.
def write_bmp24(name, w, h, pixel):
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24(name, w, h, pixel)

RED = (255, 0, 0)

def plus(x, y):
    if 4 <= x <= 6 and 1 <= y <= 9 or 4 <= y <= 6 and 1 <= x <= 9:
        return (0x20, 0x80, 0x30) if (x == 5 or y == 5) else (0x60, 0xC0, 0x70)
    return RED

def gear(x, y):
    dx, dy = x - 5, y - 5
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    tooth = math.cos(a * 6) > 0.2
    if d <= 1.5:
        return RED
    if d <= 3.6 or (tooth and d <= 5.3):
        return (0x50, 0x60, 0x78)
    return RED

os.makedirs(OUT, exist_ok=True)
write_bmp24("add.bmp", 11, 11, plus)
write_bmp24("gear.bmp", 11, 11, gear)
