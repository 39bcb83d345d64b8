#!/usr/bin/env python3
"""Draws the program icon (res/tessaly.ico): a slide with a shape and a
connector on it, at 16, 32 and 48 pixels, 32 bits per pixel."""
import struct, sys

def draw(size):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    s = size / 32.0
    def put(x, y, c):
        if 0 <= x < size and 0 <= y < size:
            px[y][x] = c
    # the slide: a blue-grey card with a darker border
    for y in range(int(4 * s), int(28 * s)):
        for x in range(int(2 * s), int(30 * s)):
            border = (y in (int(4 * s), int(28 * s) - 1) or x in (int(2 * s), int(30 * s) - 1))
            put(x, y, (0x48, 0x5A, 0x7B, 255) if border else (0xFF, 0xFF, 0xFF, 255))
    # an orange ellipse (node)
    cx, cy, rx, ry = 11 * s, 14 * s, 6 * s, 5 * s
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                put(x, y, (0x30, 0x90, 0xF0, 255))
    # a green square (node)
    for y in range(int(17 * s), int(25 * s)):
        for x in range(int(19 * s), int(27 * s)):
            put(x, y, (0x50, 0xB0, 0x40, 255))
    # the connector between them
    steps = size * 2
    for i in range(steps + 1):
        t = i / steps
        x = int((15 * s) + t * (21 * s - 15 * s))
        y = int((17 * s) + t * (19 * s - 17 * s))
        put(x, y, (0x40, 0x20, 0x20, 255))
        if size >= 32:
            put(x, y + 1, (0x40, 0x20, 0x20, 255))
    return px

def image(size, draw_fn=None):
    px = (draw_fn or draw)(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for y in reversed(range(size)):   # bottom-up
        for x in range(size):
            b, g, r, a = px[y][x]
            rows += struct.pack('BBBB', b, g, r, a)
    mask_row = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            if px[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + rows + mask

def write_ico(path, sizes, draw_fn=None):
    """Writes the icon of draw_fn (default: the program icon) at these sizes."""
    images = [image(n, draw_fn) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    open(path, 'wb').write(out)

if __name__ == '__main__':
    write_ico(sys.argv[1] if len(sys.argv) > 1 else 'tessaly.ico', [16, 32, 48])
