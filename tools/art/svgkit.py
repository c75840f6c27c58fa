"""Tiny SVG writer for the town's art.

Only what the game's rasteriser understands: path, rect, circle, ellipse, polygon,
line, g with transform, presentation attributes, linear/radial gradients.

Outlines: a union of shapes gets one outline of OUTLINE_W px by drawing every shape
twice, first as a fat stroke in the outline colour, then in its own fill on top.
Touching shapes therefore read as one silhouette with no inner seams.
"""

OUTLINE = "#3b2a4d"
OUTLINE_W = 4  # the one outline weight of the whole kit, in native px

# Bright, friendly palette.
P = {
    "red": "#ff5d5d", "coral": "#ff7f6b", "orange": "#ff9f3f", "sun": "#ffd23f",
    "lemon": "#fff07a", "lime": "#a8e05f", "green": "#3ec46d", "mint": "#5fe0b0",
    "teal": "#22b8b0", "sky": "#4cc9f0", "blue": "#4d7cfe", "navy": "#3a4fb8",
    "lilac": "#b28dff", "purple": "#8a5cf6", "pink": "#ff8fc7", "rose": "#ff5fa2",
    "cream": "#fff6e0", "white": "#ffffff", "grey": "#c9c9d6", "dark": "#5a5470",
    "brown": "#a0673a", "wood": "#d9a066", "denim": "#5b7fd6", "jeans": "#4a67b8",
    "cheek": "#ff8a8a", "mouth": "#b8324f", "tongue": "#ff8fa0", "water": "#7fd8ff",
}

SKINS = ["#ffe3c8", "#f7c9a0", "#e8ad7c", "#c98a5a", "#a0643e", "#77482c"]
HAIRS = {"black": "#2e2433", "brown": "#6e3f24", "blonde": "#f4c44e", "ginger": "#e0692c",
         "grey": "#c2c2cc", "white": "#f2f2f5", "chestnut": "#93502a"}


def f(v):
    """Short number: integers stay integers, others keep one decimal."""
    r = round(v, 1)
    return str(int(r)) if r == int(r) else str(r)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Shape:
    """One drawable with a fill; renders as outline pass and fill pass."""

    def __init__(self, kind, fill, **a):
        self.kind, self.fill, self.a = kind, fill, a

    def _geom(self):
        a = self.a
        if self.kind == "circle":
            return f'cx="{f(a["cx"])}" cy="{f(a["cy"])}" r="{f(a["r"])}"'
        if self.kind == "ellipse":
            return f'cx="{f(a["cx"])}" cy="{f(a["cy"])}" rx="{f(a["rx"])}" ry="{f(a["ry"])}"'
        if self.kind == "rect":
            r = a.get("r", 0)
            return (f'x="{f(a["x"])}" y="{f(a["y"])}" width="{f(a["w"])}" height="{f(a["h"])}"'
                    + (f' rx="{f(r)}" ry="{f(r)}"' if r else ""))
        if self.kind == "polygon":
            return f'points="{pts(a["points"])}"'
        if self.kind in ("path", "tube"):
            return f'd="{a["d"]}"'
        raise ValueError(self.kind)

    def tag(self):
        return "path" if self.kind == "tube" else self.kind

    def outline(self, w=OUTLINE_W):
        g = self._geom()
        if self.kind == "tube":
            return (f'<path {g} fill="none" stroke="{OUTLINE}" stroke-width="{f(self.a["w"] + 2 * w)}" '
                    'stroke-linecap="round" stroke-linejoin="round"/>')
        return (f'<{self.tag()} {g} fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{f(2 * w)}" '
                'stroke-linejoin="round"/>')

    def filled(self):
        g = self._geom()
        op = self.a.get("opacity")
        o = f' opacity="{op}"' if op is not None else ""
        if self.kind == "tube":
            return (f'<path {g} fill="none" stroke="{self.fill}" stroke-width="{f(self.a["w"])}" '
                    f'stroke-linecap="round" stroke-linejoin="round"{o}/>')
        return f'<{self.tag()} {g} fill="{self.fill}"{o}/>'

    def plain(self):
        """Single shape with its own outline stroke (for small details)."""
        g = self._geom()
        return (f'<{self.tag()} {g} fill="{self.fill}" stroke="{OUTLINE}" stroke-width="{OUTLINE_W}" '
                'stroke-linejoin="round" stroke-linecap="round"/>')


