"""Wearables, interface pieces, room props and scene backgrounds."""

import math
from svgkit import (P, OUTLINE, circle, ellipse, rect, polygon, path, tube, union, fills, plain, stroke_path,
                    line, group, document, f, rounded_poly, wavy_edge, star_points, heart_path,
                    linear_gradient, radial_gradient)
import characters as C
from roster import CHARACTERS

# ---------------------------------------------------------------- wearables
# Sized for an adult face (head 132 px wide, eyes 48 px apart); smaller faces scale them.

GLASSES = [  # frame colour, lens shape, lens tint
    (P["red"], "round", None), (P["blue"], "square", None), (P["sun"], "star", P["lemon"]),
    (P["rose"], "heart", P["pink"]), (P["dark"], "round", "#4b4b63"), (P["purple"], "cat", None),
    (P["green"], "square", P["mint"]), (P["orange"], "round", P["sun"]),
]


def glasses(frame, shape, tint):
    W, H = 160, 64
    cx, cy, dx, r = 80, 34, 26, 19
    o = [line(cx - dx - r + 2, cy - 6, 8, cy - 12, OUTLINE, 12), line(cx + dx + r - 2, cy - 6, W - 8, cy - 12, OUTLINE, 12),
         line(cx - dx - r + 2, cy - 6, 8, cy - 12, frame, 5), line(cx + dx + r - 2, cy - 6, W - 8, cy - 12, frame, 5)]
    lens_fill = tint or "#e9f8ff"
    for s in (-1, 1):
        x = cx + s * dx
        if shape == "round":
            sh = circle(x, cy, r, lens_fill)
        elif shape == "square":
            sh = rect(x - r, cy - r * 0.85, 2 * r, 1.7 * r, lens_fill, r=7)
        elif shape == "star":
            sh = polygon(star_points(x, cy + 2, r * 1.2, r * 0.62), lens_fill)
        elif shape == "heart":
            sh = path(heart_path(x, cy + 1, r * 0.95), lens_fill)
        else:
            sh = path(f"M{f(x - r)} {f(cy - r * 0.6)} Q{f(x)} {f(cy - r * 0.9)} {f(x + r + 4 * s)} {f(cy - r * 1.1)} "
                      f"Q{f(x + r)} {f(cy + r)} {f(x)} {f(cy + r * 0.8)} Q{f(x - r)} {f(cy + r * 0.7)} {f(x - r)} {f(cy - r * 0.6)} Z",
                      lens_fill)
        o.append(f'<g>{sh.outline(7)}</g>')
        ring = type(sh)(sh.kind, frame, **sh.a)
        o.append(ring.filled().replace(f'fill="{frame}"', f'fill="none" stroke="{frame}" stroke-width="6"'))
        o.append(sh.filled().replace("/>", ' opacity="0.75"/>'))
        o.append(fills([ellipse(x - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.14, "#ffffff", opacity=0.8)]))
    o.append(tube([(cx - dx + r - 2, cy - 4), (cx, cy - 10), (cx + dx - r + 2, cy - 4)], 5, frame).outline())
    o.append(tube([(cx - dx + r - 2, cy - 4), (cx, cy - 10), (cx + dx - r + 2, cy - 4)], 5, frame).filled())
    return document(W, H, "\n".join(o))


