"""The garden and playground ("5.GardenScene"): background, slides, hoop, trampoline, train and
train set, swings, plane and seesaw, the 3D world's ball and leaves, bee and net, butterfly, diamond
and hammer, magic box and jokers, the storm cloud.

States that swap on one image (trampoline resting and jumping, train slots, the box's lid) share one
size so they line up.
"""

from svgkit import P, circle, document, ellipse, fills, line, path, polygon, rect, star_points, stroke_path, tube, union
from things import bands, cloud

AREAS = ("garden",)

SKY_TOP, SKY_BOTTOM = "#8fdcff", "#d9f5ff"
GRASS, GRASS_DARK = "#7ed957", "#5fbf45"


# ---------------------------------------------------------------- the garden

def bg_garden():
    """1920 x 1080. Grass from y 760; a fence and a tree on the left, hills behind."""
    o = [bands(SKY_TOP, SKY_BOTTOM, n=18, H=800)]
    o.append(cloud(1180, 170, 0.9))
    o.append(cloud(1560, 250, 0.7))
    o.append(union([circle(1800, 120, 70, P["sun"])]))
    o.append(union([ellipse(400, 820, 700, 200, "#a8e98a"), ellipse(1500, 830, 760, 220, "#95e07a")]))
    # fence
    for x in range(40, 1920, 110):
        o.append(union([path(f"M{x} 770 L{x} 640 L{x + 30} 610 L{x + 60} 640 L{x + 60} 770 Z", P["cream"])]))
    o.append(union([rect(0, 660, 1920, 24, P["cream"], r=8), rect(0, 720, 1920, 24, P["cream"], r=8)]))
    # grass
    o.append(union([rect(-10, 760, 1940, 330, GRASS)]))
    o.append("\n".join(line(x, 800 + (x * 37) % 200, x + 14, 780 + (x * 37) % 200, GRASS_DARK, 5)
                       for x in range(30, 1920, 75)))
    # flowers in the grass
    for i, (x, y) in enumerate([(90, 1000), (420, 1040), (760, 990), (1180, 1050), (1500, 1000), (1850, 1040)]):
        col = (P["pink"], P["sun"], P["lilac"], P["coral"], P["white"], P["rose"])[i]
        o.append(union([circle(x + dx, y + dy, 11, col) for dx, dy in ((-12, 0), (12, 0), (0, -12), (0, 12))]))
        o.append(fills([circle(x, y, 8, P["sun"] if col != P["sun"] else P["orange"])]))
    return document(1920, 1080, "\n".join(o))


# ---------------------------------------------------------------- slides

def slide(w, h, col):
    """A ladder on the right, the chute down to the left. The chute top is near the top right."""
    o = []
    o.append(union([tube([(w - 70, h - 10), (w - 70, 60)], 14, P["grey"]),
                    tube([(w - 20, h - 10), (w - 20, 60)], 14, P["grey"])]))
    o.append("\n".join(line(w - 70, y, w - 20, y, "#3b2a4d", 8) for y in range(100, h - 20, 50)))
    o.append(union([rect(w - 110, 44, 110, 30, P["blue"], r=12)]))
    o.append(union([path(f"M{w - 110} 50 Q{w * 0.55} 70 {w * 0.35} {h * 0.6} Q{w * 0.2} {h - 40} 10 {h - 30} "
                         f"L10 {h - 4} Q{w * 0.25} {h - 10} {w * 0.42} {h * 0.62} Q{w * 0.6} 110 {w - 110} 82 Z", col)]))
    return document(w, h, "\n".join(o))


# ---------------------------------------------------------------- hoop, balls, toys

def hoop():
    W, H = 260, 620
    return document(W, H, "\n".join([
        union([tube([(130, 610), (130, 200)], 22, P["grey"])]),
        union([rect(20, 20, 220, 170, P["white"], r=14)]),
        union([rect(82, 80, 96, 8, P["red"]), rect(82, 80, 8, 70, P["red"]), rect(170, 80, 8, 70, P["red"])]),
        union([rect(60, 176, 140, 16, P["orange"], r=8)]),
        "\n".join(line(70 + i * 20, 192, 80 + i * 16, 270, "#ffffff", 5) for i in range(7)),
    ]))


def basketball():
    return document(100, 100, "\n".join([
        union([circle(50, 50, 44, P["orange"])]),
        line(6, 50, 94, 50, "#3b2a4d", 4), line(50, 6, 50, 94, "#3b2a4d", 4),
        stroke_path("M22 18 Q40 50 22 82", w=4), stroke_path("M78 18 Q60 50 78 82", w=4),
    ]))


