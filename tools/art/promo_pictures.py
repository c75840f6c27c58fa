#!/usr/bin/env python3
"""The cross-promotion demo: a descriptor per promotion handler and the pictures of a few made-up
apps of the maker's, as a promotion server would serve them (content/demo/promo/).

The handlers download PNG and GIF files, not SVG, so this module rasterises its own flat shapes (the
kit's palette and outline, edges smoothed from signed distances) and writes PNG and animated GIF
itself. Python 3 only, no packages; the output is committed and repeatable.

    tools/art/promo_pictures.py            # rewrite content/demo/promo/
    tools/art/promo_pictures.py --check    # only compare with what is committed

tools/promo_demo_server.py serves the folder on 127.0.0.1 (port 8642, the address in the
descriptors).
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import OUTLINE, OUTLINE_W, P  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "demo", "promo")
BASE = "http://127.0.0.1:8642/promo/"
OWN_ID = "com.nookville.town"  # the game itself: listed, never shown

# --- colours -----------------------------------------------------------------------------------


def rgb(hexcol):
    h = hexcol.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# --- shapes as signed distances (negative inside) ------------------------------------------------


class Shape:
    def __init__(self, fill, outline=True, bbox=None):
        self.fill = rgb(fill)
        self.outline = outline
        self.bbox = bbox  # x0, y0, x1, y1 before the outline


class Circle(Shape):
    def __init__(self, cx, cy, r, fill, outline=True):
        super().__init__(fill, outline, (cx - r, cy - r, cx + r, cy + r))
        self.c = (cx, cy, r)

    def dist(self, x, y):
        cx, cy, r = self.c
        return math.hypot(x - cx, y - cy) - r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, fill, outline=True):
        super().__init__(fill, outline, (cx - rx, cy - ry, cx + rx, cy + ry))
        self.e = (cx, cy, rx, ry)

    def dist(self, x, y):
        cx, cy, rx, ry = self.e
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)


class Box(Shape):
    def __init__(self, x, y, w, h, fill, r=0, outline=True):
        super().__init__(fill, outline, (x, y, x + w, y + h))
        self.b = (x + w / 2, y + h / 2, w / 2, h / 2, r)

    def dist(self, x, y):
        cx, cy, hw, hh, r = self.b
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


class Poly(Shape):
    def __init__(self, pts, fill, outline=True):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        super().__init__(fill, outline, (min(xs), min(ys), max(xs), max(ys)))
        self.pts = pts

    def dist(self, x, y):
        inside = False
        best = float("inf")
        n = len(self.pts)
        for i in range(n):
            (x1, y1), (x2, y2) = self.pts[i], self.pts[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                inside = not inside
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
            best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
        return -best if inside else best


# --- a picture ---------------------------------------------------------------------------------


class Picture:
    def __init__(self, w, h, bg, smooth=True):
        self.w, self.h = w, h
        self.smooth = smooth  # off for GIF frames, which keep to the palette
        self.px = [rgb(bg)] * (w * h)

    def draw(self, shape):
        smooth = self.smooth
        ow = OUTLINE_W if shape.outline else 0
        x0, y0, x1, y1 = shape.bbox
        xa, ya = max(0, int(x0 - ow - 2)), max(0, int(y0 - ow - 2))
        xb, yb = min(self.w, int(x1 + ow + 3)), min(self.h, int(y1 + ow + 3))
        line = rgb(OUTLINE)
        for y in range(ya, yb):
            row = y * self.w
            for x in range(xa, xb):
                d = shape.dist(x + 0.5, y + 0.5)
                if d > ow + 1:
                    continue
                if smooth:
                    c_out = min(1.0, max(0.0, 0.5 - (d - ow))) if ow else 0.0
                    c_in = min(1.0, max(0.0, 0.5 - d))
                else:
                    c_out = 1.0 if (ow and d <= ow) else 0.0
                    c_in = 1.0 if d <= 0 else 0.0
                col = self.px[row + x]
                if c_out:
                    col = mix(col, line, c_out)
                if c_in:
                    col = mix(col, shape.fill, c_in)
                self.px[row + x] = col

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for r, g, b in self.px[y * self.w:(y + 1) * self.w]:
                raw += bytes((r, g, b))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# --- GIF (LZW) -----------------------------------------------------------------------------------


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    nxt = end + 1
    emit(clear)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w])
        if nxt < 4096:
            table[wk] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            nxt = end + 1
            size = min_size + 1
        w = (k,)
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif(frames, delay_cs):
    w, h = frames[0].w, frames[0].h
    colours = []
    for f in frames:
        for c in f.px:
            if c not in colours:
                colours.append(c)
                if len(colours) > 256:
                    raise SystemExit("a GIF frame needs more than 256 colours")
    index = {c: i for i, c in enumerate(colours)}
    bits = max(1, (len(colours) - 1).bit_length())
    table = b"".join(bytes(c) for c in colours) + b"\x00\x00\x00" * ((1 << bits) - len(colours))
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80 | (bits - 1), 0, 0) + table)
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    min_size = max(2, bits)
    for f in frames:
        out += b"\x21\xf9\x04\x04" + struct.pack("<H", delay_cs) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0)
        data = lzw([index[c] for c in f.px], min_size)
        out.append(min_size)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out.append(len(block))
            out += block
        out.append(0)
    out.append(0x3B)
    return bytes(out)


# --- the made-up apps ------------------------------------------------------------------------------


def farm(pic, t, sx, sy):
    """Green hills, a red barn and a sun that bobs (t in 0..1)."""
    s = min(sx, sy)
    pic.draw(Circle(sx * 0.78, sy * (0.3 + 0.05 * math.sin(t * 2 * math.pi)), s * 0.16, P["sun"]))
    pic.draw(Ellipse(sx * 0.25, sy * 1.05, sx * 0.45, sy * 0.42, P["lime"]))
    pic.draw(Ellipse(sx * 0.8, sy * 1.1, sx * 0.5, sy * 0.45, P["green"]))
    bx, by, bw, bh = sx * 0.36, sy * 0.48, s * 0.42, s * 0.34
    pic.draw(Poly([(bx - s * 0.04, by), (bx + bw / 2, by - s * 0.2), (bx + bw + s * 0.04, by)], P["brown"]))
    pic.draw(Box(bx, by, bw, bh, P["red"], r=4))
    pic.draw(Box(bx + bw * 0.35, by + bh * 0.4, bw * 0.3, bh * 0.6, P["cream"], r=3))


def bakery(pic, t, sx, sy):
    """A cupcake with a bouncing cherry."""
    s = min(sx, sy)
    cx = sx * 0.5
    pic.draw(Poly([(cx - s * 0.26, sy * 0.55), (cx + s * 0.26, sy * 0.55), (cx + s * 0.2, sy * 0.9),
                   (cx - s * 0.2, sy * 0.9)], P["wood"]))
    pic.draw(Ellipse(cx, sy * 0.52, s * 0.3, s * 0.13, P["pink"]))
    pic.draw(Ellipse(cx, sy * 0.42, s * 0.22, s * 0.11, P["rose"]))
    hop = abs(math.sin(t * math.pi)) * s * 0.08
    pic.draw(Circle(cx, sy * 0.28 - hop, s * 0.07, P["red"]))
    for i, col in enumerate([P["sun"], P["sky"], P["mint"]]):
        pic.draw(Circle(sx * (0.15, 0.75, 0.88)[i], sy * 0.14 + (i % 2) * s * 0.06, s * 0.03, col, outline=False))


def harbour(pic, t, sx, sy):
    """A boat rocking on the waves."""
    s = min(sx, sy)
    bob = math.sin(t * 2 * math.pi) * s * 0.03
    pic.draw(Circle(sx * 0.15, sy * 0.25, s * 0.1, P["sun"]))
    mx, my = sx * 0.5, sy * 0.6 + bob
    pic.draw(Poly([(mx, my - s * 0.42), (mx, my - s * 0.06), (mx + s * 0.26, my - s * 0.06)], P["white"]))
    pic.draw(Poly([(mx - s * 0.32, my - s * 0.04), (mx + s * 0.34, my - s * 0.04), (mx + s * 0.22, my + s * 0.14),
                   (mx - s * 0.22, my + s * 0.14)], P["orange"]))
    pic.draw(Box(0, sy * 0.74, sx, sy * 0.26, P["blue"], outline=False))
    for i in range(6):
        x = (i + 0.5 + 0.5 * t) * sx / 5.5
        pic.draw(Ellipse(x, sy * 0.75, sx * 0.06, s * 0.04, P["water"]))


APPS = [
    ("Nook Farm", "org.nookville.farm", "farm", farm, P["sky"]),
    ("Nook Bakery", "org.nookville.bakery", "bakery", bakery, P["cream"]),
    ("Nook Harbour", "org.nookville.harbour", "harbour", harbour, P["sky"]),
]
BANNER = (640, 160)
WINDOW = (720, 480)
FRAMES = 8


def banner(draw, bg, t, smooth):
    w, h = BANNER
    pic = Picture(w, h, bg, smooth)
    draw(pic, t, w - h, h)  # the app's scene, then a play badge at the right end
    pic.draw(Box(w - h * 1.05, 0, h * 1.05, h, bg, outline=False))
    pic.draw(Circle(w - h * 0.52, h * 0.5, h * 0.36, P["white"]))
    pic.draw(Poly([(w - h * 0.62, h * 0.32), (w - h * 0.62, h * 0.68), (w - h * 0.34, h * 0.5)], P["green"]))
    return pic


def window(draw, bg):
    w, h = WINDOW
    pic = Picture(w, h, bg)
    draw(pic, 0.25, w, h)
    return pic


def files():
    out = {}
    own = {"AppTitle": "Nookville", "IconUrl": BASE + "town.png", "Id": OWN_ID}
    lists = {"gif": [own], "native": [own], "window": [own]}
    for title, app_id, key, draw, bg in APPS:
        frames = [banner(draw, bg, i / FRAMES, False) for i in range(FRAMES)]
        out[key + "_banner.gif"] = gif(frames, 12)
        out[key + "_banner.png"] = banner(draw, bg, 0.0, True).png()
        out[key + "_window.png"] = window(draw, bg).png()
        lists["gif"].append({"AppTitle": title, "IconUrl": BASE + key + "_banner.gif", "Id": app_id})
        lists["native"].append({"AppTitle": title, "IconUrl": BASE + key + "_banner.png", "Id": app_id})
        lists["window"].append({"AppTitle": title, "IconUrl": BASE + key + "_window.png", "Id": app_id})
    for name, entries in lists.items():
        doc = {"Version": 1, "AppsList-Android": entries}
        out[name + ".json"] = (json.dumps(doc, indent=1) + "\n").encode()
    return out


def main():
    wanted = files()
    if "--check" in sys.argv:
        stale = [n for n, b in wanted.items()
                 if not os.path.exists(os.path.join(OUT, n)) or open(os.path.join(OUT, n), "rb").read() != b]
        if stale:
            raise SystemExit("promo pictures out of date: " + ", ".join(sorted(stale)))
        print(f"promo pictures: {len(wanted)} files up to date")
        return
    os.makedirs(OUT, exist_ok=True)
    for fn in os.listdir(OUT):
        if fn not in wanted:
            os.remove(os.path.join(OUT, fn))
    for name, data in wanted.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print(f"promo pictures: wrote {len(wanted)} files to content/demo/promo")


if __name__ == "__main__":
    main()
