#!/usr/bin/env python3
"""Writes every sprite of the town into content/sprites and the character manifest.

Usage: tools/art/make_art.py [--check]
  --check  only verify the committed sprites (sizes, viewBox, alignment), write nothing.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters as C  # noqa: E402
from roster import CHARACTERS, BOY_OUTFITS, GIRL_OUTFITS  # noqa: E402
from svgkit import document  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites")

FORBIDDEN = re.compile(r"<(text|filter|mask|use|style|image|clipPath|pattern|foreignObject)\b")


class Writer:
    def __init__(self):
        self.names = {}

    def put(self, area, name, svg):
        if name in self.names:
            raise SystemExit(f"duplicate sprite name {name} ({self.names[name]} and {area})")
        if FORBIDDEN.search(svg):
            raise SystemExit(f"{name}: uses an element the rasteriser does not support")
        self.names[name] = area
        d = os.path.join(SPRITES, area)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, name + ".svg"), "w") as fh:
            fh.write(svg)
        return name


def character_sprites(w, ch):
    r = C.RIGS[C.KIND_RIG[ch["kind"]]]
    n = ch["name"]
    W, H = r.W, r.H
    skin = ch["skin"]
    female = ch["kind"] in C.FEMALE
    area = "characters"

    def frame(suffix, body):
        return w.put(area, f"{n}_{suffix}", document(W, H, body))

    torso_skin = C.union([C.rect(r.hx - r.neck_w / 2, r.hy + r.hry * 0.6, r.neck_w, r.sh_y - r.hy - r.hry * 0.6 + 20, skin),
                          C.path(C.torso_path(r, r.waist_y - 6), skin)])
    body = "\n".join([torso_skin, C.head(r, ch)])
    s = {}
    s["body"] = frame("Body", body)
    s["eyesClosed"] = frame("EyesClosed", C.eyes_closed(r, skin))
    s["lipsClosed"] = frame("LipsClosed", C.lips_closed(r))
    s["lipsOpen"] = frame("LipsOpen", C.lips_open(r, skin))
    shirt_n = C.shirt_layer(r, ch["shirt"], skin, holding=False)
    shirt_h = C.shirt_layer(r, ch["shirt"], skin, holding=True)
    pant_n = C.pant_layer(r, ch["pant"], skin, seated=False)
    pant_s = C.pant_layer(r, ch["pant"], skin, seated=True)
    s["normalShirts"] = frame("ShirtNormal", shirt_n)
    s["holdingShirts"] = frame("ShirtHolding", shirt_h)
    s["normalPant"] = frame("PantStanding", pant_n)
    s["sittingPant"] = frame("PantSeated", pant_s)
    fw, fh = r.fold
    s["myFoldingShirt"] = w.put(area, f"{n}_ShirtFolded", C.folded_shirt((fw, fh), ch["shirt"]))
    s["myFoldingPant"] = w.put(area, f"{n}_PantFolded", C.folded_pant((fw, fh), ch["pant"]))
    frock = ch.get("frock")
    if female:
        if not frock:
            raise SystemExit(f"{n}: a female character needs a frock")
        fr = {}
        for key, suffix, seated, holding in (("normalFrog", "FrockStanding", False, False),
                                              ("normalFrogHolding", "FrockStandingHolding", False, True),
                                              ("sittingFrog", "FrockSeated", True, False),
                                              ("sittingFrogHolding", "FrockSeatedHolding", True, True)):
            fr[key] = C.frock_layer(r, frock, skin, seated, holding)
            s[key] = frame(suffix, fr[key])
        s["myFoldingFrog"] = w.put(area, f"{n}_FrockFolded", C.folded_frock((fw, fh), frock))
    wears_frock = female and ch["wears"] == "frock"
    head_only = C.head(r, ch)
    stand = fr["normalFrog"] if wears_frock else pant_n + "\n" + shirt_n
    seat = fr["sittingFrog"] if wears_frock else pant_s + "\n" + shirt_n
    s["standingFigure"] = frame("Standing", "\n".join([torso_skin, head_only, stand]))
    s["seatedFigure"] = frame("Seated", "\n".join([torso_skin, head_only, seat]))
    if ch["kind"] in ("boy", "girl"):
        s["bareStanding"] = frame("BareStanding", bare_figure(r, ch, False))
        s["bareSeated"] = frame("BareSeated", bare_figure(r, ch, True))
    if ch["kind"] in ("baby boy", "baby girl"):
        s["sleepingHead"] = w.put(area, f"{n}_SleepingHead", sleeping_head(r, ch))
    (le, re_), mouth = C.face_points(r)
    entry = {
        "name": n, "kind": ch["kind"], "tag": C.KIND_TAG[ch["kind"]], "panelGroup": C.KIND_GROUP[ch["kind"]],
        "isFemale": female, "wearsFrock": wears_frock,
        "size": {"w": W, "h": H},
        "anchors": {
            "hand": {"x": r.hold[0], "y": r.hold[1]},
            "eyes": {"x": r.hx, "y": round(le[1], 1)},
            "mouth": {"x": mouth[0], "y": round(mouth[1], 1)},
            "headCentre": {"x": r.hx, "y": r.hy},
            "headTop": {"x": r.hx, "y": round(r.hy - r.hry, 1)},
            "headWidth": 2 * r.hrx,
            "feet": {"x": r.hx, "y": r.foot_y},
            "feetSeated": {"x": r.hx, "y": r.seat_foot_y},
            "seat": {"x": r.hx, "y": r.waist_y + 20},
        },
        "sprites": s,
    }
    if ch["kind"] in ("boy", "girl"):
        entry["outfitSet"] = "Boy" if ch["kind"] == "boy" else "Girl"
    return entry, r


def bare_figure(r, ch, seated):
    """Skin, a white vest and pants: the figure that whole outfits are drawn over."""
    skin = ch["skin"]
    vest = C.P["white"]
    neck = C.union([C.rect(r.hx - r.neck_w / 2, r.hy + r.hry * 0.6, r.neck_w, r.sh_y - r.hy - r.hry * 0.6 + 20, skin)])
    legs = C.legs_svg(r, None, "none", skin, None, seated)
    if seated:
        under = C.union([C.rect(r.hx - r.hip_hw - 8, r.waist_y - 8, 2 * r.hip_hw + 16, 46, vest, r=16)])
    else:
        under = C.union([C.path(C.rounded_poly([(r.hx - r.hip_hw, r.waist_y - 8), (r.hx + r.hip_hw, r.waist_y - 8),
                                                (r.hx + r.hip_hw + 2, r.waist_y + 38), (r.hx - r.hip_hw - 2, r.waist_y + 38)], 8), vest)])
    torso = C.union([C.path(C.torso_path(r), vest)])
    arms = C.arm_svg(r, "L", None, "none", skin) + "\n" + C.arm_svg(r, "R", None, "none", skin)
    return "\n".join([neck, legs, under, torso, arms, C.head(r, ch)])


def sleeping_head(r, ch):
    W, H = int(2 * r.hrx + 70), int(2 * r.hry + 50)
    dx, dy = W / 2 - r.hx, H / 2 + 8 - r.hy
    body = C.head(r, ch, mouth=False, closed=True)
    _, (mx, my) = C.face_points(r)
    body += "\n" + C.plain([C.ellipse(mx, my + 4, r.hrx * 0.06, r.hry * 0.06, C.P["mouth"])])
    t = f"translate({C.f(dx)} {C.f(dy)}) translate({r.hx} {r.hy}) rotate(-12) translate({-r.hx} {-r.hy})"
    return document(W, H, C.group(body, t))


def outfit_sprites(w, kind, table):
    r = C.RIGS["child"]
    area = "outfits"
    out = []
    fw, fh = r.fold
    for name, di, si, o in table:
        if o.get("frock"):
            st = C.frock_layer(r, o["frock"], None, False, False)
            se = C.frock_layer(r, o["frock"], None, True, False)
        else:
            st = C.pant_layer(r, o["pant"], None, False) + "\n" + C.shirt_layer(r, o["shirt"], None, False)
            se = C.pant_layer(r, o["pant"], None, True) + "\n" + C.shirt_layer(r, o["shirt"], None, False)
        a = w.put(area, name, document(r.W, r.H, st))
        b = w.put(area, name + "_Seated", document(r.W, r.H, se))
        c = w.put(area, name + "_Folded", C.folded_outfit((fw, fh), o))
        num = int(name[5:]) if name.startswith("Dress") else None
        out.append({"name": name, "standing": a, "seated": b, "folded": c, "dressIndex": di, "sitIndex": si,
                    "foldedIndex": (num - 1) if num else None})
    return out


def list_at(entries, key, sprite):
    n = max(e[key] for e in entries) + 1
    lst = [None] * n
    for e in entries:
        if lst[e[key]] is None:
            lst[e[key]] = e[sprite]
    return lst


def write_characters(w):
    chars = []
    for ch in CHARACTERS:
        entry, _ = character_sprites(w, ch)
        chars.append(entry)
    boys = outfit_sprites(w, "Boy", BOY_OUTFITS)
    girls = outfit_sprites(w, "Girl", GIRL_OUTFITS)
    folded = [None] * 11
    for e in boys + girls:
        if e["foldedIndex"] is not None:
            folded[e["foldedIndex"]] = e["folded"]
    sets = {
        "Boy": {"outfitTag": "BoyDress", "outfits": boys,
                "dressCollection": list_at(boys, "dressIndex", "standing"),
                "sitDressCollection": list_at([b for b in boys if b["name"] != "BoyDress"], "sitIndex", "seated"),
                "foldingDressPrefabs": folded},
        "Girl": {"outfitTag": "GirlDress", "outfits": girls,
                 "dressCollection": list_at(girls, "dressIndex", "standing"),
                 "sitDressCollection": list_at(girls, "sitIndex", "seated"),
                 "foldingDressPrefabs": folded},
    }
    order = ["BabyBoy%d" % i for i in range(1, 6)] + ["BabyGirl%d" % i for i in (5, 4, 3, 2, 1)]
    heads = [next(c["sprites"]["sleepingHead"] for c in chars if c["name"] == nm) for nm in order]
    manifest = {
        "about": ("Every frame layer of a character (body, eyes, lips, shirts, trousers, frocks, figures) has the "
                  "character's size and is drawn at the same position as the body; folded forms, sleeping heads "
                  "and outfit folds are small separate sprites. Anchors are in the body's pixel coordinates, "
                  "origin top left, y down. Draw order: body, trousers, shirt, frock, eyesClosed, lips, held item."),
        "layerOrder": ["body", "pant", "shirt", "frog", "eyesClosed", "lips", "itemPicker"],
        "characters": chars,
        "outfitSets": sets,
        "sleepingHeads": heads,
    }
    path = os.path.join(SPRITES, "characters", "manifest.json")
    with open(path, "w") as fh:
        json.dump(manifest, fh, indent=1)
        fh.write("\n")
    return manifest


SIZE_RE = re.compile(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"[^>]*\sviewBox="0 0 (\d+) (\d+)"')


def svg_size(path):
    with open(path) as fh:
        head = fh.read(400)
    m = SIZE_RE.search(head)
    if not m or m.group(1) != m.group(3) or m.group(2) != m.group(4):
        raise SystemExit(f"{path}: width/height must be integers matching viewBox 0 0 W H")
    return int(m.group(1)), int(m.group(2))


def check():
    names = {}
    for dirpath, _, files in os.walk(SPRITES):
        for fn in files:
            if fn.endswith(".svg"):
                p = os.path.join(dirpath, fn)
                if fn[:-4] in names:
                    raise SystemExit(f"duplicate sprite name {fn[:-4]}")
                names[fn[:-4]] = svg_size(p)
                with open(p) as fh:
                    if FORBIDDEN.search(fh.read()):
                        raise SystemExit(f"{p}: unsupported element")
    with open(os.path.join(SPRITES, "characters", "manifest.json")) as fh:
        m = json.load(fh)
    frame_slots = {"body", "eyesClosed", "lipsClosed", "lipsOpen", "normalShirts", "holdingShirts", "normalPant",
                   "sittingPant", "normalFrog", "normalFrogHolding", "sittingFrog", "sittingFrogHolding",
                   "standingFigure", "seatedFigure", "bareStanding", "bareSeated"}
    for ch in m["characters"]:
        size = (ch["size"]["w"], ch["size"]["h"])
        for slot, sprite in ch["sprites"].items():
            if sprite not in names:
                raise SystemExit(f"{ch['name']}: sprite {sprite} is missing")
            if slot in frame_slots and names[sprite] != size:
                raise SystemExit(f"{ch['name']}: {slot} {sprite} is {names[sprite]}, body is {size}")
    for kind, s in m["outfitSets"].items():
        bare = next(c for c in m["characters"] if c.get("outfitSet") == kind)
        size = (bare["size"]["w"], bare["size"]["h"])
        for o in s["outfits"]:
            for k in ("standing", "seated"):
                if names[o[k]] != size:
                    raise SystemExit(f"outfit {o[k]} is {names[o[k]]}, figure is {size}")
    print(f"art check: {len(names)} sprites, {len(m['characters'])} characters aligned")


def room_modules():
    """Every module in tools/art/rooms/ (one per room or subsystem), in name order. Each has
    write_all(w) and AREAS, the sprite folders it writes (cleared before a run)."""
    import importlib
    d = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rooms")
    if not os.path.isdir(d):
        return []
    sys.path.insert(0, d)
    return [importlib.import_module(fn[:-3]) for fn in sorted(os.listdir(d))
            if fn.endswith(".py") and not fn.startswith("_")]


def main():
    if "--check" in sys.argv:
        check()
        return
    w = Writer()
    rooms = room_modules()
    areas = ["characters", "outfits", "wearables", "ui", "props", "scenes"]
    for mod in rooms:
        areas += [a for a in getattr(mod, "AREAS", ()) if a not in areas]
    for area in areas:
        d = os.path.join(SPRITES, area)
        if os.path.isdir(d):
            for fn in os.listdir(d):
                if fn.endswith(".svg"):
                    os.remove(os.path.join(d, fn))
    write_characters(w)
    try:
        import things
        things.write_all(w)
    except ImportError as e:
        if e.name != "things":
            raise
    for mod in rooms:
        mod.write_all(w)
    check()


if __name__ == "__main__":
    main()
