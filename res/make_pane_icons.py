#!/usr/bin/env python3
"""Draws the property pane's small icons into res/view/: a property sheet (a
card with a title bar and rows of name and value), 16 and 32 pixels.
pane.ico (167) keeps to the 16 basic colours; pane_hc.ico (168) is the
high-colour one, with shaded rows."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_icon  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "view")


def draw(size, high):
    s = size / 16.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    frame = (0x40, 0x40, 0x80) if not high else (0x3C, 0x5A, 0x8C)
    title = (0x00, 0x00, 0x80) if not high else (0x4A, 0x7E, 0xC8)
    for y in range(int(1 * s), int(15 * s)):
        for x in range(int(2 * s), int(14 * s)):
            edge = y in (int(1 * s), int(15 * s) - 1) or x in (int(2 * s), int(14 * s) - 1)
            if edge:
                c = frame
            elif y < int(4 * s):
                c = title
            else:
                row = (y - int(4 * s)) // max(1, int(3 * s))
                band = (0xFF, 0xFF, 0xFF) if not high or row % 2 == 0 else (0xE8, 0xEE, 0xF8)
                c = band
                if y % max(1, int(3 * s)) == 0:
                    c = (0x80, 0x80, 0x80) if not high else (0xB0, 0xB8, 0xC8)
                elif x == int(7 * s):
                    c = (0x80, 0x80, 0x80) if not high else (0xB0, 0xB8, 0xC8)
                elif int(3 * s) < x < int(6 * s) and y % max(1, int(3 * s)) == max(1, int(3 * s)) // 2 + 1:
                    c = (0x00, 0x00, 0x00) if not high else (0x30, 0x30, 0x30)
            px[y][x] = c + (255,)
    return px


def write(name, high):
    # the icon writer takes pixels as (blue, green, red, alpha)
    bgra = lambda size: [[(c[2], c[1], c[0], c[3]) for c in row] for row in draw(size, high)]
    make_icon.write_ico(os.path.join(OUT, name), [16, 32], bgra)


write('pane.ico', False)
write('pane_hc.ico', True)
