"""Characters: one rig per kind, every layer drawn on the same frame as the body."""

import math
from svgkit import (P, SKINS, HAIRS, OUTLINE, circle, ellipse, rect, polygon, path, tube, union,
                    fills, plain, stroke_path, line, group, document, f, rounded_poly, wavy_edge,
                    star_points, heart_path)


def darken(hexcol, k=0.8):
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighten(hexcol, k=0.35):
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % tuple(int(c + (255 - c) * k) for c in (r, g, b))


class Rig:
    """Where the parts of one kind of character sit on its frame (native px)."""

    def __init__(self, **k):
        self.__dict__.update(k)
        self.ankle_y = self.foot_y - self.shoe_h
        self.seat_ankle_y = self.seat_foot_y - self.shoe_h
        # hanging arm: shoulder, elbow, wrist (viewer's left; mirror for right)
        self.hold = (self.hold_x, self.hold_y)
        self.skirt_frac = k.get("skirt_frac", 0.5)

    def arm(self, side):
        s = -1 if side == "L" else 1
        hx = self.hx
        sh = (hx + s * (self.sh_hw - self.arm_w / 2), self.sh_y + self.arm_w / 2 + 2)
        el = (hx + s * (self.sh_hw + 6), (self.sh_y + self.hand_y) / 2)
        wr = (hx + s * self.arm_dx, self.hand_y - self.hand_r * 0.7)
        return [sh, el, wr], (hx + s * self.arm_dx, self.hand_y)

    def hold_arm(self):
        hx = self.hx
        sh = (hx + self.sh_hw - self.arm_w / 2, self.sh_y + self.arm_w / 2 + 2)
        el = (hx + self.sh_hw + 10, self.sh_y + 0.62 * (self.hand_y - self.sh_y))
        hand = self.hold
        dx, dy = hand[0] - el[0], hand[1] - el[1]
        L = math.hypot(dx, dy)
        wr = (hand[0] - dx / L * self.hand_r * 0.7, hand[1] - dy / L * self.hand_r * 0.7)
        return [sh, el, wr], hand

    def torso_edge(self, side, y):
        """x of the shirt's side at height y (for stripes and dots)."""
        s = -1 if side == "L" else 1
        y0, y1 = self.sh_y + 16, self.waist_y
        x0, x1 = self.sh_hw, self.hip_hw + 4
        t = min(1, max(0, (y - y0) / (y1 - y0)))
        return self.hx + s * (x0 + (x1 - x0) * t)


RIGS = {
    "adult": Rig(W=300, H=560, hx=150, hy=100, hrx=66, hry=70, neck_w=30, sh_y=192, sh_hw=58,
                 waist_y=345, hip_hw=50, leg_w=38, leg_dx=24, foot_y=548, shoe_h=22, arm_w=26,
                 hand_r=16, hand_y=338, arm_dx=70, hold_x=252, hold_y=226, knee_y=396,
                 seat_foot_y=486, seat_leg_dx=30, fold=(120, 90), skirt_frac=0.55),
    "elder": Rig(W=300, H=540, hx=150, hy=100, hrx=66, hry=70, neck_w=30, sh_y=194, sh_hw=58,
                 waist_y=340, hip_hw=54, leg_w=38, leg_dx=24, foot_y=528, shoe_h=22, arm_w=26,
                 hand_r=16, hand_y=334, arm_dx=70, hold_x=252, hold_y=228, knee_y=390,
                 seat_foot_y=474, seat_leg_dx=30, fold=(120, 90), skirt_frac=0.62),
    "child": Rig(W=240, H=420, hx=120, hy=88, hrx=64, hry=66, neck_w=24, sh_y=162, sh_hw=42,
                 waist_y=272, hip_hw=38, leg_w=30, leg_dx=18, foot_y=410, shoe_h=18, arm_w=20,
                 hand_r=13, hand_y=266, arm_dx=52, hold_x=200, hold_y=186, knee_y=308,
                 seat_foot_y=372, seat_leg_dx=22, fold=(100, 76), skirt_frac=0.42),
    "baby": Rig(W=200, H=300, hx=100, hy=80, hrx=62, hry=60, neck_w=20, sh_y=144, sh_hw=38,
                waist_y=218, hip_hw=40, leg_w=28, leg_dx=17, foot_y=292, shoe_h=14, arm_w=18,
                hand_r=12, hand_y=206, arm_dx=48, hold_x=166, hold_y=160, knee_y=244,
                seat_foot_y=276, seat_leg_dx=20, fold=(84, 64), skirt_frac=0.4),
}

