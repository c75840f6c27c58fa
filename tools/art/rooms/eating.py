"""The eating room ("8.EatingRoom"): background, fridge, stove with its fires, the food that cooks on
it and every bite of it, the dining table and chairs, the radio with its notes, the cracker and its
two faces, and the worms in their apples.

States that swap on one image (fridge door, raw and cooked food and its bites, the cracker's faces)
share one size so they line up. The worm is drawn in the top half of its sprite: the game squashes
it about its centre, so it ducks into the apple it sits on.
"""

from svgkit import (P, circle, document, ellipse, fills, group, heart_path, line, path, plain, polygon, rect,
                    star_points, stroke_path, tube, union, wavy_edge)
from things import bands

AREAS = ("eating",)

WALL_TOP, WALL_BOTTOM = "#ffe9d6", "#ffd6c2"
WOOD, WOOD_DARK = P["wood"], P["brown"]
STEEL, STEEL_DARK = "#dfe4ee", "#9aa3b8"
EGG_WHITE = "#fffdf6"
YOLK = "#ffc629"


# ---------------------------------------------------------------- the room

def bg_eating():
    """1920 x 1080. Wall to y 880, floor below; the window sits in the middle of the wall."""
    o = [bands(WALL_TOP, WALL_BOTTOM, n=18, H=890)]
    # wallpaper dots and a wainscot at a child's height
    o.append(fills([circle(60 + (i % 16) * 120 + (60 if (i // 16) % 2 else 0), 330 + (i // 16) * 110, 8,
                           "#ffc4ae") for i in range(16 * 4)]))
    o.append(union([rect(-10, 700, 1940, 190, "#c9e7c9")]))
    o.append("\n".join(line(x, 712, x, 878, "#a9d4a9", 6) for x in range(60, 1920, 120)))
    o.append(union([rect(-10, 690, 1940, 22, P["white"])]))
    # window with curtains, a sun and a cloud
    o.append(union([rect(760, 320, 420, 300, P["sky"], r=22)]))
    o.append(union([circle(1090, 400, 42, P["sun"])]))
    o.append(union([circle(850, 480, 34, P["white"]), circle(900, 462, 44, P["white"]), circle(950, 484, 32, P["white"]),
                    rect(830, 480, 140, 34, P["white"], r=16)]))
    o.append(line(970, 324, 970, 616, "#3b2a4d", 8))
    o.append(line(764, 470, 1176, 470, "#3b2a4d", 8))
    o.append(union([path("M730 300 L830 300 Q800 460 840 640 L730 640 Z", P["coral"]),
                    path("M1210 300 L1110 300 Q1140 460 1100 640 L1210 640 Z", P["coral"])]))
    o.append(union([rect(710, 288, 520, 22, WOOD_DARK, r=10)]))
    o.append(union([rect(740, 620, 460, 24, WOOD, r=10)]))
    # a framed heart and a wall clock
    o.append(union([rect(300, 340, 180, 150, WOOD, r=14)]))
    o.append(fills([rect(316, 356, 148, 118, P["cream"], r=8)]))
    o.append(plain([path(heart_path(390, 418, 34), P["rose"])]))
    o.append(union([circle(1770, 330, 62, P["white"])]))
    o.append(line(1770, 330, 1770, 290, "#3b2a4d", 6))
    o.append(line(1770, 330, 1800, 342, "#3b2a4d", 6))
    # floor: big checks
    o.append(union([rect(-10, 880, 1940, 210, "#ffe6a8")]))
    o.append(fills([rect(x, y, 120, 60, "#ffd077") for y in (880, 940, 1000, 1060)
                    for x in range(-60 if (y // 60) % 2 else 60, 1960, 240)]))
    o.append(union([rect(-10, 872, 1940, 16, P["white"])]))
    return document(1920, 1080, "\n".join(o))


# ---------------------------------------------------------------- fridge

FR_W, FR_H = 300, 560


def fridge_body():
    return document(FR_W, FR_H, "\n".join([
        union([rect(8, 8, FR_W - 16, FR_H - 16, P["mint"], r=34)]),
        fills([rect(26, 34, FR_W - 52, FR_H - 84, "#effcff", r=18)]),
        fills([rect(34, FR_H - 48, FR_W - 68, 10, "#bfe3f2", r=5)]),
        plain([rect(40, FR_H - 30, 40, 18, P["dark"], r=6), rect(FR_W - 80, FR_H - 30, 40, 18, P["dark"], r=6)]),
    ]))


def fridge_shelf():
    return document(240, 16, fills([rect(2, 2, 236, 12, "#bfe3f2", r=6)]) + "\n" +
                    '<rect x="2" y="2" width="236" height="12" rx="6" fill="none" stroke="#9ccde0" stroke-width="2"/>')


def fridge_door_closed():
    return document(FR_W, FR_H, "\n".join([
        union([rect(8, 8, FR_W - 16, 180, P["mint"], r=34), rect(8, 184, FR_W - 16, FR_H - 192, P["mint"], r=34)]),
        fills([rect(30, 30, FR_W - 60, 136, "#ffffff", r=22, opacity=0.25),
               rect(30, 206, FR_W - 60, FR_H - 260, "#ffffff", r=22, opacity=0.25)]),
        plain([rect(FR_W - 56, 70, 20, 80, P["white"], r=10), rect(FR_W - 56, 230, 20, 120, P["white"], r=10)]),
        # magnets: a star, a heart and a drawing of a sun
        plain([polygon(star_points(80, 100, 26, 12), P["sun"]), path(heart_path(90, 300, 24), P["rose"]),
               circle(150, 420, 30, P["white"])]),
        plain([circle(150, 420, 14, P["orange"])]),
    ]))


def fridge_door_open():
    """The door swung open on its hinge at the body's right edge; it stands just right of it."""
    W = 90
    return document(W, FR_H, "\n".join([
        union([polygon([(6, 8), (84, 38), (84, FR_H - 38), (6, FR_H - 8)], P["mint"])]),
        fills([polygon([(18, 30), (72, 52), (72, FR_H - 52), (18, FR_H - 30)], "#effcff")]),
        union([rect(22, 150 + i * 140, 46, 14, P["white"], r=6) for i in range(3)]),
        plain([rect(34, 112 + i * 140, 22, 38, c, r=6) for i, c in enumerate((P["red"], P["sun"], P["lilac"]))]),
    ]))


def yogurt(stage):
    """A cup of yogurt: full, half, empty (the empty cup is rubbish)."""
    W, H = 90, 100
    o = [union([path("M12 30 L78 30 L68 94 L22 94 Z", P["white"])])]
    if stage < 3:
        top = 34 if stage == 1 else 62
        o.append(fills([path(f"M{14 + (top - 30) * 0.15:.1f} {top} L{76 - (top - 30) * 0.15:.1f} {top} "
                             "L68 90 L22 90 Z", P["pink"])]))
        o.append(fills([circle(36, top + 14, 5, P["rose"]), circle(56, top + 20, 4, P["rose"])]))
    o.append(union([rect(6, 20, 78, 14, P["lilac"], r=6)]))
    o.append(fills([rect(30, 70, 30, 10, P["white"], r=5, opacity=0.6)]))
    return document(W, H, "\n".join(o))


def watermelon(stage):
    """A slice of watermelon in three bites; the last is the rind (rubbish)."""
    W, H = 140, 90
    if stage == 3:
        return document(W, H, "\n".join([
            union([path("M10 20 Q70 100 130 20 L120 22 Q70 84 20 22 Z", P["green"])]),
            fills([path("M24 28 Q70 78 116 28 L112 30 Q70 70 28 30 Z", "#e8ffd8")]),
        ]))
    flesh = ("M14 20 L126 20 Q100 84 70 84 Q40 84 14 20 Z" if stage == 1 else
             "M14 20 L70 20 Q74 40 92 38 Q110 34 118 40 Q100 84 70 84 Q40 84 14 20 Z")
    seeds = [(44, 38), (70, 44), (96, 38), (58, 60), (84, 60)] if stage == 1 else [(44, 38), (58, 60), (84, 62)]
    return document(W, H, "\n".join([
        union([path("M6 14 Q70 104 134 14 Z", P["green"])]),
        fills([path("M16 18 Q70 92 124 18 Z", "#e8ffd8")]),
        fills([path(flesh, P["red"])]),
        fills([ellipse(x, y, 4, 6, P["dark"]) for x, y in seeds]),
    ]))


# ---------------------------------------------------------------- stove, fires, pans

def stove():
    """440 x 300; the cooking top is the sprite's top 40 px, the burners sit on it."""
    W, H = 440, 300
    return document(W, H, "\n".join([
        union([rect(10, 30, W - 20, H - 40, P["white"], r=22)]),
        union([rect(4, 14, W - 8, 36, STEEL, r=14)]),
        union([rect(50, 120, W - 100, 150, "#4a4458", r=18)]),               # oven window
        fills([rect(66, 136, W - 132, 118, "#8d86a8", r=12), rect(82, 150, 60, 12, P["white"], r=6, opacity=0.5)]),
        union([rect(70, 96, W - 140, 16, STEEL_DARK, r=8)]),                 # oven handle
        fills([rect(40, 64, W - 80, 18, "#eef1f7", r=9)]),                     # the knobs' strip
    ]))


def stove_knob(col):
    """A big knob for a small finger: it turns its burner on and off."""
    W, H = 96, 96
    return document(W, H, "\n".join([
        union([circle(48, 48, 40, col)]),
        fills([circle(48, 48, 26, "#ffffff", opacity=0.35)]),
        union([rect(42, 14, 12, 40, P["white"], r=6)]),
    ]))


def burner():
    W, H = 150, 34
    return document(W, H, "\n".join([
        union([ellipse(75, 18, 66, 12, P["dark"])]),
        fills([ellipse(75, 18, 46, 7, "#7d7794")]),
    ]))


def flame(kind):
    """Two flame rows that the fire's animation flickers in turn; the flames grow up from the
    sprite's bottom edge, so they lick at the pan above the burner."""
    W, H = 150, 90
    xs = (30, 62, 94, 122) if kind == 1 else (46, 78, 108)
    tall = 74 if kind == 1 else 60
    outer = [path(f"M{x - 16} 86 Q{x - 20} {86 - tall * 0.5:.0f} {x} {86 - tall} Q{x + 20} {86 - tall * 0.5:.0f} "
                  f"{x + 16} 86 Z", P["orange"]) for x in xs]
    inner = [path(f"M{x - 8} 86 Q{x - 10} {86 - tall * 0.3:.0f} {x} {86 - tall * 0.6:.0f} Q{x + 10} "
                  f"{86 - tall * 0.3:.0f} {x + 8} 86 Z", P["sun"]) for x in xs]
    return document(W, H, union(outer) + "\n" + fills(inner))


def frying_pan():
    """A pan seen from the side, its handle to the right; the food lies on its rim."""
    W, H = 230, 56
    return document(W, H, "\n".join([
        union([tube([(176, 22), (222, 14)], 14, P["dark"])]),
        union([path("M6 14 L180 14 Q176 50 140 50 L46 50 Q10 50 6 14 Z", "#4a4458")]),
        fills([rect(14, 14, 158, 8, "#6c6685", r=4)]),
    ]))


def egg(stage):
    """raw (glassy white, domed yolk), fried (a crisp golden rim), then two bites. The egg lies in
    the lower 80 px of a 90 px sprite, so it is big enough to tap."""
    W, H = 140, 90
    whites = {"fried": "M14 52 Q6 24 40 18 Q70 6 102 20 Q136 30 124 56 Q110 74 70 70 Q24 74 14 52 Z",
              "bite1": "M14 52 Q6 24 40 18 Q70 6 96 16 Q92 30 106 34 Q122 34 128 40 Q128 50 124 56 Q110 74 70 70 "
                       "Q24 74 14 52 Z",
              "bite2": "M14 52 Q6 24 40 18 Q58 12 70 14 Q64 28 74 36 Q72 50 84 56 Q96 60 98 68 Q84 72 70 70 "
                       "Q24 74 14 52 Z"}
    if stage == "raw":
        return document(W, H, group("\n".join([
            union([path(whites["fried"], "#e6f3ff")]),
            stroke_path("M26 50 Q22 34 42 27", "#ffffff", 6),
            plain([ellipse(70, 40, 21, 19, "#ffab1a")]),
            fills([ellipse(62, 32, 7, 5, P["white"], opacity=0.9)]),
        ]), transform="translate(0 10)"))
    white = whites[stage]
    o = [union([path(white, "#e3a857")]),
         group(fills([path(white, EGG_WHITE)]), transform="translate(7 4) scale(0.9)")]
    if stage == "fried":
        o.append(plain([circle(70, 42, 19, YOLK)]))
        o.append(fills([circle(63, 35, 6, P["white"], opacity=0.8)]))
    elif stage == "bite1":
        o.append(plain([circle(64, 44, 17, YOLK)]))
        o.append(fills([circle(58, 38, 5, P["white"], opacity=0.8)]))
    return document(W, H, group("\n".join(o), transform="translate(0 10)"))


def drumstick(stage):
    """raw (pink), cooked (golden), bitten, then only the bone (rubbish); drawn in the lower 80 px of
    a 90 px sprite, like the egg."""
    W, H = 150, 90
    meat = {"raw": "#ffb4b4", "cooked": "#d9893a", "bite": "#d9893a"}
    bone = union([tube([(92, 44), (130, 40)], 14, P["white"]), circle(134, 32, 10, P["white"]),
                  circle(138, 48, 10, P["white"])])
    if stage == "bone":
        return document(W, H, group(bone, transform="translate(0 10)"))
    if stage == "bite":
        body = path("M20 44 Q14 14 46 14 Q60 14 62 26 Q54 34 64 42 Q56 52 66 60 Q44 74 28 66 Q20 58 20 44 Z "
                    , meat[stage])
    else:
        body = path("M14 44 Q10 10 54 12 Q88 14 100 40 Q88 70 52 72 Q18 74 14 44 Z", meat[stage])
    o = [bone, union([body])]
    if stage != "raw":
        o.append(fills([ellipse(40, 30, 12, 6, "#f3b46a"), ellipse(60, 56, 10, 5, "#b86b26")]))
    else:
        o.append(fills([ellipse(44, 32, 12, 6, "#ffd4d4")]))
    return document(W, H, group("\n".join(o), transform="translate(0 10)"))


# ---------------------------------------------------------------- table, chairs, bowl, worms

def dining_table():
    """540 x 260; the top is 26 px high at the sprite's top, under a cloth."""
    W, H = 540, 260
    return document(W, H, "\n".join([
        union([rect(60, 40, 26, 214, WOOD_DARK, r=10), rect(454, 40, 26, 214, WOOD_DARK, r=10)]),
        union([rect(8, 20, 524, 30, WOOD, r=12)]),
        union([path(f"M20 44 L520 44 L520 92 {wavy_edge(520, 20, 92, 10, 16)} Z", P["sky"])]),
        fills([rect(40 + i * 50, 50, 24, 34, P["white"], r=6, opacity=0.45) for i in range(10)]),
    ]))


def plate():
    return document(170, 36, "\n".join([
        union([ellipse(85, 18, 78, 13, P["white"])]),
        fills([ellipse(85, 17, 50, 7, "#e6f4ff")]),
    ]))


def dining_chair(col):
    """200 x 300: a tall back and a cushion; a child seated on it sits above the cushion."""
    W, H = 200, 300
    return document(W, H, "\n".join([
        union([rect(30, 180, 18, 112, WOOD_DARK, r=7), rect(152, 180, 18, 112, WOOD_DARK, r=7)]),
        union([rect(34, 10, 132, 150, WOOD, r=30)]),
        fills([rect(56, 34, 88, 100, col, r=22)]),
        union([rect(16, 160, 168, 32, WOOD, r=14)]),
        union([rect(24, 146, 152, 22, col, r=10)]),
    ]))


def fruit_bowl():
    W, H = 280, 90
    return document(W, H, union([path("M10 14 L270 14 Q262 84 140 84 Q18 84 10 14 Z", P["lilac"])]) + "\n" +
                    fills([circle(60 + i * 40, 40, 7, P["white"], opacity=0.6) for i in range(5)]))


def worm_apple(col):
    """An apple with the worm's hole at its top centre (the sprite's centre line is the hole)."""
    W, H = 120, 120
    return document(W, H, "\n".join([
        union([path("M60 26 Q100 4 112 50 Q118 100 74 112 Q60 116 46 112 Q2 100 8 50 Q20 4 60 26 Z", col)]),
        fills([ellipse(34, 52, 10, 18, P["white"], opacity=0.35)]),
        union([path("M64 22 Q84 6 100 14 Q86 28 64 22 Z", P["green"])]),
        plain([ellipse(60, 30, 14, 7, P["dark"])]),
    ]))


def worm():
    """The worm stands in the top half of a 90 x 180 sprite; its foot is the sprite's centre."""
    W, H = 90, 180
    return document(W, H, "\n".join([
        union([tube([(45, 92), (52, 70), (40, 50), (46, 30)], 26, P["lime"])]),
        fills([ellipse(48, 78, 10, 4, P["green"]), ellipse(44, 58, 10, 4, P["green"])]),
        plain([circle(39, 26, 7, P["white"]), circle(55, 26, 7, P["white"])]),
        fills([circle(40, 27, 3.5, P["dark"]), circle(54, 27, 3.5, P["dark"])]),
        fills([circle(34, 36, 4, P["pink"], opacity=0.8), circle(60, 36, 4, P["pink"], opacity=0.8)]),
        stroke_path("M42 38 Q47 42 52 38", "#3b2a4d", 3),
    ]))


# ---------------------------------------------------------------- radio, cracker, shelf

def wall_shelf():
    return document(380, 40, "\n".join([
        union([rect(6, 6, 368, 20, WOOD, r=8)]),
        union([path("M40 26 L70 26 L56 38 Z", WOOD_DARK), path("M310 26 L340 26 L324 38 Z", WOOD_DARK)]),
    ]))


def radio():
    W, H = 240, 180
    return document(W, H, "\n".join([
        union([tube([(150, 44), (206, 6)], 6, P["grey"])]),
        plain([circle(208, 6, 6, P["red"])]),
        union([rect(8, 40, 224, 132, P["coral"], r=26)]),
        fills([rect(22, 54, 196, 104, "#ffb3a3", r=18)]),
        union([circle(80, 106, 40, P["cream"])]),
        fills([circle(80, 106, r, "#e2c9a3") for r in (30, 20, 10)]),
        union([rect(140, 70, 70, 30, P["cream"], r=8)]),
        line(160, 74, 160, 96, P["red"], 4),
        plain([circle(156, 132, 12, P["sun"]), circle(194, 132, 12, P["teal"])]),
    ]))


def music_note(kind, col):
    W, H = 70, 90
    if kind == 1:
        shapes = [ellipse(24, 70, 16, 12, col), rect(34, 10, 8, 62, col, r=3), path("M40 10 Q64 18 58 40 Q52 26 40 24 Z", col)]
    else:
        shapes = [ellipse(16, 72, 12, 9, col), ellipse(52, 64, 12, 9, col), rect(24, 16, 6, 58, col, r=3),
                  rect(60, 8, 6, 58, col, r=3), polygon([(24, 16), (66, 8), (66, 20), (24, 28)], col)]
    return document(W, H, union(shapes))


def cracker():
    """A square cracker with docking holes; its faces are drawn as overlays of the same size."""
    W, H = 200, 200
    holes = [(50 + (i % 4) * 33, 46 + (i // 4) * 36) for i in range(16) if i not in (5, 6, 9, 10)]
    return document(W, H, "\n".join([
        union([path(f"M20 14 {wavy_edge(20, 180, 14, 6, -6)} L186 20 L186 180 "
                    f"{wavy_edge(180, 20, 186, 6, 6)} L14 180 L14 20 Z", "#f3c27a")]),
        fills([circle(x, y, 5, "#c98f42") for x, y in holes]),
    ]))


def cracker_face(kind):
    W, H = 200, 200
    if kind == 1:    # a happy smile
        o = [plain([ellipse(76, 92, 11, 15, P["dark"]), ellipse(124, 92, 11, 15, P["dark"])]),
             fills([circle(72, 86, 4, P["white"]), circle(120, 86, 4, P["white"])]),
             fills([circle(56, 118, 10, P["cheek"], opacity=0.7), circle(144, 118, 10, P["cheek"], opacity=0.7)]),
             stroke_path("M78 124 Q100 146 122 124", "#3b2a4d", 6)]
    else:            # a wink and a tongue out
        o = [stroke_path("M64 94 Q76 84 88 94", "#3b2a4d", 6),
             plain([ellipse(124, 92, 11, 15, P["dark"])]),
             fills([circle(120, 86, 4, P["white"])]),
             fills([circle(56, 118, 10, P["cheek"], opacity=0.7), circle(144, 118, 10, P["cheek"], opacity=0.7)]),
             plain([path("M80 122 Q100 132 120 122 Q118 144 100 146 Q82 144 80 122 Z", P["mouth"])]),
             plain([path("M92 132 Q100 136 108 132 Q110 152 100 154 Q90 152 92 132 Z", P["tongue"])])]
    return document(W, H, "\n".join(o))


def cracker_plate():
    return document(260, 40, union([ellipse(130, 20, 122, 14, P["white"])]) + "\n" +
                    fills([ellipse(130, 19, 84, 7, "#ffe2ec")]))


def write_all(w):
    put = lambda name, svg: w.put("eating", name, svg)  # noqa: E731
    put("Bg_EatingRoom", bg_eating())
    put("EatingFridge_Body", fridge_body())
    put("EatingFridge_Shelf", fridge_shelf())
    put("EatingFridge_DoorClosed", fridge_door_closed())
    put("EatingFridge_DoorOpen", fridge_door_open())
    for i in (1, 2, 3):
        put(f"Yogurt_{i}", yogurt(i))
        put(f"Watermelon_{i}", watermelon(i))
    put("Stove", stove())
    put("Stove_Burner", burner())
    put("Stove_KnobRed", stove_knob(P["red"]))
    put("Stove_KnobBlue", stove_knob(P["sky"]))
    put("Flame_1", flame(1))
    put("Flame_2", flame(2))
    put("FryingPan", frying_pan())
    for s in ("raw", "fried", "bite1", "bite2"):
        put(f"Egg_{s.capitalize()}", egg(s))
    for s in ("raw", "cooked", "bite", "bone"):
        put(f"Drumstick_{s.capitalize()}", drumstick(s))
    put("DiningTable", dining_table())
    put("DinnerPlate", plate())
    put("DiningChair_Blue", dining_chair(P["sky"]))
    put("DiningChair_Pink", dining_chair(P["pink"]))
    put("WormBowl", fruit_bowl())
    put("WormApple_Red", worm_apple(P["red"]))
    put("WormApple_Green", worm_apple(P["lime"]))
    put("AppleWorm", worm())
    put("RadioShelf", wall_shelf())
    put("Radio", radio())
    put("MusicNote_1", music_note(1, P["purple"]))
    put("MusicNote_2", music_note(2, P["blue"]))
    put("MusicNote_3", music_note(1, P["rose"]))
    put("MusicNote_4", music_note(2, P["teal"]))
    put("Cracker", cracker())
    put("Cracker_Face1", cracker_face(1))
    put("Cracker_Face2", cracker_face(2))
    put("CrackerPlate", cracker_plate())
