"""The cafeteria ("6.Cafeteria"): background, the main door, the oven and its hints, the coffee
machine, the juicer with its jug and juices, the buns, fruit, the counter and the cafe tables.

States that swap on one image (oven doors, juicer button, the juice kinds, raw and baked buns) share
one size so they line up.
"""

from svgkit import P, circle, document, ellipse, fills, line, path, plain, polygon, rect, tube, union, wavy_edge
from things import bands, cloud

AREAS = ("cafeteria",)

WALL_TOP, WALL_BOTTOM = "#ffe9f0", "#ffd3df"
WOOD, WOOD_DARK = P["wood"], P["brown"]
STEEL = "#dfe4ee"
CRUST = "#d9893a"
DOUGH = "#fbe7c2"


# ---------------------------------------------------------------- the room

def bg_cafeteria():
    """1920 x 1080. Back counter from x 1330 with its top at y 710; floor from y 870."""
    o = [bands(WALL_TOP, WALL_BOTTOM, n=18, H=880)]
    # wallpaper stripes and a wainscot
    o.append("\n".join(f'<rect x="{x}" y="0" width="28" height="640" fill="#ffffff" opacity="0.35"/>'
                       for x in range(30, 1920, 110)))
    o.append(union([rect(-10, 640, 1940, 240, "#f6b8c9")]))
    o.append("\n".join(line(x, 650, x, 866, "#e99ab0", 5) for x in range(60, 1920, 120)))
    o.append(union([rect(-10, 628, 1940, 22, P["white"], r=6)]))
    # a round window with a sunny street, between the oven and the counter
    o.append(union([circle(780, 470, 120, P["sky"])]))
    o.append(cloud(700, 460, 0.5))
    o.append(union([circle(840, 420, 26, P["sun"])]))
    o.append(union([path("M668 520 Q780 480 892 520 L892 560 L668 560 Z", P["green"])]))
    o.append(line(780, 352, 780, 588, "#3b2a4d", 8))
    o.append(line(662, 470, 898, 470, "#3b2a4d", 8))
    o.append(f'<circle cx="780" cy="470" r="120" fill="none" stroke="{P["white"]}" stroke-width="18"/>')
    o.append(f'<circle cx="780" cy="470" r="130" fill="none" stroke="#3b2a4d" stroke-width="4"/>')
    # a picture board of what is on offer, behind the counter: a cup, a cake, a juice (no words)
    o.append(union([rect(950, 330, 380, 210, "#3f5a4f", r=18)]))
    o.append(f'<rect x="962" y="342" width="356" height="186" rx="12" fill="none" stroke="{P["wood"]}" stroke-width="10"/>')
    o.append(union([rect(1000, 420, 70, 60, P["white"], r=12), tube([(1070, 436), (1088, 446), (1070, 462)], 8, P["white"])]))
    o.append(union([path("M1120 480 L1210 480 L1200 420 L1130 420 Z", P["pink"]), circle(1165, 408, 14, P["red"])]))
    o.append(union([path("M1250 400 L1300 400 L1294 482 L1256 482 Z", P["orange"]), rect(1268, 380, 8, 30, P["lime"], r=4)]))
    # the back counter on the right, where the machines stand
    o.append(union([rect(1330, 716, 600, 160, P["mint"], r=10)]))
    o.append(union([rect(1360, 740, 170, 110, "#8fe9c6", r=14), rect(1560, 740, 170, 110, "#8fe9c6", r=14),
                    rect(1760, 740, 170, 110, "#8fe9c6", r=14)]))
    o.append(plain([circle(x, 795, 9, P["white"]) for x in (1510, 1710, 1910)]))
    o.append(union([rect(1310, 690, 630, 34, WOOD, r=12)]))
    # floor: chequered tiles
    o.append(union([rect(-10, 860, 1940, 230, "#fff6e0")]))
    tiles = []
    for row, y in enumerate(range(872, 1080, 70)):
        for col, x in enumerate(range(-40 + (row % 2) * 70, 1960, 140)):
            tiles.append(f'<rect x="{x}" y="{y}" width="70" height="70" fill="#f5a3b8"/>')
    o.append("\n".join(tiles))
    o.append(union([rect(-10, 850, 1940, 22, P["white"])]))
    return document(1920, 1080, "\n".join(o))


# ---------------------------------------------------------------- the main door

DOOR_W, DOOR_H = 240, 460