def toy_bunny():
    return document(110, 140, "\n".join([
        union([ellipse(38, 30, 13, 30, P["white"]), ellipse(72, 30, 13, 30, P["white"]),
               circle(55, 72, 32, P["white"]), ellipse(55, 116, 34, 24, P["white"])]),
        fills([ellipse(38, 32, 6, 20, P["pink"]), ellipse(72, 32, 6, 20, P["pink"])]),
        fills([ellipse(44, 68, 5, 7, "#3b2a4d"), ellipse(66, 68, 5, 7, "#3b2a4d"), circle(55, 82, 5, P["rose"]),
               circle(36, 84, 6, P["cheek"], opacity=0.7), circle(74, 84, 6, P["cheek"], opacity=0.7)]),
    ]))


def toy_duck():
    return document(120, 110, "\n".join([
        union([ellipse(62, 74, 48, 30, P["sun"]), circle(40, 40, 26, P["sun"]),
               path("M14 40 L-2 48 L14 54 Z", P["orange"])]),
        fills([ellipse(36, 36, 5, 7, "#3b2a4d"), path("M70 64 Q84 84 100 66", P["lemon"])]),
    ]))


# ---------------------------------------------------------------- trampoline

def trampoline(jumping):
    W, H = 320, 150
    sag = 40 if jumping else 0
    return document(W, H, "\n".join([
        union([tube([(40, 60), (30, 140)], 12, P["navy"]), tube([(280, 60), (290, 140)], 12, P["navy"]),
               tube([(160, 70), (160, 140)], 12, P["navy"])]),
        union([path(f"M14 56 Q160 {56 + sag * 2} 306 56 L306 72 Q160 {80 + sag * 2} 14 72 Z", P["dark"])]),
        union([rect(6, 44, 308, 22, P["rose"], r=11)]) if not jumping else
        union([path(f"M6 48 Q160 {48 + sag} 314 48 L314 66 Q160 {70 + sag} 6 66 Z", P["rose"])]),
    ]))


# ---------------------------------------------------------------- toy train and track

def train():
    W, H = 360, 200
    return document(W, H, "\n".join([
        union([rect(10, 60, 220, 90, P["red"], r=16), rect(150, 10, 90, 110, P["red"], r=14),
               rect(30, 20, 40, 50, P["dark"], r=8), rect(220, 80, 130, 60, P["blue"], r=14)]),
        union([rect(20, 10, 60, 18, P["dark"], r=8)]),
        fills([rect(166, 26, 58, 44, "#e2f6ff", r=10), circle(230, 100, 10, P["sun"])]),
        line(226, 110, 360, 110, "#3b2a4d", 6),
    ]))


def train_tyre():
    return document(80, 80, "\n".join([
        union([circle(40, 40, 34, P["dark"])]),
        fills([circle(40, 40, 16, P["grey"])]),
        line(40, 10, 40, 70, P["grey"], 6), line(10, 40, 70, 40, P["grey"], 6),
    ]))


def track():
    W, H = 1100, 40
    o = ["\n".join(union([rect(x, 14, 22, 26, P["wood"], r=4)]) for x in range(10, W - 20, 46))]
    o.append(union([rect(0, 8, W, 10, P["grey"], r=5)]))
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- train set (engine slot and wagons)

ENGINE_COLS = (P["green"], P["blue"], P["red"])
WAGON_COLS = (P["purple"], P["teal"], P["orange"], P["sun"], P["pink"], P["red"], P["sky"])
SLOT_W, SLOT_H = 150, 110


def toy_engine(col):
    W, H = SLOT_W, SLOT_H
    return document(W, H, "\n".join([
        union([rect(10, 40, 110, 44, col, r=10), rect(70, 10, 50, 60, col, r=10), rect(22, 18, 22, 30, P["dark"], r=6),
               path("M120 60 L142 84 L120 84 Z", P["sun"])]),
        fills([rect(80, 20, 30, 24, "#e2f6ff", r=6)]),
        union([circle(36, 90, 16, P["dark"]), circle(96, 90, 16, P["dark"])]),
        fills([circle(36, 90, 6, P["grey"]), circle(96, 90, 6, P["grey"])]),
    ]))


