#!/usr/bin/env python3
"""Draws the editing view's bitmaps into res/view/: the zoom console (a round
face with a plus mark at the top and a minus mark at the bottom on the
transparent colour 0xFFF7FF), the digit strip (red seven-segment 0-9, 32 x 50 each, on
0x808000), the connection balls, the link mark, the 2 x 2 pattern, the four
pictures of the transitions and the sheet of 400 texture tiles (20 x 20
tiles of 40 x 40, each a pattern of its own)."""
import math, os, random, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "view")

def write_bmp24(name, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - w * 3)
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(os.path.join(OUT, name), "wb").write(header + info + data)

def write_bmp8(name, w, h, palette, index):
    row = (w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        data += bytes(index(x, y) for x in range(w)) + b"\0" * (row - w)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
    off = 54 + 1024
    header = struct.pack("<2sIHHI", b"BM", off + len(data), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    open(os.path.join(OUT, name), "wb").write(header + info + pal + data)

KEY = (0xFF, 0xF7, 0xFF)   # COLORREF 0xFFF7FF

def console(x, y):
    d = math.hypot(x - 64.5, y - 64.5)
    if d > 63:
        return KEY
    if (59 <= x < 71 and 5 <= y < 35) or (50 <= x < 80 and 14 <= y < 26):
        return (40, 140, 60)
    if 50 <= x < 80 and 104 <= y < 116:
        return (200, 60, 60)
    if d > 59:
        return (90, 110, 140)
    shade = int(235 - d * 0.6)
    return (shade, shade, min(255, shade + 15))

SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
            8: "abcdefg", 9: "abcdfg"}

def digit(x, y):
    d, cx = divmod(x, 32)
    on = SEGMENTS[d]
    t = 5
    bars = {"a": cx >= 6 and cx < 26 and 3 <= y < 3 + t, "g": cx >= 6 and cx < 26 and 22 <= y < 22 + t,
            "d": cx >= 6 and cx < 26 and 42 <= y < 42 + t, "f": 4 <= cx < 4 + t and 3 <= y < 26,
            "b": 23 <= cx < 23 + t and 3 <= y < 26, "e": 4 <= cx < 4 + t and 22 <= y < 47,
            "c": 23 <= cx < 23 + t and 22 <= y < 47}
    if any(bars[s] for s in on):
        return (255, 40, 40)   # red segments
    return (0x00, 0x80, 0x80)   # COLORREF 0x808000

def ball(colour):
    def f(x, y):
        d = math.hypot(x - 9.5, y - 9.5)
        if d > 9.5:
            return (255, 255, 255)
        k = max(0.4, 1.0 - math.hypot(x - 6.5, y - 6.5) / 14)
        return tuple(min(255, int(c * k + 255 * (1 - k) * 0.3)) for c in colour)
    return f

def link_mark(x, y):
    # a chain link on red (transparent)
    if 2 <= x <= 7 and (y in (1, 12) or (x in (2, 7) and 1 <= y <= 12)) or (x in (4, 5) and 4 <= y <= 9):
        return (0, 70, 200)
    return (255, 0, 0)

def texture_palette():
    pal = []
    for i in range(256):
        h = (i // 16) / 16.0 * 2 * math.pi
        v = 0.35 + 0.65 * (i % 16) / 15.0
        pal.append(tuple(int(255 * v * (0.6 + 0.4 * math.cos(h + k * 2.094))) for k in range(3)))
    return pal

def texture_index(x, y):
    n = (y // 40) * 20 + x // 40
    tx, ty = x % 40, y % 40
    hue = (n * 7) % 16
    kind = n % 8
    rnd = random.Random(n * 7919 + tx * 41 + ty)
    if kind == 0:
        v = rnd.randrange(6, 16)                                   # grain
    elif kind == 1:
        v = 6 + int(9 * (0.5 + 0.5 * math.sin((tx + ty) * (n % 5 + 1) * 0.3)))   # diagonal waves
    elif kind == 2:
        v = 15 if ((tx // (4 + n % 6)) + (ty // (4 + n % 6))) % 2 else 8          # checks
    elif kind == 3:
        v = 6 + int(9 * (0.5 + 0.5 * math.sin(math.hypot(tx - 20, ty - 20) * (0.4 + n % 4 * 0.2))))  # rings
    elif kind == 4:
        v = 14 if (tx % (5 + n % 5)) < 2 else 9                                   # stripes
    elif kind == 5:
        v = 6 + (tx * 3 + ty * 5 + rnd.randrange(4)) % 10                         # weave
    elif kind == 6:
        v = 15 if (tx - 20) ** 2 + (ty - 20) ** 2 < (6 + n % 12) ** 2 else 7      # dots
    else:
        v = 7 + int(8 * abs(math.sin(tx * 0.2 + n) * math.cos(ty * 0.25)))        # marble
    return hue * 16 + max(0, min(15, v))

def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp24("console.bmp", 130, 130, console)
    write_bmp24("digits.bmp", 320, 50, digit)
    write_bmp24("ball_red.bmp", 20, 20, ball((230, 30, 30)))
    write_bmp24("ball_grey.bmp", 20, 20, ball((150, 150, 150)))
    write_bmp24("link.bmp", 10, 14, link_mark)
    write_bmp24("pattern.bmp", 2, 2, lambda x, y: (0, 0, 0) if (x + y) % 2 else (255, 255, 255))
    write_bmp24("curtain.bmp", 400, 200, lambda x, y: (150 + int(60 * math.sin(x * 0.15)), 20, 40))
    write_bmp24("star.bmp", 16, 15, lambda x, y: (255, 220, 0) if abs(x - 7.5) + abs(y - 7) < 7 else (0, 0, 0))
    write_bmp24("band.bmp", 325, 29, lambda x, y: (40 + x * 200 // 325, 60, 160))
    write_bmp24("heart.bmp", 16, 17, lambda x, y: (230, 40, 90) if (abs(x - 7.5) + abs(y - 8)) < 8 else (0, 0, 0))
    write_bmp8("textures.bmp", 800, 800, texture_palette(), texture_index)

if __name__ == "__main__":
    main()