KIND_RIG = {"baby boy": "baby", "baby girl": "baby", "boy": "child", "girl": "child",
            "man": "adult", "woman": "adult", "grandpa": "elder", "grandma": "elder"}
KIND_TAG = {"baby boy": "Boy", "baby girl": "Girl", "boy": "Boy", "girl": "Girl",
            "man": "Male", "woman": "Female", "grandpa": "Male", "grandma": "Female"}
KIND_GROUP = {"baby boy": "Baby", "baby girl": "Baby", "boy": "Kids", "girl": "Kids",
              "man": "Adults", "woman": "Adults", "grandpa": "Parents", "grandma": "Parents"}
FEMALE = {"baby girl", "girl", "woman", "grandma"}


# ---------------------------------------------------------------- head and face

def face_points(r):
    cx, cy, rx, ry = r.hx, r.hy, r.hrx, r.hry
    eyes = [(cx - 0.36 * rx, cy + 0.08 * ry), (cx + 0.36 * rx, cy + 0.08 * ry)]
    mouth = (cx, cy + 0.5 * ry)
    return eyes, mouth


def hair_back(r, style, col):
    cx, cy, rx, ry = r.hx, r.hy, r.hrx, r.hry
    s = []
    if style in ("long", "longwave"):
        s.append(rect(cx - rx - 12, cy - 0.7 * ry, 2 * rx + 24, 1.95 * ry, col, r=rx * 0.7))
    if style == "pigtails":
        s += [circle(cx - rx - 14, cy + 0.05 * ry, 0.36 * rx, col),
              circle(cx + rx + 14, cy + 0.05 * ry, 0.36 * rx, col)]
    if style == "bun":
        s.append(circle(cx, cy - 1.12 * ry, 0.36 * rx, col))
    if style == "afro":
        for i in range(9):
            a = math.radians(180 + i * 22.5)
            s.append(circle(cx + 1.0 * rx * math.cos(a), cy - 0.1 * ry + 1.0 * ry * math.sin(a), 0.4 * rx, col))
    if style == "ponytail":
        s.append(tube([(cx + 0.5 * rx, cy - 0.9 * ry), (cx + rx + 16, cy - 0.5 * ry),
                       (cx + rx + 22, cy + 0.4 * ry)], 0.42 * rx, col))
    return union(s) if s else ""


