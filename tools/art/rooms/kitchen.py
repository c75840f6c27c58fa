"""The kitchen ("4.Kitchen"): background, fixtures, props and every state they swap between.

States that swap on one image (cupboard doors, the fridge door, cups empty and full) share one size
so they line up.
"""

import math

from svgkit import (P, Shape, circle, document, ellipse, fills, heart_path, line, path, plain, polygon, rect,
                    star_points, tube, union, wavy_edge)
from things import bands, cloud

AREAS = ("kitchen",)

WALL_TOP, WALL_BOTTOM = "#fff3c9", "#ffe3a6"
TILE = "#e2f6ff"
WOOD, WOOD_DARK = P["wood"], P["brown"]
STEEL = "#dfe4ee"


# ---------------------------------------------------------------- the room

def bg_kitchen():
    """1920 x 1080. The counter runs from x 370 to 1420 with its top at y 670; floor from y 870."""
    o = [bands(WALL_TOP, WALL_BOTTOM, n=18, H=880)]
    # tiles behind the counter
    o.append(union([rect(360, 400, 1070, 270, TILE)]))
    o.append("\n".join(line(x, 404, x, 666, "#bfe3f2", 4) for x in range(420, 1430, 60)))
    o.append("\n".join(line(364, y, 1426, y, "#bfe3f2", 4) for y in range(460, 670, 60)))
    # window with a sill
    o.append(union([rect(1510, 320, 340, 240, P["sky"], r=20)]))
    o.append(cloud(1580, 420, 0.55))
    o.append(union([circle(1790, 370, 30, P["sun"])]))
    o.append(line(1680, 324, 1680, 556, "#3b2a4d", 8))
    o.append(line(1514, 440, 1846, 440, "#3b2a4d", 8))
    o.append(union([rect(1490, 560, 380, 26, WOOD, r=10)]))
    # floor: warm boards
    o.append(union([rect(-10, 860, 1940, 230, "#f2c38b")]))
    o.append("\n".join(line(x, 868, x - 80, 1080, "#d9a066", 5) for x in range(100, 2040, 180)))
    o.append(union([rect(-10, 850, 1940, 20, P["white"])]))
    # counter: sink cabinet, two cupboards (drawn as separate sprites) and drawers
    o.append(union([rect(370, 680, 1050, 190, "#ffffff", r=10)]))
    o.append(union([rect(380, 700, 190, 150, P["mint"], r=14)]))          # under the sink
    o.append(plain([circle(555, 775, 9, P["white"])]))
    o.append(union([rect(1260, 700, 150, 70, P["lilac"], r=12), rect(1260, 780, 150, 70, P["lilac"], r=12)]))
    o.append(plain([rect(1310, 730, 50, 10, P["white"], r=5), rect(1310, 810, 50, 10, P["white"], r=5)]))
    o.append(union([rect(350, 652, 1090, 34, WOOD, r=12)]))               # worktop
    # sink basin in the worktop
    o.append(union([rect(420, 652, 200, 40, STEEL, r=14)]))
    o.append(fills([rect(432, 660, 176, 18, "#b9c3d6", r=9)]))
    return document(1920, 1080, "\n".join(o))


# ---------------------------------------------------------------- cupboards (under the counter)

CUP_W, CUP_H = 300, 190   # door 180 x 160 at x 60, with room for the open door on either side