def hat(kind):
    W, H = 190, 130
    cx = W / 2
    if kind == "cap":
        body = union([path(f"M30 96 Q30 24 95 24 Q160 24 160 96 Z", P["red"]),
                      path("M120 90 Q170 84 186 100 Q160 112 110 104 Z", P["red"])])
        body += "\n" + plain([circle(95, 26, 9, P["sun"])]) + "\n" + fills([rect(60, 52, 70, 10, P["white"], r=5)])
    elif kind == "party":
        body = union([polygon([(cx, 8), (cx + 48, 118), (cx - 48, 118)], P["sky"])])
        body += "\n" + fills([circle(cx - 8, 60, 7, P["sun"]), circle(cx + 14, 90, 7, P["pink"]), circle(cx - 20, 100, 6, P["lime"])])
        body += "\n" + plain([circle(cx, 10, 10, P["pink"])])
    elif kind == "sun":
        body = union([ellipse(cx, 100, 90, 20, P["sun"]), path(f"M45 100 Q45 34 95 34 Q145 34 145 100 Z", P["sun"])])
        body += "\n" + fills([rect(46, 80, 98, 12, P["rose"])])
    elif kind == "crown":
        pts_ = [(35, 116), (35, 40), (65, 74), (95, 22), (125, 74), (155, 40), (155, 116)]
        body = union([polygon(pts_, P["sun"])]) + "\n" + plain([circle(95, 92, 10, P["red"]), circle(60, 96, 7, P["sky"]),
                                                              circle(130, 96, 7, P["mint"])])
    elif kind == "beanie":
        body = union([path("M30 108 Q28 30 95 30 Q162 30 160 108 Z", P["mint"]), circle(95, 24, 16, P["white"]),
                      rect(24, 92, 142, 30, P["teal"], r=12)])
    else:  # top hat
        body = union([ellipse(cx, 112, 88, 14, P["dark"]), rect(50, 18, 90, 96, P["dark"], r=8)])
        body += "\n" + fills([rect(50, 84, 90, 14, P["rose"])])
    return document(W, H, body)


HATS = ["cap", "party", "sun", "crown", "beanie", "top"]


def mask(kind):
    W, H = 180, 80
    cx, cy = 90, 42
    if kind == "hero":
        d = (f"M10 30 Q40 14 90 30 Q140 14 170 30 Q172 64 130 64 Q100 64 90 50 Q80 64 50 64 Q8 64 10 30 Z")
        body = union([path(d, P["red"])])
    elif kind == "cat":
        d = "M12 34 L20 4 L50 24 Q90 16 130 24 L160 4 L168 34 Q170 70 128 68 Q100 66 90 52 Q80 66 52 68 Q10 70 12 34 Z"
        body = union([path(d, P["purple"])]) + "\n" + fills([polygon([(24, 16), (28, 8), (42, 22)], P["pink"]),
                                                             polygon([(156, 16), (152, 8), (138, 22)], P["pink"])])
    elif kind == "panda":
        body = union([path("M10 38 Q14 12 90 18 Q166 12 170 38 Q168 70 90 64 Q12 70 10 38 Z", P["white"])])
        body += "\n" + fills([ellipse(64, 42, 24, 17, "#3a3446"), ellipse(116, 42, 24, 17, "#3a3446")])
    else:  # butterfly
        body = union([path("M90 40 Q60 0 16 16 Q2 56 50 70 Q80 70 90 52 Q100 70 130 70 Q178 56 164 16 Q120 0 90 40 Z", P["sky"])])
        body += "\n" + fills([circle(36, 30, 7, P["sun"]), circle(144, 30, 7, P["sun"])])
    holes = fills([ellipse(cx - 28, cy, 13, 9, "#2e2433", opacity=0.85), ellipse(cx + 28, cy, 13, 9, "#2e2433", opacity=0.85)])
    return document(W, H, body + "\n" + holes)


MASKS = ["hero", "cat", "panda", "butterfly"]

# ---------------------------------------------------------------- interface

def round_button(col, icon, size=140):
    c = size / 2
    body = "\n".join([
        fills([circle(c, c + 6, c - 8, "#000000", opacity=0.15)]),
        union([circle(c, c, c - 8, col)]),
        fills([ellipse(c, c - c * 0.38, c * 0.55, c * 0.2, "#ffffff", opacity=0.35)]),
        icon(c),
    ])
    return document(size, size, body)


def icon_home(c):
    return union([polygon([(c - 36, c - 2), (c, c - 36), (c + 36, c - 2)], P["white"]),
                  rect(c - 26, c - 8, 52, 42, P["white"], r=4)]) + "\n" + fills([rect(c - 9, c + 10, 18, 24, P["sky"], r=4)])


