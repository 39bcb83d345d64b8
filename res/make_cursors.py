#!/usr/bin/env python3
"""Draws the editing view's cursors into res/cursors/ as 32 x 32 monochrome
.cur files: black strokes with a white rim on a transparent ground.
  331-338  double arrows of the eight resize classes (class c points
           (c - 2) x 22.5 degrees clockwise from straight up)
  130 forbidden, 606 side, 339 point, 140 width, 139 height, 138 move,
  329 rotate, 330 radius, 340 zoom in, 341 zoom out, 604 pick,
  605 insert, 342 link, 607 tilt, 609 spacing, 608 bend."""
import math, os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cursors")
N = 32


class Canvas:
    def __init__(self):
        self.ink = [[False] * N for _ in range(N)]

    def dot(self, x, y, r=0.8):
        for yy in range(N):
            for xx in range(N):
                if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r:
                    self.ink[yy][xx] = True

    def line(self, x0, y0, x1, y1, w=1.6):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w / 2)

    def poly(self, pts, w=1.6):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], w)

    def arc(self, cx, cy, r, a0, a1, w=1.6):
        steps = max(8, int(abs(a1 - a0) * r))
        pts = [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
               for i in range(steps + 1)]
        self.poly(pts, w)

    def head(self, x, y, angle, size=5.0):
        """An arrow head at (x, y) pointing along angle (radians, screen)."""
        for side in (-1, 1):
            a = angle + math.pi + side * 0.55
            self.line(x, y, x + size * math.cos(a), y + size * math.sin(a))

    def cur(self, name, hot):
        """Writes the canvas with a one-pixel white rim around the ink."""
        white = [[False] * N for _ in range(N)]
        for y in range(N):
            for x in range(N):
                if self.ink[y][x]:
                    continue
                white[y][x] = any(0 <= x + dx < N and 0 <= y + dy < N and self.ink[y + dy][x + dx]
                                  for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        xor_rows, and_rows = b"", b""
        for y in reversed(range(N)):
            xb, ab = bytearray(4), bytearray(4)
            for x in range(N):
                opaque = self.ink[y][x] or white[y][x]
                if white[y][x]:
                    xb[x // 8] |= 0x80 >> (x % 8)
                if not opaque:
                    ab[x // 8] |= 0x80 >> (x % 8)
            xor_rows += bytes(xb)
            and_rows += bytes(ab)
        info = struct.pack("<IiiHHIIiiII", 40, N, N * 2, 1, 1, 0, len(xor_rows) + len(and_rows), 0, 0, 2, 0)
        palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
        image = info + palette + xor_rows + and_rows
        header = struct.pack("<HHH", 0, 2, 1)
        entry = struct.pack("<BBBBHHII", N, N, 2, 0, hot[0], hot[1], len(image), 6 + 16)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(header + entry + image)


def double_arrow(c, angle, length=11.0):
    dx, dy = math.cos(angle), math.sin(angle)
    x0, y0, x1, y1 = 16 - dx * length, 16 - dy * length, 16 + dx * length, 16 + dy * length
    c.line(x0, y0, x1, y1)
    c.head(x1, y1, angle)
    c.head(x0, y0, angle + math.pi)


def magnifier(c, plus):
    c.arc(13, 13, 8, 0, 2 * math.pi)
    c.line(19, 19, 27, 27, 3.0)
    c.line(9, 13, 17, 13)
    if plus:
        c.line(13, 9, 13, 17)


def main():
    os.makedirs(OUT, exist_ok=True)
    for cls in range(8):
        c = Canvas()
        a = math.radians((cls - 2) * 22.5) - math.pi / 2   # from straight up, clockwise
        double_arrow(c, a)
        c.cur("resize%d.cur" % cls, (16, 16))
    c = Canvas()   # forbidden: a ring with a bar
    c.arc(16, 16, 10, 0, 2 * math.pi, 2.4)
    c.line(9, 9, 23, 23, 2.4)
    c.cur("forbidden.cur", (16, 16))
    c = Canvas()   # side: a pointer with a thick side bar beside it
    c.poly([(4, 3), (4, 20), (8, 16), (11, 23), (13, 22), (10, 15), (15, 15), (4, 3)], 1.2)
    c.line(20, 8, 28, 24, 3.2)
    c.cur("side.cur", (4, 3))
    c = Canvas()   # point: a cross with a ring
    c.line(16, 3, 16, 12)
    c.line(16, 20, 16, 29)
    c.line(3, 16, 12, 16)
    c.line(20, 16, 29, 16)
    c.arc(16, 16, 3, 0, 2 * math.pi, 1.2)
    c.cur("point.cur", (16, 16))
    c = Canvas()   # width: |<->| across a bar
    c.line(16, 4, 16, 28, 2.0)
    double_arrow(c, 0.0, 12.0)
    c.cur("width.cur", (16, 16))
    c = Canvas()   # height
    c.line(4, 16, 28, 16, 2.0)
    double_arrow(c, math.pi / 2, 12.0)
    c.cur("height.cur", (16, 16))
    c = Canvas()   # move: four arrows
    double_arrow(c, 0.0, 12.0)
    double_arrow(c, math.pi / 2, 12.0)
    c.cur("move.cur", (16, 16))
    c = Canvas()   # rotate: a round arrow
    c.arc(16, 16, 10, -math.pi * 0.9, math.pi * 0.6)
    c.head(16 + 10 * math.cos(math.pi * 0.6), 16 + 10 * math.sin(math.pi * 0.6), math.pi * 0.6 + math.pi / 2)
    c.dot(16, 16, 1.5)
    c.cur("rotate.cur", (16, 16))
    c = Canvas()   # radius: a centre dot and an arrow outwards on both sides
    c.dot(8, 16, 2.2)
    c.line(12, 16, 28, 16)
    c.head(28, 16, 0.0)
    c.head(12, 16, math.pi)
    c.arc(8, 16, 20, -0.5, 0.5, 1.2)
    c.cur("radius.cur", (16, 16))
    c = Canvas()
    magnifier(c, True)
    c.cur("zoom_in.cur", (13, 13))
    c = Canvas()
    magnifier(c, False)
    c.cur("zoom_out.cur", (13, 13))
    c = Canvas()   # pick: a dropper, tip at the bottom left
    c.line(3, 29, 15, 17, 1.6)
    c.line(15, 17, 22, 10, 4.0)
    c.arc(24, 8, 4, 0, 2 * math.pi, 2.0)
    c.cur("pick.cur", (3, 29))
    c = Canvas()   # insert: a cross with a small frame at its lower right
    c.line(8, 1, 8, 15)
    c.line(1, 8, 15, 8)
    c.poly([(14, 14), (28, 14), (28, 26), (14, 26), (14, 14)], 1.2)
    c.cur("insert.cur", (8, 8))
    c = Canvas()   # link: two chain rings
    c.arc(11, 16, 6, 0, 2 * math.pi, 2.0)
    c.arc(21, 16, 6, 0, 2 * math.pi, 2.0)
    c.line(2, 2, 7, 7, 1.6)
    c.cur("link.cur", (2, 2))
    c = Canvas()   # tilt: a slanted bar with arrows along it
    c.poly([(10, 26), (22, 6)], 2.4)
    c.line(6, 28, 26, 28)
    c.head(26, 28, 0.0)
    c.cur("tilt.cur", (16, 16))
    c = Canvas()   # spacing: two bars pushed apart
    c.line(10, 6, 10, 26, 2.4)
    c.line(22, 6, 22, 26, 2.4)
    c.line(2, 16, 8, 16)
    c.head(2, 16, math.pi)
    c.line(24, 16, 30, 16)
    c.head(30, 16, 0.0)
    c.cur("spacing.cur", (16, 16))
    c = Canvas()   # bend: an arc with an arrow at its top
    c.arc(16, 30, 14, -math.pi * 0.95, -math.pi * 0.05, 2.0)
    c.line(16, 24, 16, 10)
    c.head(16, 10, -math.pi / 2)
    c.cur("bend.cur", (16, 16))


if __name__ == "__main__":
    main()
