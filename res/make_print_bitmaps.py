#!/usr/bin/env python3
"""Draws the print dialog's button bitmaps into res/print/: a sheet with one,
two or six slides, and six slides numbered in rows first or in columns first
(48 x 40, 24 bits)."""
import os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "print")
W, H = 48, 40
FACE = (0xF0, 0xF0, 0xF0)
PAPER = (0xFF, 0xFF, 0xFF)
EDGE = (0x60, 0x60, 0x60)
SLIDE = (0x3C, 0x78, 0xC8)
ARROW = (0xD0, 0x30, 0x30)

def write_bmp24(name, pixels):
    row = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for x in range(W):
            r, g, b = pixels[y][x]
            line += bytes((b, g, r))
        data += line + b"\0" * (row - W * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(os.path.join(OUT, name), "wb").write(header + info + data)

def sheet():
    p = [[FACE] * W for _ in range(H)]
    for y in range(2, H - 2):
        for x in range(12, 36):
            edge = y in (2, H - 3) or x in (12, 35)
            p[y][x] = EDGE if edge else PAPER
    return p

def box(p, x0, y0, x1, y1, colour=SLIDE):
    for y in range(y0, y1):
        for x in range(x0, x1):
            p[y][x] = colour

def line(p, points, colour=ARROW):
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        n = max(abs(xb - xa), abs(yb - ya), 1)
        for i in range(n + 1):
            p[ya + (yb - ya) * i // n][xa + (xb - xa) * i // n] = colour

def six(order):
    p = sheet()
    cells = [(15, 6), (25, 6), (15, 16), (25, 16), (15, 26), (25, 26)]
    for x, y in cells:
        box(p, x, y, x + 8, y + 7)
    centres = [(x + 4, y + 3) for x, y in cells]
    if order == "rows":
        line(p, [centres[0], centres[1], centres[2], centres[3], centres[4], centres[5]])
    else:
        line(p, [centres[0], centres[2], centres[4], centres[1], centres[3], centres[5]])
    return p

os.makedirs(OUT, exist_ok=True)
one = sheet(); box(one, 15, 8, 33, 22); write_bmp24("one.bmp", one)
two = sheet(); box(two, 16, 6, 32, 17); box(two, 16, 22, 32, 33); write_bmp24("two.bmp", two)
s = sheet()
for x, y in [(15, 6), (25, 6), (15, 16), (25, 16), (15, 26), (25, 26)]:
    box(s, x, y, x + 8, y + 7)
write_bmp24("six.bmp", s)
write_bmp24("rows.bmp", six("rows"))
write_bmp24("columns.bmp", six("columns"))