def door_frame():
    """The doorway with the street outside; the leaf is drawn over it."""
    o = [union([rect(4, 4, DOOR_W - 8, DOOR_H - 8, P["white"], r=20)]),
         fills([rect(22, 22, DOOR_W - 44, DOOR_H - 30, P["sky"], r=10)]),
         cloud(50, 110, 0.45),
         fills([rect(22, 300, DOOR_W - 44, DOOR_H - 308, P["lime"])]),
         fills([path(f"M70 {DOOR_H - 8} L100 300 L140 300 L170 {DOOR_H - 8} Z", "#e8d7c0")]),
         union([rect(150, 200, 60, 110, P["green"], r=26), rect(174, 290, 12, 40, WOOD_DARK, r=4)])]
    return document(DOOR_W, DOOR_H, "\n".join(o))


def door_leaf():
    W, H = 200, 430
    o = [union([rect(6, 6, W - 12, H - 12, P["coral"], r=18)]),
         union([circle(W / 2, 120, 52, P["sky"])]),
         fills([rect(30, 220, W - 60, 80, "#ff9b8a", r=12), rect(30, 320, W - 60, 80, "#ff9b8a", r=12)]),
         plain([circle(W - 34, 250, 12, P["sun"])])]
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- the oven and its hints

OVEN_W, OVEN_H = 300, 400
CAVITY_W, CAVITY_H = 220, 160


def oven_body():
    """The cavity is centred at (150, 160); the control strip sits above it."""
    o = [union([rect(8, 8, OVEN_W - 16, OVEN_H - 16, P["red"], r=26)]),
         union([rect(8, 8, OVEN_W - 16, 58, "#e04848", r=22)]),
         plain([circle(60 + i * 60, 37, 14, P["cream"]) for i in range(4)]),
         fills([rect(56 + i * 60, 25, 8, 14, "#3b2a4d", r=3) for i in range(4)]),
         union([rect(150 - CAVITY_W / 2, 160 - CAVITY_H / 2, CAVITY_W, CAVITY_H, "#4a3a44", r=16)]),
         fills([rect(150 - CAVITY_W / 2 + 14, 196, CAVITY_W - 28, 8, "#8a7480", r=4)]),   # the rack
         union([rect(40, 270, OVEN_W - 80, 90, "#e04848", r=16)]),                           # the drawer
         plain([rect(110, 296, 80, 14, P["cream"], r=7)]),
         union([rect(30, OVEN_H - 24, 40, 20, P["dark"], r=6), rect(OVEN_W - 70, OVEN_H - 24, 40, 20, P["dark"], r=6)])]
    return document(OVEN_W, OVEN_H, "\n".join(o))


def oven_door_closed():
    """A frame round a glass window, so the light and what bakes show through it."""
    W, H = 240, 180
    return document(W, H, "\n".join([
        union([rect(6, 6, W - 12, 40, P["coral"], r=16), rect(6, H - 46, W - 12, 40, P["coral"], r=16),
               rect(6, 6, 36, H - 12, P["coral"], r=16), rect(W - 42, 6, 36, H - 12, P["coral"], r=16)]),
        fills([rect(42, 46, W - 84, H - 92, "#ffe9d0", opacity=0.3)]),
        fills([rect(52, 52, 16, H - 104, "#ffffff", r=8, opacity=0.5)]),
        union([rect(50, 14, W - 100, 16, P["cream"], r=8)]),
    ]))


def oven_door_open():
    """The door folded down under the cavity, seen from above."""
    W, H = 240, 70
    return document(W, H, "\n".join([
        union([polygon([(14, 6), (226, 6), (236, 62), (4, 62)], P["coral"])]),
        fills([polygon([(40, 14), (200, 14), (206, 48), (34, 48)], "#ffd9b0", opacity=0.55)]),
        union([rect(70, 50, 100, 14, P["cream"], r=7)]),
    ]))


def oven_light():
    W, H = CAVITY_W, CAVITY_H
    return document(W, H, "\n".join([
        fills([rect(0, 0, W, H, P["orange"], r=16, opacity=0.45)]),
        fills([ellipse(W / 2, H / 2 - 10, W / 2 - 30, H / 2 - 30, P["sun"], opacity=0.55)]),
        fills([circle(W / 2, 22, 10, "#fff7c0")]),
    ]))


def hint_arrow():
    """A fat arrow pointing down: 'here'."""
    W, H = 110, 140
    return document(W, H, union([path("M35 8 L75 8 L75 70 L102 70 L55 132 L8 70 L35 70 Z", P["sun"])]))


def hint_item():
    """A bun with an arrow pointing left: 'put it in'."""
    W, H = 220, 120
    return document(W, H, "\n".join([
        union([path("M8 60 L60 14 L60 40 L120 40 L120 80 L60 80 L60 106 Z", P["sun"])]),
        bun_shapes(164, 64, DOUGH, "#f4d49a", 0.5),
    ]))


# ---------------------------------------------------------------- buns

BUN_W, BUN_H = 110, 80