def icon_broom(c):
    # A broom leaning over, for the grown-ups' "tidy up".
    head = [(c - 6, c + 2), (c + 22, c + 22), (c + 6, c + 44), (c - 34, c + 30)]
    return "\n".join([union([tube([(c + 30, c - 40), (c + 2, c + 8)], 10, P["brown"])]),
                      union([path(rounded_poly(head, 6), P["sun"])]),
                      line(c - 8, c + 16, c - 20, c + 34, OUTLINE, 4), line(c + 4, c + 22, c - 4, c + 40, OUTLINE, 4)])


def icon_play(c):
    return union([path(rounded_poly([(c - 20, c - 32), (c + 34, c), (c - 20, c + 32)], 8), P["white"])])


def arrow(c, left, chevron):
    s = -1 if left else 1
    if chevron:
        return union([tube([(c - s * 12, c - 28), (c + s * 16, c), (c - s * 12, c + 28)], 16, P["white"])])
    return union([tube([(c + s * 28, c), (c - s * 26, c)], 16, P["white"]),
                  tube([(c - s * 2, c - 26), (c - s * 28, c), (c - s * 2, c + 26)], 16, P["white"])])


def icon_sound(c, on=True):
    spk = union([path(f"M{f(c - 36)} {f(c - 14)} L{f(c - 18)} {f(c - 14)} L{f(c + 4)} {f(c - 34)} L{f(c + 4)} {f(c + 34)} "
                      f"L{f(c - 18)} {f(c + 14)} L{f(c - 36)} {f(c + 14)} Z", P["white"])])
    if on:
        waves = "\n".join(stroke_path(f"M{f(c + 16 + k)} {f(c - 14 - k)} Q{f(c + 28 + 1.4 * k)} {f(c)} {f(c + 16 + k)} {f(c + 14 + k)}",
                                      P["white"], 8) for k in (0, 14))
        return spk + "\n" + waves
    return spk + "\n" + union([tube([(c + 14, c - 14), (c + 38, c + 14)], 8, P["red"]), tube([(c + 38, c - 14), (c + 14, c + 14)], 8, P["red"])])


def star_sprite(lit):
    col = P["sun"] if lit else P["grey"]
    body = union([path(rounded_poly(star_points(50, 53, 46, 21), 5), col)])
    if lit:
        body += "\n" + fills([ellipse(38, 36, 10, 6, "#ffffff", opacity=0.6)])
    return document(100, 100, body)


def heart_sprite():
    return document(100, 92, union([path(heart_path(50, 48, 40), P["rose"])]) + "\n" +
                    fills([ellipse(30, 30, 10, 6, "#ffffff", opacity=0.6)]))


def lock_sprite():
    body = "\n".join([
        union([tube([(34, 66), (34, 44), (44, 28), (60, 24), (76, 28), (86, 44), (86, 66)], 14, P["grey"])]),
        union([rect(16, 60, 88, 72, P["sun"], r=16)]),
        plain([circle(60, 88, 9, P["dark"])]), fills([rect(56, 92, 8, 20, P["dark"], r=3)]),
        # counter badge: the count is written over it by the game's text
        union([circle(100, 30, 22, P["red"])]),
        fills([circle(100, 30, 13, "#ffffff", opacity=0.25)]),
    ])
    return document(124, 140, body)


def popup_frame():
    W, H = 900, 620
    return document(W, H, "\n".join([
        fills([rect(14, 24, W - 28, H - 34, "#000000", r=48, opacity=0.15)]),
        union([rect(10, 10, W - 20, H - 30, P["lilac"], r=48)]),
        union([rect(36, 76, W - 72, H - 128, P["cream"], r=32)]),
        union([rect(W / 2 - 200, 4, 400, 64, P["rose"], r=32)]),
        fills([circle(60 + i * 78, 42, 8, "#ffffff", opacity=0.5) for i in range(3)]),
        fills([circle(W - 60 - i * 78, 42, 8, "#ffffff", opacity=0.5) for i in range(3)]),
    ]))


