#!/usr/bin/env python3
"""Draws the object editor's pictures into res/obj_edit/: the button pictures
(20 x 20 on the button face), the bold and italic buttons of the
one-character dialog, and the trimming cursor (a pair of crop corners)."""
import math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_view_bitmaps  # noqa: E402
import make_cursors  # noqa: E402

OUT = os.path.join(HERE, "obj_edit")
N = 20
FACE = (192, 192, 192)
INK = (30, 40, 90)
RED = (210, 30, 30)
GREEN = (20, 150, 40)


class Picture:
    def __init__(self):
        self.px = [[FACE] * N for _ in range(N)]

    def dot(self, x, y, r, colour):
        for yy in range(N):
            for xx in range(N):
                if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r:
                    self.px[yy][xx] = colour

    def line(self, x0, y0, x1, y1, colour=INK, w=1.6):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2, colour)

    def poly(self, pts, colour=INK, w=1.6):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], colour, w)

    def ring(self, cx, cy, r, colour=INK, w=1.4, a0=0.0, a1=2 * math.pi):
        steps = 48
        self.poly([(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
                   for i in range(steps + 1)], colour, w)

    def save(self, name):
        make_view_bitmaps.OUT = OUT
        make_view_bitmaps.write_bmp24(name, N, N, lambda x, y: self.px[y][x])


def arrow(p, x0, y0, x1, y1, colour=INK):
    p.line(x0, y0, x1, y1, colour)
    a = math.atan2(y1 - y0, x1 - x0)
    for side in (-1, 1):
        b = a + math.pi + side * 0.6
        p.line(x1, y1, x1 + 4 * math.cos(b), y1 + 4 * math.sin(b), colour)


def main():
    os.makedirs(OUT, exist_ok=True)
    p = Picture()   # save: a floppy disc
    p.poly([(4, 3), (16, 3), (17, 4), (17, 17), (3, 17), (3, 3)])
    p.poly([(6, 3), (6, 8), (14, 8), (14, 3)])
    p.poly([(6, 17), (6, 12), (14, 12), (14, 17)])
    p.save("save.bmp")
    p = Picture()   # end: a cross
    p.line(5, 5, 15, 15, RED, 2.2)
    p.line(15, 5, 5, 15, RED, 2.2)
    p.save("end.bmp")
    for name, after in (("next_add.bmp", True), ("prev_add.bmp", False)):
        p = Picture()   # a point with a new one beside it
        p.dot(6 if after else 14, 10, 3, INK)
        p.dot(14 if after else 6, 10, 3, GREEN)
        p.line(12 if after else 4, 10, 16 if after else 8, 10, (255, 255, 255), 1.0)
        p.line(14 if after else 6, 8, 14 if after else 6, 12, (255, 255, 255), 1.0)
        p.save(name)
    p = Picture()   # delete a point
    p.dot(10, 10, 4, INK)
    p.line(4, 4, 16, 16, RED, 2.0)
    p.save("delete.bmp")
    p = Picture()   # new block: a square with a plus
    p.poly([(3, 6), (13, 6), (13, 16), (3, 16), (3, 6)])
    p.line(15, 2, 15, 8, GREEN, 1.8)
    p.line(12, 5, 18, 5, GREEN, 1.8)
    p.save("block.bmp")
    p = Picture()   # undo and redo: turning arrows
    p.ring(10, 11, 5, INK, 1.6, math.pi * 1.1, math.pi * 2.1)
    arrow(p, 8, 3, 4, 7)
    p.save("undo.bmp")
    p = Picture()
    p.ring(10, 11, 5, INK, 1.6, math.pi * 0.9, -math.pi * 0.1)
    arrow(p, 12, 3, 16, 7)
    p.save("redo.bmp")
    p = Picture()   # search: a magnifier
    p.ring(8, 8, 5)
    p.line(12, 12, 17, 17, INK, 2.6)
    p.save("search.bmp")
    p = Picture()   # align horizontally: points on one row
    for x in (4, 10, 16):
        p.dot(x, 10, 2.2, INK)
    p.line(2, 10, 18, 10, RED, 1.0)
    p.save("align_h.bmp")
    p = Picture()   # align vertically
    for y in (4, 10, 16):
        p.dot(10, y, 2.2, INK)
    p.line(10, 2, 10, 18, RED, 1.0)
    p.save("align_v.bmp")
    p = Picture()   # straight: points on a slanted line
    p.line(3, 17, 17, 3, RED, 1.0)
    for t in (0.15, 0.5, 0.85):
        p.dot(3 + 14 * t, 17 - 14 * t, 2.2, INK)
    p.save("straight.bmp")
    p = Picture()   # expand: arrows outward
    arrow(p, 8, 8, 3, 3)
    arrow(p, 12, 12, 17, 17)
    p.save("expand.bmp")
    p = Picture()   # contract: arrows inward
    arrow(p, 3, 3, 8, 8)
    arrow(p, 17, 17, 12, 12)
    p.save("contract.bmp")
    p = Picture()   # help: a question mark in a ring
    p.ring(10, 10, 8)
    p.ring(10, 7.5, 3, INK, 1.6, math.pi, 2.4 * math.pi)
    p.line(10, 10.5, 10, 12.5)
    p.dot(10, 15, 1.2, INK)
    p.save("help.bmp")
    p = Picture()   # flag
    p.line(5, 3, 5, 18, INK, 1.6)
    p.poly([(5, 3), (16, 6), (5, 10)], RED, 1.6)
    p.save("flag.bmp")
    p = Picture()   # bold: a heavy B
    p.line(6, 4, 6, 16, INK, 3.0)
    p.ring(9, 7, 3, INK, 2.6, -math.pi / 2, math.pi / 2)
    p.ring(9.5, 13, 3.3, INK, 2.6, -math.pi / 2, math.pi / 2)
    p.save("bold.bmp")
    p = Picture()   # italic: a slanted I
    p.line(12, 4, 8, 16, INK, 1.6)
    p.line(9, 4, 15, 4, INK, 1.4)
    p.line(5, 16, 11, 16, INK, 1.4)
    p.save("italic.bmp")
    c = make_cursors.Canvas()   # trimming: two crop corners and the hot spot
    make_cursors.OUT = OUT
    c.poly([(6, 2), (6, 22), (26, 22)], 1.8)
    c.poly([(2, 6), (22, 6), (22, 26)], 1.8)
    c.cur("trim.cur", (6, 6))


if __name__ == "__main__":
    main()
