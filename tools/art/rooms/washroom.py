"""The washroom: its background and every fixture and prop, each state a sprite of its own.

States of one thing (door closed / open, lever at rest / pressed, toy at rest / squeezed, rail with
towel / empty, curtain drawn / open) have the same size and line up when swapped.
"""

from svgkit import (P, circle, ellipse, rect, polygon, path, tube, union, fills, plain, stroke_path, line,
                    group, document, f, rounded_poly, wavy_edge, OUTLINE)

AREAS = ["washroom"]

TILE = "#dff3fb"
TILE_LINE = "#bfe3f2"
GROUT = "#c8e9f5"
CHROME = "#d7dbe8"
PORCELAIN = "#ffffff"
SHADOW = "#000000"


def shadow(cx, cy, rx, ry=10):
    return fills([ellipse(cx, cy, rx, ry, SHADOW, opacity=0.12)])


# ---------------------------------------------------------------- background (1920 x 1080)

def bg_washroom():
    W, H = 1920, 1080
    wall_bottom = 790
    o = [f'<rect x="0" y="0" width="{W}" height="{wall_bottom}" fill="{TILE}"/>']
    # big friendly tiles, a darker band at the height of a child's hand
    for x in range(0, W + 1, 120):
        o.append(line(x, 0, x, wall_bottom, TILE_LINE, 4))
    for y in range(40, wall_bottom, 120):
        o.append(line(0, y, W, y, TILE_LINE, 4))
    o.append(f'<rect x="0" y="520" width="{W}" height="{wall_bottom - 520}" fill="#bfe8f7"/>')
    for x in range(0, W + 1, 120):
        o.append(line(x, 520, x, wall_bottom, "#a6dcf0", 4))
    for y in (640, 760):
        o.append(line(0, y, W, y, "#a6dcf0", 4))
    o.append(union([rect(-10, 500, W + 20, 26, P["sky"])]))
    # floor: soft checker in flat bands
    o.append(f'<rect x="0" y="{wall_bottom}" width="{W}" height="{H - wall_bottom}" fill="#fbe7c6"/>')
    rows = [(wall_bottom, 70), (wall_bottom + 70, 90), (wall_bottom + 160, 130)]
    for i, (y, h) in enumerate(rows):
        for k, x in enumerate(range(-120, W + 120, 160)):
            if (k + i) % 2 == 0:
                o.append(f'<rect x="{x}" y="{y}" width="160" height="{h}" fill="#f6d6a8"/>')
    o.append(union([rect(-10, wall_bottom - 6, W + 20, 22, P["white"])]))
    # bubbles floating on the wall
    o.append(fills([circle(x, y, r, "#ffffff", opacity=0.55) for x, y, r in (
        (150, 150, 26), (210, 220, 14), (1130, 120, 20), (1500, 430, 18), (1560, 380, 10), (650, 440, 16))]))
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- the main door (220 x 460)

def door_frame(W, H):
    return union([rect(6, 6, W - 12, H - 6, P["wood"], r=18)])


def main_door_closed():
    W, H = 220, 460
    return document(W, H, "\n".join([
        door_frame(W, H),
        union([rect(24, 24, W - 48, H - 24, P["coral"], r=12)]),
        fills([rect(44, 50, W - 88, 150, "#ffffff", r=12, opacity=0.25), rect(44, 236, W - 88, 180, "#ffffff", r=12, opacity=0.25)]),
        plain([circle(W - 52, 250, 14, P["sun"])]),
    ]))


def main_door_open():
    W, H = 220, 460
    return document(W, H, "\n".join([
        door_frame(W, H),
        union([rect(24, 24, W - 48, H - 24, "#fff3c4", r=12)]),
        fills([rect(24, 300, W - 48, H - 300, "#f2d79a"), rect(60, 80, 80, 90, P["sky"], r=10)]),
        # the door swung into the room, seen edge on
        union([polygon([(24, 24), (70, 8), (70, H - 2), (24, H)], P["coral"])]),
        plain([circle(58, 250, 8, P["sun"])]),
    ]))


# ---------------------------------------------------------------- toilet corner

