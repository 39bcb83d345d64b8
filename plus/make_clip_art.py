#!/usr/bin/env python3
"""Writes clip_art_data.cpp: the 81 built-in plus objects as digit texts.

Each shape is made here from a few simple figures (circles, polygons, stars,
hearts, leaves) on the 1000 x 1000 grid; run it again after changing a figure:
    python3 plus/make_clip_art.py > plus/clip_art_data.cpp
"""
import math

K = 0.5523  # circle by four cubic segments


def clamp(v):
    return max(0, min(999, int(round(v))))


class Shape:
    def __init__(self):
        self.blocks = []   # (entries, fill)

    def block(self, segs, fill):
        """segs: [(anchor, c1, c2)] with the segment leaving each anchor."""
        pts = []
        for a, c1, c2 in segs:
            pts += [tuple(map(clamp, a)), tuple(map(clamp, c1)), tuple(map(clamp, c2))]
        first = pts[0]
        # No anchor with both control points on anchor 0 (it would read as an end mark).
        for i in range(0, len(pts), 3):
            assert not (pts[i] == pts[i + 1] == pts[i + 2]), "a segment without length"
        pts += [first, first, first]
        self.blocks.append((pts, fill))
        return self

    def poly(self, points, fill):
        segs = []
        n = len(points)
        for i in range(n):
            a = points[i]
            b = points[(i + 1) % n]
            segs.append((a, (a[0] + (b[0] - a[0]) / 3.0, a[1] + (b[1] - a[1]) / 3.0),
                         (a[0] + 2 * (b[0] - a[0]) / 3.0, a[1] + 2 * (b[1] - a[1]) / 3.0)))
        return self.block(segs, fill)

    def ellipse(self, cx, cy, rx, ry, fill):
        a = [(cx + rx, cy), (cx, cy + ry), (cx - rx, cy), (cx, cy - ry)]
        segs = [
            (a[0], (cx + rx, cy + K * ry), (cx + K * rx, cy + ry)),
            (a[1], (cx - K * rx, cy + ry), (cx - rx, cy + K * ry)),
            (a[2], (cx - rx, cy - K * ry), (cx - K * rx, cy - ry)),
            (a[3], (cx + K * rx, cy - ry), (cx + rx, cy - K * ry)),
        ]
        return self.block(segs, fill)

    def circle(self, cx, cy, r, fill):
        return self.ellipse(cx, cy, r, r, fill)

    def rect(self, x1, y1, x2, y2, fill):
        return self.poly([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], fill)

    def star(self, cx, cy, R, r, n, fill, turn=-90.0):
        pts = []
        for i in range(2 * n):
            ang = math.radians(turn + 180.0 * i / n)
            rad = R if i % 2 == 0 else r
            pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
        return self.poly(pts, fill)

    def regular(self, cx, cy, r, n, fill, turn=-90.0):
        pts = [(cx + r * math.cos(math.radians(turn + 360.0 * i / n)),
                cy + r * math.sin(math.radians(turn + 360.0 * i / n))) for i in range(n)]
        return self.poly(pts, fill)

    def heart(self, cx, cy, s, fill):
        top = (cx, cy - 0.35 * s)
        tip = (cx, cy + 0.75 * s)
        return self.block([
            (top, (cx + 0.35 * s, cy - 0.95 * s), (cx + 1.05 * s, cy - 0.25 * s)),
            (tip, (cx - 1.05 * s, cy - 0.25 * s), (cx - 0.35 * s, cy - 0.95 * s)),
        ], fill)

    def leaf(self, x1, y1, x2, y2, width, fill):
        """A lens from (x1, y1) to (x2, y2), `width` across."""
        dx, dy = x2 - x1, y2 - y1
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * width, dx / ln * width
        m1 = (x1 + dx / 3.0, y1 + dy / 3.0)
        m2 = (x1 + 2 * dx / 3.0, y1 + 2 * dy / 3.0)
        return self.block([
            ((x1, y1), (m1[0] + nx, m1[1] + ny), (m2[0] + nx, m2[1] + ny)),
            ((x2, y2), (m2[0] - nx, m2[1] - ny), (m1[0] - nx, m1[1] - ny)),
        ], fill)

    def drop(self, x, y, dx, dy, fill):
        """A one-anchor loop: a drop from (x, y) pointing away along (dx, dy)."""
        return self.block([((x, y), (x + dx - dy * 0.6, y + dy + dx * 0.6),
                            (x + dx + dy * 0.6, y + dy - dx * 0.6))], fill)

    def band(self, x1, y1, x2, y2, amp, waves, fill):
        """A wavy band from x1 to x2 between y1 and y2."""
        top, bottom = [], []
        for i in range(waves + 1):
            x = x1 + (x2 - x1) * i / waves
            off = amp if i % 2 else -amp
            top.append((x, y1 + off))
            bottom.append((x, y2 + off))
        return self.poly(top + bottom[::-1], fill)

    def count(self):
        return sum(len(p) for p, _ in self.blocks)

    def pad_to(self, total, fill):
        """Small rings of dots along the lower edge until `total` points."""
        i = 0
        while self.count() < total:
            need = total - self.count()
            k = min(need // 3 - 1, 20)
            if need - (3 * k + 3) == 3:
                k -= 1
            x, y = 80 + (i * 170) % 840, 940
            if k == 1:
                self.drop(x, y, 20, 0, fill)
            elif k == 2:
                self.leaf(x - 20, y, x + 20, y, 10, fill)
            else:
                self.regular(x, y, 30, k, fill)
            i += 1
        assert self.count() == total, (self.count(), total)
        return self

    def text(self, palette):
        assert len(self.blocks) <= 30, len(self.blocks)
        pts = [p for b, _ in self.blocks for p in b]
        assert len(pts) <= 240 and len(pts) % 3 == 0, len(pts)
        fills = [f for _, f in self.blocks] + [0] * (30 - len(self.blocks))
        out = "%03d" % len(pts) + "".join("%03d%03d" % p for p in pts)
        out += "".join(str(f) for f in fills)
        assert len(palette) == 7
        for c in palette:
            r, g, b = c
            out += "%03d%03d%03d" % (b, g, r)
        return out


WHITE = (255, 255, 255)


def pal(*cols):
    cols = list(cols) + [WHITE] * (7 - len(cols))
    return cols


RED, PINK, BLUE, SKY, GREEN, LEAF, YELLOW, ORANGE, BROWN, GREY, BLACK, PURPLE, GOLD = (
    (220, 20, 30), (250, 150, 190), (40, 90, 200), (140, 200, 250), (40, 150, 60), (110, 190, 80),
    (250, 220, 40), (250, 140, 30), (130, 80, 40), (150, 150, 150), (30, 30, 30), (150, 60, 170),
    (220, 180, 40))


def ribbon(colour, dark):
    s = Shape()
    s.poly([(100, 300), (900, 300), (820, 450), (900, 600), (100, 600), (180, 450)], 1)
    s.poly([(420, 250), (580, 250), (580, 650), (420, 650)], 2)
    return s, pal(colour, dark)


def make_shapes():
    S = {}
    s, p = ribbon(BLUE, SKY); S["P01"] = (s, p)
    s, p = ribbon(PINK, RED); S["P02"] = (s, p)
    s = Shape().rect(50, 250, 950, 750, 1)
    for i in range(6):
        s.rect(90 + i * 140, 290, 170 + i * 140, 340, 2).rect(90 + i * 140, 660, 170 + i * 140, 710, 2)
    S["P03"] = (s, pal(BLACK, WHITE))
    S["P04"] = (Shape().star(500, 500, 450, 380, 12, 1).circle(500, 500, 300, 2), pal(GOLD, YELLOW))
    s = Shape().circle(500, 500, 220, 1)
    for i in range(8):
        a = math.radians(45 * i)
        s.poly([(500 + 260 * math.cos(a - 0.15), 500 + 260 * math.sin(a - 0.15)),
                (500 + 460 * math.cos(a), 500 + 460 * math.sin(a)),
                (500 + 260 * math.cos(a + 0.15), 500 + 260 * math.sin(a + 0.15))], 2)
    S["P05"] = (s, pal(RED, ORANGE))
    S["P06"] = (Shape().poly([(50, 900), (500, 80), (950, 900)], 1)
                .poly([(380, 300), (500, 80), (620, 300), (560, 270), (500, 320), (440, 270)], 2),
                pal(BLUE, WHITE))
    S["P07"] = (Shape().poly([(20, 900), (330, 400), (520, 650), (700, 450), (980, 900)], 1), pal(GREEN))
    s = Shape()
    for i, (x, y) in enumerate([(100, 100), (450, 80), (800, 150), (150, 500), (520, 450), (850, 520),
                                (100, 850), (480, 880), (850, 880)]):
        s.poly([(x - 80, y - 60), (x + 90, y - 90), (x + 70, y + 80), (x - 60, y + 90)], 1 + i % 5)
    S["P08"] = (s, pal(RED, BLUE, YELLOW, GREEN, PURPLE))
    s = Shape()
    for r in range(3):
        for c in range(3):
            s.rect(60 + c * 300, 60 + r * 300, 330 + c * 300, 330 + r * 300, 1 + (r + c) % 4)
    S["P09"] = (s, pal(RED, BLUE, YELLOW, GREEN))
    s = Shape()
    for i in range(4):
        s.ellipse(150 + i * 230, 500, 140, 80, 1).ellipse(150 + i * 230, 500, 90, 35, 0)
    S["P10"] = (s, pal(GREY))
    s = Shape()
    for i in range(5):
        s.band(80, 150 + i * 150, 920, 230 + i * 150, 40, 6, 1 + i % 2)
    S["P11"] = (s, pal(RED, GOLD))
    S["P12"] = (Shape().band(20, 380, 980, 620, 60, 8, 1).band(20, 470, 980, 530, 60, 8, 2), pal(BLUE, SKY))
    S["P13"] = (Shape().circle(500, 560, 380, 1).leaf(500, 190, 720, 60, 60, 2)
                .rect(485, 120, 515, 200, 3), pal(RED, GREEN, BROWN))
    s = Shape().rect(40, 350, 960, 650, 1)
    for i in range(6):
        s.poly([(60 + i * 150, 650), (140 + i * 150, 350), (210 + i * 150, 350), (130 + i * 150, 650)], 2)
    S["P14"] = (s, pal(YELLOW, BLACK))
    s = Shape().circle(500, 500, 450, 1).circle(500, 500, 360, 2).rect(180, 440, 820, 560, 1)
    S["P15"] = (s.pad_to(240, 1), pal(RED, WHITE))
    s = Shape()
    for i in range(4):
        s.rect(120 + i * 30, 300 - i * 40, 820 + i * 30, 650 - i * 40, 1 + i % 2)
    s.circle(480, 380, 80, 2)
    S["P16"] = (s, pal(GREEN, (200, 220, 190)))
    S["P17"] = (Shape().circle(400, 400, 300, 1).circle(400, 400, 230, 2)
                .poly([(600, 640), (640, 600), (950, 910), (910, 950)], 3), pal(GREY, SKY, BROWN))
    S["P18"] = (Shape().ellipse(330, 780, 150, 110, 1).rect(450, 120, 490, 780, 1)
                .leaf(490, 120, 800, 400, 80, 1), pal(BLACK))
    s = Shape()
    for i in range(3):
        s.ellipse(200 + i * 280, 780 - i * 120, 110, 80, 1).rect(280 + i * 280, 200 - i * 40, 310 + i * 280,
                                                                 780 - i * 120, 1)
    s.poly([(280, 200), (870, 120), (870, 170), (280, 250)], 1)
    S["P19"] = (s, pal(BLACK))
    S["P20"] = (Shape().ellipse(500, 380, 300, 340, 1).poly([(470, 720), (530, 720), (500, 770)], 1)
                .band(495, 770, 505, 990, 0, 1, 2).ellipse(400, 260, 60, 90, 3), pal(RED, GREY, PINK))
    s = Shape()
    for x, y, r in [(300, 300, 200), (650, 450, 250), (350, 750, 150), (800, 150, 100)]:
        s.circle(x, y, r, 1).ellipse(x - r * 0.4, y - r * 0.4, r * 0.2, r * 0.12, 2)
    S["P21"] = (s, pal(SKY, WHITE))
    s = Shape().poly([(60, 600), (120, 420), (300, 400), (400, 250), (700, 250), (820, 400), (950, 450),
                      (950, 650), (60, 650)], 1)
    s.poly([(420, 290), (540, 290), (540, 400), (350, 400)], 2).poly([(580, 290), (690, 290), (780, 400),
                                                                       (580, 400)], 2)
    s.circle(250, 660, 100, 3).circle(250, 660, 45, 4).circle(760, 660, 100, 3).circle(760, 660, 45, 4)
    S["P22"] = (s.pad_to(240, 3), pal(RED, SKY, BLACK, GREY))
    s = Shape().circle(220, 650, 170, 1).circle(220, 650, 140, 0).circle(780, 650, 170, 1)
    s.circle(780, 650, 140, 0).poly([(220, 650), (420, 380), (700, 380), (780, 650), (760, 660),
                                     (680, 400), (440, 400), (240, 660)], 2)
    S["P23"] = (s, pal(BLACK, BLUE))
    S["P24"] = (Shape().poly([(60, 460), (600, 460), (600, 540), (60, 540)], 1)
                .poly([(600, 500), (950, 280), (950, 720)], 1).rect(300, 380, 340, 460, 1)
                .rect(380, 380, 420, 460, 1).rect(460, 380, 500, 460, 1), pal(GOLD))
    s = Shape().ellipse(500, 380, 190, 170, 1).ellipse(500, 680, 230, 210, 1)
    s.rect(470, 40, 530, 330, 2).ellipse(500, 520, 70, 40, 2).rect(460, 820, 540, 860, 2)
    S["P25"] = (s.pad_to(240, 2), pal(BROWN, BLACK))
    S["P26"] = (Shape().ellipse(500, 300, 350, 120, 1).rect(150, 300, 850, 700, 2)
                .ellipse(500, 700, 350, 120, 2).leaf(200, 100, 350, 250, 20, 3).leaf(800, 100, 650, 250, 20, 3),
                pal((250, 240, 220), RED, BROWN))
    S["P27"] = (Shape().ellipse(500, 500, 300, 380, 1).rect(380, 80, 620, 140, 2).rect(380, 860, 620, 920, 2)
                .band(220, 480, 780, 520, 10, 4, 2), pal(RED, BLACK))
    S["P28"] = (Shape().ellipse(450, 500, 380, 260, 1).poly([(800, 500), (980, 330), (980, 670)], 1)
                .circle(250, 450, 50, 2).leaf(350, 650, 550, 850, 60, 3), pal(RED, BLACK, ORANGE))
    # C
    s = Shape().leaf(500, 950, 500, 80, 300, 1).leaf(500, 950, 500, 350, 170, 2)
    S["C01"] = (s, pal(RED, YELLOW))
    s = Shape().poly([(100, 850), (150, 800), (800, 150), (850, 100), (900, 150), (850, 200), (200, 850),
                      (150, 900)], 1)
    s.poly([(900, 850), (850, 900), (800, 850), (150, 200), (100, 150), (150, 100), (200, 150),
            (850, 800)], 1).star(500, 500, 200, 90, 8, 2)
    S["C02"] = (s, pal(GREY, ORANGE))
    S["C03"] = None   # the heart below, as it always was
    s = Shape()
    for x, y, k in [(500, 450, 330), (180, 200, 130), (820, 200, 130), (180, 780, 130), (820, 780, 130)]:
        s.heart(x, y, k, 1)
    S["C04"] = (s, pal(RED))
    S["C05"] = (Shape().heart(500, 430, 330, 1).band(60, 600, 940, 680, 30, 6, 2), pal(RED, PINK))
    s = Shape().block([((500, 200), (580, 0), (950, 100)), ((500, 900), (520, 700), (440, 500)),
                       ((560, 400), (430, 300), (520, 250))], 1)
    s.block([((470, 200), (420, 0), (50, 100)), ((470, 900), (460, 700), (380, 500)),
             ((520, 400), (400, 300), (480, 250))], 1)
    S["C06"] = (s, pal(RED))
    S["C07"] = (Shape().heart(330, 500, 280, 1).heart(730, 500, 200, 2).poly(
        [(80, 900), (920, 150), (940, 170), (100, 920)], 3), pal(RED, PINK, GOLD))
    s = Shape()
    for x, f in [(300, 1), (700, 2)]:
        s.circle(x, 250, 130, f).poly([(x - 200, 900), (x - 150, 450), (x + 150, 450), (x + 200, 900)], f)
    S["C08"] = (s, pal(BLUE, RED))
    s = Shape().poly([(20, 400), (380, 400), (560, 470), (560, 560), (380, 600), (20, 600)], 1)
    s.poly([(980, 400), (620, 400), (440, 470), (440, 560), (620, 600), (980, 600)], 2)
    S["C09"] = (s, pal((250, 210, 170), (230, 190, 150)))
    # A
    s = Shape()
    for sx in (-1, 1):
        s.leaf(500, 480, 500 + sx * 420, 150, 170, 1).leaf(500, 520, 500 + sx * 330, 850, 120, 2)
    s.ellipse(500, 500, 40, 260, 3)
    S["A01"] = (s, pal(GREEN, LEAF, BLACK))
    S["A02"] = (Shape().rect(120, 480, 920, 520, 1).leaf(250, 470, 450, 120, 60, 2).leaf(250, 470, 80, 130, 60, 2)
                .leaf(250, 530, 450, 880, 60, 2).leaf(250, 530, 80, 870, 60, 2).circle(110, 500, 60, 1),
                pal(RED, SKY))
    S["A03"] = (Shape().circle(580, 450, 300, 1).circle(580, 450, 180, 2).circle(580, 450, 70, 1)
                .poly([(80, 800), (900, 800), (900, 880), (60, 880)], 3).leaf(150, 800, 60, 500, 20, 3),
                pal(BROWN, (210, 170, 110), (190, 200, 120)))
    S["A04"] = (Shape().circle(500, 550, 330, 1).poly([(220, 400), (240, 80), (420, 250)], 1)
                .poly([(780, 400), (760, 80), (580, 250)], 1).ellipse(380, 520, 50, 70, 2)
                .ellipse(620, 520, 50, 70, 2).poly([(470, 650), (530, 650), (500, 690)], 3),
                pal(ORANGE, BLACK, PINK))
    S["A05"] = (Shape().poly([(100, 500), (200, 300), (300, 250), (700, 300), (800, 120), (920, 150), (880, 320),
                              (800, 420), (750, 900), (690, 900), (660, 550), (350, 550), (330, 900),
                              (270, 900), (250, 560), (130, 650)], 1), pal(BROWN))
    S["A06"] = (Shape().ellipse(500, 560, 320, 380, 1).circle(380, 400, 100, 2).circle(620, 400, 100, 2)
                .circle(380, 400, 40, 3).circle(620, 400, 40, 3).poly([(470, 480), (530, 480), (500, 560)], 4),
                pal(BROWN, WHITE, BLACK, ORANGE))
    S["A07"] = (Shape().ellipse(450, 500, 260, 120, 1).leaf(400, 450, 150, 100, 80, 1)
                .poly([(650, 480), (850, 180), (880, 200), (700, 500)], 1).circle(860, 170, 35, 2)
                .rect(400, 600, 420, 950, 3).rect(480, 600, 500, 950, 3), pal(WHITE, RED, BLACK))
    S["A08"] = (Shape().ellipse(480, 520, 300, 200, 1).circle(730, 400, 130, 1)
                .poly([(850, 390), (960, 420), (850, 440)], 2).leaf(200, 520, 20, 300, 60, 1)
                .circle(760, 380, 25, 3), pal(BLUE, YELLOW, BLACK))
    S["A09"] = (Shape().ellipse(450, 650, 350, 180, 1).band(700, 200, 760, 650, 0, 1, 1)
                .ellipse(760, 200, 90, 60, 1).poly([(840, 190), (960, 210), (840, 230)], 2), pal(WHITE, ORANGE))
    S["A10"] = (Shape().band(60, 400, 860, 560, 120, 6, 1).ellipse(900, 360, 80, 60, 1)
                .circle(920, 340, 15, 2), pal(GREEN, BLACK))
    S["A11"] = (Shape().ellipse(450, 550, 300, 180, 1).circle(720, 380, 140, 1)
                .poly([(840, 370), (980, 400), (840, 430)], 1).leaf(250, 550, 30, 380, 80, 1)
                .circle(740, 350, 20, 2), pal(BLACK, WHITE))
    s = Shape().ellipse(450, 600, 300, 170, 1).circle(760, 400, 150, 1)
    s.poly([(700, 280), (720, 140), (790, 260)], 1).poly([(800, 280), (860, 150), (880, 300)], 1)
    s.rect(230, 700, 290, 920, 1).rect(620, 700, 680, 920, 1).leaf(160, 550, 60, 350, 50, 2)
    s.circle(800, 380, 20, 3)
    S["A12"] = (s.pad_to(240, 1), pal(ORANGE, WHITE, BLACK))
    S["A13"] = (Shape().ellipse(480, 520, 260, 170, 1).circle(720, 400, 110, 2)
                .poly([(820, 400), (920, 420), (820, 450)], 3).leaf(250, 520, 50, 400, 60, 1), pal(BROWN, RED, GOLD))
    s = Shape()
    for i in range(4):
        x, y = 150 + i * 220, 300 + (i % 2) * 250
        s.poly([(x - 120, y + 40), (x, y), (x + 120, y + 40), (x, y + 10)], 1)
    S["A14"] = (s, pal(BLACK))
    # F
    s = Shape().rect(480, 500, 520, 980, 1).leaf(500, 700, 720, 620, 70, 1)
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s.circle(500 + 120 * math.cos(a), 330 + 120 * math.sin(a), 150, 2)
    s.circle(500, 330, 100, 3)
    S["F01"] = (s, pal(GREEN, RED, (160, 10, 20)))
    S["F02"] = (Shape().rect(480, 500, 520, 980, 1).leaf(500, 950, 300, 550, 60, 1)
                .poly([(300, 200), (400, 320), (500, 150), (600, 320), (700, 200), (680, 500), (320, 500)], 2),
                pal(GREEN, RED))
    s = Shape()
    for i in range(12):
        a = math.radians(30 * i)
        s.leaf(500, 500, 500 + 420 * math.cos(a), 500 + 420 * math.sin(a), 60, 1)
    s.circle(500, 500, 120, 2)
    S["F03"] = (s, pal(RED, YELLOW))
    s = Shape()
    for x, y in [(320, 420), (680, 580)]:
        s.star(x, y, 250, 210, 5, 1).circle(x, y, 70, 2)
    S["F04"] = (s.leaf(100, 900, 450, 700, 60, 3), pal(PURPLE, WHITE, GREEN))
    S["F05"] = (Shape().star(500, 450, 400, 340, 5, 1).circle(500, 450, 120, 2)
                .leaf(500, 980, 750, 750, 70, 3), pal(PURPLE, WHITE, GREEN))
    s = Shape().poly([(40, 900), (700, 300), (720, 320), (60, 920)], 1)
    for x, y in [(250, 650), (450, 480), (650, 300)]:
        s.star(x, y, 110, 70, 5, 2, turn=-90)
    S["F06"] = (s, pal(BROWN, PINK))
    S["F07"] = (Shape().block([((500, 900), (150, 700), (200, 200)), ((450, 150), (480, 250), (520, 250)),
                               ((550, 150), (800, 200), (850, 700))], 1), pal(PINK))
    s = Shape()
    for i in range(20):
        a = math.radians(18 * i)
        s.leaf(500 + 210 * math.cos(a), 500 + 210 * math.sin(a), 500 + 470 * math.cos(a),
               500 + 470 * math.sin(a), 55, 1)
    for i in range(10):
        a = math.radians(36 * i)
        s.drop(500 + 120 * math.cos(a), 500 + 120 * math.sin(a), -60 * math.cos(a), -60 * math.sin(a), 2)
    S["F08"] = (s, pal(YELLOW, BROWN))
    s = Shape().band(100, 200, 900, 230, 60, 6, 1)
    for i in range(5):
        s.star(180 + i * 150, 420 + (i % 2) * 150, 110, 60, 5, 2 + i % 2)
    S["F09"] = (s, pal(BROWN, RED, ORANGE))
    s = Shape().band(50, 480, 950, 510, 80, 8, 1)
    for i in range(6):
        s.leaf(120 + i * 150, 480, 180 + i * 150, 300 + (i % 2) * 400, 60, 2)
    S["F10"] = (s, pal(GREEN, LEAF))
    s = Shape().rect(485, 500, 515, 980, 1)
    for a in (-90, 30, 150):
        r = math.radians(a)
        s.heart(500 + 170 * math.cos(r), 480 + 170 * math.sin(r), 170, 1)
    S["F11"] = (s, pal(GREEN))
    s = Shape().rect(485, 500, 515, 980, 1)
    for a in (-90, 0, 90, 180):
        r = math.radians(a)
        s.heart(500 + 170 * math.cos(r), 480 + 170 * math.sin(r), 150, 1)
    S["F12"] = (s, pal(LEAF))
    S["F13"] = (Shape().poly([(460, 980), (470, 500), (250, 250), (280, 230), (480, 440), (500, 150), (530, 150),
                              (530, 430), (720, 220), (750, 240), (540, 500), (540, 980)], 1), pal(BROWN))
    S["F14"] = (Shape().rect(450, 600, 550, 980, 1).circle(500, 400, 300, 2).circle(330, 500, 180, 2)
                .circle(670, 500, 180, 2), pal(BROWN, GREEN))
    S["F15"] = (Shape().rect(460, 800, 540, 980, 1).poly([(500, 30), (800, 420), (200, 420)], 2)
                .poly([(500, 250), (870, 800), (130, 800)], 2), pal(BROWN, (30, 100, 50)))
    s = Shape().poly([(480, 980), (460, 400), (540, 400), (520, 980)], 1)
    for x, y in [(300, 350), (700, 300), (500, 150), (250, 600), (750, 550)]:
        s.ellipse(x, y, 180, 70, 2)
    S["F16"] = (s, pal(BROWN, (30, 100, 50)))
    S["F17"] = (Shape().rect(420, 550, 580, 980, 1).ellipse(500, 350, 450, 300, 2).circle(250, 450, 150, 2)
                .circle(750, 450, 150, 2), pal(BROWN, LEAF))
    S["F18"] = (Shape().star(500, 480, 440, 170, 5, 1).rect(490, 600, 510, 980, 1), pal(RED))
    s = Shape().band(50, 820, 950, 850, 100, 6, 1)
    for i in range(10):
        x = 100 + i * 85
        s.leaf(x, 800, x + 40, 500 - (i % 3) * 100, 35, 2)
    S["F19"] = (s.pad_to(240, 2), pal(GOLD, GREEN))
    S["F20"] = (Shape().ellipse(500, 500, 450, 380, 1).ellipse(500, 500, 380, 310, 2)
                .band(150, 490, 850, 510, 40, 6, 1), pal(GREEN, RED))
    s = Shape().rect(490, 30, 510, 150, 1).leaf(500, 120, 750, 60, 50, 2)
    for r, row in enumerate([4, 3, 3, 2, 1]):
        for c in range(row):
            s.circle(500 - (row - 1) * 75 + c * 150, 250 + r * 140, 75, 3)
    S["F21"] = (s, pal(BROWN, GREEN, PURPLE))
    s = Shape()
    for i in range(6):
        x = 150 + i * 140
        s.poly([(x, 980), (x + 40, 300), (x + 60, 980)], 1).leaf(x + 40, 300, x + 100, 100, 25, 2)
    S["F22"] = (s, pal(GOLD, BROWN))
    # X
    S["X01"] = (Shape().circle(500, 200, 120, 1).rect(350, 330, 650, 750, 1).rect(650, 80, 690, 900, 2)
                .rect(200, 350, 340, 650, 3), pal(GREY, BROWN, RED))
    S["X02"] = (Shape().circle(500, 200, 110, 1).rect(380, 320, 620, 760, 1).rect(640, 100, 670, 900, 2),
                pal(BLUE, BROWN))
    S["X03"] = (Shape().circle(450, 200, 110, 1).rect(330, 320, 570, 760, 1)
                .block([((650, 100), (900, 300), (900, 700)), ((650, 900), (800, 700), (800, 300))], 2),
                pal(GREEN, BROWN))
    S["X04"] = (Shape().ellipse(500, 600, 350, 160, 1).rect(200, 700, 250, 950, 1).rect(750, 700, 800, 950, 1)
                .circle(500, 300, 90, 2).rect(440, 390, 560, 560, 2), pal(BROWN, RED))
    # S
    S["S01"] = (Shape().poly([(420, 50), (580, 50), (580, 300), (900, 300), (900, 460), (580, 460), (580, 950),
                              (420, 950), (420, 460), (100, 460), (100, 300), (420, 300)], 1), pal(GOLD))
    S["S02"] = (Shape().poly([(50, 250), (500, 450), (950, 250), (950, 750), (500, 550), (50, 750)], 1)
                .circle(500, 500, 80, 2), pal(RED, (160, 10, 20)))
    S["S03"] = (Shape().heart(500, 480, 420, 1), pal(RED))
    S["S04"] = (Shape().poly([(80, 850), (80, 250), (300, 500), (500, 150), (700, 500), (920, 250), (920, 850)], 1)
                .circle(500, 300, 60, 2).circle(150, 450, 40, 2).circle(850, 450, 40, 2), pal(GOLD, RED))
    return S


C03 = ("021499998422865133684049455000315009149146079274000461079504149548079726000859079987149999315950457871"
       "684578865499998499998499998211111111111111111111111111111255000255000000255240255224255240192224255216"
       "240255216224248255")

FAMILIES = [
    ("P", "青色のリボン ピンクのリボン フィルム ギフトシール 太陽 高い山 低い山 ステンドグラス乱 ステンドグラス角 チェーン "
          "コイルリボン 青色リボンの帯 りんご 危険縞模様 立ち入り禁止 札束 虫眼鏡 音符 メロディー 風船 シャボン玉 自動車 "
          "自転車 トランペット バイオリン 太鼓 赤ちょうちん 金魚ねぶた"),
    ("C", "赤色の炎 バトル ハート1個 ハート5個 ハートリボン 失恋ハート 片思いハート 友達 握手"),
    ("A", "緑色の蝶 赤とんぼ カタツムリ ネコ ウマ ふくろう ツル 青い鳥 白鳥 ヘビ カラス 柴犬 紅雀 雁"),
    ("F", "赤色のバラ 赤色チューリップ 赤色のダリア 赤紫色の朝顔二つ 紫色の朝顔 桜枝付き 桜の花びら ひまわり 蔦紅葉 "
          "緑色のツタ 三つ葉クローバー 四つ葉クローバー 枯れ木 広葉樹 針葉樹 松の木 大きな木 モミジ 月桂樹 すいか ぶどう 枯れ葦"),
    ("X", "HeavyInfantry LightInfantry BowInfantry Cavalry"),
    ("S", "辺模様(十字架) 辺模様(リボン) 辺模様(ハート) 辺模様(王冠)"),
]


def main():
    shapes = make_shapes()
    out = ["// The built-in plus objects (clip art), written by plus/make_clip_art.py: do not edit.",
           "// Each entry: the code (family letter, two digits), the name, \",\" and the digit text.",
           '#include "plus/clip_art.h"', "",
           "const char* const BuiltInPlusObjects[kClipArtFamilies][kClipArtFamilySlots + 1] = {"]
    for letter, names in FAMILIES:
        out.append("    {")
        for i, name in enumerate(names.split()):
            code = "%s%02d" % (letter, i + 1)
            if code == "C03":
                text = C03
            else:
                shape, palette = shapes[code]
                try:
                    text = shape.text(palette)
                except AssertionError as e:
                    raise SystemExit("%s: %s" % (code, e))
            out.append('        "%s%s,"' % (code, name))
            for k in range(0, len(text), 96):
                out.append('        "%s"%s' % (text[k:k + 96], "," if k + 96 >= len(text) else ""))
        out.append('        "",')
        out.append("    },")
    out.append("};")
    print("\n".join(out))


if __name__ == "__main__":
    main()
