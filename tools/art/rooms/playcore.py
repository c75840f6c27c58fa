"""The Playroom's shop corner, bin, named seats and snacks; the shop character's hand sprites.

Hand sprites (Shop_*) are small and drawn for an adult hand; the shop shelf shows the same sprites
scaled up. Snacks eaten in parts have one sprite per bite (Cookie_1..2, Sandwich_1..3, Choco_1..5);
the bite animations in content/anim/playcore step through them.
"""

from svgkit import P, circle, document, ellipse, fills, path, plain, polygon, rect, rounded_poly, tube, union  # noqa: F401

AREAS = ["playcore"]


def note(col):
    W, H = 96, 56
    return document(W, H, "\n".join([
        union([rect(6, 8, 84, 40, col, r=8)]),
        fills([circle(48, 28, 11, "#ffffff", opacity=0.55), rect(14, 16, 12, 24, "#ffffff", r=4, opacity=0.35),
               rect(70, 16, 12, 24, "#ffffff", r=4, opacity=0.35)]),
    ]))


def bag(col, handle):
    W, H = 90, 104
    return document(W, H, "\n".join([
        union([tube([(28, 36), (30, 10), (60, 10), (62, 36)], 8, handle)]),
        union([path("M10 34 L80 34 L86 98 L4 98 Z", col)]),
        fills([rect(10, 44, 70, 10, "#ffffff", opacity=0.45)]),
    ]))


def cup(col, lid):
    W, H = 70, 96
    return document(W, H, "\n".join([
        union([path("M10 22 L60 22 L52 90 L18 90 Z", col)]),
        union([rect(4, 12, 62, 14, lid, r=6)]),
        fills([rect(18, 44, 34, 18, "#ffffff", r=6, opacity=0.5)]),
    ]))


def pencil_cup(col):
    W, H = 70, 100
    return document(W, H, "\n".join([
        union([tube([(24, 50), (18, 8)], 8, P["sun"]), tube([(36, 50), (38, 4)], 8, P["red"]),
               tube([(48, 50), (56, 10)], 8, P["blue"])]),
        union([rect(8, 44, 54, 50, col, r=8)]),
        fills([rect(14, 56, 42, 8, "#ffffff", r=4, opacity=0.5)]),
    ]))


def chips_can(col):
    W, H = 60, 110
    return document(W, H, "\n".join([
        union([rect(8, 14, 44, 90, col, r=10)]),
        union([ellipse(30, 14, 22, 8, P["grey"])]),
        fills([circle(30, 58, 13, P["sun"]), rect(12, 84, 36, 6, "#ffffff", r=3, opacity=0.5)]),
    ]))


def chips_packet(col):
    W, H = 84, 104
    d = "M10 10 L74 10 Q80 52 74 94 L10 94 Q4 52 10 10 Z"
    return document(W, H, "\n".join([
        union([path(d, col)]),
        fills([ellipse(42, 54, 22, 16, P["sun"]), rect(10, 10, 64, 10, "#ffffff", opacity=0.4),
               rect(10, 84, 64, 10, "#ffffff", opacity=0.4)]),
    ]))


def juice_box(col):
    W, H = 64, 100
    return document(W, H, "\n".join([
        union([tube([(44, 20), (48, 4), (58, 4)], 5, P["white"])]),
        union([rect(8, 18, 48, 76, col, r=6)]),
        fills([circle(32, 56, 14, P["orange"]), rect(8, 18, 48, 10, "#ffffff", opacity=0.4)]),
    ]))


def bottle(col, cap, label):
    W, H = 50, 120
    d = "M18 6 L32 6 L32 26 Q44 34 44 50 L44 110 Q44 114 40 114 L10 114 Q6 114 6 110 L6 50 Q6 34 18 26 Z"
    return document(W, H, "\n".join([
        union([path(d, col)]),
        union([rect(15, 2, 20, 12, cap, r=4)]),
        fills([rect(6, 60, 38, 24, label, opacity=0.9), rect(12, 40, 6, 60, "#ffffff", r=3, opacity=0.4)]),
    ]))