def stall():
    W, H = 320, 400
    return document(W, H, "\n".join([
        union([rect(4, 4, W - 8, H - 4, "#ffe6f0", r=16)]),
        union([rect(4, 4, W - 8, 34, P["pink"], r=14)]),
        fills([rect(20, 60, W - 40, H - 80, "#ffffff", r=12, opacity=0.35)]),
    ]))


def toilet():
    W, H = 170, 220
    return document(W, H, "\n".join([
        shadow(85, 212, 70, 8),
        union([rect(30, 8, 110, 70, PORCELAIN, r=16)]),  # cistern
        union([path("M18 110 L152 110 Q150 170 112 184 L112 206 L58 206 L58 184 Q20 170 18 110 Z", PORCELAIN)]),
        union([ellipse(85, 108, 70, 18, P["sky"])]),  # the seat, closed lid in sky blue
        fills([ellipse(85, 104, 50, 9, "#ffffff", opacity=0.5), rect(42, 18, 30, 10, "#e8f1f8", r=5)]),
    ]))


def toilet_water():
    W, H = 110, 40
    return document(W, H, "\n".join([
        union([ellipse(55, 20, 50, 15, P["water"])]),
        stroke_path("M25 20 Q40 8 60 14 Q80 22 70 28 Q52 34 42 24", "#ffffff", 5),
    ]))


def flush_lever(pressed):
    W, H = 90, 60
    tip = (20, 44) if pressed else (20, 18)
    return document(W, H, "\n".join([
        union([tube([(68, 30), tip], 12, CHROME)]),
        union([circle(70, 30, 16, CHROME)]),
        fills([circle(66, 26, 5, "#ffffff", opacity=0.7)]),
    ]))


def stall_door(left):
    W, H = 160, 360
    knob = W - 26 if left else 26
    return document(W, H, "\n".join([
        union([rect(4, 4, W - 8, H - 8, P["lilac"], r=12)]),
        fills([rect(22, 28, W - 44, 130, "#ffffff", r=10, opacity=0.3), rect(22, 190, W - 44, 140, "#ffffff", r=10, opacity=0.3)]),
        plain([circle(knob, 180, 11, P["sun"])]),
    ]))


def stall_door_open():
    W, H = 60, 360
    return document(W, H, "\n".join([
        union([polygon([(6, 10), (54, 30), (54, H - 30), (6, H - 10)], P["purple"])]),
        fills([polygon([(14, 30), (46, 44), (46, 150), (14, 140)], "#ffffff", opacity=0.25)]),
    ]))


def toilet_roll():
    W, H = 110, 100
    return document(W, H, "\n".join([
        union([rect(6, 14, 98, 14, CHROME, r=7)]),
        union([rect(16, 24, 78, 66, PORCELAIN, r=30)]),
        union([rect(40, 70, 40, 26, PORCELAIN, r=6)]),
        fills([circle(55, 56, 12, "#e6e0d6"), rect(24, 34, 12, 40, "#f3f0ea", r=6)]),
    ]))


def paper_sheet():
    W, H = 90, 110
    d = f"M12 8 L78 8 L78 {H - 16} " + wavy_edge(78, 12, H - 16, 4, 10) + " Z"
    return document(W, H, "\n".join([
        union([path(d, PORCELAIN)]),
        fills([circle(30 + (i % 2) * 30, 30 + i * 18, 4, "#e9e2f2") for i in range(4)]),
    ]))


# ---------------------------------------------------------------- the wash basin

def vanity():
    W, H = 460, 230
    return document(W, H, "\n".join([
        shadow(230, 222, 210, 8),
        union([rect(24, 40, W - 48, H - 52, P["mint"], r=16)]),
        union([rect(6, 10, W - 12, 40, PORCELAIN, r=14)]),
        plain([rect(52, 78, 160, 124, "#7fe8c4", r=12), rect(248, 78, 160, 124, "#7fe8c4", r=12)]),
        plain([circle(196, 140, 8, P["sun"]), circle(264, 140, 8, P["sun"])]),
        # the two bowls sunk into the top
        union([ellipse(125, 24, 80, 14, "#e4eef6"), ellipse(335, 24, 80, 14, "#e4eef6")]),
    ]))


