"""The sea rooms ("7.Beach", "7.1.Surfing", "7.2.Underwater") and the tap-toggle props they share.

States that swap on one image (doors, chests, shells, umbrellas, the puffer fish) share one size so
they line up. The sand spoon, its sand and the bucket's sand are separate sprites an animation moves.
"""

from svgkit import (P, circle, document, ellipse, fills, line, path, plain, polygon, rect, star_points,
                    tube, union, wavy_edge)
from things import bands, cloud

AREAS = ("beach",)

SAND, SAND_DARK = "#ffe3a1", "#f2c572"
SEA, SEA_DEEP = "#5ccfee", "#2f8fd0"


# ---------------------------------------------------------------- backgrounds (1920 x 1080)

def bg_beach():
    """Sky to y 420, sea to y 640, sand below."""
    o = [bands("#bfeeff", "#e9fbff", n=14, H=440)]
    o.append(union([circle(1680, 160, 80, P["sun"])]))
    o.append(cloud(360, 150, 0.9))
    o.append(cloud(1100, 110, 0.7))
    o.append(union([rect(-10, 420, 1940, 240, SEA)]))
    o.append(fills([path(f"M-10 440 {wavy_edge(-10, 1930, 440, 24, 10)} L1930 470 L-10 470 Z", "#ffffff", opacity=0.5)]))
    o.append("\n".join(line(x, 520 + (x % 3) * 30, x + 90, 520 + (x % 3) * 30, "#ffffff", 5) for x in range(60, 1900, 260)))
    o.append(union([path("M-10 640 Q480 600 960 630 Q1440 660 1930 620 L1930 1090 L-10 1090 Z", SAND)]))
    o.append(plain([circle(120 + (i * 173) % 1800, 720 + (i * 97) % 340, 6, SAND_DARK) for i in range(40)]))
    return document(1920, 1080, "\n".join(o))


def bg_surfing(blink):
    """Open sea with big waves; the blink layer adds sun glitter on the water."""
    if blink:
        return document(1920, 1080, "\n".join(
            fills([polygon(star_points(120 + (i * 211) % 1700, 420 + (i * 131) % 560, 22, 8, 4), "#ffffff",
                           opacity=0.9)]) for i in range(26)))
    o = [bands("#9fe4ff", "#e3f8ff", n=14, H=380)]
    o.append(union([circle(300, 150, 70, P["sun"])]))
    o.append(cloud(1300, 140, 0.8))
    o.append(union([rect(-10, 360, 1940, 730, SEA)]))
    for k, y in enumerate((420, 600, 800, 980)):
        c = (SEA, "#4fc0e8", "#41aedc", SEA_DEEP)[k]
        o.append(union([path(f"M-10 {y} {wavy_edge(-10, 1930, y, 9, 40)} L1930 1090 L-10 1090 Z", c)]))
        o.append(fills([path(f"M-10 {y} {wavy_edge(-10, 1930, y, 9, 40)} L1930 {y + 14} L-10 {y + 14} Z",
                             "#ffffff", opacity=0.6)]))
    return document(1920, 1080, "\n".join(o))


def bg_underwater():
    o = [bands("#5fd2f2", "#1f6fb8", n=18, H=1080)]
    o.append(fills([polygon([(200 + i * 360, 0), (260 + i * 360, 0), (120 + i * 360, 900), (40 + i * 360, 900)],
                            "#ffffff", opacity=0.08) for i in range(6)]))
    o.append(union([path("M-10 900 Q480 850 960 890 Q1440 930 1930 870 L1930 1090 L-10 1090 Z", "#f4d48a")]))
    for x, c in ((160, P["coral"]), (520, P["pink"]), (1380, P["lilac"]), (1760, P["coral"])):
        o.append(union([tube([(x, 900), (x - 20, 800), (x + 10, 720)], 22, c), tube([(x, 860), (x + 50, 790)], 18, c)]))
    for x in (330, 980, 1560):
        o.append(union([tube([(x, 910), (x + 30, 800), (x - 10, 700), (x + 20, 600)], 16, P["green"])]))
    o.append(fills([circle(300 + (i * 277) % 1500, 100 + (i * 181) % 700, 10 + i % 3 * 4, "#ffffff", opacity=0.35)
                    for i in range(18)]))
    return document(1920, 1080, "\n".join(o))