def carton(col, band):
    W, H = 62, 104
    return document(W, H, "\n".join([
        union([polygon([(8, 30), (31, 8), (54, 30), (54, 98), (8, 98)], P["white"])]),
        fills([rect(8, 46, 46, 30, band), circle(31, 61, 9, col)]),
    ]))


def can(col, band):
    W, H = 56, 90
    return document(W, H, "\n".join([
        union([rect(8, 8, 40, 76, col, r=10)]),
        fills([rect(8, 32, 40, 24, band), rect(14, 14, 6, 60, "#ffffff", r=3, opacity=0.45)]),
        fills([ellipse(28, 10, 16, 4, P["grey"])]),
    ]))


def glass_of(col):
    W, H = 64, 96
    return document(W, H, "\n".join([
        union([path("M8 8 L56 8 L48 90 L16 90 Z", "#e8f8ff")]),
        fills([path("M12 32 L52 32 L48 86 L16 86 Z", col), rect(14, 12, 6, 66, "#ffffff", r=3, opacity=0.6)]),
    ]))


def ticket():
    W, H = 96, 56
    return document(W, H, "\n".join([
        union([path("M6 8 L90 8 L90 22 Q80 28 90 34 L90 48 L6 48 L6 34 Q16 28 6 22 Z", P["lemon"])]),
        fills([rect(24, 20, 48, 6, P["orange"], r=3), rect(24, 32, 34, 6, P["orange"], r=3)]),
    ]))


# ---------------------------------------------------------------- snacks eaten in parts

def cookie(stage):
    """Stage 1 whole, stage 2 half eaten."""
    W, H = 96, 96
    if stage == 1:
        return document(W, H, union([circle(48, 48, 40, P["wood"])]) + "\n" + fills(
            [circle(34, 34, 6, P["brown"]), circle(60, 40, 6, P["brown"]), circle(44, 62, 6, P["brown"])]))
    bitten = path("M48 8 A40 40 0 1 0 88 48 Q70 56 66 40 Q52 30 48 8 Z", P["wood"])
    return document(W, H, union([bitten]) + "\n" + fills([circle(34, 34, 6, P["brown"]), circle(44, 62, 6, P["brown"])]))


def sandwich(stage):
    """Stage 1 whole, 2 and 3 ever shorter from the right."""
    W, H = 120, 84
    right = {1: 112, 2: 80, 3: 48}[stage]
    bite = "" if stage == 1 else f" Q{right + 8} {42} {right} 66"
    top = f"M8 20 Q60 4 {right} 20 L{right} 66{bite} L8 66 Z" if stage > 1 else "M8 20 Q60 4 112 20 L112 66 L8 66 Z"
    return document(W, H, "\n".join([
        union([path(top, P["cream"])]),
        fills([rect(8, 36, right - 8, 10, P["green"]), rect(8, 46, right - 8, 8, P["red"])]),
    ]))


def choco(stage):
    """A bar of five squares; stage n shows 6 - n of them."""
    W, H = 140, 64
    n = 6 - stage
    return document(W, H, "\n".join([
        union([rect(6, 10, 26 * n + 2, 44, P["brown"], r=6)]),
        fills([rect(10 + 26 * i, 14, 20, 36, "#ffffff", r=4, opacity=0.18) for i in range(n)]),
    ]))


# ---------------------------------------------------------------- rubbish

def banana_peel():
    return document(100, 80, "\n".join([
        union([path("M50 70 Q20 60 10 30 Q30 44 48 48 Q40 24 46 6 Q56 30 58 48 Q74 40 92 34 Q84 62 50 70 Z",
                    P["sun"])]),
        fills([circle(50, 66, 6, P["brown"])]),
    ]))