def basin_water():
    W, H = 150, 26
    return document(W, H, "\n".join([
        fills([ellipse(75, 13, 72, 11, P["water"])]),
        fills([ellipse(52, 10, 22, 4, "#ffffff", opacity=0.8), ellipse(102, 15, 12, 3, "#ffffff", opacity=0.8)]),
    ]))


def basin_tap(col):
    W, H = 100, 100
    return document(W, H, "\n".join([
        union([rect(40, 34, 20, 62, CHROME, r=8), tube([(50, 40), (50, 22), (80, 22), (80, 40)], 16, CHROME)]),
        union([circle(50, 22, 16, col)]),
        fills([circle(46, 17, 5, "#ffffff", opacity=0.7), rect(44, 46, 5, 40, "#ffffff", opacity=0.6)]),
    ]))


def tap_stream(h):
    W = 30
    return document(W, h, "\n".join([
        fills([rect(8, 0, 14, h - 8, P["water"], r=7)]),
        fills([rect(12, 4, 4, h - 20, "#ffffff", r=2, opacity=0.8)]),
        fills([ellipse(15, h - 6, 14, 6, P["water"])]),
    ]))


def mirror():
    W, H = 300, 180
    return document(W, H, "\n".join([
        union([rect(6, 6, W - 12, H - 12, P["sun"], r=40)]),
        union([rect(22, 22, W - 44, H - 44, "#c9f1ff", r=30)]),
        fills([polygon([(60, 40), (110, 40), (60, 120)], "#ffffff", opacity=0.6),
               polygon([(130, 40), (150, 40), (80, 140), (60, 140)], "#ffffff", opacity=0.45)]),
    ]))


def shelf(W):
    return document(W, 30, union([rect(6, 6, W - 12, 18, PORCELAIN, r=9)]) + "\n" +
                    fills([rect(16, 20, W - 32, 4, "#dfe6ee", r=2)]))


def lotion():
    W, H = 70, 130
    return document(W, H, "\n".join([
        union([rect(26, 6, 30, 14, P["dark"], r=4), rect(29, 18, 12, 22, CHROME, r=4), rect(10, 38, 50, 88, P["pink"], r=16)]),
        fills([rect(18, 62, 34, 40, "#ffffff", r=10, opacity=0.7)]),
        plain([path(heart_like(35, 82, 10), P["rose"])]),
    ]))


def heart_like(cx, cy, s):
    return (f"M{f(cx)} {f(cy + s * 0.9)} C{f(cx - s * 1.3)} {f(cy + s * 0.1)} {f(cx - s * 1.1)} {f(cy - s * 0.95)} "
            f"{f(cx)} {f(cy - s * 0.45)} C{f(cx + s * 1.1)} {f(cy - s * 0.95)} {f(cx + s * 1.3)} {f(cy + s * 0.1)} "
            f"{f(cx)} {f(cy + s * 0.9)} Z")


def spray():
    W, H = 70, 140
    return document(W, H, "\n".join([
        union([rect(20, 8, 26, 26, P["orange"], r=6), tube([(46, 18), (62, 18)], 6, P["orange"]),
               rect(12, 32, 46, 102, P["lime"], r=14)]),
        fills([rect(20, 58, 30, 48, "#ffffff", r=10, opacity=0.6)]),
        plain([circle(35, 82, 9, P["sun"])]),
    ]))


def tissue_box():
    W, H = 150, 100
    return document(W, H, "\n".join([
        union([rect(8, 30, W - 16, H - 36, P["sky"], r=14)]),
        union([path("M50 34 Q62 4 76 22 Q90 2 100 34 Z", PORCELAIN)]),
        fills([rect(22, 52, W - 44, 12, "#ffffff", r=6, opacity=0.5), circle(40, 78, 6, "#ffffff", opacity=0.6),
               circle(75, 80, 6, "#ffffff", opacity=0.6), circle(110, 78, 6, "#ffffff", opacity=0.6)]),
    ]))


def tissue():
    W, H = 80, 90
    return document(W, H, union([path("M12 14 Q40 -2 68 14 L62 82 Q40 72 18 82 Z", PORCELAIN)]) + "\n" +
                    fills([path("M24 26 Q40 18 56 26", "#e4eef6")]))


