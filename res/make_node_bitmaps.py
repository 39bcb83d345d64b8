#!/usr/bin/env python3
"""Draws the picture node dialog's button pictures into res/node/: four
arrows that move the node by one pixel and the undo arrow of the picture
operations (12 x 10, dark ink on light grey, the colour of the button face)."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node")
FACE = (192, 192, 192)
INK = (30, 40, 90)
W, H = 12, 10


def write_bmp24(name, pixel):
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24(name, W, H, pixel)


def arrow_right(x, y):
    """A triangle pointing right with a short shaft."""
    cy = (H - 1) / 2
    head = x >= 6 and abs(y - cy) <= (11 - x) * 0.9 + 0.2
    shaft = 1 <= x < 6 and abs(y - cy) <= 1
    return head or shaft


def turned(fn, turn):
    """fn seen turned by quarter turns (0 right, 1 down, 2 left, 3 up)."""
    def pixel(x, y):
        u = (x + 0.5) / W - 0.5
        v = (y + 0.5) / H - 0.5
        for _ in range(turn):
            u, v = v, -u
        sx = int((u + 0.5) * W)
        sy = int((v + 0.5) * H)
        if 0 <= sx < W and 0 <= sy < H:
            return INK if fn(sx, sy) else FACE
        return FACE
    return pixel


def undo(x, y):
    """A curved arrow turning back to the left."""
    cx, cy, r = 6.5, 6.0, 3.6
    d = math.hypot(x - cx, y - cy)
    angle = math.atan2(y - cy, x - cx)
    arc = abs(d - r) < 0.9 and (angle < 0.4 or angle > 2.6) and y <= 7
    head = x <= 4 and 1 <= y <= 6 and abs(y - 3.5) <= (x - 0.2) * 0.9 + 0.3 and x >= 1
    return INK if arc or head else FACE


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp24("right.bmp", turned(arrow_right, 0))
    write_bmp24("down.bmp", turned(arrow_right, 1))
    write_bmp24("left.bmp", turned(arrow_right, 2))
    write_bmp24("up.bmp", turned(arrow_right, 3))
    write_bmp24("undo.bmp", undo)


if __name__ == "__main__":
    main()
