#!/usr/bin/env python3
"""Draws the 27 flare pictures into res/flare/: light bursts of 113 x 113
pixels, 24 bits, on white (white becomes transparent when a flare is
inserted). Nine colours, each in three kinds: a soft glow with few long
rays, a glow with many fine rays, and a glow with a halo ring."""
import colorsys, math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_view_bitmaps  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "flare")
SIZE = 113


def flare(hue, kind):
    r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.85, 1.0))
    core = tuple(min(255, c // 2 + 120) for c in (r, g, b))
    rays = (6, 16, 8)[kind]
    sharp = (6.0, 18.0, 10.0)[kind]
    c = (SIZE - 1) / 2.0

    def pixel(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy) / c            # 0 centre .. 1 edge
        if d >= 1.0:
            return (255, 255, 255)
        angle = math.atan2(dy, dx)
        glow = math.exp(-(d / 0.28) ** 2)
        ray = abs(math.cos(angle * rays / 2.0)) ** sharp * max(0.0, 1.0 - d) ** 1.5
        ring = 0.0
        if kind == 2:
            ring = math.exp(-((d - 0.72) / 0.05) ** 2) * 0.55
        a = min(1.0, glow + ray * 0.9 + ring)
        # The colour of the light, lighter towards the core.
        t = glow
        col = tuple(int(cc * t + oc * (1 - t)) for cc, oc in zip(core, (r, g, b)))
        out = tuple(int(round(255 * (1 - a) + v * a)) for v, in zip(col))
        return out

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    make_view_bitmaps.OUT = OUT
    lines = ["// The flare pictures (made by make_flare_bitmaps.py)."]
    for i in range(27):
        hue = (i % 9) / 9.0
        kind = i // 9
        name = "flare%02d.bmp" % (i + 1)
        make_view_bitmaps.write_bmp24(name, SIZE, SIZE, flare(hue, kind))
        lines.append('%d BITMAP "flare/%s"' % (7001 + i, name))
    open(os.path.join(OUT, "flare.rc"), "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