def cup():
    W, H = 80, 90
    return document(W, H, "\n".join([
        union([path("M10 10 L70 10 L62 84 L18 84 Z", P["teal"])]),
        fills([rect(20, 24, 10, 48, "#ffffff", r=5, opacity=0.4)]),
    ]))


# ---------------------------------------------------------------- tub and shower

def tub():
    W, H = 480, 200
    return document(W, H, "\n".join([
        shadow(240, 192, 220, 9),
        union([rect(50, 150, 40, 40, P["sun"], r=12), rect(390, 150, 40, 40, P["sun"], r=12)]),  # feet
        union([path("M10 30 L470 30 Q466 150 380 162 L100 162 Q14 150 10 30 Z", PORCELAIN)]),
        union([rect(0, 16, W, 30, PORCELAIN, r=15)]),
        fills([path("M36 60 L444 60 Q436 130 370 140 L110 140 Q44 130 36 60 Z", "#eaf6ff")]),
        fills([circle(x, 36, r, "#ffffff") for x, r in ((90, 18), (130, 24), (175, 16), (300, 20), (340, 26), (385, 17))]),
        fills([circle(x, 36, r - 6, "#dff3ff") for x, r in ((130, 24), (340, 26))]),
    ]))


def tub_tap():
    W, H = 110, 90
    return document(W, H, "\n".join([
        union([rect(20, 50, 30, 36, CHROME, r=8), tube([(35, 52), (35, 30), (92, 30), (92, 46)], 18, CHROME)]),
        union([circle(35, 26, 18, P["red"])]),
        fills([circle(30, 20, 6, "#ffffff", opacity=0.7)]),
    ]))


def tub_stream(frame):
    W, H = 40, 70
    drops = [(20, 22 + frame * 14), (14, 48 - frame * 10), (26, 56 - frame * 22)]
    return document(W, H, "\n".join([
        fills([rect(12, 0, 16, H - 12, P["water"], r=8)]),
        fills([rect(16, 4 + frame * 16, 4, 22, "#ffffff", r=2, opacity=0.85)]),
        fills([circle(x, y, 5, "#ffffff", opacity=0.8) for x, y in drops]),
        fills([ellipse(20, H - 8, 20, 7, P["water"])]),
    ]))


def shower_head():
    W, H = 220, 300
    return document(W, H, "\n".join([
        union([tube([(200, 296), (200, 30), (120, 30), (120, 70)], 16, CHROME)]),
        union([path("M70 70 L170 70 L150 104 L90 104 Z", CHROME)]),
        fills([circle(100 + i * 13, 98, 3, "#8a93ad") for i in range(4)]),
    ]))


def curtain_rod():
    W = 520
    return document(W, 30, union([tube([(14, 15), (W - 14, 15)], 10, CHROME), circle(12, 15, 11, P["dark"]),
                                   circle(W - 12, 15, 11, P["dark"])]))


def curtain_closed():
    W, H = 470, 450
    folds = " ".join(f"Q{f(x + 29)} {f(H - 6)} {f(x + 58)} {f(H - 24)}" for x in range(8, W - 50, 58))
    d = f"M8 10 L{W - 8} 10 L{W - 8} {H - 24} L8 {H - 24} Z"
    hem = f"M8 {H - 40} L{W - 8} {H - 40} L{W - 8} {H - 24} {folds} Z"
    o = [union([path(d, "#ffd1e6")]), fills([path(hem, P["pink"])])]
    o.append(fills([rect(x, 10, 22, H - 60, "#ffffff", opacity=0.35) for x in range(40, W - 20, 58)]))
    o.append(fills([circle(x, y, 14, P["sky"], opacity=0.85) for x, y in ((90, 110), (200, 200), (330, 120), (400, 270),
                                                                          (120, 300), (260, 340))]))
    o.append(plain([circle(x, 14, 8, CHROME) for x in range(30, W, 58)]))
    return document(W, H, "\n".join(o))