def paper_ball():
    return document(84, 80, "\n".join([
        union([path(rounded_poly([(14, 30), (34, 8), (62, 12), (76, 40), (62, 70), (30, 72), (8, 52)], 10),
                    P["white"])]),
        fills([tube([(26, 30), (44, 44), (60, 30)], 3, P["grey"]), tube([(30, 56), (50, 50)], 3, P["grey"])]),
    ]))


def crushed_can():
    return document(80, 70, "\n".join([
        union([path("M10 22 L40 10 L70 22 L62 40 L70 58 L40 62 L10 58 L18 40 Z", P["red"])]),
        fills([rect(22, 30, 36, 10, "#ffffff", opacity=0.5)]),
    ]))


# ---------------------------------------------------------------- fixtures

def shop_counter():
    W, H = 620, 300
    return document(W, H, "\n".join([
        union([rect(10, 60, 600, 230, P["teal"], r=18)]),
        union([rect(0, 40, 620, 36, P["wood"], r=14)]),
        fills([rect(40, 110, 540, 14, "#ffffff", r=7, opacity=0.35), rect(40, 200, 540, 14, "#ffffff", r=7,
                                                                          opacity=0.35)]),
        plain([circle(90 + i * 110, 160, 18, [P["sun"], P["pink"], P["lime"], P["sky"], P["orange"]][i])
               for i in range(5)]),
    ]))


def shop_awning():
    W, H = 700, 120
    cols = [P["red"], P["white"]]
    stripes = [path(f"M{10 + i * 68} 10 L{78 + i * 68} 10 L{78 + i * 68} 80 Q{44 + i * 68} 110 {10 + i * 68} 80 Z",
                    cols[i % 2]) for i in range(10)]
    return document(W, H, union(stripes))