def cupboard(open_, hinge_left):
    o = []
    x0 = 60
    if open_:
        o.append(union([rect(x0, 14, 180, 162, "#8d5a35", r=12)]))
        o.append(union([rect(x0 + 8, 92, 164, 12, WOOD, r=6)]))
        if hinge_left:
            # a pot and a pan on the lower shelf, jars above
            o.append(union([rect(x0 + 20, 116, 70, 50, P["red"], r=10), rect(x0 + 10, 112, 90, 12, P["red"], r=6)]))
            o.append(union([ellipse(x0 + 130, 152, 34, 14, P["dark"]),
                            tube([(x0 + 160, 150), (x0 + 176, 140)], 8, P["dark"])]))
            for i, c in enumerate((P["sun"], P["green"], P["coral"])):
                o.append(union([rect(x0 + 16 + i * 52, 40, 40, 50, "#e8f8ff", r=8),
                                rect(x0 + 14 + i * 52, 32, 44, 14, c, r=6)]))
                o.append(fills([rect(x0 + 22 + i * 52, 60, 28, 26, c, r=6, opacity=0.8)]))
        else:
            # a stack of plates and two bowls below, cups above
            for i, c in enumerate((P["sky"], P["white"], P["pink"], P["white"])):
                o.append(union([ellipse(x0 + 56, 160 - i * 12, 44, 9, c)]))
            o.append(union([path(f"M{x0 + 110} 130 L{x0 + 170} 130 Q{x0 + 166} 166 {x0 + 140} 166 "
                                 f"Q{x0 + 114} 166 {x0 + 110} 130 Z", P["lime"])]))
            for i, c in enumerate((P["rose"], P["teal"], P["sun"])):
                o.append(union([tube([(x0 + 50 + i * 50, 56), (x0 + 58 + i * 50, 66), (x0 + 50 + i * 50, 78)], 6, c),
                                path(f"M{x0 + 16 + i * 50} 48 L{x0 + 48 + i * 50} 48 L{x0 + 44 + i * 50} 88 "
                                     f"L{x0 + 20 + i * 50} 88 Z", c)]))
        # the door, swung open to its hinge side and seen edge-on
        if hinge_left:
            o.append(union([polygon([(x0 - 4, 12), (x0 - 52, 30), (x0 - 52, 160), (x0 - 4, 178)], P["orange"])]))
            o.append(plain([circle(x0 - 42, 96, 7, P["white"])]))
        else:
            o.append(union([polygon([(x0 + 184, 12), (x0 + 232, 30), (x0 + 232, 160), (x0 + 184, 178)], P["orange"])]))
            o.append(plain([circle(x0 + 222, 96, 7, P["white"])]))
    else:
        o.append(union([rect(x0, 12, 180, 166, P["orange"], r=14)]))
        o.append(fills([rect(x0 + 18, 30, 144, 130, "#ffffff", r=10, opacity=0.25)]))
        kx = x0 + 154 if hinge_left else x0 + 26
        o.append(plain([circle(kx, 95, 11, P["white"])]))
    return document(CUP_W, CUP_H, "\n".join(o))


# ---------------------------------------------------------------- carpets, pots, picture