def hair_front(r, style, col):
    cx, cy, rx, ry = r.hx, r.hy, r.hrx, r.hry
    out = []
    if style in ("short", "long", "longwave", "pigtails", "bun", "ponytail", "afro", "side"):
        top = -1.48
        d = (f"M{f(cx - rx - 3)} {f(cy + 0.05 * ry)} C{f(cx - rx - 3)} {f(cy + top * ry)} "
             f"{f(cx + rx + 3)} {f(cy + top * ry)} {f(cx + rx + 3)} {f(cy + 0.05 * ry)} ")
        if style == "side":
            d += (f"Q{f(cx + 0.75 * rx)} {f(cy - 0.5 * ry)} {f(cx - 0.1 * rx)} {f(cy - 0.66 * ry)} "
                  f"Q{f(cx - 0.75 * rx)} {f(cy - 0.62 * ry)} {f(cx - rx + 2)} {f(cy - 0.05 * ry)} Z")
        else:
            d += (f"L{f(cx + 0.85 * rx)} {f(cy - 0.4 * ry)} "
                  + wavy_edge(cx + 0.85 * rx, cx - 0.85 * rx, cy - 0.4 * ry, 4, 0.22 * ry)
                  + f" L{f(cx - rx + 1)} {f(cy + 0.05 * ry)} Z")
        out.append(union([path(d, col)]))
    elif style == "spiky":
        p = []
        for i in range(15):
            a = math.radians(180 + i * (180 / 14))
            rr = 1.18 if i % 2 else 0.98
            p.append((cx + (rx + 4) * rr * math.cos(a) * (1.0 if i % 2 == 0 else 0.95),
                      cy - 0.1 * ry + ry * rr * math.sin(a)))
        p = [(cx - rx - 3, cy + 0.05 * ry)] + p + [(cx + rx + 3, cy + 0.05 * ry), (cx + 0.8 * rx, cy - 0.4 * ry),
                                                   (cx, cy - 0.52 * ry), (cx - 0.8 * rx, cy - 0.4 * ry)]
        out.append(union([path(rounded_poly(p, 6), col)]))
    elif style == "curly":
        cs = []
        for i in range(9):
            a = math.radians(175 + i * 23.75)
            cs.append(circle(cx + 0.92 * rx * math.cos(a), cy - 0.12 * ry + 0.95 * ry * math.sin(a), 0.3 * rx, col))
        out.append(union(cs))
    elif style == "bald":
        out.append(union([ellipse(cx - rx + 6, cy - 0.3 * ry, 0.24 * rx, 0.32 * ry, col),
                          ellipse(cx + rx - 6, cy - 0.3 * ry, 0.24 * rx, 0.32 * ry, col)]))
        out.append(fills([ellipse(cx - 0.3 * rx, cy - 0.72 * ry, 0.2 * rx, 0.1 * ry, "#ffffff", opacity=0.45)]))
    elif style == "tuft":
        d = (f"M{f(cx - 0.7 * rx)} {f(cy - 0.72 * ry)} Q{f(cx)} {f(cy - 1.2 * ry)} {f(cx + 0.7 * rx)} {f(cy - 0.72 * ry)} "
             f"Q{f(cx)} {f(cy - 0.86 * ry)} {f(cx - 0.7 * rx)} {f(cy - 0.72 * ry)} Z")
        out.append(union([path(d, col)]))
        out.append(stroke_path(f"M{f(cx)} {f(cy - 1.0 * ry)} Q{f(cx + 0.25 * rx)} {f(cy - 1.35 * ry)} "
                               f"{f(cx + 0.05 * rx)} {f(cy - 1.3 * ry)}", col, 8))
    return "\n".join(out)


def bow(r, col):
    cx, cy, rx, ry = r.hx + 0.55 * r.hrx, r.hy - 0.85 * r.hry, r.hrx, r.hry
    s = 0.22 * rx
    return plain([polygon([(cx, cy), (cx - 2 * s, cy - s), (cx - 2 * s, cy + s)], col),
                  polygon([(cx, cy), (cx + 2 * s, cy - s), (cx + 2 * s, cy + s)], col),
                  circle(cx, cy, 0.55 * s, darken(col, 0.85))])


def face(r, ch, mouth=True):
    cx, cy, rx, ry = r.hx, r.hy, r.hrx, r.hry
    (l, rr), m = face_points(r)
    o = []
    for ex, ey in (l, rr):
        o.append(fills([ellipse(ex, ey, 0.1 * rx, 0.14 * ry, "#2e2433"),
                        circle(ex + 0.035 * rx, ey - 0.05 * ry, 0.038 * rx, "#ffffff")]))
        by = ey - 0.3 * ry
        o.append(stroke_path(f"M{f(ex - 0.11 * rx)} {f(by + 2)} Q{f(ex)} {f(by - 0.07 * ry)} {f(ex + 0.11 * rx)} {f(by + 2)}"))
    if ch["kind"] not in ("baby boy", "baby girl"):
        o.append(stroke_path(f"M{f(cx - 0.06 * rx)} {f(cy + 0.3 * ry)} Q{f(cx)} {f(cy + 0.37 * ry)} {f(cx + 0.06 * rx)} {f(cy + 0.3 * ry)}"))
    o.append(fills([ellipse(cx - 0.58 * rx, cy + 0.34 * ry, 0.14 * rx, 0.09 * ry, P["cheek"], opacity=0.55),
                    ellipse(cx + 0.58 * rx, cy + 0.34 * ry, 0.14 * rx, 0.09 * ry, P["cheek"], opacity=0.55)]))
    if ch.get("moustache"):
        mc = ch["hair_col"]
        o.append(plain([path(f"M{f(cx)} {f(cy + 0.38 * ry)} Q{f(cx - 0.3 * rx)} {f(cy + 0.32 * ry)} {f(cx - 0.32 * rx)} {f(cy + 0.46 * ry)} "
                             f"Q{f(cx - 0.12 * rx)} {f(cy + 0.48 * ry)} {f(cx)} {f(cy + 0.42 * ry)} "
                             f"Q{f(cx + 0.12 * rx)} {f(cy + 0.48 * ry)} {f(cx + 0.32 * rx)} {f(cy + 0.46 * ry)} "
                             f"Q{f(cx + 0.3 * rx)} {f(cy + 0.32 * ry)} {f(cx)} {f(cy + 0.38 * ry)} Z", mc)]))
    if mouth:
        o.append(lips_closed(r))
    return "\n".join(o)


