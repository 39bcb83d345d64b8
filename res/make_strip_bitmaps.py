#!/usr/bin/env python3
"""Draws the slide strip's two button images into res/strip/: an 11 x 11
plus sign (add a slide) and an 11 x 11 gear (transition settings), each on
pure red, the colour the strip keys out."""
import math, os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "strip")

def write_bmp24(name, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - w * 3)
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(os.path.join(OUT, name), "wb").write(header + info + data)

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