def curtain_open():
    W, H = 90, 450
    d = f"M10 10 L80 10 Q70 {H / 2} 84 {H - 30} Q46 {H - 6} 6 {H - 30} Q20 {H / 2} 10 10 Z"
    return document(W, H, "\n".join([
        union([path(d, "#ffd1e6")]),
        fills([rect(30, 20, 12, H - 70, "#ffffff", opacity=0.4), rect(56, 20, 10, H - 80, P["pink"], opacity=0.5)]),
        fills([circle(44, 200, 11, P["sky"], opacity=0.85), circle(30, 330, 9, P["sky"], opacity=0.85)]),
        plain([circle(24, 14, 8, CHROME), circle(64, 14, 8, CHROME)]),
    ]))


def drop():
    return document(24, 32, union([path("M12 2 Q22 18 20 24 Q16 30 12 30 Q8 30 4 24 Q2 18 12 2 Z", P["water"])]) + "\n" +
                    fills([circle(9, 21, 3, "#ffffff", opacity=0.8)]))


# ---------------------------------------------------------------- bath toys (at rest / squeezed, 100 x 90)

def squash(body, squeezed, W=100, H=90):
    if not squeezed:
        return document(W, H, body)
    # squeezed: flattened to the ground line and a little wider, with a puff of air above
    k = 0.72
    t = f"translate({f(W / 2)} {f(H - 4)}) scale(1.14 {k}) translate({f(-W / 2)} {f(-(H - 4))})"
    puff = fills([circle(W / 2 - 16, 14, 6, "#ffffff", opacity=0.9), circle(W / 2, 8, 8, "#ffffff", opacity=0.9),
                  circle(W / 2 + 16, 14, 6, "#ffffff", opacity=0.9)])
    return document(W, H, group(body, t) + "\n" + puff)


def toy_frog(squeezed):
    body = "\n".join([
        union([ellipse(50, 62, 38, 24, P["green"]), circle(34, 36, 14, P["green"]), circle(66, 36, 14, P["green"])]),
        plain([circle(34, 34, 7, "#ffffff"), circle(66, 34, 7, "#ffffff")]),
        fills([circle(35, 35, 3.5, OUTLINE), circle(67, 35, 3.5, OUTLINE)]),
        stroke_path("M36 64 Q50 74 64 64", OUTLINE, 4),
        fills([circle(28, 66, 5, P["cheek"], opacity=0.6), circle(72, 66, 5, P["cheek"], opacity=0.6)]),
    ])
    return squash(body, squeezed)


def toy_duck(squeezed):
    body = "\n".join([
        union([ellipse(46, 64, 38, 22, P["sun"]), circle(62, 34, 20, P["sun"])]),
        union([path("M78 32 L96 38 L78 44 Z", P["orange"])]),
        fills([circle(66, 30, 4, OUTLINE), circle(67, 29, 1.5, "#ffffff")]),
        fills([path("M24 58 Q40 50 54 62 Q40 72 24 58 Z", "#ffe680")]),
    ])
    return squash(body, squeezed)


def toy_octopus(squeezed):
    legs = [tube([(x, 60), (x + (-6 if i % 2 else 6), 80)], 10, P["lilac"]) for i, x in enumerate((24, 40, 60, 76))]
    body = "\n".join([
        union([circle(50, 42, 30, P["lilac"])] + legs),
        fills([circle(40, 40, 4, OUTLINE), circle(60, 40, 4, OUTLINE), circle(39, 39, 1.5, "#ffffff"), circle(59, 39, 1.5, "#ffffff")]),
        stroke_path("M42 52 Q50 58 58 52", OUTLINE, 3),
        fills([circle(38, 24, 5, "#ffffff", opacity=0.5)]),
    ])
    return squash(body, squeezed)


# ---------------------------------------------------------------- towel rail (240 x 250)

def towel_rail(full):
    W, H = 240, 250
    o = [union([tube([(20, 30), (220, 30)], 12, CHROME), circle(18, 30, 14, P["dark"]), circle(222, 30, 14, P["dark"])])]
    if full:
        o.append(union([path("M44 22 L196 22 L196 236 Q120 246 44 236 Z", P["pink"])]))
        o.append(fills([rect(44, 200, 152, 12, "#ffffff", opacity=0.6), rect(44, 218, 152, 6, "#ffffff", opacity=0.6)]))
        o.append(fills([rect(44, 22, 152, 20, P["rose"], r=6)]))
        o.append(union([tube([(20, 30), (220, 30)], 12, CHROME)]))
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- cleaning