# ---------------------------------------------------------------- sea creatures

def fish(body, fin, W=200, H=120):
    return document(W, H, "\n".join([
        union([polygon([(W * 0.78, H / 2), (W - 6, 10), (W - 6, H - 10)], fin),
               ellipse(W * 0.42, H / 2, W * 0.38, H * 0.38, body)]),
        fills([ellipse(W * 0.42, H * 0.62, W * 0.26, H * 0.14, "#ffffff", opacity=0.35)]),
        plain([circle(W * 0.22, H * 0.42, 10, "#ffffff"), circle(W * 0.2, H * 0.42, 5, P["dark"])]),
        line(W * 0.5, H * 0.22, W * 0.5, H * 0.78, fin, 6),
    ]))


def octopus():
    W, H = 300, 300
    o = [union([tube([(70 + i * 32, 170), (55 + i * 34, 240), (80 + i * 30, 286)], 24, P["purple"]) for i in range(6)]
               + [ellipse(150, 120, 100, 100, P["purple"])])]
    o.append(fills([ellipse(120, 80, 40, 22, "#ffffff", opacity=0.3)]))
    o.append(plain([circle(118, 130, 18, "#ffffff"), circle(182, 130, 18, "#ffffff"),
                    circle(120, 134, 9, P["dark"]), circle(184, 134, 9, P["dark"])]))
    o.append(plain([circle(100, 165, 12, P["cheek"], opacity=0.6), circle(200, 165, 12, P["cheek"], opacity=0.6)]))
    o.append(fills([path("M130 168 Q150 186 170 168", "none")]))
    o.append(line(132, 170, 168, 170, P["mouth"], 6))
    return document(W, H, "\n".join(o))


def worm():
    W, H = 100, 180
    return document(W, H, "\n".join([
        union([tube([(50, 175), (40, 120), (60, 70), (50, 40)], 34, P["pink"])]),
        plain([circle(42, 40, 7, "#ffffff"), circle(60, 40, 7, "#ffffff"), circle(43, 42, 3.5, P["dark"]),
               circle(61, 42, 3.5, P["dark"])]),
        line(44, 58, 58, 58, P["mouth"], 4),
    ]))


def puffer(k, n=4):
    """Frame k of n: 0 fully blown up, n - 1 normal. One size so frames line up."""
    W, H = 280, 280
    r = 70 + (n - 1 - k) * 18
    spikes = [tube([(140, 140), (140 + (r + 18) * c, 140 + (r + 18) * s)], 10, P["orange"])
              for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))] if k < n - 1 else []
    return document(W, H, "\n".join([
        union(spikes + [polygon([(140 + r - 10, 140), (140 + r + 40, 100), (140 + r + 40, 180)], P["orange"]),
                        circle(140, 140, r, P["sun"])]),
        fills([ellipse(140, 140 + r * 0.45, r * 0.7, r * 0.3, "#fff8d6")]),
        plain([circle(140 - r * 0.45, 130, 14, "#ffffff"), circle(140 - r * 0.45, 132, 7, P["dark"])]),
        plain([circle(140 - r * 0.85, 150, 8, P["mouth"])]),
    ]))


def crab():
    W, H = 240, 170
    return document(W, H, "\n".join([
        union([tube([(70, 120), (30, 160)], 10, P["red"]), tube([(170, 120), (210, 160)], 10, P["red"]),
               tube([(80, 100), (30, 60)], 14, P["red"]), tube([(160, 100), (210, 60)], 14, P["red"]),
               circle(30, 50, 24, P["red"]), circle(210, 50, 24, P["red"]),
               ellipse(120, 110, 75, 45, P["red"])]),
        plain([circle(100, 70, 12, "#ffffff"), circle(140, 70, 12, "#ffffff"),
               circle(101, 72, 6, P["dark"]), circle(141, 72, 6, P["dark"])]),
        line(106, 120, 134, 120, P["mouth"], 5),
    ]))


