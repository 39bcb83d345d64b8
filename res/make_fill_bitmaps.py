#!/usr/bin/env python3
"""Draws the gradient dialog's button pictures into res/fill/: the fourteen
pattern buttons (28 x 22, a small picture of how each pattern spreads its
colours), the three cell modes, rainbow, lighter, darker, reverse and save
(20 x 18, on light grey, the colour that takes the button face)."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fill")
FACE = (192, 192, 192)
INK = (40, 40, 60)


def write_bmp24(name, w, h, pixel):
    make_view_bitmaps.OUT = OUT
    make_view_bitmaps.write_bmp24(name, w, h, pixel)


def tent(t):
    """0 at both ends, 1 in the middle."""
    return 1 - abs(2 * t - 1)


def pattern_shade(p, u, v):
    """How far along its colours pattern p is at (u, v) in 0..1."""
    if p == 0:
        return u
    if p == 1:
        return v
    if p == 2:
        return tent(u)
    if p == 3:
        return tent(v)
    if p == 4:
        return u if v < 0.5 else 1 - u
    if p == 5:
        return tent((2 * u) % 1)
    if p == 6:
        return tent((2 * v) % 1)
    if p == 10:
        return (u + v) / 2
    if p == 11:
        return (u + 1 - v) / 2
    if p == 12:
        return 1 - (abs(u - 0.5) + abs(v - 0.5))
    if p == 13:
        return 1 - 2 * max(abs(u - 0.5), abs(v - 0.5))
    if p == 14:
        return tent((2 * u) % 1) * 0.5 + v * 0.5
    if p == 15:
        return tent((2 * v) % 1) * 0.5 + u * 0.5
    return tent(u) * tent(v)


def pattern_picture(p):
    dark, light = (30, 70, 190), (250, 250, 255)
    w, h = 28, 22

    def pixel(x, y):
        if x in (0, w - 1) or y in (0, h - 1):
            return INK
        t = max(0.0, min(1.0, pattern_shade(p, (x - 1) / (w - 3), (y - 1) / (h - 3))))
        return tuple(int(dark[i] + (light[i] - dark[i]) * t) for i in range(3))
    return w, h, pixel


def near(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width


def mode_set(x, y):
    # A brush: a handle and a coloured tip.
    if near(x, y, 15, 2, 8, 11, 1.2):
        return (150, 90, 40)
    if near(x, y, 7, 12, 4, 15, 1.8):
        return (220, 40, 40)
    return FACE


def mode_copy(x, y):
    # A dropper: a bulb, a glass tube and a drop.
    if math.hypot(x - 14.5, y - 3.5) <= 2.6:
        return INK
    if near(x, y, 13, 5, 6, 12, 1.1):
        return (120, 170, 220)
    if math.hypot(x - 4.5, y - 14.5) <= 1.6:
        return (220, 40, 40)
    return FACE


def mode_paste(x, y):
    # A paint pot pouring onto a square.
    if 9 <= x <= 17 and 9 <= y <= 16:
        return (220, 40, 40) if x in (9, 17) or y in (9, 16) else (250, 200, 200)
    if near(x, y, 3, 2, 8, 7, 1.6):
        return INK
    if near(x, y, 8, 7, 10, 10, 0.8):
        return (220, 40, 40)
    return FACE


def rainbow(x, y):
    colours = [(230, 30, 30), (250, 140, 0), (250, 230, 0), (40, 200, 40), (40, 90, 230), (130, 40, 200)]
    d = math.hypot(x - 9.5, y - 15.5)
    band = int((9.5 - d) / 1.1)
    if y <= 15 and 0 <= band < len(colours):
        return colours[band]
    return FACE


def arrow(up, colour):
    def pixel(x, y):
        yy = y if up else 17 - y
        if 8 <= x <= 11 and 7 <= yy <= 15:
            return colour
        if 2 <= yy <= 8 and abs(x - 9.5) <= (yy - 1.5):
            return colour
        return FACE
    return pixel


def reverse(x, y):
    # Two arrows crossing the diagonal the other way round.
    if near(x, y, 4, 13, 15, 4, 0.9):
        return INK
    for tip, back in (((15, 4), (-1, 1)), ((4, 13), (1, -1))):
        for k in range(1, 5):
            if abs(x - (tip[0] + back[0] * k)) <= 0.5 and abs(y - tip[1]) <= 0.5:
                return INK
            if abs(y - (tip[1] + back[1] * k)) <= 0.5 and abs(x - tip[0]) <= 0.5:
                return INK
    if math.hypot(x - 4, y - 4) <= 2:
        return (220, 40, 40)
    if math.hypot(x - 15, y - 13) <= 2:
        return (40, 90, 230)
    return FACE


def save(x, y):
    # A disk: the body, the label and the shutter.
    if not (2 <= x <= 17 and 1 <= y <= 16):
        return FACE
    if 5 <= x <= 14 and 2 <= y <= 7:
        return (250, 250, 250)
    if 6 <= x <= 13 and 11 <= y <= 16:
        return (160, 160, 170)
    return (40, 70, 150)


def main():
    os.makedirs(OUT, exist_ok=True)
    for p in list(range(7)) + list(range(10, 17)):
        w, h, pixel = pattern_picture(p)
        write_bmp24("grade_pattern%02d.bmp" % p, w, h, pixel)
    for name, pixel in (("mode_set", mode_set), ("mode_copy", mode_copy), ("mode_paste", mode_paste),
                        ("rainbow", rainbow), ("lighter", arrow(True, (240, 200, 40))),
                        ("darker", arrow(False, (60, 60, 90))), ("reverse", reverse), ("save", save)):
        write_bmp24("grade_%s.bmp" % name, 20, 18, pixel)


if __name__ == "__main__":
    main()