def bun_shapes(cx, cy, fill, top, s=1.0):
    return "\n".join([
        union([path(f"M{cx - 48 * s} {cy + 26 * s} Q{cx - 52 * s} {cy - 30 * s} {cx} {cy - 32 * s} "
                    f"Q{cx + 52 * s} {cy - 30 * s} {cx + 48 * s} {cy + 26 * s} Z", fill)]),
        fills([ellipse(cx - 16 * s, cy - 14 * s, 14 * s, 7 * s, top, opacity=0.8)]),
    ])


def bun(baked):
    o = [bun_shapes(BUN_W / 2, BUN_H / 2 + 4, CRUST if baked else DOUGH, "#f2b46a" if baked else "#ffffff")]
    if baked:
        o.append(fills([ellipse(BUN_W / 2 + 8 * i, 24, 3, 2, P["cream"]) for i in (-2, -1, 0, 1, 2)]))
    return document(BUN_W, BUN_H, "\n".join(o))


def baking_tray():
    W, H = 340, 44
    return document(W, H, union([rect(6, 8, W - 12, 28, STEEL, r=10), rect(0, 4, 20, 20, STEEL, r=8),
                                 rect(W - 20, 4, 20, 20, STEEL, r=8)]))


# ---------------------------------------------------------------- the coffee machine

def coffee_machine():
    """The spout's mouth is at (120, 150); the cup stands on the tray at y 270."""
    W, H = 240, 300
    return document(W, H, "\n".join([
        union([rect(20, 10, 200, 96, P["teal"], r=24), rect(20, 90, 50, 190, P["teal"], r=16),
               rect(20, 268, 200, 26, P["teal"], r=12)]),
        union([rect(96, 104, 48, 46, STEEL, r=10)]),
        plain([circle(70, 56, 16, P["white"]), circle(120, 56, 16, P["sun"]), circle(170, 56, 16, P["coral"])]),
        fills([rect(90, 274, 130, 8, "#ffffff", r=4, opacity=0.5)]),
        fills([rect(34, 120, 12, 120, "#ffffff", r=6, opacity=0.35)]),
    ]))


def coffee_stream():
    return document(24, 110, fills([rect(5, 0, 14, 110, "#7a4a2c", r=7)]))


# ---------------------------------------------------------------- the juicer

JUG_W, JUG_H = 170, 220
JUICE_W, JUICE_H = 120, 130


def juicer_base():
    W, H = 240, 130
    return document(W, H, "\n".join([
        union([path(f"M20 30 L220 30 L200 122 L40 122 Z", P["purple"])]),
        union([rect(6, 10, W - 12, 34, P["lilac"], r=14)]),
        fills([rect(60, 70, 120, 10, "#ffffff", r=5, opacity=0.3)]),
    ]))


def juicer_button(on):
    W, H = 100, 100
    return document(W, H, "\n".join([
        union([circle(50, 50, 42, P["white"])]),
        union([circle(50, 50, 30, P["green"] if on else P["red"])]),
        fills([ellipse(40, 38, 10, 6, "#ffffff", opacity=0.6)]),
    ] + ([fills([circle(50, 50, 12, P["lime"])])] if on else [])))


def juicer_jug():
    """A glass jug; the juice sits behind its front (centre at 80, 130)."""
    return document(JUG_W, JUG_H, "\n".join([
        union([tube([(136, 60), (164, 72), (162, 150), (136, 162)], 12, "#d6f1ff")]),
        f'<path d="M24 20 L140 20 L130 206 L34 206 Z" fill="#e8f8ff" opacity="0.35" stroke="#3b2a4d" '
        'stroke-width="4" stroke-linejoin="round"/>',
        union([polygon([(16, 12), (40, 28), (24, 34)], "#e8f8ff")]),
        fills([rect(40, 36, 10, 150, "#ffffff", r=5, opacity=0.8)]),
    ]))


def juice(kind):
    colours = {"Empty": ("#e8f8ff", 0.0), "Orange": (P["orange"], 1.0), "Berry": (P["rose"], 1.0),
               "Green": (P["lime"], 1.0)}
    c, op = colours[kind]
    W, H = JUICE_W, JUICE_H
    if kind == "Empty":
        body = fills([rect(10, H - 16, W - 20, 12, "#bfe7fb", r=6, opacity=0.7)])
    else:
        body = "\n".join([
            fills([path(f"M6 20 {wavy_edge(6, W - 6, 20, 4, 8)} L{W - 12} {H - 4} L12 {H - 4} Z", c, opacity=0.85 * op)]),
            fills([circle(30, 50, 7, "#ffffff", opacity=0.5), circle(80, 84, 5, "#ffffff", opacity=0.5),
                   circle(56, 104, 4, "#ffffff", opacity=0.5)]),
        ])
    return document(W, H, body)