def toy_wagon(col):
    W, H = SLOT_W, SLOT_H
    return document(W, H, "\n".join([
        union([rect(14, 30, 122, 56, col, r=10)]),
        fills([rect(26, 42, 98, 10, "#ffffff", r=5, opacity=0.45)]),
        union([circle(42, 90, 16, P["dark"]), circle(108, 90, 16, P["dark"])]),
        fills([circle(42, 90, 6, P["grey"]), circle(108, 90, 6, P["grey"])]),
    ]))


def train_slot():
    """An empty place on the train set's board: a dashed outline to fill."""
    W, H = SLOT_W, SLOT_H
    dashes = "\n".join(line(x, 30, x + 12, 30, "#3b2a4d", 5) + line(x, 96, x + 12, 96, "#3b2a4d", 5)
                       for x in range(14, 136, 24))
    return document(W, H, "\n".join([fills([rect(10, 26, 130, 74, "#ffffff", r=12, opacity=0.5)]), dashes]))


def train_board():
    W, H = 720, 170
    return document(W, H, "\n".join([
        union([rect(6, 30, 708, 130, P["wood"], r=20)]),
        fills([rect(20, 120, 680, 12, P["brown"], r=6)]),
    ]))


# ---------------------------------------------------------------- seats: swings, plane, seesaw

def swing_set():
    W, H = 760, 520
    return document(W, H, "\n".join([
        union([tube([(40, 510), (110, 30)], 22, P["wood"]), tube([(720, 510), (650, 30)], 22, P["wood"]),
               tube([(380, 510), (380, 30)], 22, P["wood"])]),
        union([rect(30, 12, 700, 36, P["brown"], r=14)]),
    ]))


def swing_seat():
    """Ropes from the beam and the seat; the seat's top 380 px below the sprite's top."""
    W, H = 200, 420
    return document(W, H, "\n".join([
        union([tube([(40, 6), (40, 390)], 6, P["grey"]), tube([(160, 6), (160, 390)], 6, P["grey"])]),
        union([rect(10, 380, 180, 32, P["red"], r=14)]),
        fills([rect(24, 388, 152, 8, "#ffffff", r=4, opacity=0.5)]),
    ]))


def plane():
    """A spring rider shaped like a little plane; a rider sits on the middle."""
    W, H = 360, 300
    return document(W, H, "\n".join([
        union([tube([(180, 290), (160, 260), (200, 230), (160, 200), (180, 170)], 12, P["grey"])]),
        union([rect(100, 276, 160, 20, P["dark"], r=10)]),
        union([ellipse(180, 140, 150, 46, P["sky"]), path("M300 120 L350 60 L350 140 Z", P["sky"]),
               rect(120, 110, 120, 20, P["sun"], r=10), circle(34, 140, 18, P["red"])]),
        fills([circle(90, 132, 14, "#e2f6ff"), circle(260, 132, 10, "#e2f6ff")]),
    ]))


def seesaw():
    W, H = 760, 200
    return document(W, H, "\n".join([
        union([polygon([(330, 190), (380, 90), (430, 190)], P["purple"])]),
        union([rect(20, 80, 720, 26, P["sun"], r=12)]),
        union([rect(60, 40, 70, 44, P["rose"], r=12), rect(630, 40, 70, 44, P["rose"], r=12)]),
        union([tube([(110, 40), (110, 10)], 8, P["grey"]), tube([(650, 40), (650, 10)], 8, P["grey"])]),
    ]))


# ---------------------------------------------------------------- 3D world: ball, leaves, tree

def beach_ball():
    return document(120, 120, "\n".join([
        union([circle(60, 60, 54, P["white"])]),
        fills([path("M60 6 Q20 60 60 114 Q36 60 60 6 Z", P["red"]), path("M60 6 Q100 60 60 114 Q84 60 60 6 Z",
                                                                           P["blue"]),
               path("M6 60 Q60 30 114 60 Q60 44 6 60 Z", P["sun"])]),
        fills([circle(42, 36, 10, "#ffffff", opacity=0.7)]),
    ]))


def leaf(col):
    return document(70, 60, "\n".join([
        union([path("M6 50 Q10 8 64 6 Q60 52 6 50 Z", col)]),
        line(10, 48, 50, 16, "#3b2a4d", 3),
    ]))


def tree():
    W, H = 420, 640
    return document(W, H, "\n".join([
        union([rect(180, 330, 60, 300, P["brown"], r=20)]),
        union([circle(130, 230, 110, P["green"]), circle(290, 220, 120, P["green"]), circle(210, 120, 120, P["green"]),
               circle(210, 300, 100, P["green"])]),
        fills([circle(150, 160, 16, P["red"]), circle(290, 260, 16, P["red"]), circle(230, 320, 16, P["red"])]),
    ]))