def seagull():
    W, H = 200, 110
    return document(W, H, "\n".join([
        union([path("M10 40 Q60 0 100 50 Q140 0 190 40 Q140 30 100 70 Q60 30 10 40 Z", "#ffffff")]),
        plain([polygon([(96, 62), (104, 62), (100, 76)], P["orange"])]),
    ]))


# ---------------------------------------------------------------- beach fixtures and props

def sand_bucket():
    W, H = 200, 200
    return document(W, H, "\n".join([
        union([path("M30 40 L170 40 L150 190 L50 190 Z", P["sky"])]),
        fills([rect(40, 100, 120, 14, "#ffffff", opacity=0.5)]),
        plain([path("M30 40 Q100 -20 170 40", "none")]),
        union([tube([(30, 44), (100, 4), (170, 44)], 8, P["blue"])]),
    ]))


def bucket_sand():
    return document(120, 40, union([ellipse(60, 20, 58, 18, SAND_DARK)]))


def sand_spoon():
    W, H = 80, 200
    return document(W, H, "\n".join([union([tube([(40, 190), (40, 80)], 14, P["red"]), ellipse(40, 50, 34, 44, P["red"])])]))


def spoon_sand():
    return document(60, 40, union([ellipse(30, 22, 28, 16, SAND_DARK)]))


def sand_pile():
    return document(260, 90, union([path("M0 90 Q130 -10 260 90 Z", SAND_DARK)]))


def submarine():
    W, H = 420, 240
    return document(W, H, "\n".join([
        union([rect(170, 20, 90, 70, P["sun"], r=18), ellipse(210, 150, 190, 80, P["sun"])]),
        plain([circle(110 + i * 90, 150, 24, P["sky"]) for i in range(3)]),
        fills([ellipse(180, 112, 120, 18, "#ffffff", opacity=0.4)]),
    ]))


def submarine_fan():
    return document(80, 120, union([ellipse(40, 30, 20, 30, P["orange"]), ellipse(40, 90, 20, 30, P["orange"]),
                                    circle(40, 60, 12, P["dark"])]))


def submarine_door(open_):
    W, H = 90, 70
    if open_:
        return document(W, H, "\n".join([union([rect(10, 6, 70, 58, P["dark"], r=16)]),
                                        union([rect(60, 4, 26, 62, P["orange"], r=10)])]))
    return document(W, H, "\n".join([union([rect(10, 6, 70, 58, P["orange"], r=16)]),
                                    plain([circle(62, 35, 7, P["dark"])])]))


def balloon(c):
    W, H = 120, 260
    return document(W, H, "\n".join([
        plain([path("M60 150 Q40 200 64 256", "none")]), line(60, 150, 58, 256, P["dark"], 4),
        union([ellipse(60, 70, 54, 68, c), polygon([(52, 140), (68, 140), (60, 152)], c)]),
        fills([ellipse(40, 44, 14, 22, "#ffffff", opacity=0.45)]),
    ]))


def shower_post():
    W, H = 140, 520
    return document(W, H, "\n".join([
        union([tube([(40, 510), (40, 40), (110, 40), (110, 70)], 18, "#dfe4ee")]),
        union([ellipse(110, 80, 30, 14, P["grey"])]),
        union([rect(10, 490, 60, 24, P["grey"], r=8)]),
    ]))


def shower_button(on):
    return document(120, 120, "\n".join([union([circle(60, 60, 52, P["green"] if on else P["sky"])]),
                                         fills([path("M60 26 Q86 64 60 92 Q34 64 60 26 Z", "#ffffff")])]))


def water_drop():
    return document(24, 32, union([path("M12 2 Q24 20 12 30 Q0 20 12 2 Z", P["water"])]))


def sparkle():
    return document(40, 40, fills([polygon(star_points(20, 20, 19, 6, 4), "#fffbd0")]))


def coconut_tree():
    W, H = 420, 640
    leaves = [path(f"M210 120 Q{210 + dx} {60 + dy} {210 + dx * 2} {150 + dy}", "none") for dx, dy in ()]
    return document(W, H, "\n".join(leaves + [
        union([tube([(200, 630), (190, 420), (215, 260), (210, 120)], 44, P["brown"])]),
        "\n".join(line(180, y, 230, y - 8, "#7a4b26", 4) for y in range(180, 620, 60)),
        union([path("M210 120 Q110 40 10 140 Q110 90 210 130 Z", P["green"]),
               path("M210 120 Q310 40 410 140 Q310 90 210 130 Z", P["green"]),
               path("M210 120 Q150 0 60 20 Q160 40 210 130 Z", P["lime"]),
               path("M210 120 Q270 0 360 20 Q260 40 210 130 Z", P["lime"])]),
    ]))


