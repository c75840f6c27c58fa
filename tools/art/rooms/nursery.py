"""The Playroom's nursery: the bunk bed, three sleeping mats (unrolled, rolled up, their blankets),
the paged toy shelf with its toys and page dots, and the blinking faces on the wall (a sun, a moon
and a clock; each face's eyelids are a separate sprite that lines up with it).
"""

from svgkit import P, circle, document, ellipse, fills, path, polygon, rect, rounded_poly, star_points, tube, union, \
    wavy_edge  # noqa: F401

AREAS = ["nursery"]

MATS = {"Green": P["green"], "Red": P["red"], "Purple": P["purple"]}


def bunk_bed():
    """Two decks: the upper mattress top at y 150, the lower one at y 360 (native px). The blankets
    are sprites of their own (BunkBlanket_*), drawn over the heads of the babies asleep there."""
    W, H = 180, 440
    return document(W, H, "\n".join([
        union([rect(6, 6, 26, 428, P["wood"], r=12), rect(148, 6, 26, 428, P["wood"], r=12)]),
        union([tube([(19, 60), (161, 60)], 8, P["wood"]), tube([(19, 100), (161, 100)], 8, P["wood"]),
               tube([(19, 270), (161, 270)], 8, P["wood"])]),
        union([rect(22, 176, 136, 34, P["brown"], r=10), rect(22, 386, 136, 34, P["brown"], r=10)]),
        union([rect(28, 150, 124, 32, P["white"], r=12), rect(28, 360, 124, 32, P["white"], r=12)]),
        fills([circle(19, 18, 8, P["sun"]), circle(161, 18, 8, P["sun"])]),
    ]))


def bunk_blanket(col):
    """A deck's blanket: it lies over x 70 to 150 of the deck, from 8 px above its mattress top."""
    W, H = 96, 64
    return document(W, H, "\n".join([
        union([path(rounded_poly([(8, 8), (88, 8), (88, 56), (8, 56)], 12), col)]),
        fills([circle(26 + i * 20, 26 + (i % 2) * 10, 5, P["white"], opacity=0.7) for i in range(3)]),
    ]))


def mat(col):
    W, H = 240, 56
    return document(W, H, "\n".join([
        union([rect(6, 8, 228, 40, col, r=18)]),
        fills([rect(20, 18, 200, 8, P["white"], r=4, opacity=0.45),
               rect(20, 32, 200, 4, P["white"], r=2, opacity=0.3)]),
    ]))


def mat_roll(col):
    W, H = 110, 80
    return document(W, H, "\n".join([
        union([rect(8, 12, 94, 60, col, r=30)]),
        fills([circle(80, 42, 20, P["white"], opacity=0.5), circle(80, 42, 10, col)]),
        union([tube([(30, 12), (30, 72)], 6, P["white"])]),
    ]))


def mat_blanket(col):
    W, H = 170, 70
    d = "M8 14 Q85 2 162 14 L162 46 " + wavy_edge(162, 8, 46, 5, 10) + " Z"
    return document(W, H, "\n".join([
        union([path(d, col)]),
        fills([rect(12, 14, 146, 12, P["white"], r=6, opacity=0.65)] +
              [circle(34 + i * 34, 36, 6, P["white"], opacity=0.6) for i in range(4)]),
    ]))


def shelf_frame():
    W, H = 680, 400
    return document(W, H, "\n".join([
        union([rect(6, 6, 668, 388, P["wood"], r=30)]),
        fills([rect(34, 30, 612, 310, P["cream"], r=12)]),
        fills([rect(34, 352, 612, 24, P["brown"], r=10, opacity=0.35)]),
    ]))


def shelf_page(col):
    W, H = 600, 320
    return document(W, H, "\n".join([
        fills([rect(0, 0, 600, 320, col)]),
        fills([rect(0, 250, 600, 70, P["brown"], opacity=0.25)]),
        fills([circle(60 + i * 120, 60 + (i % 2) * 40, 14, P["white"], opacity=0.5) for i in range(5)]),
    ]))