def circle(cx, cy, r, fill, **k):
    return Shape("circle", fill, cx=cx, cy=cy, r=r, **k)


def ellipse(cx, cy, rx, ry, fill, **k):
    return Shape("ellipse", fill, cx=cx, cy=cy, rx=rx, ry=ry, **k)


def rect(x, y, w, h, fill, r=0, **k):
    return Shape("rect", fill, x=x, y=y, w=w, h=h, r=r, **k)


def polygon(points, fill, **k):
    return Shape("polygon", fill, points=points, **k)


def path(d, fill, **k):
    return Shape("path", fill, d=d, **k)


def tube(points, w, fill):
    """A round-capped thick line through points: arms, legs, handles."""
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return Shape("tube", fill, d=d, w=w)


def union(shapes):
    """Shapes outlined as one silhouette."""
    return "\n".join([s.outline() for s in shapes] + [s.filled() for s in shapes])


def plain(shapes):
    return "\n".join(s.plain() for s in shapes)


def fills(shapes):
    return "\n".join(s.filled() for s in shapes)


def line(x1, y1, x2, y2, color=OUTLINE, w=OUTLINE_W):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{color}" '
            f'stroke-width="{f(w)}" stroke-linecap="round"/>')


def stroke_path(d, color=OUTLINE, w=OUTLINE_W, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{f(w)}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def group(body, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f"<g{t}{o}>\n{body}\n</g>"


def linear_gradient(gid, c1, c2, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
            '</linearGradient></defs>')


def radial_gradient(gid, c1, c2, op2=0):
    return (f'<defs><radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{c1}" stop-opacity="1"/>'
            f'<stop offset="1" stop-color="{c2}" stop-opacity="{op2}"/>'
            '</radialGradient></defs>')


def document(w, h, body):
    assert int(w) == w and int(h) == h
    w, h = int(w), int(h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart_path(cx, cy, s):
    """Heart of width about 2*s centred on cx, cy."""
    return (f"M{f(cx)} {f(cy + s * 0.9)} C{f(cx - s * 1.3)} {f(cy + s * 0.1)} {f(cx - s * 1.1)} "
            f"{f(cy - s * 0.95)} {f(cx)} {f(cy - s * 0.45)} C{f(cx + s * 1.1)} {f(cy - s * 0.95)} "
            f"{f(cx + s * 1.3)} {f(cy + s * 0.1)} {f(cx)} {f(cy + s * 0.9)} Z")


def rounded_poly(points, r):
    """Closed path through points with corners rounded by quadratic curves."""
    import math
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            dist = min(dist, L / 2)
            return a[0] + dx / L * dist, a[1] + dy / L * dist
        s = toward(p1, p0, r)
        e = toward(p1, p2, r)
        d.append(("M" if i == 0 else "L") + f"{f(s[0])} {f(s[1])}")
        d.append(f"Q{f(p1[0])} {f(p1[1])} {f(e[0])} {f(e[1])}")
    return " ".join(d) + " Z"


def wavy_edge(x1, x2, y, bumps, amp):
    """Quadratic scallops from x1 to x2 at y (for skirt hems, fringes, clouds)."""
    step = (x2 - x1) / bumps
    d = []
    for i in range(bumps):
        xa = x1 + i * step
        d.append(f"Q{f(xa + step / 2)} {f(y + amp)} {f(xa + step)} {f(y)}")
    return " ".join(d)