def carpet(kind):
    sizes = {1: (440, 120), 2: (400, 136), 3: (470, 112)}
    W, H = sizes[kind]
    o = []
    if kind == 1:
        o.append(union([ellipse(W / 2, H / 2, W / 2 - 8, H / 2 - 8, P["rose"])]))
        o.append(fills([ellipse(W / 2, H / 2, W / 2 - 40, H / 2 - 28, P["pink"])]))
        o.append(fills([circle(W / 2 + dx, H / 2, 10, P["white"]) for dx in (-120, -60, 0, 60, 120)]))
    elif kind == 2:
        o.append(union([rect(10, 10, W - 20, H - 20, P["teal"], r=22)]))
        o.append(fills([rect(20 + i * 40, 20, 20, H - 40, P["mint"], r=8) for i in range((W - 40) // 40)]))
    else:
        o.append(union([rect(10, 10, W - 20, H - 20, P["sun"], r=50)]))
        o.append(plain([polygon(star_points(60 + i * 88, H / 2, 22, 10), P["orange"]) for i in range(5)]))
    return document(W, H, "\n".join(o))


def flower(kind):
    W, H = 150, 170
    o = [union([tube([(75, 160), (75, 80)], 10, P["green"])]),
         union([path("M75 130 Q40 110 36 130 Q50 146 75 138 Z", P["lime"]),
                path("M75 118 Q110 96 116 114 Q102 132 75 126 Z", P["lime"])])]
    if kind == 1:      # daisy
        o.append(union([ellipse(75 + 30 * dx, 60 + 30 * dy, 18, 18, P["white"])
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]))
        o.append(plain([circle(75, 60, 20, P["sun"])]))
    elif kind == 2:    # tulip
        o.append(union([path("M45 40 L58 60 L75 30 L92 60 L105 40 Q112 96 75 100 Q38 96 45 40 Z", P["red"])]))
    else:              # sunflower
        o.append(union([polygon(star_points(75, 60, 52, 30, n=12), P["sun"])]))
        o.append(plain([circle(75, 60, 24, P["brown"])]))
    return document(W, H, "\n".join(o))


def flower_pot():
    return document(130, 110, "\n".join([
        union([path("M14 20 L116 20 L100 104 L30 104 Z", P["coral"])]),
        union([rect(6, 8, 118, 26, P["red"], r=10)]),
    ]))


def picture_frame():
    return document(250, 200, union([rect(8, 8, 234, 184, WOOD, r=16)]) + "\n" +
                    fills([rect(26, 26, 198, 148, "#ffffff")]))


def picture(kind):
    W, H = 190, 140
    o = []
    if kind == 1:      # hills and sun
        o += [fills([rect(0, 0, W, H, "#bfe9ff")]), union([circle(150, 38, 20, P["sun"])]),
              union([path("M0 110 Q60 60 110 100 Q150 70 190 96 L190 140 L0 140 Z", P["green"])])]
    elif kind == 2:    # a boat on the sea
        o += [fills([rect(0, 0, W, H, "#e0f4ff")]),
              union([path(f"M0 100 {wavy_edge(0, W, 100, 5, 10)} L190 140 L0 140 Z", P["blue"])]),
              union([path("M50 92 L140 92 L124 112 L66 112 Z", P["red"])]),
              union([polygon([(96, 30), (96, 88), (136, 88)], P["white"])])]
    else:              # a cat face
        o += [fills([rect(0, 0, W, H, "#ffe9f4")]),
              union([polygon([(60, 40), (70, 10), (86, 34)], P["orange"]), polygon([(130, 40), (120, 10), (104, 34)], P["orange"]),
                     ellipse(95, 74, 48, 42, P["orange"])]),
              fills([ellipse(78, 70, 6, 9, "#3b2a4d"), ellipse(112, 70, 6, 9, "#3b2a4d"), circle(95, 86, 5, P["pink"])])]
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- toys

def rocking_horse():
    W, H = 280, 250
    return document(W, H, "\n".join([
        union([path("M14 200 Q140 260 266 200 L266 214 Q140 276 14 214 Z", P["red"])]),
        union([tube([(80, 150), (70, 206)], 14, WOOD_DARK), tube([(200, 150), (210, 206)], 14, WOOD_DARK)]),
        union([ellipse(140, 140, 86, 36, P["white"]), tube([(200, 128), (226, 60)], 40, P["white"]),
               ellipse(236, 50, 40, 26, P["white"])]),
        union([path("M192 40 Q200 10 222 20 Q214 60 206 100 Q196 80 192 40 Z", P["sun"])]),
        union([path("M58 128 Q20 120 24 170 Q48 150 62 148 Z", P["sun"])]),
        union([rect(110, 104, 70, 24, P["blue"], r=10)]),
        fills([circle(246, 42, 6, "#3b2a4d"), circle(270, 58, 4, P["pink"])]),
        union([polygon([(214, 26), (220, 6), (230, 26)], P["white"])]),
    ]))


def spinning_top():
    W, H = 140, 150
    return document(W, H, "\n".join([
        union([tube([(70, 6), (70, 34)], 10, P["purple"])]),
        union([path("M10 64 Q70 20 130 64 Q100 120 70 144 Q40 120 10 64 Z", P["sky"])]),
        fills([path("M16 66 Q70 40 124 66 L116 78 Q70 56 24 78 Z", P["sun"])]),
        fills([path("M34 96 Q70 82 106 96 L96 108 Q70 98 44 108 Z", P["rose"])]),
    ]))


def toy_car():
    W, H = 230, 120
    return document(W, H, "\n".join([
        union([path("M56 50 L78 14 L154 14 L180 50 Z", P["red"]), rect(10, 46, 210, 46, P["red"], r=20)]),
        fills([path("M84 22 L112 22 L112 48 L66 48 Z", "#cdefff"), path("M120 22 L148 22 L168 48 L120 48 Z", "#cdefff")]),
        plain([circle(214, 64, 8, P["sun"]), circle(16, 62, 6, P["white"])]),
    ]))


def tyre():
    S = 64
    return document(S, S, "\n".join([
        union([circle(S / 2, S / 2, S / 2 - 4, "#4a4458")]),
        plain([circle(S / 2, S / 2, 12, STEEL)]),
        fills([rect(S / 2 - 4, 8, 8, 14, STEEL, r=4)]),
    ]))


# ---------------------------------------------------------------- sink

def faucet():
    return document(120, 130, union([tube([(100, 124), (100, 30), (30, 30), (30, 50)], 22, STEEL),
                                     rect(70, 110, 60, 16, STEEL, r=8)]))


def knob(col):
    return document(96, 96, "\n".join([union([circle(48, 48, 40, col)]),
                                       fills([rect(40, 16, 16, 64, "#ffffff", r=8, opacity=0.7)])]))


def water_stream():
    return document(40, 110, "\n".join([
        fills([rect(6, 0, 28, 110, P["water"], r=12)]),
        fills([rect(14, 6, 8, 96, "#ffffff", r=4, opacity=0.7)]),
    ]))


def sink_water():
    return document(190, 30, fills([rect(2, 2, 186, 26, "#7fd0ff", r=12)]))


def sink_bubbles():
    return document(210, 60, plain([circle(20 + i * 34, 36 - (i % 2) * 14, 14 + (i % 3) * 3, "#ffffff") for i in range(6)]))


# ---------------------------------------------------------------- fridge

FR_W, FR_H = 320, 620


def fridge_body():
    return document(FR_W, FR_H, "\n".join([
        union([rect(8, 8, FR_W - 16, FR_H - 16, P["white"], r=30)]),
        fills([rect(28, 40, FR_W - 56, FR_H - 90, "#e9f6ff", r=16)]),
        fills([rect(36, y, FR_W - 72, 12, "#bfe3f2", r=6) for y in (200, 360)]),   # shelves
        fills([rect(36, FR_H - 52, FR_W - 72, 12, "#bfe3f2", r=6)]),
    ]))


def fridge_door_closed():
    return document(FR_W, FR_H, "\n".join([
        union([rect(8, 8, FR_W - 16, 190, P["sky"], r=30), rect(8, 196, FR_W - 16, FR_H - 204, P["sky"], r=30)]),
        plain([rect(FR_W - 50, 70, 18, 80, P["white"], r=9), rect(FR_W - 50, 240, 18, 120, P["white"], r=9)]),
        plain([path(heart_small(90, 300), P["rose"]), polygon(star_points(150, 400, 26, 12), P["sun"]),
               circle(80, 470, 20, P["lime"])]),
    ]))


def heart_small(cx, cy):
    return heart_path(cx, cy, 22)


def fridge_door_open():
    """The door swung open on its hinge at the body's right edge, seen from inside; it stands just
    right of the body and is as tall."""
    W = 100
    return document(W, FR_H, "\n".join([
        union([polygon([(6, 8), (92, 40), (92, FR_H - 40), (6, FR_H - 8)], P["sky"])]),
        fills([polygon([(18, 30), (80, 54), (80, FR_H - 54), (18, FR_H - 30)], "#e9f6ff")]),
        union([rect(24, 150 + i * 150, 52, 16, P["white"], r=6) for i in range(3)]),
        plain([rect(40, 110 + i * 150, 24, 40, c, r=6) for i, c in enumerate((P["red"], P["sun"], P["lime"]))]),
    ]))


# ---------------------------------------------------------------- food and drink

# ---------------------------------------------------------------- food and its bites
# A bitten piece is the whole piece cut along a line, the cut edge scalloped by teeth: each shape is
# sampled to a polygon, clipped, and the run along the cut replaced by bites `depth` deep.

def _quad(p0, p1, p2, n=12):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (i / n for i in range(1, n + 1))]


def _round(cx, cy, r, n=20):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def _bitten(points, cut):
    """The part of the polygon beyond the cut (axis 0: x >= at, 1: y >= at), its cut edge bitten."""
    axis, at, depth, period = cut
    inside = lambda p: p[axis] >= at  # noqa: E731

    def cross(a, b):
        t = (at - a[axis]) / (b[axis] - a[axis])
        return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))

    kept = []
    for i, b in enumerate(points):
        a = points[i - 1]
        if inside(b):
            if not inside(a):
                kept.append(cross(a, b))
            kept.append(b)
        elif inside(a):
            kept.append(cross(a, b))
    if len(kept) < 3:
        return None
    other, out = 1 - axis, []
    for i, a in enumerate(kept):
        b = kept[(i + 1) % len(kept)]
        out.append(a)
        if abs(a[axis] - at) < 1e-6 and abs(b[axis] - at) < 1e-6:
            for k in range(1, 24):
                v = a[other] + (b[other] - a[other]) * k / 24
                p = [0.0, 0.0]
                p[other], p[axis] = v, at + depth * abs(math.sin(math.pi * v / period))
                out.append(tuple(p))
    return out


def _food(w, h, layers, cut):
    """layers: (kind, points, fill), kind "union" (outlined), "fill" or "plain" (own thin outline)."""
    o = []
    for kind, points, fill in layers:
        shape = _bitten(points, cut)
        if shape:
            o.append({"union": union, "fill": fills, "plain": plain}[kind]([polygon(shape, fill)]))
    return document(w, h, "\n".join(o))


def cheese(cut=None):
    if cut:
        return _food(110, 80, [("union", [(8, 72), (102, 72), (102, 30), (8, 58)], P["sun"]),
                               ("fill", _round(40, 60, 7), "#e8b82c"), ("fill", _round(76, 52, 9), "#e8b82c"),
                               ("fill", _round(90, 64, 5), "#e8b82c")], cut)
    return document(110, 80, "\n".join([
        union([polygon([(8, 72), (102, 72), (102, 30), (8, 58)], P["sun"])]),
        fills([circle(40, 60, 7, "#e8b82c"), circle(76, 52, 9, "#e8b82c"), circle(90, 64, 5, "#e8b82c")]),
    ]))


def cake(cut=None):
    if cut:
        return _food(110, 100, [("union", [(8, 92), (102, 92), (102, 40), (8, 70)], P["cream"]),
                                ("fill", [(8, 80), (102, 62), (102, 70), (8, 86)], P["pink"]),
                                ("union", [(8, 70), (102, 40), (102, 30)] + _quad((102, 30), (60, 20), (8, 58)),
                                 P["pink"]),
                                ("plain", _round(80, 26, 10), P["red"])], cut)
    return document(110, 100, "\n".join([
        union([polygon([(8, 92), (102, 92), (102, 40), (8, 70)], P["cream"])]),
        fills([polygon([(8, 80), (102, 62), (102, 70), (8, 86)], P["pink"])]),
        union([path("M8 70 L102 40 L102 30 Q60 20 8 58 Z", P["pink"])]),
        plain([circle(80, 26, 10, P["red"])]),
    ]))


def banana(cut=None):
    if cut:
        fruit = ([(10, 30)] + _quad((10, 30), (60, 90), (120, 20)) + _quad((120, 20), (118, 44), (100, 58))
                 + _quad((100, 58), (56, 86), (14, 44)))
        body = _food(130, 80, [("union", fruit, P["sun"])], cut)
        return body.replace("</svg>", union([tube([(118, 22), (124, 10)], 8, WOOD_DARK)]) + "\n</svg>")
    return document(130, 80, "\n".join([
        union([path("M10 30 Q60 90 120 20 Q118 44 100 58 Q56 86 14 44 Z", P["sun"])]),
        union([tube([(118, 22), (124, 10)], 8, WOOD_DARK)]),
    ]))


def bottle(col, cap):
    return document(70, 150, "\n".join([
        union([path("M24 8 L46 8 L46 36 Q64 50 64 72 L64 140 L6 140 L6 72 Q6 50 24 36 Z", "#e8f8ff")]),
        fills([path("M10 76 L60 76 L60 136 L10 136 Z", col)]),
        union([rect(20, 4, 30, 16, cap, r=6)]),
        fills([rect(14, 80, 8, 50, "#ffffff", r=4, opacity=0.6)]),
    ]))


def juice_box():
    return document(80, 120, "\n".join([
        union([rect(8, 20, 64, 94, P["orange"], r=8)]),
        union([polygon([(8, 22), (40, 6), (72, 22)], P["sun"])]),
        plain([circle(40, 66, 18, P["sun"])]),
        union([tube([(58, 18), (64, 0)], 6, P["white"])]),
    ]))


def mug(full):
    W, H = 110, 100
    o = [union([path("M20 86 Q50 102 80 86 Z", P["white"]), tube([(84, 30), (102, 40), (98, 66), (82, 72)], 10, P["coral"]),
                path("M12 14 L88 14 L82 86 L18 86 Z", P["coral"])])]
    o.append(fills([rect(20, 40, 62, 12, "#ffffff", r=6, opacity=0.6)]))
    if full:
        o.append(union([ellipse(50, 16, 38, 9, "#8a5a3a")]))
        o.append(fills([ellipse(40, 15, 10, 3, "#c79a74")]))
    else:
        o.append(union([ellipse(50, 16, 38, 9, "#ffd9cc")]))
    return document(W, H, "\n".join(o))


def glass(full):
    W, H = 80, 110
    o = [union([path("M10 10 L70 10 L62 102 L18 102 Z", "#e8f8ff")])]
    if full:
        # water a shade deeper than the glass, so a full glass reads at a glance
        o.append(fills([path("M14 32 L66 32 L62 98 L18 98 Z", P["sky"]), ellipse(40, 32, 26, 5, P["water"]),
                        circle(50, 62, 4, P["water"]), circle(42, 80, 3, P["water"])]))
    o.append(fills([rect(18, 16, 7, 78, "#ffffff", r=3, opacity=0.7)]))
    return document(W, H, "\n".join(o))


def milk_cup(full):
    """The cup under the milk machine: same size empty and full."""
    W, H = 100, 96
    o = [union([path("M8 14 L92 14 L84 90 L16 90 Z", P["lilac"]), tube([(88, 34), (98, 50), (86, 66)], 9, P["lilac"])])]
    o.append(union([ellipse(50, 16, 42, 9, "#ffffff" if full else "#d8c6ff")]))
    if full:
        o.append(fills([circle(36, 14, 4, "#fff6e0"), circle(60, 17, 3, "#fff6e0")]))
    return document(W, H, "\n".join(o))


def bowl():
    return document(130, 70, "\n".join([
        union([path("M8 16 L122 16 Q118 62 65 64 Q12 62 8 16 Z", P["sky"])]),
        fills([rect(24, 30, 82, 8, "#ffffff", r=4, opacity=0.6)]),
    ]))


def teapot():
    return document(150, 120, "\n".join([
        union([tube([(20, 60), (4, 40)], 12, P["mint"]), tube([(126, 54), (146, 70), (134, 96)], 10, P["mint"]),
               ellipse(70, 76, 56, 40, P["mint"])]),
        union([ellipse(70, 38, 30, 10, P["teal"]), circle(70, 24, 8, P["teal"])]),
        fills([circle(50 + i * 20, 80, 6, "#ffffff") for i in range(3)]),
    ]))


def orange_fruit():
    return document(90, 90, "\n".join([
        union([circle(45, 48, 38, P["orange"])]),
        plain([path("M46 12 Q60 0 70 8 Q62 20 46 12 Z", P["green"])]),
        fills([ellipse(32, 38, 7, 10, "#ffffff", opacity=0.5)]),
    ]))


def pear():
    return document(86, 110, "\n".join([
        union([path("M43 14 Q60 16 58 44 Q82 66 72 90 Q60 106 43 106 Q26 106 14 90 Q4 66 28 44 Q26 16 43 14 Z", P["lime"])]),
        union([tube([(44, 16), (48, 4)], 6, WOOD_DARK)]),
        fills([ellipse(30, 70, 7, 12, "#ffffff", opacity=0.5)]),
    ]))


def fruit_bowl():
    return document(240, 90, "\n".join([
        union([path("M10 20 L230 20 Q220 84 120 86 Q20 84 10 20 Z", P["wood"])]),
        fills([rect(30, 36, 180, 8, "#ffffff", r=4, opacity=0.4)]),
    ]))


def wall_shelf():
    return document(380, 60, "\n".join([
        union([rect(8, 8, 364, 24, WOOD, r=10)]),
        union([polygon([(40, 30), (80, 30), (50, 56)], WOOD_DARK), polygon([(300, 30), (340, 30), (330, 56)], WOOD_DARK)]),
    ]))


# ---------------------------------------------------------------- machines

def coffee_machine():
    W, H = 220, 290
    return document(W, H, "\n".join([
        union([rect(14, 10, 192, 70, P["dark"], r=22), rect(14, 60, 60, 190, P["dark"], r=14),
               rect(14, 240, 192, 42, P["dark"], r=14)]),
        union([rect(100, 80, 60, 30, "#4a4458", r=8)]),                      # spout
        plain([circle(50, 44, 14, P["red"]), circle(100, 44, 14, P["lime"]), circle(150, 44, 14, P["sun"])]),
        fills([rect(90, 246, 110, 10, "#ffffff", r=5, opacity=0.4)]),         # drip tray
    ]))


def coffee_stream():
    return document(24, 110, fills([rect(4, 0, 16, 110, "#8a5a3a", r=8)]))


def milk_machine():
    W, H = 220, 290
    return document(W, H, "\n".join([
        union([rect(30, 10, 160, 110, "#e8f8ff", r=30)]),                     # the milk tank
        fills([rect(40, 50, 140, 64, "#ffffff", r=20)]),
        union([rect(14, 96, 192, 46, P["blue"], r=18), rect(14, 130, 44, 120, P["blue"], r=12),
               rect(14, 240, 192, 42, P["blue"], r=14)]),
        union([rect(110, 136, 36, 20, P["navy"], r=8)]),
        plain([circle(36, 118, 12, P["white"])]),
    ]))


def milk_stream():
    return document(24, 80, fills([rect(4, 0, 16, 80, "#ffffff", r=8)]) + "\n" +
                    '<rect x="4" y="0" width="16" height="80" rx="8" fill="none" stroke="#c9e6f5" stroke-width="3"/>')


def milk_splash():
    return document(90, 34, plain([ellipse(45, 20, 36, 10, "#ffffff")]) + "\n" +
                    fills([circle(16, 10, 6, "#ffffff"), circle(74, 8, 6, "#ffffff"), circle(45, 6, 5, "#ffffff")]))


def bread_board():
    return document(300, 50, "\n".join([
        union([rect(8, 10, 260, 32, WOOD, r=12), circle(280, 26, 14, WOOD)]),
        fills([circle(280, 26, 6, WOOD_DARK)]),
    ]))


def bread_loaf():
    return document(190, 110, "\n".join([
        union([path("M10 100 L10 50 Q10 10 60 10 L150 10 Q182 10 182 50 L182 100 Z", "#e5a25a")]),
        fills([stroke_line(60 + i * 36) for i in range(3)]),
        union([rect(10, 80, 172, 22, "#f3c98a", r=6)]),
    ]))


def stroke_line(x):
    return Shape("tube", "#c47c34", d=f"M{x} 24 L{x + 14} 44", w=6)


def bread_slice(cut=None):
    if cut:
        crust = [(10, 84), (10, 36)] + _quad((10, 36), (2, 8), (40, 6)) + _quad((40, 6), (78, 8), (70, 36)) + [(70, 84)]
        inner = ([(18, 78), (18, 38)] + _quad((18, 38), (12, 16), (40, 14)) + _quad((40, 14), (68, 16), (62, 38))
                 + [(62, 78)])
        return _food(80, 90, [("union", crust, "#e5a25a"), ("fill", inner, "#fff0cf")], cut)
    return document(80, 90, "\n".join([
        union([path("M10 84 L10 36 Q2 8 40 6 Q78 8 70 36 L70 84 Z", "#e5a25a")]),
        fills([path("M18 78 L18 38 Q12 16 40 14 Q68 16 62 38 L62 78 Z", "#fff0cf")]),
    ]))


def jug():
    W, H = 150, 190
    return document(W, H, "\n".join([
        union([tube([(112, 50), (140, 60), (138, 130), (112, 140)], 12, "#d6f1ff"),
               path("M20 20 L118 20 L110 176 L28 176 Z", "#e8f8ff"), polygon([(14, 14), (34, 30), (20, 36)], "#e8f8ff")]),
        fills([rect(34, 30, 10, 130, "#ffffff", r=5, opacity=0.8)]),
        fills([rect(36, 150, 66, 18, P["sky"], r=6, opacity=0.3)]),
    ]))


def table():
    W, H = 320, 250
    return document(W, H, "\n".join([
        union([rect(40, 40, 22, 200, WOOD_DARK, r=8), rect(258, 40, 22, 200, WOOD_DARK, r=8)]),
        union([rect(10, 24, 300, 30, WOOD, r=12)]),
        union([path(f"M20 50 L300 50 L300 80 {wavy_edge(300, 20, 80, 7, 14)} Z", P["red"])]),
        fills([circle(48 + i * 40, 62, 6, P["white"]) for i in range(7)]),
    ]))


def write_all(w):
    put = lambda name, svg: w.put("kitchen", name, svg)  # noqa: E731
    put("Bg_Kitchen", bg_kitchen())
    put("Cupboard_LeftOpen", cupboard(True, True))
    put("Cupboard_LeftClosed", cupboard(False, True))
    put("Cupboard_RightOpen", cupboard(True, False))
    put("Cupboard_RightClosed", cupboard(False, False))
    for i in (1, 2, 3):
        put(f"Carpet_{i}", carpet(i))
        put(f"Flower_{i}", flower(i))
        put(f"Picture_{i}", picture(i))
    put("FlowerPot", flower_pot())
    put("PictureFrame", picture_frame())
    put("RockingHorse", rocking_horse())
    put("SpinningTop", spinning_top())
    put("ToyCar", toy_car())
    put("ToyCar_Tyre", tyre())
    put("Faucet", faucet())
    put("Knob_On", knob(P["green"]))
    put("Knob_Off", knob(P["red"]))
    put("Water_Stream", water_stream())
    put("Sink_Water", sink_water())
    put("Sink_Bubbles", sink_bubbles())
    put("Fridge_Body", fridge_body())
    put("Fridge_DoorClosed", fridge_door_closed())
    put("Fridge_DoorOpen", fridge_door_open())
    put("Cheese", cheese())
    put("Cake", cake())
    put("Banana", banana())
    # Two bites each, from the thin end (the bread from the top); a third leaves nothing, or the peel.
    for i, (cheese_at, cake_at, banana_at) in enumerate([(40, 40, 44), (68, 66, 80)], 1):
        put(f"Cheese_Bite{i}", cheese((0, cheese_at, 8, 12)))
        put(f"Cake_Bite{i}", cake((0, cake_at, 9, 14)))
        put(f"Banana_Bite{i}", banana((0, banana_at, 8, 12)))
    put("MilkBottle", bottle("#ffffff", P["blue"]))
    put("JuiceBottle", bottle(P["orange"], P["green"]))
    put("JuiceBox", juice_box())
    put("Mug_Empty", mug(False))
    put("Mug_Full", mug(True))
    put("Glass_Empty", glass(False))
    put("Glass_Full", glass(True))
    put("MilkCup_Empty", milk_cup(False))
    put("MilkCup_Full", milk_cup(True))
    put("Bowl", bowl())
    put("Teapot", teapot())
    put("Orange", orange_fruit())
    put("Pear", pear())
    put("FruitBowl", fruit_bowl())
    put("WallShelf", wall_shelf())
    put("CoffeeMachine", coffee_machine())
    put("Coffee_Stream", coffee_stream())
    put("MilkMachine", milk_machine())
    put("Milk_Stream", milk_stream())
    put("Milk_Splash", milk_splash())
    put("BreadBoard", bread_board())
    put("Bread_Loaf", bread_loaf())
    put("Bread_Slice", bread_slice())
    put("Bread_Slice_Bite1", bread_slice((1, 30, 8, 13)))
    put("Bread_Slice_Bite2", bread_slice((1, 56, 8, 13)))
    put("Jug", jug())
    put("KitchenTable", table())
