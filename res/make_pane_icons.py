#!/usr/bin/env python3
"""Draws the property pane's small icons into res/view/: a property sheet (a
card with a title bar and rows of name and value), 16 and 32 pixels.
pane.ico (167) keeps to the 16 basic colours; pane_hc.ico (168) is the
high-colour one, with shaded rows."""
import os, struct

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


def image(size, high):
    px = draw(size, high)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(struct.pack('BBBB', b, g, r, a) for y in reversed(range(size))
                    for (r, g, b, a) in px[y])
    mask_row = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            if px[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + rows + mask


def write(name, high):
    sizes = [16, 32]
    images = [image(n, high) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(out + b''.join(images))


write('pane.ico', False)
write('pane_hc.ico', True)