def vacuum():
    W, H = 200, 170
    return document(W, H, "\n".join([
        shadow(100, 162, 86, 8),
        union([tube([(150, 90), (176, 12)], 10, P["dark"])]),
        union([rect(150, 6, 40, 16, P["dark"], r=8)]),
        union([path("M20 60 Q20 30 60 30 L120 30 Q160 30 160 70 L160 130 L20 130 Z", P["red"])]),
        union([circle(50, 134, 22, P["dark"]), circle(134, 134, 22, P["dark"])]),
        fills([circle(50, 134, 8, CHROME), circle(134, 134, 8, CHROME), rect(40, 50, 60, 18, "#ffffff", r=9, opacity=0.5)]),
        plain([circle(120, 80, 12, P["sun"])]),
    ]))


def mop_bucket():
    W, H = 150, 150
    return document(W, H, "\n".join([
        shadow(75, 144, 60, 7),
        union([tube([(92, 60), (138, 8)], 8, P["wood"])]),  # the mop, leaning one way
        union([tube([(18, 50), (75, 6), (132, 50)], 6, P["dark"])]),
        union([path("M14 46 L136 46 L120 140 L30 140 Z", P["blue"])]),
        union([ellipse(75, 46, 62, 12, P["water"])]),
        fills([rect(30, 70, 90, 12, "#ffffff", r=6, opacity=0.4), circle(96, 40, 6, "#ffffff", opacity=0.8)]),
    ]))


def broom():
    W, H = 100, 380
    return document(W, H, "\n".join([
        union([tube([(50, 14), (50, 270)], 12, P["wood"])]),
        union([path("M20 268 L80 268 L96 370 L4 370 Z", P["sun"])]),
        union([rect(16, 258, 68, 24, P["red"], r=8)]),
        "\n".join(line(x, 292, x + (x - 50) * 0.3, 364, "#e0b23a", 4) for x in (26, 38, 50, 62, 74)),
    ]))


def mud():
    W, H = 200, 70
    d = "M20 40 Q10 14 50 18 Q70 0 100 14 Q140 2 160 20 Q196 20 186 44 Q194 66 150 60 Q110 72 80 62 Q30 70 20 40 Z"
    return document(W, H, union([path(d, P["brown"])]) + "\n" +
                    fills([ellipse(70, 32, 18, 7, "#c08856"), ellipse(134, 38, 12, 5, "#c08856")]))


def splash():
    W, H = 180, 60
    d = "M16 34 Q10 12 44 16 Q60 4 90 12 Q126 2 144 18 Q176 16 168 36 Q172 56 130 50 Q96 60 62 52 Q20 58 16 34 Z"
    return document(W, H, "\n".join([
        union([path(d, "#aee9ff")]),
        fills([ellipse(60, 28, 16, 5, "#ffffff", opacity=0.9), ellipse(120, 34, 10, 4, "#ffffff", opacity=0.9)]),
    ]))


def cloth():
    W, H = 120, 90
    return document(W, H, "\n".join([
        union([path(rounded_poly([(10, 20), (106, 8), (112, 76), (14, 84)], 14), P["lime"])]),
        "\n".join(line(18, y, 108, y - 8, "#8cc84a", 4) for y in (36, 54, 72)),
    ]))


# ---------------------------------------------------------------- painting corner

def picture_frame():
    W, H = 190, 210
    return document(W, H, "\n".join([
        union([rect(6, 6, W - 12, H - 12, P["wood"], r=16)]),
        union([rect(22, 22, W - 44, H - 44, PORCELAIN, r=8)]),
        picture_lines(W, H),
    ]))


def picture_lines(W, H):
    """The outline of a fish to colour in: drawn on the frame and again over the colours."""
    return "\n".join([
        stroke_path("M48 110 Q70 66 112 76 Q140 84 150 110 Q140 136 112 144 Q70 154 48 110 Z", OUTLINE, 4),
        stroke_path("M48 110 L26 86 L28 134 Z", OUTLINE, 4),
        fills([circle(126, 102, 6, OUTLINE)]),
        stroke_path("M86 86 Q96 110 86 134", OUTLINE, 3),
    ])


