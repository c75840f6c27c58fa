"""The app shell: the main menu's shell buttons, the yes/no and close buttons of its panels, the
share button and the parental gate's answer buttons and hold bar. Panels reuse the kit's Popup_Frame
and stars (Star_Lit, Star_Unlit); every word on them is the game's text, not the picture's.
"""

from svgkit import P, circle, document, ellipse, fills, path, polygon, rect, rounded_poly, star_points, tube, union  # noqa: F401

AREAS = ["shell"]


def round_button(col, icon, size=140):
    c = size / 2
    return document(size, size, "\n".join([
        fills([circle(c, c + 6, c - 8, "#000000", opacity=0.15)]),
        union([circle(c, c, c - 8, col)]),
        fills([ellipse(c, c - c * 0.38, c * 0.55, c * 0.2, "#ffffff", opacity=0.35)]),
        icon(c),
    ]))


def icon_cross(c):
    return union([tube([(c - 26, c - 26), (c + 26, c + 26)], 16, P["white"]),
                  tube([(c + 26, c - 26), (c - 26, c + 26)], 16, P["white"])])


def icon_check(c):
    return union([tube([(c - 30, c + 2), (c - 8, c + 24), (c + 30, c - 22)], 16, P["white"])])


def icon_door(c):
    return union([rect(c - 26, c - 36, 44, 72, P["white"], r=6)]) + "\n" + \
        fills([rect(c - 16, c - 26, 24, 52, P["red"], r=4, opacity=0.45), circle(c + 8, c + 2, 5, P["dark"])]) + "\n" + \
        union([tube([(c + 22, c), (c + 40, c)], 10, P["white"]), polygon([(c + 34, c - 12), (c + 46, c), (c + 34, c + 12)], P["white"])])


def icon_games(c):
    cols = [P["sun"], P["mint"], P["pink"], P["sky"]]
    return union([rect(c - 32 + (i % 2) * 34, c - 32 + (i // 2) * 34, 28, 28, cols[i], r=7) for i in range(4)])


def icon_star(c):
    return union([path(rounded_poly(star_points(c, c + 3, 38, 17), 5), P["white"])])


def icon_shield(c):
    return union([path(f"M{c} {c - 38} L{c + 32} {c - 24} L{c + 28} {c + 10} Q{c + 20} {c + 30} {c} {c + 40} "
                       f"Q{c - 20} {c + 30} {c - 28} {c + 10} L{c - 32} {c - 24} Z", P["white"])]) + "\n" + \
        union([tube([(c - 14, c), (c - 3, c + 12), (c + 16, c - 12)], 9, P["green"])])


def icon_share(c):
    pts = [(c + 22, c - 24), (c - 22, c), (c + 22, c + 24)]
    return union([tube([pts[0], pts[1], pts[2]], 8, P["white"])]) + "\n" + \
        union([circle(x, y, 13, P["white"]) for x, y in pts])


def answer_button():
    W, H = 220, 150
    return document(W, H, "\n".join([
        fills([rect(8, 16, W - 16, H - 20, "#000000", r=36, opacity=0.15)]),
        union([rect(6, 6, W - 12, H - 22, P["sky"], r=36)]),
        fills([rect(26, 16, W - 52, 20, "#ffffff", r=10, opacity=0.35)]),
    ]))


def hold_track():
    W, H = 720, 56
    return document(W, H, "\n".join([
        union([rect(6, 6, W - 12, H - 12, P["cream"], r=22)]),
    ]))


def hold_fill():
    W, H = 708, 44
    return document(W, H, "\n".join([
        union([rect(4, 4, W - 8, H - 8, P["green"], r=18)]),
        fills([rect(16, 8, W - 32, 10, "#ffffff", r=5, opacity=0.35)]),
    ]))


def gate_frame():
    W, H = 1100, 760
    return document(W, H, "\n".join([
        fills([rect(14, 24, W - 28, H - 34, "#000000", r=56, opacity=0.15)]),
        union([rect(10, 10, W - 20, H - 30, P["navy"], r=56)]),
        union([rect(40, 84, W - 80, H - 144, P["cream"], r=36)]),
        fills([circle(70 + i * 70, 46, 9, "#ffffff", opacity=0.45) for i in range(4)]),
        fills([circle(W - 70 - i * 70, 46, 9, "#ffffff", opacity=0.45) for i in range(4)]),
    ]))


def write_all(w):
    sprites = {
        "Btn_Exit": round_button(P["red"], icon_door),
        "Btn_MoreGames": round_button(P["purple"], icon_games),
        "Btn_Rate": round_button(P["orange"], icon_star),
        "Btn_Privacy": round_button(P["teal"], icon_shield),
        "Btn_Share": round_button(P["blue"], icon_share),
        "Btn_Yes": round_button(P["green"], icon_check),
        "Btn_No": round_button(P["red"], icon_cross),
        "Btn_Close": round_button(P["rose"], icon_cross, 100),
        "Gate_Answer": answer_button(),
        "Gate_Track": hold_track(),
        "Gate_Fill": hold_fill(),
        "Gate_Frame": gate_frame(),
    }
    for name, svg in sprites.items():
        w.put("shell", name, svg)
