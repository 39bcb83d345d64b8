#!/usr/bin/env python3
"""Draws the player's bitmaps and its media cursor into res/player/: the
control bar strip (302 x 100: the seven buttons highlighted in the upper 50
rows, the bar itself in the lower 50), the pointer stick in three sizes (61,
122 and 184 square on pure blue, the transparent colour) and the cursor shown
over animated GIFs and videos (a 32 x 32 hand pointing up)."""
import math, os, struct, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "player")

# The 24-bit BMP writer of the view's bitmaps, writing here.
def write_bmp24(name, w, h, pixel):
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24(name, w, h, pixel)

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)

# The marks of the seven buttons on a 42 x 42 face, as (x, y) -> bool.
def mark(i, x, y):
    cx, cy = x - 21, y - 21
    if i == 0:   # next: a triangle pointing right
        return -8 <= cx <= 9 and abs(cy) <= (9 - cx) * 0.55 + 0.5
    if i == 1:   # previous: a triangle pointing left
        return -9 <= cx <= 8 and abs(cy) <= (cx + 9) * 0.55 + 0.5
    if i == 2:   # choose: three list lines
        return -10 <= cx <= 10 and any(abs(cy - r) <= 1 for r in (-7, 0, 7))
    if i == 3:   # stick: a diagonal rod with a tip
        return seg_dist(cx, cy, -9, -9, 10, 10) <= 2.0 or math.hypot(cx + 9, cy + 9) <= 3.5
    if i == 4:   # erase: a tilted block
        u, v = (cx + cy) * 0.7071, (cy - cx) * 0.7071
        return abs(u) <= 11 and abs(v) <= 5
    if i == 5:   # colour: a ring of dots
        return any(math.hypot(cx - 8 * math.cos(a), cy - 8 * math.sin(a)) <= 3.2
                   for a in [k * math.pi / 3 for k in range(6)])
    if i == 6:   # end: a cross
        return abs(cx) <= 10 and abs(cy) <= 10 and (abs(cx - cy) <= 2 or abs(cx + cy) <= 2)
    return False

MARK_COLOURS = [(255, 255, 255), (255, 255, 255), (255, 230, 120), (230, 60, 60),
                (200, 200, 255), (120, 230, 120), (255, 120, 120)]

def bar(x, y):
    if y < 50:   # highlighted buttons
        i = (x - 2) // 42
        if 0 <= i < 7 and y < 42 and x >= 2:
            fx, fy = (x - 2) % 42, y
            if mark(i, fx, fy):
                return MARK_COLOURS[i]
            edge = fx in (0, 41) or fy in (0, 41)
            return (255, 240, 160) if edge else (90, 140, 230)
        return (20, 40, 90)
    y -= 50
    i = (x - 2) // 42
    if 0 <= i < 7 and 1 <= y < 43 and x >= 2:
        fx, fy = (x - 2) % 42, y - 1
        if mark(i, fx, fy):
            return MARK_COLOURS[i]
        edge = fx in (0, 41) or fy in (0, 41)
        return (70, 90, 140) if edge else (30, 50, 110)
    return (20, 40, 90)

def stick(size):
    s = size / 61.0
    tip = 10 * s
    def pixel(x, y):
        if math.hypot(x - tip, y - tip) <= 5 * s:
            return (220, 30, 30)
        d = seg_dist(x, y, tip, tip, size - 4 * s, size - 4 * s)
        if d <= 3.2 * s:
            t = ((x - tip) + (y - tip)) / (2 * (size - tip))
            return (200 - int(80 * t), 150 - int(60 * t), 60)
        return (0, 0, 255)   # the transparent colour, COLORREF 0xFF0000
    return pixel

# A 32 x 32 monochrome cursor: a hand pointing up, hot spot at the finger tip.
def write_cursor(name):
    def inside(x, y):
        if 3 <= y <= 14 and 12 <= x <= 15:          # the finger
            return True
        if 12 <= y <= 26 and 8 <= x <= 23:          # the palm and folded fingers
            return True
        if 14 <= y <= 20 and 4 <= x <= 8 and x - 4 >= (20 - y) // 2:   # the thumb
            return True
        return False
    def edge(x, y):
        return inside(x, y) and not all(inside(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    xor_rows, and_rows = [], []
    for y in range(31, -1, -1):
        xb, ab = 0, 0
        for x in range(32):
            bit = 1 << (31 - x)
            if inside(x, y):
                if not edge(x, y):
                    xb |= bit      # white inside, black outline
            else:
                ab |= bit          # transparent
        xor_rows.append(struct.pack(">I", xb))
        and_rows.append(struct.pack(">I", ab))
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 13, 3, len(image), 6 + 16)
    open(os.path.join(OUT, name), "wb").write(header + entry + image)

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_bmp24("bar.bmp", 302, 100, bar)
    for size, name in ((61, "stick1.bmp"), (122, "stick2.bmp"), (184, "stick3.bmp")):
        write_bmp24(name, size, size, stick(size))
    write_cursor("media.cur")