def toast_frame():
    W, H = 720, 112
    return document(W, H, "\n".join([
        fills([rect(10, 14, W - 20, H - 20, "#000000", r=46, opacity=0.18)]),
        union([rect(8, 8, W - 16, H - 24, "#4b3d66", r=44)]),
        fills([rect(30, 18, W - 60, 18, "#ffffff", r=9, opacity=0.12)]),
    ]))


def panel_background():
    W, H = 1800, 280
    return document(W, H, "\n".join([
        union([rect(8, 8, W - 16, H - 16, P["wood"], r=40)]),
        union([rect(30, 30, W - 60, H - 60, P["cream"], r=28)]),
        fills([rect(48, H - 78, W - 96, 18, P["wood"], r=9, opacity=0.5)]),
    ]))


def group_icon(ch_name, col):
    ch = next(c for c in CHARACTERS if c["name"] == ch_name)
    r = C.RIGS[C.KIND_RIG[ch["kind"]]]
    S = 110
    k = 70 / (2 * r.hry + 30)
    t = f"translate({f(S / 2)} {f(S / 2 + 6)}) scale({f(k)}) translate({f(-r.hx)} {f(-r.hy)})"
    body = "\n".join([union([circle(S / 2, S / 2, S / 2 - 6, col)]), group(C.head(r, ch), t)])
    return document(S, S, body)


# ---------------------------------------------------------------- props

def chair():
    W, H = 220, 270
    return document(W, H, "\n".join([
        union([rect(40, 150, 18, 112, P["brown"], r=6), rect(162, 150, 18, 112, P["brown"], r=6)]),
        union([rect(36, 10, 148, 128, P["wood"], r=30)]),
        fills([rect(58, 34, 104, 12, P["brown"], r=6, opacity=0.4), rect(58, 62, 104, 12, P["brown"], r=6, opacity=0.4)]),
        union([rect(20, 130, 180, 34, P["orange"], r=16)]),
    ]))


def bed():
    W, H = 560, 320
    return document(W, H, "\n".join([
        union([rect(14, 40, 60, 270, P["wood"], r=24), rect(486, 120, 60, 190, P["wood"], r=24)]),
        union([rect(50, 170, 470, 90, P["white"], r=26)]),
        union([rect(40, 250, 490, 36, P["brown"], r=14)]),
        fills([circle(44, 70, 14, P["sun"]), circle(516, 148, 14, P["sun"])]),
    ]))


def bed_pillow():
    return document(180, 100, union([path(rounded_poly([(10, 20), (170, 10), (172, 86), (8, 90)], 30), P["white"])]) +
                    "\n" + fills([ellipse(90, 50, 50, 16, P["sky"], opacity=0.25)]))


def bed_blanket():
    W, H = 380, 150
    d = f"M10 30 Q190 0 370 30 L370 {H - 26} " + wavy_edge(370, 10, H - 26, 6, 12) + " Z"
    return document(W, H, union([path(d, P["sky"])]) + "\n" +
                    fills([circle(60 + i * 64, 60 + (i % 2) * 30, 10, P["white"], opacity=0.7) for i in range(5)]) + "\n" +
                    fills([rect(14, 30, 352, 18, P["white"], r=9, opacity=0.6)]))


def shower():
    W, H = 320, 640
    body = "\n".join([
        union([rect(30, 590, 260, 40, P["grey"], r=16)]),
        union([tube([(260, 600), (260, 60), (180, 40), (140, 70)], 14, P["grey"])]),
        union([path("M96 70 L184 70 L170 100 L110 100 Z", P["grey"])]),
        fills([tube([(118 + i * 11, 116), (110 + i * 13, 200 + (i % 3) * 30)], 6, P["water"]) for i in range(6)]),
        union([rect(20, 120, 30, 470, P["mint"], r=10)]),
        fills([rect(20, 140 + i * 80, 30, 8, "#ffffff", opacity=0.5) for i in range(6)]),
    ])
    return document(W, H, body)