# ---------------------------------------------------------------- bee, net, hive

def bee():
    return document(100, 90, "\n".join([
        union([ellipse(34, 24, 20, 16, "#e2f6ff", opacity=0.9), ellipse(64, 22, 20, 16, "#e2f6ff", opacity=0.9)]),
        union([ellipse(50, 56, 38, 26, P["sun"])]),
        fills([rect(36, 32, 10, 48, "#3b2a4d"), rect(58, 32, 10, 48, "#3b2a4d")]),
        union([circle(86, 52, 12, P["sun"])]),
        fills([circle(90, 48, 4, "#3b2a4d")]),
    ]))


def bee_net(with_bee):
    W, H = 180, 320
    o = [union([tube([(90, 150), (90, 310)], 14, P["wood"])]),
         union([circle(90, 76, 70, "#ffffff", opacity=0.55)]),
         "\n".join(line(30 + i * 20, 24, 30 + i * 20, 140, "#b9c3d6", 3) for i in range(7)),
         "\n".join(line(22, 30 + i * 20, 158, 30 + i * 20, "#b9c3d6", 3) for i in range(6)),
         stroke_path("M20 76 A70 70 0 1 0 160 76 A70 70 0 1 0 20 76", P["rose"], 10)]
    if with_bee:
        o.append(union([ellipse(90, 80, 26, 18, P["sun"])]))
        o.append(fills([rect(80, 64, 7, 32, "#3b2a4d"), rect(96, 64, 7, 32, "#3b2a4d")]))
    return document(W, H, "\n".join(o))


def hive():
    return document(160, 170, "\n".join([
        union([tube([(80, 4), (80, 20)], 8, P["brown"])]),
        union([ellipse(80, 50, 46, 30, P["orange"]), ellipse(80, 90, 64, 34, P["orange"]),
               ellipse(80, 130, 54, 30, P["orange"])]),
        fills([ellipse(80, 120, 16, 14, "#3b2a4d")]),
    ]))


# ---------------------------------------------------------------- butterfly and flowers

def butterfly():
    return document(140, 110, "\n".join([
        union([ellipse(40, 36, 36, 30, P["lilac"]), ellipse(100, 36, 36, 30, P["lilac"]),
               ellipse(46, 80, 26, 22, P["pink"]), ellipse(94, 80, 26, 22, P["pink"])]),
        fills([circle(40, 36, 12, P["sun"]), circle(100, 36, 12, P["sun"])]),
        union([ellipse(70, 60, 9, 36, "#3b2a4d")]),
        line(66, 26, 54, 4, "#3b2a4d", 4), line(74, 26, 86, 4, "#3b2a4d", 4),
    ]))


def flower_bush():
    W, H = 300, 180
    o = [union([ellipse(150, 130, 140, 50, GRASS_DARK)])]
    for i, (x, y) in enumerate([(60, 100), (120, 70), (190, 80), (250, 110), (150, 120)]):
        col = (P["rose"], P["sun"], P["lilac"], P["coral"], P["pink"])[i]
        o.append(union([circle(x + dx, y + dy, 16, col) for dx, dy in ((-16, 0), (16, 0), (0, -16), (0, 16))]))
        o.append(fills([circle(x, y, 11, P["sun"] if col != P["sun"] else P["orange"])]))
    return document(W, H, "\n".join(o))


# ---------------------------------------------------------------- diamond, dirt, hammer

def diamond():
    return document(120, 110, "\n".join([
        union([polygon([(20, 36), (40, 10), (80, 10), (100, 36), (60, 100)], P["sky"])]),
        fills([polygon([(40, 10), (60, 36), (80, 10)], "#bff0ff"), polygon([(20, 36), (100, 36), (60, 100)], P["teal"],
                                                                             opacity=0.5)]),
        fills([polygon(star_points(86, 22, 10, 4, n=4), "#ffffff")]),
    ]))


def dirt():
    return document(260, 120, "\n".join([
        union([path("M6 110 Q30 20 130 14 Q230 20 254 110 Z", P["brown"])]),
        fills([circle(80, 70, 8, "#8d5a35"), circle(170, 56, 10, "#8d5a35"), circle(130, 92, 7, "#8d5a35")]),
    ]))


def hammer():
    """Handle down, head at the top; the tip (the head's left face) is a child collider in the scene."""
    W, H = 200, 240
    return document(W, H, "\n".join([
        union([rect(88, 60, 26, 170, P["wood"], r=12)]),
        union([rect(20, 16, 160, 60, P["red"], r=16)]),
        fills([rect(30, 26, 140, 12, "#ffffff", r=6, opacity=0.4)]),
    ]))


