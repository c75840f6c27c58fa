"""Cross promotion: the icons of the maker's other apps on the more-apps page, the row's get button
and the promotion window's placeholder picture. The pictures a promotion server sends (PNG and GIF)
are drawn by tools/art/promo_pictures.py.
"""

from svgkit import P, circle, document, ellipse, fills, polygon, rect, union  # noqa: F401

AREAS = ["promo"]
S = 200  # icon size


def icon(bg, body):
    return document(S, S, "\n".join([
        fills([rect(6, 12, S - 12, S - 14, "#000000", r=44, opacity=0.15)]),
        union([rect(6, 6, S - 12, S - 14, bg, r=44)]),
        body,
    ]))


def farm():
    return icon(P["sky"], "\n".join([
        union([circle(146, 58, 24, P["sun"])]),
        fills([rect(6, 130, S - 12, 56, P["lime"], r=28)]),
        union([ellipse(150, 146, 40, 14, P["green"])]),
        union([polygon([(58, 96), (100, 62), (142, 96)], P["brown"]), rect(64, 94, 72, 62, P["red"], r=4)]),
        union([rect(90, 118, 22, 38, P["cream"], r=3)]),
    ]))


def bakery():
    return icon(P["cream"], "\n".join([
        union([polygon([(62, 112), (138, 112), (128, 168), (72, 168)], P["wood"])]),
        union([ellipse(100, 108, 46, 22, P["pink"]), ellipse(100, 90, 34, 18, P["rose"])]),
        union([circle(100, 62, 12, P["red"])]),
        fills([circle(52, 44, 5, P["sun"]), circle(150, 40, 5, P["mint"]), circle(160, 70, 5, P["sky"])]),
    ]))


def harbour():
    return icon(P["sky"], "\n".join([
        union([circle(50, 50, 18, P["sun"])]),
        union([polygon([(100, 50), (100, 118), (146, 118)], P["white"])]),
        union([polygon([(48, 122), (156, 122), (138, 150), (66, 150)], P["orange"])]),
        fills([rect(6, 142, S - 12, 44, P["blue"], r=22)]),
        union([ellipse(x, 152, 14, 7, P["water"]) for x in (30, 70, 110, 150)]),
    ]))


def get_button():
    c = 60
    return document(120, 120, "\n".join([
        fills([circle(c, c + 5, c - 6, "#000000", opacity=0.15)]),
        union([circle(c, c, c - 6, P["green"])]),
        union([polygon([(c - 14, c - 24), (c - 14, c + 24), (c + 24, c)], P["white"])]),
    ]))


def placeholder():
    W, H = 720, 480
    return document(W, H, "\n".join([
        union([rect(4, 4, W - 8, H - 8, P["lilac"], r=40)]),
        fills([circle(W / 2 + dx, H / 2, 26, P["white"], opacity=0.8) for dx in (-90, 0, 90)]),
    ]))


def write_all(w):
    sprites = {
        "AppIcon_Farm": farm(),
        "AppIcon_Bakery": bakery(),
        "AppIcon_Harbour": harbour(),
        "Btn_Get": get_button(),
        "Promo_Placeholder": placeholder(),
    }
    for name, svg in sprites.items():
        w.put("promo", name, svg)