# ---------------------------------------------------------------- fruit

def strawberry():
    W, H = 80, 90
    return document(W, H, "\n".join([
        union([path("M40 84 Q6 60 10 32 Q16 18 40 22 Q64 18 70 32 Q74 60 40 84 Z", P["red"])]),
        fills([ellipse(24 + 12 * (i % 3), 40 + 12 * (i // 3), 2.5, 4, P["lemon"]) for i in range(6)]),
        union([polygon([(22, 20), (40, 8), (58, 20), (48, 26), (40, 18), (32, 26)], P["green"])]),
    ]))


def lemon():
    W, H = 96, 76
    return document(W, H, "\n".join([
        union([ellipse(48, 40, 38, 28, P["sun"]), circle(10, 40, 8, P["sun"]), circle(86, 40, 8, P["sun"])]),
        fills([ellipse(38, 30, 12, 6, "#ffffff", opacity=0.5)]),
    ]))


def fruit_basket():
    W, H = 260, 100
    return document(W, H, "\n".join([
        union([path("M10 20 L250 20 Q240 92 130 92 Q20 92 10 20 Z", WOOD)]),
        "\n".join(line(30 + i * 40, 30, 44 + i * 40, 82, WOOD_DARK, 5) for i in range(6)),
        union([rect(4, 12, 252, 20, WOOD_DARK, r=10)]),
    ]))


# ---------------------------------------------------------------- the counter and the tables

def counter():
    """The pastry counter: a glass front over shelves; its top is at y 20."""
    W, H = 600, 280
    return document(W, H, "\n".join([
        union([rect(10, 30, W - 20, H - 40, P["cream"], r=16)]),
        union([rect(0, 14, W, 30, WOOD, r=12)]),
        fills([rect(30, 60, W - 60, 110, "#d6f1ff", r=12, opacity=0.7)]),
        fills([rect(40, 130, W - 80, 8, "#ffffff", r=4)]),
        "\n".join(bun_shapes(90 + i * 90, 116, CRUST if i % 2 else P["pink"], "#ffffff", 0.45) for i in range(5)),
        fills([rect(60, 70, 14, 90, "#ffffff", r=7, opacity=0.6)]),
        union([path(f"M10 190 {wavy_edge(10, W - 10, 190, 10, 18)} L{W - 10} 260 L10 260 Z", P["pink"])]),
    ]))


def cafe_table():
    W, H = 260, 230
    return document(W, H, "\n".join([
        union([rect(118, 40, 24, 160, P["dark"], r=8), ellipse(130, 210, 70, 14, P["dark"])]),
        union([ellipse(130, 34, 124, 26, P["white"])]),
        fills([ellipse(130, 30, 100, 16, "#ffe1ea")]),
    ]))


def cafe_chair():
    W, H = 180, 230
    return document(W, H, "\n".join([
        union([tube([(40, 130), (30, 222)], 12, P["dark"]), tube([(140, 130), (150, 222)], 12, P["dark"]),
               tube([(36, 130), (36, 20), (144, 20), (144, 130)], 14, P["dark"])]),
        union([rect(22, 40, 136, 50, P["rose"], r=20)]),
        union([rect(14, 118, 152, 26, P["rose"], r=12)]),
    ]))


def write_all(w):
    put = lambda name, svg: w.put("cafeteria", name, svg)  # noqa: E731
    put("Bg_Cafeteria", bg_cafeteria())
    put("Cafe_DoorFrame", door_frame())
    put("Cafe_DoorLeaf", door_leaf())
    put("Oven_Body", oven_body())
    put("Oven_DoorClosed", oven_door_closed())
    put("Oven_DoorOpen", oven_door_open())
    put("Oven_Light", oven_light())
    put("Hint_Arrow", hint_arrow())
    put("Hint_OvenItem", hint_item())
    put("Bun_Raw", bun(False))
    put("Bun_Baked", bun(True))
    put("BakingTray", baking_tray())
    put("Cafe_CoffeeMachine", coffee_machine())
    put("Cafe_CoffeeStream", coffee_stream())
    put("Juicer_Base", juicer_base())
    put("Juicer_ButtonOff", juicer_button(False))
    put("Juicer_ButtonOn", juicer_button(True))
    put("Juicer_Jug", juicer_jug())
    for kind in ("Empty", "Orange", "Berry", "Green"):
        put(f"Juice_{kind}", juice(kind))
    put("Strawberry", strawberry())
    put("Lemon", lemon())
    put("FruitBasket", fruit_basket())
    put("Cafe_Counter", counter())
    put("Cafe_Table", cafe_table())
    put("Cafe_Chair", cafe_chair())