def towel_rail():
    return document(320, 90, union([tube([(24, 30), (296, 30)], 14, P["grey"]), circle(20, 30, 16, P["dark"]),
                                    circle(300, 30, 16, P["dark"])]))


def towel():
    W, H = 150, 210
    return document(W, H, "\n".join([
        union([rect(16, 8, 118, 190, P["pink"], r=18)]),
        fills([rect(16, 150, 118, 14, "#ffffff", opacity=0.6), rect(16, 172, 118, 8, "#ffffff", opacity=0.6)]),
        fills([rect(16, 8, 118, 22, P["rose"], r=10)]),
    ]))


def boat():
    W, H = 470, 240
    return document(W, H, "\n".join([
        union([tube([(232, 150), (232, 20)], 10, P["brown"])]),
        union([polygon([(240, 24), (380, 140), (240, 140)], P["white"])]),
        union([path("M14 130 L456 130 Q430 226 330 226 L140 226 Q40 226 14 130 Z", P["coral"])]),
        fills([rect(34, 150, 402, 16, P["white"], opacity=0.7)]),
        plain([circle(120 + i * 110, 190, 11, P["sky"]) for i in range(3)]),
    ]))


def swing():
    W, H = 280, 440
    return document(W, H, "\n".join([
        union([tube([(60, 10), (60, 360)], 8, P["brown"]), tube([(220, 10), (220, 360)], 8, P["brown"])]),
        union([rect(30, 350, 220, 36, P["red"], r=14)]),
        fills([rect(44, 358, 192, 8, "#ffffff", r=4, opacity=0.5)]),
    ]))


def juice_glass():
    W, H = 90, 130
    return document(W, H, "\n".join([
        union([path("M12 14 L78 14 L68 122 L22 122 Z", "#e8f8ff")]),
        fills([path("M17 44 L73 44 L68 118 L22 118 Z", P["orange"])]),
        fills([rect(20, 20, 8, 90, "#ffffff", r=4, opacity=0.6)]),
        union([tube([(56, 4), (48, 60)], 8, P["rose"])]),
        plain([circle(72, 18, 10, P["lime"])]),
    ]))


def apple():
    return document(96, 104, "\n".join([
        union([tube([(50, 22), (54, 6)], 7, P["brown"])]),
        union([path("M48 28 Q22 10 12 40 Q6 80 34 96 Q48 102 52 96 Q60 102 72 96 Q96 80 88 42 Q78 12 52 28 Z", P["red"])]),
        plain([path("M56 20 Q72 2 86 12 Q76 28 56 20 Z", P["green"])]),
        fills([ellipse(30, 46, 8, 12, "#ffffff", opacity=0.5)]),
    ]))


def toothbrush():
    return document(48, 180, "\n".join([
        union([rect(14, 44, 20, 130, P["sky"], r=10)]),
        union([rect(10, 6, 28, 44, P["white"], r=8)]),
        fills([rect(14, 10 + i * 8, 20, 4, P["sky"], opacity=0.5) for i in range(5)]),
    ]))


def hair_dryer():
    return document(190, 160, "\n".join([
        union([rect(58, 70, 36, 84, P["purple"], r=14)]),
        union([path("M20 20 L130 20 Q176 20 176 56 Q176 92 130 92 L20 92 Z", P["lilac"])]),
        union([rect(6, 28, 28, 56, P["dark"], r=8)]),
        fills([circle(132, 56, 14, "#ffffff", opacity=0.5)]),
    ]))


def menu_glow():
    return document(600, 600, fills([circle(300, 300, 300 - i * 36, "#fff3a0", opacity=0.22) for i in range(8)]))


def menu_lips():
    W, H = 300, 170
    return document(W, H, "\n".join([
        union([path("M12 70 Q60 10 112 36 Q150 52 188 36 Q240 10 288 70 Q230 160 150 160 Q70 160 12 70 Z", P["rose"])]),
        stroke_path("M30 72 Q150 110 270 72", OUTLINE, 4),
        fills([ellipse(96, 48, 24, 8, "#ffffff", opacity=0.5)]),
    ]))