# ---------------------------------------------------------------- magic box and jokers

BOX_W = 220


def magic_box():
    W, H = BOX_W, 180
    return document(W, H, "\n".join([
        union([rect(10, 30, 200, 140, P["purple"], r=16)]),
        fills([polygon(star_points(60, 100, 24, 10), P["sun"]), polygon(star_points(150, 120, 18, 7), P["lemon"])]),
        union([rect(90, 30, 40, 140, P["rose"])]),
    ]))


def box_lid():
    W, H = BOX_W, 70
    return document(W, H, "\n".join([
        union([rect(4, 20, 212, 44, P["lilac"], r=14)]),
        union([rect(90, 20, 40, 44, P["rose"])]),
        union([ellipse(86, 14, 26, 14, P["rose"]), ellipse(134, 14, 26, 14, P["rose"])]),
    ]))


def joker(col, hat):
    W, H = 160, 240
    return document(W, H, "\n".join([
        union([tube([(80, 236), (60, 210), (100, 186), (60, 162), (80, 140)], 10, P["grey"])]),
        union([circle(80, 96, 46, "#ffe3c8")]),
        union([polygon([(30, 70), (50, 8), (80, 60)], hat), polygon([(80, 60), (110, 8), (130, 70)], col)]),
        union([circle(50, 8, 10, P["sun"]), circle(110, 8, 10, P["sun"])]),
        fills([ellipse(64, 92, 6, 9, "#3b2a4d"), ellipse(96, 92, 6, 9, "#3b2a4d"), circle(80, 108, 9, P["red"]),
               path("M58 118 Q80 140 102 118", P["mouth"])]),
        union([rect(40, 140, 80, 20, col, r=10)]),
    ]))


# ---------------------------------------------------------------- storm cloud

def storm_cloud():
    W, H = 360, 200
    return document(W, H, "\n".join([
        union([circle(90, 120, 60, "#8a93ad"), circle(170, 80, 76, "#8a93ad"), circle(260, 116, 62, "#8a93ad"),
               rect(40, 110, 280, 76, "#8a93ad", r=36)]),
        fills([circle(150, 60, 26, "#a9b1c8"), circle(240, 98, 18, "#a9b1c8")]),
        fills([ellipse(140, 140, 8, 11, "#3b2a4d"), ellipse(210, 140, 8, 11, "#3b2a4d")]),
        stroke_path("M156 166 Q176 156 196 166", w=5),
    ]))


def write_all(w):
    put = lambda name, svg: w.put("garden", name, svg)  # noqa: E731
    put("Bg_Garden", bg_garden())
    put("Slide_Big", slide(520, 440, P["sun"]))
    put("Slide_Small", slide(380, 300, P["mint"]))
    put("Hoop", hoop())
    put("Basketball", basketball())
    put("ToyBunny", toy_bunny())
    put("ToyDuck", toy_duck())
    put("Trampoline_Normal", trampoline(False))
    put("Trampoline_Jumping", trampoline(True))
    put("Train", train())
    put("Train_Tyre", train_tyre())
    put("Train_Track", track())
    for i, c in enumerate(ENGINE_COLS):
        put(f"TrainSet_Engine{i + 1}", toy_engine(c))
    for i, c in enumerate(WAGON_COLS):
        put(f"TrainSet_Wagon{i + 1}", toy_wagon(c))
    put("TrainSet_Slot", train_slot())
    put("TrainSet_Board", train_board())
    put("SwingSet", swing_set())
    put("SwingSeat", swing_seat())
    put("SpringPlane", plane())
    put("Seesaw", seesaw())
    put("BeachBall", beach_ball())
    put("Leaf_Green", leaf(P["lime"]))
    put("Leaf_Orange", leaf(P["orange"]))
    put("Tree", tree())
    put("Bee", bee())
    put("BeeNet", bee_net(False))
    put("BeeNet_Bee", bee_net(True))
    put("Beehive", hive())
    put("Butterfly", butterfly())
    put("FlowerBush", flower_bush())
    put("Diamond", diamond())
    put("Dirt", dirt())
    put("Hammer", hammer())
    put("MagicBox", magic_box())
    put("MagicBox_Lid", box_lid())
    put("Joker_1", joker(P["green"], P["red"]))
    put("Joker_2", joker(P["blue"], P["sun"]))
    put("StormCloud", storm_cloud())