def teddy():
    W, H = 180, 200
    return document(W, H, "\n".join([
        union([circle(46, 40, 26, P["brown"]), circle(134, 40, 26, P["brown"]), circle(90, 76, 56, P["brown"]),
               ellipse(90, 150, 62, 48, P["brown"]), circle(40, 176, 22, P["brown"]), circle(140, 176, 22, P["brown"])]),
        fills([circle(46, 40, 12, P["wood"]), circle(134, 40, 12, P["wood"]), ellipse(90, 96, 26, 20, P["wood"]),
               ellipse(90, 154, 34, 26, P["wood"])]),
        fills([circle(70, 70, 8, "#2e2433"), circle(110, 70, 8, "#2e2433"), ellipse(90, 90, 10, 7, "#2e2433"),
               circle(72, 67, 3, P["white"]), circle(112, 67, 3, P["white"])]),
        union([path("M60 120 L90 134 L120 120 L120 144 L90 132 L60 144 Z", P["red"])]),
    ]))


def ball():
    W, H = 160, 160
    return document(W, H, "\n".join([
        union([circle(80, 80, 70, P["sun"])]),
        fills([path("M80 10 A70 70 0 0 1 150 80 L80 80 Z", P["red"]),
               path("M80 150 A70 70 0 0 1 10 80 L80 80 Z", P["blue"])]),
        fills([circle(56, 52, 14, P["white"], opacity=0.6)]),
    ]))


def blocks():
    W, H = 190, 170
    return document(W, H, "\n".join([
        union([rect(10, 90, 80, 74, P["blue"], r=10), rect(100, 90, 80, 74, P["red"], r=10),
               rect(55, 10, 80, 76, P["green"], r=10)]),
        fills([circle(50, 127, 16, P["white"], opacity=0.6), polygon(star_points(140, 128, 20, 9), P["white"], opacity=0.6),
               rect(78, 32, 34, 34, P["white"], r=6, opacity=0.6)]),
    ]))


def duck():
    W, H = 180, 160
    return document(W, H, "\n".join([
        union([ellipse(96, 112, 74, 42, P["sun"]), circle(60, 58, 40, P["sun"])]),
        union([path("M14 60 L38 50 L40 72 Z", P["orange"])]),
        fills([circle(56, 50, 8, "#2e2433"), circle(58, 47, 3, P["white"]),
               path("M90 104 Q120 84 150 104 Q120 124 90 104 Z", P["lemon"])]),
    ]))


def page_dot(on):
    s = 34 if on else 26
    return document(s, s, union([circle(s / 2, s / 2, s / 2 - 4, P["orange"] if on else P["grey"])]))


def sun_face():
    W, H = 150, 150
    rays = [tube([(75 + 52 * c, 75 + 52 * s), (75 + 70 * c, 75 + 70 * s)], 10, P["orange"])
            for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]
    return document(W, H, "\n".join([
        union(rays),
        union([circle(75, 75, 46, P["sun"])]),
        fills([circle(58, 70, 7, "#2e2433"), circle(92, 70, 7, "#2e2433"), circle(60, 67, 2.5, P["white"]),
               circle(94, 67, 2.5, P["white"]), circle(50, 88, 8, P["cheek"], opacity=0.6),
               circle(100, 88, 8, P["cheek"], opacity=0.6)]),
        '<path d="M62 92 Q75 104 88 92" fill="none" stroke="#3b2a4d" stroke-width="4" stroke-linecap="round"/>',
    ]))


def sun_lids():
    W, H = 150, 150
    return document(W, H, "\n".join([
        fills([circle(58, 70, 10, P["sun"]), circle(92, 70, 10, P["sun"])]),
        '<path d="M50 70 Q58 77 66 70 M84 70 Q92 77 100 70" fill="none" stroke="#3b2a4d" stroke-width="4" '
        'stroke-linecap="round"/>',
    ]))


