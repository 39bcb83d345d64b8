#!/usr/bin/env python3
"""Draws the property pane's bitmaps into res/pane/: strips of 16 x 16
images on white (the transparent colour) for the 40 line styles, the 3 line
caps, the 3 line joins, the 23 connector kinds, the 35 node types (types 2 to
36) and the 4 line ends; 9 light directions of 24 x 24; the text button's
icon (14 x 14) and the link button's icon (13 x 14)."""
import math, os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pane")
WHITE = (255, 255, 255)
INK = (20, 40, 120)
FILL = (120, 170, 230)

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[WHITE] * w for _ in range(h)]

    def dot(self, x, y, c=INK):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def disc(self, x, y, r, c=INK):
        for yy in range(int(y - r) - 1, int(y + r) + 2):
            for xx in range(int(x - r) - 1, int(x + r) + 2):
                if (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    self.dot(xx, yy, c)

    def line(self, x0, y0, x1, y1, c=INK, width=1, dash=None):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            if dash:
                pos = int(t * math.hypot(x1 - x0, y1 - y0))
                if not dash[pos % len(dash)]:
                    continue
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width <= 1:
                self.dot(x, y, c)
            else:
                self.disc(x, y, width / 2.0, c)

    def polygon(self, pts, fill=FILL, outline=INK):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= y + 0.5 < by) or (by <= y + 0.5 < ay):
                    xs.append(ax + (y + 0.5 - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.dot(x, y, fill)
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            self.line(ax, ay, bx, by, outline)

def regular(cx, cy, r, n, start=-90, inner=None):
    pts = []
    for i in range(n * (2 if inner else 1)):
        a = math.radians(start + i * 360.0 / (n * (2 if inner else 1)))
        rr = inner if inner and i % 2 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts

def strip(name, images, size=(16, 16)):
    w, h = size
    sheet = Canvas(w * len(images), h)
    for i, draw in enumerate(images):
        c = Canvas(w, h)
        draw(c)
        for y in range(h):
            for x in range(w):
                sheet.px[y][i * w + x] = c.px[y][x]
    write_bmp24(name, sheet)

def write_bmp24(name, canvas):
    w, h = canvas.w, canvas.h
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = canvas.px[y][x]
            line += bytes((b, g, r))
        data += line + b"\0" * (row - w * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(os.path.join(OUT, name), "wb").write(header + info + data)

# Line styles: ten dash patterns in four widths.
DASHES = [None, [1, 1, 1, 0, 0], [1, 0], [1, 1, 1, 1, 1, 0, 0, 1, 0, 0], [1, 1, 1, 1, 1, 1, 0, 0],
          [1, 1, 0, 1, 0, 0], [1, 0, 0], [1, 1, 1, 1, 0, 1, 0, 1, 0, 0], [1, 1, 1, 0], [1, 0, 0, 0]]
def line_style(i):
    return lambda c: c.line(1, 8, 14, 8, INK, 1 + i // 10, DASHES[i % 10])

def cap(kind):
    def draw(c):
        for y in range(5, 12):
            for x in range(2, 11):
                c.dot(x, y)
        if kind == 0:
            c.disc(11, 8, 3.5)
        elif kind == 1:
            for y in range(5, 12):
                for x in range(11, 15):
                    c.dot(x, y)
        c.line(2, 8, 13, 8, WHITE)
    return draw

def join(kind):
    def draw(c):
        c.line(2, 13, 9, 5, INK, 4)
        c.line(9, 5, 14, 13, INK, 4)
        if kind == 0:
            c.line(7, 3, 11, 3, WHITE, 2)
        elif kind == 1:
            c.disc(9, 5, 2.5)
        else:
            c.polygon([(9, 1), (12, 6), (6, 6)], INK, INK)
    return draw

def arc_kind(k):
    def draw(c):
        if k <= 3:
            c.line(1, 13, 14, 2, INK, 1 + (k - 1) % 2, [1, 1, 0] if k == 3 else None)
        elif k <= 6:
            c.line(1, 13, 1 + (k - 3) * 3, 13)
            c.line(1 + (k - 3) * 3, 13, 1 + (k - 3) * 3, 2)
            c.line(1 + (k - 3) * 3, 2, 14, 2)
        elif k <= 12:
            for i in range(28):
                t = i / 27.0
                c.dot(1 + 13 * t, 8 - (k - 5) * math.sin(math.pi * t) + (k % 2) * 3 * (t - 0.5))
        else:
            for i in range(60):
                t = i / 59.0
                y = 8 + 4 * math.sin(t * math.pi * (k - 11))
                c.dot(1 + 13 * t, y)
                if k >= 20:
                    c.dot(1 + 13 * t, y + 2)
        c.disc(14, 2 if k <= 6 else 8, 1.2, (200, 40, 40))
    return draw

def node_type(t):
    def draw(c):
        if t == 2:
            c.polygon([(2, 3), (14, 3), (14, 13), (2, 13)])
        elif t == 3:
            c.polygon(regular(8, 8, 6.5, 24))
        elif t == 4:
            c.polygon(regular(8, 8, 6.5, 6))
        elif t == 5:
            c.polygon(regular(8, 8.5, 7, 5, inner=3))
        else:
            n = 3 + (t % 7)
            c.polygon(regular(8, 8, 6.5, n, start=-90 + t * 11, inner=(3.5 if t % 3 == 0 else None)))
            c.dot(8, 8, INK)
            for k in range(t % 4):
                c.dot(2 + 3 * k, 14, (200, 40, 40))
    return draw

def line_end(k):
    def draw(c):
        c.line(1, 8, 11, 8)
        if k == 1:
            c.polygon([(15, 8), (9, 4), (9, 12)], INK, INK)
        elif k == 2:
            c.disc(12, 8, 3)
        elif k == 3:
            c.polygon([(9, 5), (15, 5), (15, 11), (9, 11)], INK, INK)
    return draw

def light(i):
    def draw(c):
        c.polygon([(4, 4), (19, 4), (19, 19), (4, 19)], (235, 235, 235), (150, 150, 150))
        col, row = i % 3, i // 3
        c.disc(4 + col * 7.5, 4 + row * 7.5, 3, (240, 190, 20))
    return draw

def text_button(c):
    c.line(3, 2, 10, 2, INK, 2)
    c.line(6.5, 2, 6.5, 12, INK, 2)

def link_button(c):
    c.line(2, 3, 10, 11, (190, 30, 30), 2)
    c.line(10, 3, 2, 11, (190, 30, 30), 2)

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    strip("line_styles.bmp", [line_style(i) for i in range(40)])
    strip("line_caps.bmp", [cap(i) for i in range(3)])
    strip("line_joins.bmp", [join(i) for i in range(3)])
    strip("arc_kinds.bmp", [arc_kind(k) for k in range(1, 24)])
    strip("node_types.bmp", [node_type(t) for t in range(2, 37)])
    strip("line_ends.bmp", [line_end(k) for k in range(4)])
    strip("light_directions.bmp", [light(i) for i in range(9)], (24, 24))
    strip("text_button.bmp", [text_button], (14, 14))
    strip("link_button.bmp", [link_button], (13, 14))