def coconut():
    return document(90, 90, "\n".join([union([circle(45, 45, 40, "#8a5a33")]),
                                       plain([circle(34, 36, 5, "#4d2f18"), circle(52, 34, 5, "#4d2f18"),
                                              circle(44, 52, 5, "#4d2f18")])]))


def umbrella(open_, c):
    W, H = 360, 400
    if open_:
        return document(W, H, "\n".join([
            union([tube([(180, 120), (180, 392)], 12, P["white"])]),
            union([path(f"M10 150 Q180 -40 350 150 {wavy_edge(350, 10, 150, 5, -16)} Z", c)]),
            fills([path("M150 150 Q180 20 210 150 Z", "#ffffff", opacity=0.5)]),
        ]))
    return document(W, H, "\n".join([
        union([tube([(180, 60), (180, 392)], 12, P["white"])]),
        union([path("M180 30 Q220 150 196 250 L164 250 Q140 150 180 30 Z", c)]),
    ]))


def chest(open_, c=P["brown"]):
    W, H = 260, 220
    if open_:
        return document(W, H, "\n".join([
            union([rect(20, 10, 220, 80, c, r=20)]), fills([rect(40, 30, 180, 50, "#5b3516", r=14)]),
            union([rect(20, 110, 220, 104, c, r=14)]),
            plain([circle(80 + i * 36, 104, 18, (P["sun"], P["rose"], P["sky"], P["lime"])[i]) for i in range(4)]),
            union([rect(110, 120, 40, 40, P["sun"], r=8)]),
        ]))
    return document(W, H, "\n".join([
        union([path("M20 110 Q20 40 130 40 Q240 40 240 110 Z", c)]),
        union([rect(20, 110, 220, 104, c, r=14)]),
        fills([rect(20, 104, 220, 14, P["sun"])]),
        union([rect(110, 100, 40, 50, P["sun"], r=8)]),
    ]))


def shell(open_):
    W, H = 200, 170
    if open_:
        return document(W, H, "\n".join([
            union([path("M20 80 Q100 -20 180 80 Z", P["pink"])]),
            union([path("M20 100 Q100 190 180 100 Z", P["pink"])]),
            plain([circle(100, 96, 20, "#ffffff")]),
            fills([circle(94, 90, 6, "#ffffff", opacity=0.8)]),
        ]))
    return document(W, H, "\n".join([
        union([path("M20 120 Q100 -10 180 120 Q100 150 20 120 Z", P["pink"])]),
        "\n".join(line(100, 124, 100 + dx, 40, "#e56aa8", 5) for dx in (-60, -30, 0, 30, 60)),
    ]))


def fishing_rod():
    W, H = 200, 420
    return document(W, H, "\n".join([union([tube([(40, 410), (170, 20)], 14, P["brown"])]),
                                    union([circle(70, 330, 26, P["grey"])])]))


def hook():
    return document(40, 80, "\n".join([line(20, 0, 20, 50, P["dark"], 3),
                                       plain([path("M20 50 Q20 76 34 66", "none")]), line(20, 50, 30, 70, P["dark"], 5)]))


def fish_bucket():
    W, H = 240, 220
    return document(W, H, "\n".join([
        union([path("M20 60 L220 60 L196 214 L44 214 Z", P["lime"])]),
        fills([rect(40, 120, 160, 16, "#ffffff", opacity=0.5)]),
        union([tube([(24, 64), (120, 10), (216, 64)], 8, P["green"])]),
        fills([ellipse(120, 64, 96, 14, SEA)]),
    ]))


def beach_chair(c):
    W, H = 260, 260
    return document(W, H, "\n".join([
        union([tube([(40, 250), (200, 90)], 10, P["wood"]), tube([(220, 250), (80, 150)], 10, P["wood"])]),
        union([path("M50 170 L200 170 L240 30 L200 20 L170 140 L60 140 Z", c)]),
        fills([rect(60, 150, 140, 10, "#ffffff", opacity=0.6)]),
    ]))