def lips_closed(r):
    _, (mx, my) = face_points(r)
    rx, ry = r.hrx, r.hry
    return stroke_path(f"M{f(mx - 0.17 * rx)} {f(my)} Q{f(mx)} {f(my + 0.16 * ry)} {f(mx + 0.17 * rx)} {f(my)}")


def lips_open(r, skin):
    _, (mx, my) = face_points(r)
    rx, ry = r.hrx, r.hry
    return "\n".join([
        fills([ellipse(mx, my + 0.05 * ry, 0.23 * rx, 0.13 * ry, skin)]),
        plain([ellipse(mx, my + 0.06 * ry, 0.12 * rx, 0.1 * ry, P["mouth"])]),
        fills([ellipse(mx, my + 0.1 * ry, 0.07 * rx, 0.04 * ry, P["tongue"])]),
    ])


def eyes_closed(r, skin):
    (l, rr), _ = face_points(r)
    rx, ry = r.hrx, r.hry
    o = []
    for ex, ey in (l, rr):
        o.append(fills([ellipse(ex, ey, 0.1 * rx + 4, 0.14 * ry + 4, skin)]))
        o.append(stroke_path(f"M{f(ex - 0.12 * rx)} {f(ey)} Q{f(ex)} {f(ey + 0.14 * ry)} {f(ex + 0.12 * rx)} {f(ey)}"))
    return "\n".join(o)


def head(r, ch, mouth=True, closed=False):
    cx, cy, rx, ry = r.hx, r.hy, r.hrx, r.hry
    skin = ch["skin"]
    o = [hair_back(r, ch["hair"], ch["hair_col"]),
         union([circle(cx - rx + 2, cy + 0.1 * ry, 0.2 * rx, skin), circle(cx + rx - 2, cy + 0.1 * ry, 0.2 * rx, skin),
                ellipse(cx, cy, rx, ry, skin)]),
         face(r, ch, mouth)]
    if closed:
        o.append(eyes_closed(r, skin))
    o.append(hair_front(r, ch["hair"], ch["hair_col"]))
    if ch.get("bow"):
        o.append(bow(r, ch["bow"]))
    return "\n".join(x for x in o if x)


# ---------------------------------------------------------------- torso, arms, legs

def torso_path(r, bottom=None, flare=0):
    hx, sy, bw, hw = r.hx, r.sh_y, r.sh_hw, r.hip_hw
    wy = bottom if bottom is not None else r.waist_y
    n = r.neck_w * 0.8
    pts_ = [
        f"M{f(hx - bw)} {f(sy + 16)}", f"Q{f(hx - bw)} {f(sy)} {f(hx - bw + 16)} {f(sy)}",
        f"L{f(hx - n)} {f(sy)}", f"Q{f(hx)} {f(sy + 22)} {f(hx + n)} {f(sy)}",
        f"L{f(hx + bw - 16)} {f(sy)}", f"Q{f(hx + bw)} {f(sy)} {f(hx + bw)} {f(sy + 16)}",
        f"L{f(hx + hw + 4 + flare)} {f(wy)}", f"Q{f(hx + hw + 4 + flare)} {f(wy + 12)} {f(hx + hw - 8)} {f(wy + 12)}",
        f"L{f(hx - hw + 8)} {f(wy + 12)}", f"Q{f(hx - hw - 4 - flare)} {f(wy + 12)} {f(hx - hw - 4 - flare)} {f(wy)} Z",
    ]
    return " ".join(pts_)


