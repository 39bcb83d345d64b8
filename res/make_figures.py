#!/usr/bin/env python3
"""Draws the person-icon figures into res/figures/ as 16-grey BMPs on white
(the white is made transparent when a figure is inserted): the upper body
(90 x 145), the shoulders up (92 x 92) and the head (80 x 94), each in the
56 options of the figure buttons. An option picks the hair (4 styles), the
glasses, a collar or tie, and the shade of the figure (4 greys); the
insertion tints the figure afterwards."""
import math, os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "figures")
FIGURES = [("man", 90, 145), ("face", 92, 92), ("head", 80, 94)]
OPTIONS = 56
WHITE = 15


def write_bmp4(path, w, h, rows):
    stride = ((w + 1) // 2 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray(stride)
        for x in range(w):
            v = rows[y][x]
            line[x // 2] |= v << 4 if x % 2 == 0 else v
        data += line
    palette = b"".join(bytes((g, g, g, 0)) for g in (min(255, i * 17) for i in range(16)))
    off = 14 + 40 + 64
    header = struct.pack("<2sIHHI", b"BM", off + len(data), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + data)


def figure(kind, w, h, option):
    hair, glasses, collar, shade = option % 4, (option // 4) % 2, (option // 8) % 2, (option // 16) % 4
    skin, body, dark = 9 + shade % 2, 3 + shade, 1
    px = [[WHITE] * w for _ in range(h)]

    def ellipse(cx, cy, rx, ry, v, top_only=False):
        for y in range(h):
            for x in range(w):
                if top_only and y > cy:
                    continue
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    px[y][x] = v

    def rect(x0, y0, x1, y1, v):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                px[y][x] = v

    if kind == "man":
        head_cx, head_cy, hr = w / 2, 34, 22
        ellipse(w / 2, h - 8, 42, 62, body, top_only=True)   # shoulders and chest
        rect(4, h - 10, w - 4, h, body)
    elif kind == "face":
        head_cx, head_cy, hr = w / 2, 38, 24
        ellipse(w / 2, h + 6, 44, 34, body, top_only=True)
    else:
        head_cx, head_cy, hr = w / 2, h / 2 + 4, 30
    neck = int(hr * 0.45)
    if kind != "head":
        rect(int(head_cx - neck / 2), int(head_cy + hr * 0.8), int(head_cx + neck / 2), int(head_cy + hr * 1.5), skin)
        if collar:   # a white collar and a dark tie
            for dy in range(10):
                y = int(head_cy + hr * 1.5) + dy
                for dx in range(-8 + dy // 2, -2 + dy // 3):
                    if 0 <= y < h:
                        px[y][int(head_cx + dx)] = 14
                        px[y][int(head_cx - dx)] = 14
            rect(int(head_cx - 2), int(head_cy + hr * 1.5), int(head_cx + 3), int(head_cy + hr * 1.5) + 24, dark)
    ellipse(head_cx, head_cy, hr * 0.85, hr, skin)
    # hair: short, long, parted, bald with a rim
    if hair == 0:
        ellipse(head_cx, head_cy - hr * 0.35, hr * 0.9, hr * 0.7, dark, top_only=True)
    elif hair == 1:
        ellipse(head_cx, head_cy - hr * 0.2, hr * 1.0, hr * 0.9, dark, top_only=True)
        rect(int(head_cx - hr), int(head_cy - hr * 0.2), int(head_cx - hr * 0.7), int(head_cy + hr * 0.9), dark)
        rect(int(head_cx + hr * 0.7), int(head_cy - hr * 0.2), int(head_cx + hr), int(head_cy + hr * 0.9), dark)
    elif hair == 2:
        ellipse(head_cx, head_cy - hr * 0.35, hr * 0.9, hr * 0.7, dark, top_only=True)
        rect(int(head_cx - hr * 0.15), int(head_cy - hr * 1.05), int(head_cx - hr * 0.05), int(head_cy - hr * 0.5), skin)
    else:
        for side in (-1, 1):
            ellipse(head_cx + side * hr * 0.75, head_cy - hr * 0.1, hr * 0.18, hr * 0.35, dark)
    # eyes, glasses, mouth
    ey = int(head_cy + hr * 0.05)
    for side in (-1, 1):
        ex = head_cx + side * hr * 0.33
        ellipse(ex, ey, 2.2, 2.6, dark)
        if glasses:
            for a in range(48):
                t = 2 * math.pi * a / 48
                x, y = int(ex + 6 * math.cos(t)), int(ey + 5 * math.sin(t))
                if 0 <= x < w and 0 <= y < h:
                    px[y][x] = dark
    if glasses:
        rect(int(head_cx - hr * 0.33 + 6), ey, int(head_cx + hr * 0.33 - 6), ey + 1, dark)
    for a in range(20):
        t = math.pi * (0.2 + 0.6 * a / 19)
        x, y = int(head_cx + hr * 0.3 * math.cos(t)), int(head_cy + hr * 0.35 + hr * 0.2 * math.sin(t))
        px[y][x] = dark
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    for kind, w, h in FIGURES:
        for option in range(OPTIONS):
            write_bmp4(os.path.join(OUT, "%s%02d.bmp" % (kind, option)), w, h, figure(kind, w, h, option))
    # the resource lines of the figures
    with open(os.path.join(OUT, "figures.rc"), "w") as f:
        f.write("// The person-icon figures (made by make_figures.py).\n")
        for base, (kind, _, _) in zip((9701, 9801, 9901), FIGURES):
            for option in range(OPTIONS):
                f.write('%d BITMAP "figures/%s%02d.bmp"\n' % (base + option, kind, option))


if __name__ == "__main__":
    main()