def cash_register():
    W, H = 200, 170
    return document(W, H, "\n".join([
        union([rect(20, 70, 160, 90, P["lilac"], r=14), rect(100, 14, 70, 50, P["purple"], r=10)]),
        fills([rect(110, 24, 50, 26, P["mint"], r=6)]),
        plain([rect(36 + (i % 3) * 34, 86 + (i // 3) * 26, 24, 16, P["white"], r=4) for i in range(6)]),
    ]))


def glasses_stand():
    W, H = 260, 420
    return document(W, H, "\n".join([
        union([rect(120, 40, 20, 350, P["grey"], r=8), rect(40, 380, 180, 30, P["dark"], r=12)]),
        union([rect(20, 20, 220, 24, P["pink"], r=12)]),
        union([rect(30, 150, 200, 16, P["wood"], r=8), rect(30, 270, 200, 16, P["wood"], r=8)]),
    ]))


def bin_body():
    W, H = 200, 260
    return document(W, H, "\n".join([
        union([path("M24 60 L176 60 L160 250 L40 250 Z", P["green"])]),
        fills([rect(60, 90, 12, 140, "#ffffff", r=6, opacity=0.35), rect(128, 90, 12, 140, "#ffffff", r=6,
                                                                          opacity=0.35)]),
        union([rect(10, 36, 180, 30, P["lime"], r=12)]),
        plain([circle(100, 150, 38, P["white"])]),
    ]))


def bin_needle():
    """The hub is the sprite's centre, so the needle turns about it."""
    W, H = 20, 96
    return document(W, H, "\n".join([union([path("M10 14 L15 48 L5 48 Z", P["red"])]),
                                      plain([circle(10, 48, 6, P["dark"])])]))


def rocking_horse():
    W, H = 360, 300
    return document(W, H, "\n".join([
        union([tube([(20, 246), (100, 270), (180, 276), (260, 270), (340, 246)], 18, P["brown"])]),
        union([tube([(110, 160), (90, 252)], 16, P["wood"]), tube([(240, 160), (262, 252)], 16, P["wood"])]),
        union([ellipse(175, 150, 100, 46, P["orange"]), tube([(260, 130), (290, 60)], 40, P["orange"]),
               ellipse(306, 52, 40, 26, P["orange"])]),
        plain([path("M250 40 Q270 10 300 20 L280 110 Q260 90 250 40 Z", P["brown"])]),
        plain([circle(314, 44, 6, P["dark"])]),
        plain([rect(140, 110, 70, 24, P["red"], r=10)]),
        plain([path("M80 140 Q40 150 50 200 Q70 170 80 160 Z", P["brown"])]),
    ]))


def small_chair(col):
    W, H = 180, 220
    return document(W, H, "\n".join([
        union([rect(30, 120, 16, 90, P["brown"], r=6), rect(134, 120, 16, 90, P["brown"], r=6)]),
        union([rect(26, 10, 128, 100, col, r=28)]),
        union([rect(14, 104, 152, 30, P["wood"], r=14)]),
    ]))


def swing_frame():
    """A swing on an A-frame; the beam is the sprite's top, the seat's top 370 px below it."""
    W, H = 400, 700
    return document(W, H, "\n".join([
        union([tube([(40, 690), (90, 30)], 22, P["wood"]), tube([(360, 690), (310, 30)], 22, P["wood"])]),
        union([rect(30, 12, 340, 34, P["brown"], r=14)]),
        union([tube([(140, 40), (140, 380)], 6, P["grey"]), tube([(260, 40), (260, 380)], 6, P["grey"])]),
        union([rect(110, 370, 180, 34, P["red"], r=14)]),
        fills([rect(124, 378, 152, 8, "#ffffff", r=4, opacity=0.5)]),
    ]))


def fries(stage):
    """A box of fries: full, half, empty (the empty box is rubbish)."""
    W, H = 90, 110
    n = {1: 7, 2: 3, 3: 0}[stage]
    sticks = [tube([(22 + i * 8, 56), (18 + i * 8 + (i % 3) * 3, 14 + (i % 2) * 8)], 7, P["sun"]) for i in range(n)]
    return document(W, H, "\n".join(([union(sticks)] if sticks else []) + [
        union([path("M10 44 L80 44 L70 104 L20 104 Z", P["red"])]),
        fills([rect(34, 60, 22, 22, "#ffffff", r=11, opacity=0.7)]),
    ]))


def donut(stage):
    """A donut in three bites: whole, bitten, a last piece."""
    W, H = 100, 100
    if stage == 1:
        ring = path("M50 10 A40 40 0 1 1 49.9 10 Z M50 36 A14 14 0 1 0 50.1 36 Z", P["wood"])
    elif stage == 2:
        ring = path("M50 10 A40 40 0 1 1 12 62 Q30 60 26 44 Q14 36 22 22 Q36 8 50 10 Z", P["wood"])
    else:
        ring = path("M50 10 A40 40 0 0 1 90 50 Q70 56 66 40 Q56 30 50 10 Z", P["wood"])
    icing = {1: [circle(30, 40, 5, P["pink"]), circle(66, 30, 5, P["sky"]), circle(62, 70, 5, P["lime"])],
             2: [circle(66, 30, 5, P["sky"]), circle(62, 70, 5, P["lime"])], 3: [circle(72, 30, 5, P["sky"])]}[stage]
    return document(W, H, union([ring]) + "\n" + fills(icing))


def empty_glass():
    W, H = 64, 96
    return document(W, H, "\n".join([
        union([path("M8 8 L56 8 L48 90 L16 90 Z", "#e8f8ff")]),
        fills([rect(14, 12, 6, 66, "#ffffff", r=3, opacity=0.6), path("M17 80 L47 80 L48 86 L16 86 Z", P["orange"],
                                                                         opacity=0.4)]),
    ]))


def wall_shelf():
    W, H = 300, 330
    return document(W, H, "\n".join([
        union([rect(10, 96, 280, 16, P["wood"], r=8), rect(10, 206, 280, 16, P["wood"], r=8),
               rect(10, 316, 280, 14, P["wood"], r=7)]),
        plain([circle(40, 112, 8, P["brown"]), circle(260, 112, 8, P["brown"])]),
    ]))


def clothes_rack():
    W, H = 520, 300
    return document(W, H, "\n".join([
        union([tube([(30, 290), (40, 20)], 14, P["grey"]), tube([(490, 290), (480, 20)], 14, P["grey"])]),
        union([tube([(30, 24), (490, 24)], 12, P["dark"]), tube([(30, 150), (490, 150)], 12, P["dark"])]),
        fills([circle(70 + i * 95, 24, 6, P["white"]) for i in range(5)]),
    ]))


def popup_icon():
    W, H = 140, 140
    return document(W, H, "\n".join([
        union([circle(70, 70, 62, P["sun"])]),
        plain([circle(48, 56, 16, P["white"]), circle(92, 56, 16, P["white"])]),
        plain([path("M22 108 Q48 72 74 108 Z", P["sky"]), path("M66 108 Q92 72 118 108 Z", P["pink"])]),
    ]))


def write_all(w):
    hand = {
        "Cash1": note(P["green"]), "Cash2": note(P["mint"]), "Cash3": note(P["lime"]),
        "Bag1": bag(P["pink"], P["rose"]), "Bag2": bag(P["sky"], P["blue"]), "Bag3": bag(P["sun"], P["orange"]),
        "Bag4": bag(P["lilac"], P["purple"]), "Bag5": bag(P["mint"], P["teal"]), "Bag6": bag(P["coral"], P["red"]),
        "CupPencle": pencil_cup(P["sky"]), "CupPencle2": pencil_cup(P["pink"]),
        "CoffeeCup": cup(P["white"], P["brown"]), "CoffeeCup2": cup(P["coral"], P["dark"]),
        "ChipsCan": chips_can(P["red"]), "ChipsCan2": chips_can(P["green"]),
        "ChipsPacket": chips_packet(P["blue"]), "ChipsPacket2": chips_packet(P["purple"]),
        "Juice": juice_box(P["lime"]), "Juice2": juice_box(P["pink"]),
        "WaterBottel": bottle("#d8f4ff", P["blue"], P["sky"]), "Cola": bottle(P["brown"], P["red"], P["red"]),
        "ChocoMilk": carton(P["brown"], P["wood"]), "Milk": carton(P["sky"], P["blue"]),
        "Can1": can(P["orange"], P["sun"]), "Can2": can(P["teal"], P["white"]),
        "JuiceGlass": glass_of(P["orange"]), "JuiceGlass2": glass_of(P["red"]), "Ticket": ticket(),
    }
    for k, v in hand.items():
        w.put("playcore", "Shop_" + k, v)
    for i in (1, 2):
        w.put("playcore", f"Cookie_{i}", cookie(i))
    for i in (1, 2, 3):
        w.put("playcore", f"Sandwich_{i}", sandwich(i))
    for i in range(1, 6):
        w.put("playcore", f"Choco_{i}", choco(i))
    for i in (1, 2, 3):
        w.put("playcore", f"Fries_{i}", fries(i))
        w.put("playcore", f"Donut_{i}", donut(i))
    things = {"BananaPeel": banana_peel(), "PaperBall": paper_ball(), "CrushedCan": crushed_can(),
              "ShopCounter": shop_counter(), "ShopAwning": shop_awning(), "CashRegister": cash_register(),
              "GlassesStand": glasses_stand(), "Bin": bin_body(), "Bin_Needle": bin_needle(),
              "PlayHorse": rocking_horse(), "SwingFrame": swing_frame(), "SmallChair": small_chair(P["sky"]),
              "SmallChair2": small_chair(P["pink"]), "Icon_CharacterPopup": popup_icon(),
              "Shop_GlassEmpty": empty_glass(), "PlayShelf": wall_shelf(), "ClothesRack": clothes_rack()}
    for k, v in things.items():
        w.put("playcore", k, v)