def motif_svg(r, motif, col, bottom=None):
    hx = r.hx
    wy = bottom if bottom is not None else r.waist_y
    mid = r.sh_y + 0.5 * (wy - r.sh_y) + 4
    s = 0.42 * r.hip_hw
    if not motif:
        return ""
    if motif == "star":
        return plain([polygon(star_points(hx, mid, s, s * 0.45), col)])
    if motif == "heart":
        return plain([path(heart_path(hx, mid, s * 0.75), col)])
    if motif == "flower":
        ps = [circle(hx + s * 0.55 * math.cos(math.radians(a)), mid + s * 0.55 * math.sin(math.radians(a)), s * 0.38, col)
              for a in range(0, 360, 72)]
        return union(ps) + "\n" + plain([circle(hx, mid, s * 0.3, P["sun"])])
    if motif == "stripes":
        o = []
        y = r.sh_y + 28
        step = (wy - r.sh_y) / 5.5
        while y + step * 0.45 < wy + 6:
            y2 = y + step * 0.45
            o.append(polygon([(r.torso_edge("L", y), y), (r.torso_edge("R", y), y),
                              (r.torso_edge("R", y2), y2), (r.torso_edge("L", y2), y2)], col))
            y += step
        return fills(o)
    if motif == "dots":
        o = []
        rad = max(4, r.hip_hw * 0.11)
        y = r.sh_y + 26
        row = 0
        while y < wy:
            xl, xr = r.torso_edge("L", y) + rad + 4, r.torso_edge("R", y) - rad - 4
            x = xl + (row % 2) * rad * 2.2
            while x <= xr:
                if abs(x - hx) > r.neck_w or y > r.sh_y + 30:
                    o.append(circle(x, y, rad, col))
                x += rad * 4.4
            y += rad * 3.6
            row += 1
        return fills(o)
    if motif == "buttons":
        return plain([circle(hx, r.sh_y + 30 + i * (wy - r.sh_y - 40) / 3, max(4, r.hip_hw * 0.09), col) for i in range(3)])
    if motif == "collar":
        n = r.neck_w * 0.8
        return plain([polygon([(hx - n - 4, r.sh_y - 2), (hx - 2, r.sh_y + 18), (hx - n + 2, r.sh_y + 26)], col),
                      polygon([(hx + n + 4, r.sh_y - 2), (hx + 2, r.sh_y + 18), (hx + n - 2, r.sh_y + 26)], col)])
    if motif == "pocket":
        w = r.hip_hw * 0.9
        return plain([rect(hx - w / 2, wy - 0.42 * (wy - r.sh_y), w, 0.3 * (wy - r.sh_y), col, r=10)])
    if motif == "tie":
        return plain([polygon([(hx - 6, r.sh_y + 12), (hx + 6, r.sh_y + 12), (hx + 9, mid + 30), (hx, mid + 42), (hx - 9, mid + 30)], col)])
    raise ValueError(motif)


def arm_svg(r, side, sleeve_col, sleeve, skin, holding=False):
    """One arm: bare skin arm and hand when skin is given, sleeve over it."""
    pts_, hand = r.hold_arm() if holding else r.arm(side)
    s = []
    if skin:
        s.append(tube(pts_, r.arm_w, skin))
    if sleeve == "long":
        s.append(tube(pts_, r.arm_w + 6, sleeve_col))
    elif sleeve == "short":
        a, b = pts_[0], pts_[1]
        s.append(tube([a, (a[0] + (b[0] - a[0]) * 0.75, a[1] + (b[1] - a[1]) * 0.75)], r.arm_w + 8, sleeve_col))
    elif sleeve == "puff":
        s.append(circle(pts_[0][0], pts_[0][1] + 2, r.arm_w * 0.85, sleeve_col))
    if skin:
        s.append(circle(hand[0], hand[1], r.hand_r, skin))
    return union(s)