def picture_colour():
    W, H = 190, 210
    return document(W, H, "\n".join([
        fills([path("M48 110 Q70 66 112 76 Q140 84 150 110 Q140 136 112 144 Q70 154 48 110 Z", P["orange"]),
               path("M48 110 L26 86 L28 134 Z", P["rose"]), circle(100, 60, 12, P["sky"]), circle(72, 172, 16, P["green"]),
               circle(140, 170, 10, P["lilac"])]),
        fills([circle(124, 100, 2, "#ffffff")]),
        picture_lines(W, H),
    ]))


def paint_pot(col):
    W, H = 70, 70
    return document(W, H, "\n".join([
        union([rect(8, 22, 54, 44, PORCELAIN, r=10)]),
        union([ellipse(35, 22, 27, 9, col)]),
        fills([path("M14 24 Q20 44 26 24 Z", col)]),
    ]))


def paint_brush():
    W, H = 40, 190
    return document(W, H, "\n".join([
        union([rect(14, 6, 12, 120, P["blue"], r=6)]),
        union([rect(11, 120, 18, 20, CHROME, r=4)]),
        union([path("M11 138 L29 138 Q32 170 20 186 Q8 170 11 138 Z", P["brown"])]),
    ]))


def write_all(w):
    sprites = {
        "Bg_Washroom": bg_washroom(),
        "Wash_MainDoorClosed": main_door_closed(), "Wash_MainDoorOpen": main_door_open(),
        "Wash_Stall": stall(), "Wash_Toilet": toilet(), "Wash_ToiletWater": toilet_water(),
        "Wash_FlushOff": flush_lever(False), "Wash_FlushOn": flush_lever(True),
        "Wash_StallDoorL": stall_door(True), "Wash_StallDoorR": stall_door(False), "Wash_StallDoorOpen": stall_door_open(),
        "Wash_ToiletRoll": toilet_roll(), "Wash_PaperSheet": paper_sheet(),
        "Wash_Vanity": vanity(), "Wash_BasinWater": basin_water(),
        "Wash_BasinTapHot": basin_tap(P["red"]), "Wash_BasinTapCold": basin_tap(P["blue"]),
        "Wash_BasinStream": tap_stream(56), "Wash_Mirror": mirror(), "Wash_Shelf": shelf(420), "Wash_ShelfSmall": shelf(220),
        "Wash_Lotion": lotion(), "Wash_Spray": spray(), "Wash_TissueBox": tissue_box(), "Wash_Tissue": tissue(),
        "Wash_Cup": cup(),
        "Wash_Tub": tub(), "Wash_TubTap": tub_tap(), "Wash_TubWater1": tub_stream(0), "Wash_TubWater2": tub_stream(1),
        "Wash_ShowerHead": shower_head(), "Wash_CurtainRod": curtain_rod(),
        "Wash_CurtainClosed": curtain_closed(), "Wash_CurtainOpen": curtain_open(), "Wash_Drop": drop(),
        "Wash_Frog": toy_frog(False), "Wash_FrogSqueezed": toy_frog(True),
        "Wash_Duck": toy_duck(False), "Wash_DuckSqueezed": toy_duck(True),
        "Wash_Octopus": toy_octopus(False), "Wash_OctopusSqueezed": toy_octopus(True),
        "Wash_TowelRailFull": towel_rail(True), "Wash_TowelRailEmpty": towel_rail(False),
        "Wash_Vacuum": vacuum(), "Wash_Bucket": mop_bucket(), "Wash_Broom": broom(), "Wash_Mud": mud(),
        "Wash_Splash": splash(), "Wash_Cloth": cloth(),
        "Wash_Picture": picture_frame(), "Wash_PictureColour": picture_colour(),
        "Wash_PotRed": paint_pot(P["red"]), "Wash_PotBlue": paint_pot(P["blue"]), "Wash_PotYellow": paint_pot(P["sun"]),
        "Wash_Brush": paint_brush(),
    }
    for name, svg in sprites.items():
        w.put("washroom", name, svg)