def picnic_table():
    W, H = 340, 220
    return document(W, H, "\n".join([
        union([rect(40, 60, 20, 160, P["wood"], r=6), rect(280, 60, 20, 160, P["wood"], r=6)]),
        union([rect(10, 40, 320, 30, P["wood"], r=10)]),
        fills([path(f"M20 66 L320 66 L320 90 {wavy_edge(320, 20, 90, 8, 10)} Z", P["sky"])]),
    ]))


def beach_ball():
    return document(110, 110, "\n".join([union([circle(55, 55, 50, "#ffffff")]),
                                         fills([path("M55 5 Q90 55 55 105 Q75 55 55 5 Z", P["red"]),
                                                path("M55 5 Q20 55 55 105 Q35 55 55 5 Z", P["blue"]),
                                                path("M5 55 Q55 30 105 55 Q55 45 5 55 Z", P["sun"])])]))


def swim_ring():
    return document(150, 150, "\n".join([
        union([circle(75, 75, 68, P["rose"])]), fills([circle(75, 75, 30, SEA)]),
        fills([rect(66, 7, 18, 36, "#ffffff"), rect(66, 107, 18, 36, "#ffffff"),
               rect(7, 66, 36, 18, "#ffffff"), rect(107, 66, 36, 18, "#ffffff")]),
    ]))


def rubber_duck():
    return document(120, 110, "\n".join([union([ellipse(62, 76, 52, 30, P["sun"]), circle(40, 38, 28, P["sun"]),
                                                polygon([(8, 40), (20, 32), (20, 48)], P["orange"])]),
                                         plain([circle(36, 32, 5, P["dark"])])]))


def beach_car():
    W, H = 300, 170
    return document(W, H, "\n".join([
        union([path("M20 110 L40 60 L110 30 L200 30 L250 70 L290 80 L290 120 L20 120 Z", P["lime"])]),
        plain([rect(120, 44, 70, 30, "#d8f4ff", r=8), path("M70 74 L110 46 L110 74 Z", "#d8f4ff")]),
        fills([rect(30, 90, 250, 10, "#ffffff", opacity=0.4)]),
    ]))


def tyre():
    return document(70, 70, "\n".join([union([circle(35, 35, 32, P["dark"])]), plain([circle(35, 35, 14, P["grey"])]),
                                       line(35, 22, 35, 48, P["dark"], 5)]))