def menu_lips_open():
    """The mouth mid-word: lips apart over a dark mouth with a row of teeth."""
    W, H = 300, 170
    return document(W, H, "\n".join([
        union([path("M20 74 Q64 16 112 40 Q150 56 188 40 Q236 16 280 74 Q232 164 150 164 Q68 164 20 74 Z", P["rose"])]),
        union([path("M56 80 Q150 62 244 80 Q214 138 150 138 Q86 138 56 80 Z", "#4a2436")]),
        fills([rect(96, 74, 108, 18, "#ffffff", r=6)]),
        fills([ellipse(96, 50, 22, 7, "#ffffff", opacity=0.5)]),
    ]))


def menu_lips_smile():
    """A wide closed smile, corners turned up."""
    W, H = 300, 170
    return document(W, H, "\n".join([
        union([path("M10 50 Q70 40 112 58 Q150 70 188 58 Q230 40 290 50 Q244 156 150 156 Q56 156 10 50 Z", P["rose"])]),
        stroke_path("M26 56 Q150 126 274 56", OUTLINE, 4),
        fills([ellipse(96, 66, 22, 7, "#ffffff", opacity=0.5)]),
    ]))


# ---------------------------------------------------------------- scenes (1920 x 1080)

def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(a, b))


def bands(top, bottom, n=27, W=1920, H=1080):
    """A soft vertical blend drawn as flat bands (flat style, and cheap to rasterise)."""
    h = H / n
    return "\n".join(f'<rect x="0" y="{f(i * h)}" width="{W}" height="{f(h + 1)}" fill="{mix(top, bottom, i / (n - 1))}"/>'
                     for i in range(n))


def cloud(x, y, s, col="#ffffff"):
    return union([circle(x, y, 40 * s, col), circle(x + 48 * s, y - 20 * s, 52 * s, col), circle(x + 104 * s, y, 40 * s, col),
                  rect(x - 10 * s, y - 4 * s, 124 * s, 44 * s, col, r=20 * s)])


def sky_and_hills(top, bottom, hill1, hill2):
    return "\n".join([
        bands(top, bottom),
        union([circle(1660, 180, 90, P["sun"])]),
        cloud(200, 180, 1.2), cloud(900, 120, 0.9), cloud(1300, 260, 1.0),
        union([path("M0 760 Q400 580 860 720 Q1300 860 1920 660 L1920 1080 L0 1080 Z", hill2)]),
        union([path("M0 860 Q500 760 1000 860 Q1500 960 1920 820 L1920 1080 L0 1080 Z", hill1)]),
    ])


def house(x, y, w, h, wall, roof):
    return "\n".join([
        union([rect(x, y, w, h, wall, r=14)]),
        union([path(rounded_poly([(x - 24, y + 6), (x + w / 2, y - h * 0.55), (x + w + 24, y + 6)], 16), roof)]),
        plain([rect(x + w * 0.38, y + h * 0.45, w * 0.24, h * 0.55, P["brown"], r=10),
               rect(x + w * 0.1, y + h * 0.18, w * 0.2, w * 0.2, P["sky"], r=8),
               rect(x + w * 0.7, y + h * 0.18, w * 0.2, w * 0.2, P["sky"], r=8)]),
    ])


def bg_splash():
    return document(1920, 1080, "\n".join([
        bands("#ffd6ec", "#b9e8ff"),
        plain([polygon(star_points(x, y, s, s * 0.45), c) for x, y, s, c in (
            (260, 200, 40, P["sun"]), (520, 760, 30, P["pink"]), (1500, 260, 46, P["sky"]), (1680, 800, 34, P["sun"]),
            (380, 520, 24, P["mint"]), (1320, 880, 26, P["lilac"]), (760, 150, 22, P["orange"]), (1180, 170, 28, P["rose"]))]),
        union([circle(960, 540, 250, P["sun"])]),
        union([circle(960, 540, 190, P["white"])]),
        plain([path(heart_path(960, 540, 90), P["rose"])]),
    ]))


