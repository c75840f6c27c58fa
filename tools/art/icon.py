#!/usr/bin/env python3
"""The application icon: a little house on a green hill under the sun, on a rounded sky tile.

  tools/art/icon.py OUT.svg

Drawn in the kit's style (one plum outline, the palette of svgkit.py) on a 512 x 512 canvas, with
shapes bold enough to read at 16 px. tools/art/make_icon.sh writes it and renders the PNG sizes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import OUTLINE, P, circle, document, path, plain, polygon, rect, union  # noqa: E402

SIZE = 512


def icon():
    parts = []
    # The tile: sky with a pale band low down, cut to a rounded square by its outline.
    parts.append(plain([rect(16, 16, 480, 480, P["sky"], r=96)]))
    parts.append(rect(20, 300, 472, 80, "#8fdcf7").filled())
    # Sun with short rays, top right.
    for i in range(8):
        a = math.radians(i * 45)
        x1, y1 = 384 + 62 * math.cos(a), 128 + 62 * math.sin(a)
        x2, y2 = 384 + 84 * math.cos(a), 128 + 84 * math.sin(a)
        parts.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{OUTLINE}" '
                     'stroke-width="14" stroke-linecap="round"/>')
        parts.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{P["sun"]}" '
                     'stroke-width="6" stroke-linecap="round"/>')
    parts.append(plain([circle(384, 128, 48, P["sun"])]))
    # The hill, clipped to the tile's rounded bottom by drawing it inside the tile's corners.
    hill = path("M20 392 C120 330 250 318 360 340 C420 352 460 366 492 380 L492 400 "
                "C492 452 452 492 400 492 L112 492 C60 492 20 452 20 400 Z", P["green"])
    parts.append(union([hill]))
    # The house: walls, roof, door and a heart window.
    walls = rect(150, 250, 200, 170, P["cream"], r=10)
    roof = polygon([(124, 262), (250, 150), (376, 262)], P["coral"])
    chimney = rect(300, 168, 34, 64, P["red"], r=6)
    parts.append(union([chimney, walls, roof]))
    parts.append(plain([rect(222, 330, 56, 90, P["wood"], r=24)]))
    parts.append(plain([circle(265, 378, 5, OUTLINE)]))
    parts.append(plain([path("M190 298 C176 284 166 300 178 312 L190 324 L202 312 C214 300 204 284 190 298 Z",
                             P["rose"])]))
    parts.append(plain([rect(292, 284, 40, 40, P["water"], r=8)]))
    return document(SIZE, SIZE, "\n".join(parts))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(icon())
    return 0


if __name__ == "__main__":
    sys.exit(main())