def legs_svg(r, col, style, skin, shoe, seated=False, shorts_len=0.38):
    """Trousers (long or shorts), bare legs where skin shows, shoes."""
    hx = r.hx
    o = []
    ankle = r.seat_ankle_y if seated else r.ankle_y
    foot = r.seat_foot_y if seated else r.foot_y
    dx = r.seat_leg_dx if seated else r.leg_dx
    if seated:
        top = r.knee_y - 6
        if style == "long":
            w = r.leg_w + (0 if skin else 6)
            o.append(union([tube([(hx + s * dx, top), (hx + s * dx, ankle)], w, col) for s in (-1, 1)]))
        elif skin:
            o.append(union([tube([(hx + s * dx, top), (hx + s * dx, ankle)], r.leg_w, skin) for s in (-1, 1)]))
        lap_col = col if style in ("long", "shorts") else skin
        if lap_col:
            o.append(union([rect(hx - r.hip_hw - 8, r.waist_y - 8, 2 * r.hip_hw + 16, r.knee_y - r.waist_y + 22,
                                 lap_col, r=20)]))
        if style in ("long", "shorts"):
            o.append(line(hx, r.waist_y + 14, hx, r.knee_y + 4, darken(col, 0.7), 4))
    else:
        shapes = []
        top = r.waist_y + 18
        if skin and style != "long":
            shapes += [tube([(hx + s * dx, top), (hx + s * dx, ankle)], r.leg_w, skin) for s in (-1, 1)]
        if style in ("long", "shorts"):
            shapes.append(path(rounded_poly([(hx - r.hip_hw, r.waist_y - 8), (hx + r.hip_hw, r.waist_y - 8),
                                             (hx + r.hip_hw + 2, r.waist_y + 38), (hx - r.hip_hw - 2, r.waist_y + 38)], 8), col))
        if style == "long":
            w = r.leg_w + (0 if skin else 6)
            shapes += [tube([(hx + s * dx, top), (hx + s * dx, ankle)], w, col) for s in (-1, 1)]
        elif style == "shorts":
            y2 = r.waist_y + shorts_len * (ankle - r.waist_y)
            shapes += [tube([(hx + s * dx, top), (hx + s * (dx + 2), y2)], r.leg_w + 8, col) for s in (-1, 1)]
        if shapes:
            o.append(union(shapes))
        if style in ("long", "shorts"):
            o.append(line(hx, r.waist_y + 8, hx, r.waist_y + 30, darken(col, 0.7), 4))
    if shoe:
        sw = r.leg_w * 0.78
        if seated:
            o.append(union([ellipse(hx + s * dx, foot - r.shoe_h * 0.6, sw, r.shoe_h * 0.72, shoe) for s in (-1, 1)]))
        else:
            o.append(union([ellipse(hx + s * (dx + 7), foot - r.shoe_h * 0.6, sw, r.shoe_h * 0.72, shoe) for s in (-1, 1)]))
    return "\n".join(o)


def skirt_svg(r, col, seated):
    hx = r.hx
    top = r.waist_y - 18
    if seated:
        hem, w = r.knee_y + 16, r.hip_hw + 26
    else:
        hem = r.waist_y + r.skirt_frac * (r.ankle_y - r.waist_y)
        w = r.hip_hw + 24
    d = (f"M{f(hx - r.hip_hw - 2)} {f(top)} L{f(hx + r.hip_hw + 2)} {f(top)} L{f(hx + w)} {f(hem)} "
         + wavy_edge(hx + w, hx - w, hem, 5, 0.05 * (hem - top) + 6) + " Z")
    return path(d, col), hem, w


# ---------------------------------------------------------------- garment layers

def shirt_layer(r, g, skin, holding):
    o = [union([path(torso_path(r), g["col"])]), motif_svg(r, g.get("motif"), g.get("mcol", P["white"]))]
    o.append(arm_svg(r, "L", g["col"], g["sleeve"], skin))
    o.append(arm_svg(r, "R", g["col"], g["sleeve"], skin, holding=holding))
    return "\n".join(x for x in o if x)


def pant_layer(r, g, skin, seated):
    return legs_svg(r, g["col"], g["style"], skin, g["shoe"], seated)


