#!/usr/bin/env python3
"""Draws the image-processing dialog's pictures into res/image/: the ten
top-row buttons (24 x 20 on light grey, the colour that takes the button
face) and the 16 x 16 checker shown behind transparent pixels."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "image")
FACE = (192, 192, 192)
INK = (40, 40, 60)
BLUE = (40, 90, 200)
RED = (210, 40, 40)
W, H = 24, 20


def write_bmp24(name, w, h, pixel):
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24(name, w, h, pixel)


def near(x, y, x0, y0, x1, y1, width=0.8):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width


def frame(x, y, l, t, r, b):
    return (l <= x <= r and y in (t, b)) or (t <= y <= b and x in (l, r))


def reset(x, y):
    d = math.hypot(x - 12, y - 10)
    a = math.degrees(math.atan2(y - 10, x - 12))
    if 5.2 <= d <= 6.8 and not (-60 < a < 0):
        return BLUE
    if near(x, y, 18, 4, 18, 9) or near(x, y, 18, 9, 13, 9):
        return BLUE
    return FACE


def select_all(x, y):
    if frame(x, y, 3, 3, 20, 16) and (x + y) % 3 != 0:
        return INK
    return FACE


def remove_last(x, y):
    if frame(x, y, 3, 3, 14, 12):
        return INK
    if 12 <= x <= 21 and 13 <= y <= 15:
        return RED
    return FACE


def clear_all(x, y):
    if frame(x, y, 3, 3, 20, 16) and (x + y) % 3 != 0:
        return INK
    if near(x, y, 7, 6, 16, 13, 1.1) or near(x, y, 16, 6, 7, 13, 1.1):
        return RED
    return FACE


def copy(x, y):
    if frame(x, y, 9, 6, 20, 17):
        return INK
    if 10 <= x <= 19 and 7 <= y <= 16:
        return (250, 250, 250)
    if frame(x, y, 3, 2, 14, 13):
        return INK
    if 4 <= x <= 13 and 3 <= y <= 12:
        return (250, 250, 250)
    return FACE


def arrow(back):
    def pixel(x, y):
        xx = 23 - x if not back else x
        if 7 <= xx <= 19 and 9 <= y <= 11:
            return BLUE
        if 3 <= xx <= 9 and abs(y - 10) <= (xx - 2):
            return BLUE
        return FACE
    return pixel


def transparent_file(dark):
    def pixel(x, y):
        if frame(x, y, 3, 2, 20, 17):
            return INK
        if 4 <= x <= 19 and 3 <= y <= 16:
            t = (x - 4) / 15
            v = int(255 * t) if dark else int(255 * (1 - t))
            if ((x // 3) + (y // 3)) % 2 == 0:
                v = (v + 200) // 2
            return (v, v, v)
        return FACE
    return pixel


def help_mark(x, y):
    d = math.hypot(x - 12, y - 7)
    if 3.2 <= d <= 4.6 and not (y > 7 and x < 12):
        return BLUE
    if 11 <= x <= 13 and 11 <= y <= 13:
        return BLUE
    if 11 <= x <= 13 and 15 <= y <= 17:
        return BLUE
    return FACE


def checker(x, y):
    return (255, 255, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (204, 204, 204)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in (("reset", reset), ("select_all", select_all), ("remove_last", remove_last),
                        ("clear_all", clear_all), ("copy", copy), ("undo", arrow(True)), ("redo", arrow(False)),
                        ("black_file", transparent_file(True)), ("white_file", transparent_file(False)),
                        ("help", help_mark)):
        write_bmp24(name + ".bmp", W, H, pixel)
    write_bmp24("checker.bmp", 16, 16, checker)


if __name__ == "__main__":
    main()