def numbers_board(n):
    """n dots on a board: the spoken number of the picture, without writing."""
    W, H = 240, 240
    cols = (P["red"], P["orange"], P["sun"], P["lime"], P["green"], P["teal"], P["sky"], P["blue"], P["purple"], P["pink"])
    dots = [circle(50 + (i % 4) * 47, 60 + (i // 4) * 60, 18, cols[i]) for i in range(n)]
    return document(W, H, "\n".join([union([rect(10, 10, 220, 220, "#ffffff", r=30)]), plain(dots)]))


def hut_door(open_):
    W, H = 160, 260
    if open_:
        return document(W, H, "\n".join([union([rect(10, 10, 140, 240, "#5b3516", r=16)]),
                                        union([rect(110, 10, 44, 240, P["teal"], r=12)])]))
    return document(W, H, "\n".join([union([rect(10, 10, 140, 240, P["teal"], r=16)]),
                                    fills([rect(30, 40, 100, 60, "#ffffff", r=10, opacity=0.4)]),
                                    plain([circle(124, 140, 10, P["sun"])])]))


def changing_hut():
    W, H = 360, 460
    return document(W, H, "\n".join([
        union([polygon([(0, 140), (180, 10), (360, 140)], P["red"])]),
        union([rect(20, 130, 320, 330, "#ffffff", r=10)]),
        "\n".join(line(20, y, 340, y, "#ffc7c7", 10) for y in range(170, 460, 40)),
    ]))


def wall_clock_face():
    return document(200, 200, "\n".join([union([circle(100, 100, 92, P["sky"])]), plain([circle(100, 100, 74, "#ffffff")]),
                                         plain([circle(100 + 60 * c, 100 + 60 * s, 6, P["dark"])
                                                for c, s in ((0, -1), (1, 0), (0, 1), (-1, 0))])]))


def clock_hand(length, w):
    return document(20, length, union([rect(10 - w / 2, 0, w, length, P["dark"], r=w / 2)]))


def clock_bell():
    return document(100, 80, union([path("M10 70 Q10 10 50 10 Q90 10 90 70 Z", P["sun"]), circle(50, 74, 8, P["sun"])]))


def splash(k):
    W, H = 220, 140
    r = 26 + k * 14
    return document(W, H, fills([ellipse(110, 120, r + 40, 16, "#ffffff", opacity=0.8)] +
                                [circle(110 + dx * (1 + k * 0.4), 110 - r * 0.9 - abs(dx) * 0.3, 12 - k * 2, "#ffffff")
                                 for dx in (-60, -30, 0, 30, 60)]))


def room_button(col, kind):
    """A round button with a picture of where it leads: a wave or bubbles."""
    S = 150
    c = S / 2
    if kind == "surf":
        icon = union([path(f"M{c - 44} {c + 16} Q{c - 20} {c - 40} {c + 30} {c - 20} Q{c} {c - 10} {c + 8} {c + 16} Z", "#ffffff")])
    elif kind == "dive":
        icon = union([circle(c - 14, c + 12, 18, "#ffffff"), circle(c + 18, c - 10, 12, "#ffffff"),
                      circle(c + 4, c - 34, 8, "#ffffff")])
    else:  # back to the beach: a sun
        icon = union([circle(c, c, 24, P["sun"])] + [tube([(c + 30 * x, c + 30 * y), (c + 42 * x, c + 42 * y)], 8, P["sun"])
                                                     for x, y in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))])
    return document(S, S, "\n".join([fills([circle(c, c + 6, c - 8, "#000000", opacity=0.15)]),
                                     union([circle(c, c, c - 8, col)]),
                                     fills([ellipse(c, c - c * 0.38, c * 0.55, c * 0.2, "#ffffff", opacity=0.35)]), icon]))


def thumb_surfing():
    return document(300, 200, "\n".join([union([rect(0, 0, 300, 200, SEA, r=24)]),
                                         union([path(f"M0 120 {wavy_edge(0, 300, 120, 4, 20)} L300 200 L0 200 Z", SEA_DEEP)])]))


def bird(pose):
    """A little beach bird on a post: 0 sitting, 1 wings up, 2 singing. One size so poses line up."""
    W, H = 160, 160
    body = P["sky"]
    o = [union([rect(66, 120, 28, 40, P["wood"], r=6)])]
    wing_up = pose == 1
    parts = [ellipse(80, 92, 44, 32, body), circle(108, 62, 26, body),
             polygon([(36, 90), (6, 74), (14, 104)], body)]
    if wing_up:
        parts.append(path("M70 80 Q40 20 20 30 Q44 60 86 92 Z", P["blue"]))
    o.append(union(parts))
    if not wing_up:
        o.append(union([path("M52 88 Q78 70 100 96 Q76 112 52 88 Z", P["blue"])]))
    if pose == 2:
        o.append(union([polygon([(128, 56), (150, 46), (134, 62)], P["orange"]),
                        polygon([(128, 66), (150, 76), (134, 68)], P["orange"])]))
        o.append(plain([circle(146, 28, 6, P["pink"]), circle(154, 14, 4, P["pink"])]))
    else:
        o.append(union([polygon([(128, 58), (152, 64), (128, 70)], P["orange"])]))
    o.append(fills([ellipse(84, 104, 24, 12, "#ffffff", opacity=0.45)]))
    o.append(plain([circle(112, 56, 7, P["dark"])]))
    o.append(fills([circle(114, 54, 2.5, "#ffffff")]))
    o.append(plain([circle(98, 72, 6, P["cheek"], opacity=0.6)]))
    return document(W, H, "\n".join(o))


def water_cooler():
    """A jug of water on a stand with a big round tap at the front."""
    W, H = 200, 300
    return document(W, H, "\n".join([
        union([rect(40, 150, 120, 140, P["grey"], r=14)]),
        union([path("M50 20 L150 20 Q170 20 170 44 L170 130 Q170 150 150 150 L50 150 Q30 150 30 130 L30 44 Q30 20 50 20 Z",
                    "#d8f4ff")]),
        fills([path("M36 60 L164 60 L164 128 Q164 144 148 144 L52 144 Q36 144 36 128 Z", P["water"])]),
        fills([rect(50, 34, 14, 100, "#ffffff", r=6, opacity=0.7)]),
        union([rect(84, 176, 32, 26, P["blue"], r=6), circle(100, 222, 22, P["red"])]),
        fills([ellipse(94, 214, 8, 5, "#ffffff", opacity=0.6)]),
    ]))


def write_all(w):
    put = lambda name, svg: w.put("beach", name, svg)  # noqa: E731
    put("Bg_Beach", bg_beach())
    put("Bg_Surfing", bg_surfing(False))
    put("Bg_Surfing_Glitter", bg_surfing(True))
    put("Bg_Underwater", bg_underwater())
    put("GoldFish", fish(P["orange"], P["sun"]))
    for i, (b, fn) in enumerate(((P["sky"], P["blue"]), (P["pink"], P["rose"]), (P["lime"], P["green"])), 1):
        put(f"Fish_{i}", fish(b, fn, 180, 100))
    put("SeaFish", fish(P["teal"], P["navy"], 220, 130))
    put("Octopus", octopus())
    put("Worm", worm())
    for k in range(4):
        put(f"Puffer_{k + 1}", puffer(k))
    put("Crab", crab())
    put("Seagull", seagull())
    for k in range(3):
        put(f"Bird_{k + 1}", bird(k))
    put("WaterCooler", water_cooler())
    put("SandBucket", sand_bucket())
    put("SandBucket_Sand", bucket_sand())
    put("SandSpoon", sand_spoon())
    put("SandSpoon_Sand", spoon_sand())
    put("SandPile", sand_pile())
    put("Submarine", submarine())
    put("Submarine_Fan", submarine_fan())
    put("Submarine_DoorOpen", submarine_door(True))
    put("Submarine_DoorClosed", submarine_door(False))
    for i, c in enumerate((P["red"], P["sun"], P["lilac"]), 1):
        put(f"Balloon_{i}", balloon(c))
    put("ShowerPost", shower_post())
    put("ShowerButton", shower_button(False))
    put("WaterDrop", water_drop())
    put("Sparkle", sparkle())
    put("CoconutTree", coconut_tree())
    put("Coconut", coconut())
    put("Umbrella_Open", umbrella(True, P["rose"]))
    put("Umbrella_Closed", umbrella(False, P["rose"]))
    put("Umbrella2_Open", umbrella(True, P["sky"]))
    put("Umbrella2_Closed", umbrella(False, P["sky"]))
    put("Chest_Open", chest(True))
    put("Chest_Closed", chest(False))
    put("Shell_Open", shell(True))
    put("Shell_Closed", shell(False))
    put("FishingRod", fishing_rod())
    put("Hook", hook())
    put("FishBucket", fish_bucket())
    put("BeachChair_1", beach_chair(P["sun"]))
    put("BeachChair_2", beach_chair(P["mint"]))
    put("PicnicTable", picnic_table())
    put("SeaBall", beach_ball())
    put("SwimRing", swim_ring())
    put("RubberDuck", rubber_duck())
    put("BeachCar", beach_car())
    put("BeachCar_Tyre", tyre())
    for n in range(1, 11):
        put(f"Numbers_{n}", numbers_board(n))
    put("Hut_DoorOpen", hut_door(True))
    put("Hut_DoorClosed", hut_door(False))
    put("ChangingHut", changing_hut())
    put("Clock_Face", wall_clock_face())
    put("Clock_Minute", clock_hand(70, 8))
    put("Clock_Hour", clock_hand(48, 12))
    put("Clock_Bell", clock_bell())
    for k in range(3):
        put(f"Splash_{k + 1}", splash(k))
    put("Btn_Surfing", room_button(P["blue"], "surf"))
    put("Btn_Underwater", room_button(P["teal"], "dive"))
    put("Btn_Beach", room_button(P["orange"], "beach"))