def frock_layer(r, g, skin, seated, holding):
    o = []
    if skin:
        o.append(legs_svg(r, None, "none", skin, None, seated))
    o.append(legs_svg(r, None, "none", None, g["shoe"], seated))
    sk, hem, w = skirt_svg(r, g["col"], seated)
    bod = path(torso_path(r, bottom=r.waist_y - 14), g["col"])
    o.append(union([sk, bod]))
    pc = g.get("mcol", P["white"])
    pat = g.get("pattern")
    if pat == "dots":
        pts_ = []
        rad = max(4, r.hip_hw * 0.1)
        rows = 3
        for i in range(rows):
            y = r.waist_y + (i + 0.6) * (hem - r.waist_y) / (rows + 0.3)
            span = r.hip_hw + (w - r.hip_hw) * (y - r.waist_y + 18) / (hem - r.waist_y + 18) - rad - 6
            n = 3 + i
            for j in range(n):
                x = r.hx - span + (2 * span) * (j + 0.5) / n
                pts_.append(circle(x, y, rad, pc))
        o.append(fills(pts_))
    elif pat == "band":
        y1, y2 = hem - 0.32 * (hem - r.waist_y), hem - 0.18 * (hem - r.waist_y)
        def xat(y):
            return r.hip_hw + 2 + (w - r.hip_hw - 2) * (y - (r.waist_y - 18)) / (hem - (r.waist_y - 18))
        o.append(fills([polygon([(r.hx - xat(y1), y1), (r.hx + xat(y1), y1), (r.hx + xat(y2), y2), (r.hx - xat(y2), y2)], pc)]))
    o.append(fills([rect(r.hx - r.hip_hw - 1, r.waist_y - 22, 2 * r.hip_hw + 2, 10, darken(g["col"], 0.82))]))
    o.append(motif_svg(r, g.get("motif"), pc, bottom=r.waist_y - 30))
    o.append(arm_svg(r, "L", g["col"], g.get("sleeve", "puff"), skin))
    o.append(arm_svg(r, "R", g["col"], g.get("sleeve", "puff"), skin, holding=holding))
    return "\n".join(x for x in o if x)


# ---------------------------------------------------------------- folded forms

def folded_shirt(size, g):
    w, h = size
    c = g["col"]
    o = [union([rect(6, 10, w - 12, h - 18, c, r=12)]),
         plain([polygon([(w / 2 - 16, 10), (w / 2, 26), (w / 2 + 16, 10)], darken(c, 0.8))]),
         fills([rect(12, h - 26, w - 24, 6, darken(c, 0.85))])]
    if g.get("motif") in ("star", "heart", "flower"):
        o.append(plain([polygon(star_points(w / 2, h / 2 + 6, h * 0.16, h * 0.07), g.get("mcol", P["white"]))]))
    elif g.get("motif") in ("stripes", "dots"):
        o.append(fills([rect(8, h / 2 - 4 + k * 16, w - 16, 7, g.get("mcol", P["white"])) for k in range(2)]))
    return document(w, h, "\n".join(o))


def folded_pant(size, g):
    w, h = size
    c = g["col"]
    return document(w, h, "\n".join([
        union([rect(8, 12, w - 16, h - 20, c, r=10)]),
        fills([rect(12, 16, w - 24, 12, darken(c, 0.8))]),
        line(w / 2, 34, w / 2, h - 14, darken(c, 0.65), 4)]))


def folded_frock(size, g):
    w, h = size
    c = g["col"]
    d = f"M8 14 L{f(w - 8)} 14 L{f(w - 8)} {f(h - 18)} " + wavy_edge(w - 8, 8, h - 18, 4, 8) + " Z"
    s = h * 0.13
    return document(w, h, "\n".join([
        union([path(d, c)]),
        fills([rect(12, 18, w - 24, 10, darken(c, 0.82))]),
        plain([polygon([(w / 2, 24), (w / 2 - 2 * s, 24 - s), (w / 2 - 2 * s, 24 + s)], g.get("mcol", P["white"])),
               polygon([(w / 2, 24), (w / 2 + 2 * s, 24 - s), (w / 2 + 2 * s, 24 + s)], g.get("mcol", P["white"])),
               circle(w / 2, 24, s * 0.6, g.get("mcol", P["white"]))])]))


def folded_outfit(size, o):
    """A shirt folded on top of trousers, or a folded frock, on one small sprite."""
    w, h = size
    h2 = int(h * 1.35)
    if o.get("frock"):
        return folded_frock((w, h2), o["frock"])
    s, p = o["shirt"], o["pant"]
    body = "\n".join([
        union([rect(10, h2 - h + 6, w - 20, h - 14, p["col"], r=10)]),
        line(w / 2, h2 - h + 20, w / 2, h2 - 12, darken(p["col"], 0.65), 4),
        union([rect(6, 8, w - 12, h - 22, s["col"], r=12)]),
        plain([polygon([(w / 2 - 14, 8), (w / 2, 22), (w / 2 + 14, 8)], darken(s["col"], 0.8))]),
    ])
    return document(w, h2, body)