def bg_main_menu():
    return document(1920, 1080, "\n".join([
        sky_and_hills("#7fd3ff", "#dff5ff", "#7ed957", "#a8e77a"),
        house(240, 600, 260, 200, P["cream"], P["red"]),
        house(620, 640, 220, 170, P["lemon"], P["blue"]),
        house(1140, 620, 240, 190, P["pink"], P["purple"]),
        house(1520, 650, 200, 160, P["mint"], P["orange"]),
        union([path("M860 1080 Q940 880 960 820 Q980 880 1060 1080 Z", P["wood"])]),
    ]))


def bg_selection():
    body = [bands("#c9b8ff", "#ffe3f2")]
    for i in range(14):
        body.append(fills([circle((i * 173) % 1920, (i * 311) % 1080, 60 + (i % 3) * 30, "#ffffff", opacity=0.18)]))
    body.append(union([rect(60, 900, 1800, 130, P["lilac"], r=40)]))
    body.append(fills([rect(100, 930, 1720, 20, "#ffffff", r=10, opacity=0.4)]))
    return document(1920, 1080, "\n".join(body))


def bg_test_room():
    body = [union([rect(-10, -10, 1940, 800, "#ffe9c7")])]
    body.append(fills([rect(x, 0, 60, 790, "#ffdcae") for x in range(30, 1920, 160)]))
    body.append(union([rect(-10, 770, 1940, 40, P["white"])]))
    body.append(union([rect(-10, 806, 1940, 290, P["wood"])]))
    body.append("\n".join(line(x, 812, x - 60, 1080, "#c48a52", 6) for x in range(120, 2000, 200)))
    body.append(house_window(760, 180))
    return document(1920, 1080, "\n".join(body))


def house_window(x, y):
    return "\n".join([union([rect(x, y, 400, 300, P["sky"], r=24)]),
                      cloud(x + 90, y + 120, 0.6),
                      line(x + 200, y + 4, x + 200, y + 296, OUTLINE, 8), line(x + 4, y + 150, x + 396, y + 150, OUTLINE, 8)])


def thumb(kind):
    W, H = 360, 240
    bgc = {"washroom": P["sky"], "kitchen": P["lemon"], "cafeteria": P["coral"], "eating": P["mint"],
           "beach": "#8fe3ff", "garden": P["lime"]}[kind]
    o = [union([rect(6, 6, W - 12, H - 12, bgc, r=36)])]
    if kind == "washroom":
        o += [union([path("M70 120 L290 120 Q290 200 220 200 L140 200 Q70 200 70 120 Z", P["white"])]),
              fills([circle(130 + i * 40, 104 - (i % 2) * 16, 16, "#ffffff", opacity=0.85) for i in range(4)]),
              union([tube([(270, 120), (270, 70), (240, 60)], 10, P["grey"])])]
    elif kind == "kitchen":
        o += [union([rect(90, 90, 180, 110, P["white"], r=18)]), plain([circle(140, 130, 18, P["dark"]), circle(220, 130, 18, P["dark"])]),
              union([ellipse(180, 64, 60, 18, P["grey"]), tube([(240, 64), (290, 50)], 10, P["grey"])])]
    elif kind == "cafeteria":
        o += [union([path("M120 90 L240 90 L228 190 L132 190 Z", P["white"])]),
              union([tube([(240, 110), (270, 120), (262, 160), (236, 166)], 10, P["white"])]),
              stroke_path("M150 76 Q160 56 150 40", P["white"], 8), stroke_path("M190 76 Q200 56 190 40", P["white"], 8)]
    elif kind == "eating":
        o += [union([ellipse(180, 150, 110, 50, P["white"])]), union([circle(150, 138, 26, P["red"]), circle(206, 140, 24, P["orange"])]),
              union([rect(60, 90, 10, 110, P["grey"], r=5), rect(290, 90, 10, 110, P["grey"], r=5)])]
    elif kind == "beach":
        # sea and sand follow the tile's rounded bottom corners (radius 36)
        bottom = "L354 198 A36 36 0 0 1 318 234 L42 234 A36 36 0 0 1 6 198 Z"
        o += [union([path(f"M6 160 {wavy_edge(6, 354, 160, 6, 12)} {bottom}", P["blue"])]),
              union([path(f"M6 192 Q180 168 354 192 {bottom}", P["sun"])]), union([circle(280, 70, 32, P["sun"])]),
              union([polygon([(100, 60), (150, 140), (100, 140)], P["white"])]), union([tube([(100, 140), (100, 50)], 6, P["brown"])])]
    else:
        o += [union([rect(60, 80, 10, 130, P["brown"]), rect(170, 80, 10, 130, P["brown"])]),
              union([rect(70, 170, 100, 16, P["red"], r=6)]),
              union([circle(270, 110, 46, P["green"]), rect(262, 140, 16, 70, P["brown"], r=6)]),
              fills([circle(250 + i * 18, 100 + (i % 2) * 20, 6, P["red"]) for i in range(3)])]
    return document(W, H, "\n".join(o))