def moon_face(eyes_open):
    W, H = 140, 150
    d = "M90 12 A66 66 0 1 0 128 112 A54 54 0 1 1 90 12 Z"
    eyes = (fills([circle(56, 70, 7, "#2e2433"), circle(58, 67, 2.5, P["white"])]) if eyes_open else
            '<path d="M48 70 Q56 77 64 70" fill="none" stroke="#3b2a4d" stroke-width="4" stroke-linecap="round"/>')
    return document(W, H, "\n".join([
        union([path(d, P["lemon"])]),
        eyes,
        fills([circle(46, 92, 8, P["cheek"], opacity=0.6)]),
        '<path d="M44 104 Q54 112 64 104" fill="none" stroke="#3b2a4d" stroke-width="4" stroke-linecap="round"/>',
    ]))


def clock_face():
    W, H = 150, 160
    return document(W, H, "\n".join([
        union([circle(38, 26, 18, P["red"]), circle(112, 26, 18, P["red"]), circle(75, 84, 64, P["sky"])]),
        fills([circle(75, 84, 50, P["white"])]),
        fills([circle(75, 40, 4, P["dark"]), circle(75, 128, 4, P["dark"]), circle(31, 84, 4, P["dark"]),
               circle(119, 84, 4, P["dark"])]),
        fills([circle(58, 74, 6, "#2e2433"), circle(92, 74, 6, "#2e2433"), circle(60, 72, 2, P["white"]),
               circle(94, 72, 2, P["white"])]),
        '<path d="M64 100 Q75 110 86 100" fill="none" stroke="#3b2a4d" stroke-width="4" stroke-linecap="round"/>',
        '<path d="M75 84 L75 56 M75 84 L96 90" fill="none" stroke="#3b2a4d" stroke-width="4" stroke-linecap="round"/>',
    ]))


def clock_lids():
    W, H = 150, 160
    return document(W, H, "\n".join([
        fills([circle(58, 74, 9, P["white"]), circle(92, 74, 9, P["white"])]),
        '<path d="M51 74 Q58 80 65 74 M85 74 Q92 80 99 74" fill="none" stroke="#3b2a4d" stroke-width="4" '
        'stroke-linecap="round"/>',
    ]))


def write_all(w):
    w.put("nursery", "BunkBed", bunk_bed())
    w.put("nursery", "BunkBlanket_Sky", bunk_blanket(P["sky"]))
    w.put("nursery", "BunkBlanket_Pink", bunk_blanket(P["pink"]))
    for name, col in MATS.items():
        w.put("nursery", f"Mat_{name}", mat(col))
        w.put("nursery", f"MatRoll_{name}", mat_roll(col))
    for i, col in enumerate((P["sky"], P["pink"], P["mint"]), start=1):
        w.put("nursery", f"MatBlanket{i}", mat_blanket(col))
    w.put("nursery", "ToyShelf_Frame", shelf_frame())
    for i, col in enumerate((P["lemon"], P["mint"], P["pink"], P["sky"]), start=1):
        w.put("nursery", f"ToyShelf_Page{i}", shelf_page(col))
    w.put("nursery", "Toy_Teddy", teddy())
    w.put("nursery", "Toy_Ball", ball())
    w.put("nursery", "Toy_Blocks", blocks())
    w.put("nursery", "Toy_Duck", duck())
    w.put("nursery", "PageDot", page_dot(False))
    w.put("nursery", "PageDot_Selected", page_dot(True))
    w.put("nursery", "Face_Sun", sun_face())
    w.put("nursery", "Face_SunLids", sun_lids())
    w.put("nursery", "Face_MoonOpen", moon_face(True))
    w.put("nursery", "Face_MoonShut", moon_face(False))
    w.put("nursery", "Face_Clock", clock_face())
    w.put("nursery", "Face_ClockLids", clock_lids())