def write_all(w):
    for i, (frame, shape, tint) in enumerate(GLASSES, 1):
        w.put("wearables", f"GLasses{i}", glasses(frame, shape, tint))
    for i, k in enumerate(HATS, 1):
        w.put("wearables", f"Hat{i}", hat(k))
    for i, k in enumerate(MASKS, 1):
        w.put("wearables", f"Mask{i}", mask(k))
    ui = {
        "Btn_Home": round_button(P["orange"], icon_home), "Btn_Play": round_button(P["green"], icon_play),
        "Btn_TidyUp": round_button(P["teal"], icon_broom),
        "Btn_Back": round_button(P["blue"], lambda c: arrow(c, True, False)),
        "Btn_Sound": round_button(P["purple"], lambda c: icon_sound(c, True)),
        "Btn_SoundOff": round_button(P["purple"], lambda c: icon_sound(c, False)),
        "Btn_Next": round_button(P["teal"], lambda c: arrow(c, False, True)),
        "Btn_Previous": round_button(P["teal"], lambda c: arrow(c, True, True)),
        "Star_Unlit": star_sprite(False), "Star_Lit": star_sprite(True), "Heart": heart_sprite(),
        "Lock": lock_sprite(), "Popup_Frame": popup_frame(), "Toast_Frame": toast_frame(),
        "Panel_Character": panel_background(),
        "Icon_GroupBaby": group_icon("BabyGirl3", P["pink"]), "Icon_GroupKids": group_icon("Boy2", P["sky"]),
        "Icon_GroupAdults": group_icon("Woman3", P["mint"]), "Icon_GroupParents": group_icon("Grandpa1", P["sun"]),
    }
    for k, v in ui.items():
        w.put("ui", k, v)
    props = {"Chair": chair(), "Bed": bed(), "Bed_Pillow": bed_pillow(), "Bed_Blanket": bed_blanket(), "Shower": shower(),
             "TowelRail": towel_rail(), "Towel": towel(), "Boat": boat(), "Swing": swing(), "JuiceGlass": juice_glass(),
             "Apple": apple(), "Toothbrush": toothbrush(), "HairDryer": hair_dryer(), "MenuGlow": menu_glow(),
             "MenuLips": menu_lips(), "MenuLips_Open": menu_lips_open(), "MenuLips_Smile": menu_lips_smile()}
    for k, v in props.items():
        w.put("props", k, v)
    scenes = {"Bg_Splash": bg_splash(), "Bg_MainMenu": bg_main_menu(), "Bg_Selection": bg_selection(),
              "Bg_TestRoom": bg_test_room()}
    for k in ("washroom", "kitchen", "cafeteria", "eating", "beach", "garden"):
        scenes["Thumb_" + {"eating": "EatingRoom"}.get(k, k.capitalize())] = thumb(k)
    for k, v in scenes.items():
        w.put("scenes", k, v)
