#!/usr/bin/env python3
"""Writes content/templates/<Character>.json for every character of the art manifest, and the
two-figure forms <Character>_Sitting.json (PlayerSittingController) and <Character>_Shop.json
(PlayerController).

A character template: the root carries the 2D body, its own trigger collider and the character
component; child 0 is "Face" (tag "Face", its own collider over the head), child 1 is "Body" with the
clothes layers (Pant, Shirt, Frog for female characters), the closed eyes and the hand image
("ItemPicker") at the hand anchor. Every layer has the body's size, so swapping never shifts.

Usage: tools/templates/make_character_templates.py [--check]
  --check  only compare the committed templates with what would be written.
"""

import json
import os
import sys

TWO_FIGURES = """
Two-figure characters: the root carries the body, its trigger collider and the component; child 0 is
the standing figure, child 1 the seated figure (inactive), each with its own collider, the closed
eyes, the lips, the wearables and its hand image. A sitting character's figures are the flat dressed
figures and one "Face" (child 2) eats and wears for both; a shop character's figures are body and
trousers with their own "Face" collider, with the arm drawn over both by two images at the root
(normal, holding) and the two hands above it.
"""

# The shop character's hand sprites by the held-item table's index; index 3 is not used.
SHOP_HAND = ["Cash1", "Cash2", "Cash3", None, "Bag1", "Bag2", "Bag3", "CupPencle", "CupPencle2", "CoffeeCup",
             "CoffeeCup2", "ChipsCan", "ChipsCan2", "ChipsPacket", "ChipsPacket2", "Juice", "Juice2",
             "WaterBottel", "Cola", "ChocoMilk", "Milk", "Can1", "Can2", "JuiceGlass", "JuiceGlass2", "Bag4",
             "Bag5", "Bag6"]
ADULT_HEAD = 132  # wearables are drawn for an adult face this wide

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MANIFEST = os.path.join(ROOT, "content", "sprites", "characters", "manifest.json")
TEMPLATES = os.path.join(ROOT, "content", "templates")

SLOTS = ["normalShirts", "holdingShirts", "normalPant", "sittingPant"]
FROCK_SLOTS = ["normalFrog", "normalFrogHolding", "sittingFrog", "sittingFrogHolding"]


def inline(value):
    return json.dumps(value, separators=(", ", ": "))


def local(anchor, w, h):
    """A point in the body's pixels (origin top-left) as a local position (origin centre, y up)."""
    return [float(anchor["x"] - w / 2), float(h / 2 - anchor["y"])]


def layer(name, ident, sprite, w, h, active):
    return ("        {\n"
            f'          "name": "{name}",\n'
            f'          "id": "{ident}",\n'
            f'          "size": [{w}, {h}],\n'
            f'          "active": {"true" if active else "false"},\n'
            f'          "components": [{inline({"type": "Image", "sprite": sprite})}]\n'
            "        }")


def wearable_layers(c, w, h):
    """Lips (shown) and the worn glasses, mask and hat (hidden until worn), scaled to the head."""
    s, a = c["sprites"], c["anchors"]
    k = round(a["headWidth"] / ADULT_HEAD, 3)
    eyes = local(a["eyes"], w, h)
    top = local(a["headTop"], w, h)
    hat = [top[0], round(top[1] + 40 * k, 1)]
    return [("Lips", "lips", s["lipsClosed"], w, h, None, 1, True),
            ("Glasses", "glasses", None, 160, 64, eyes, k, False),
            ("Mask", "mask", None, 180, 80, eyes, k, False),
            ("Hat", "hat", None, 190, 130, hat, k, False)]


def eating_fields(s):
    return {"type": "NookvilleEating", "Normal": s["lipsClosed"], "Eating": s["lipsOpen"],
            "StandLips": {"ref": "lips"}, "GlassesStand": {"ref": "glasses"}, "hatStand": {"ref": "hat"},
            "maskStand": {"ref": "mask"}}


def folded_garment():
    """The garment a character takes off, made ready (tag, sprites) and copied into the room."""
    return {"name": "FoldedGarment", "id": "folded", "active": False, "size": [100, 80],
            "components": [{"type": "Image", "sprite": None}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
                           {"type": "PlayerDress"}]}


def template(c):
    w, h = c["size"]["w"], c["size"]["h"]
    s, a = c["sprites"], c["anchors"]
    female = c["isFemale"]
    frock = c["wearsFrock"]
    fields = [("shirt", {"ref": "shirt"}), ("pant", {"ref": "pant"}), ("eyes", {"ref": "eyes"}),
              ("itemPicker", {"ref": "hand"}), ("isFemale", female)]
    if female:
        fields.append(("frog", {"ref": "frog"}))
    fields += [(k, s[k]) for k in SLOTS]
    if female:
        fields += [(k, s[k]) for k in FROCK_SLOTS]
    fields.append(("myFoldingDress", {"ref": "folded"}))
    fields += [("myFoldingShirt", s["myFoldingShirt"]), ("myFoldingPant", s["myFoldingPant"])]
    if female:
        fields.append(("myFoldingFrog", s["myFoldingFrog"]))
    character = ",\n".join(f'      "{k}": {inline(v)}' for k, v in fields)
    head = a["headWidth"]
    face = local(a["headCentre"], w, h)
    hand = local(a["hand"], w, h)
    layers = [layer("Pant", "pant", s["normalPant"], w, h, not frock),
              layer("Shirt", "shirt", s["normalShirts"], w, h, not frock)]
    if female:
        layers.append(layer("Frog", "frog", s["normalFrog"], w, h, frock))
    layers.append("        {\n"
                  '          "name": "Eyes",\n'
                  '          "id": "eyes",\n'
                  f'          "size": [{w}, {h}],\n'
                  f'          "components": [{inline({"type": "Image", "sprite": s["eyesClosed"], "enabled": False})}]\n'
                  "        }")
    for name, ident, sprite, w_, h_, position, scale, enabled in wearable_layers(c, w, h):
        comp = {"type": "Image", "sprite": sprite}
        if not enabled:
            comp["enabled"] = False
        layers.append("        {\n"
                      f'          "name": "{name}",\n'
                      f'          "id": "{ident}",\n'
                      + (f'          "position": {inline(position)},\n' if position else "")
                      + (f'          "scale": {scale},\n' if scale != 1 else "")
                      + f'          "size": [{w_}, {h_}],\n'
                      f'          "components": [{inline(comp)}]\n'
                      "        }")
    layers.append("        {\n"
                  '          "name": "ItemPicker",\n'
                  '          "id": "hand",\n'
                  f'          "position": {inline(hand)},\n'
                  '          "size": [80, 80],\n'
                  f'          "components": [{inline({"type": "Image", "sprite": None, "enabled": False})}]\n'
                  "        }")
    return ("{\n"
            f'  "name": "{c["name"]}",\n'
            f'  "tag": "{c["tag"]}",\n'
            f'  "size": [{w}, {h}],\n'
            '  "components": [\n'
            f'    {inline({"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True})},\n'
            f'    {inline({"type": "BoxCollider2D", "size": [w, h], "isTrigger": True})},\n'
            "    {\n"
            '      "type": "NookvilleCharacters",\n'
            f"{character}\n"
            "    }\n"
            "  ],\n"
            '  "children": [\n'
            "    {\n"
            '      "name": "Face",\n'
            '      "tag": "Face",\n'
            f'      "position": {inline(face)},\n'
            f'      "size": [{head}, {head}],\n'
            f'      "components": [\n'
            f'        {inline({"type": "BoxCollider2D", "size": [head, head], "isTrigger": True})},\n'
            f'        {inline(eating_fields(s))}\n'
            "      ]\n"
            "    },\n"
            "    {\n"
            '      "name": "Body",\n'
            f'      "size": [{w}, {h}],\n'
            f'      "components": [{inline({"type": "Image", "sprite": s["body"]})}],\n'
            '      "children": [\n'
            + ",\n".join(layers) + "\n"
            "      ]\n"
            "    },\n"
            f"    {inline(folded_garment())}\n"
            "  ]\n"
            "}\n")


def node(name, size=None, position=None, components=None, children=None, tag=None, active=None, ident=None,
         scale=None):
    o = {"name": name}
    if ident:
        o["id"] = ident
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if size is not None:
        o["size"] = size
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite, enabled=True):
    c = {"type": "Image", "sprite": sprite}
    if not enabled:
        c["enabled"] = False
    return c


def trigger(size):
    return {"type": "BoxCollider2D", "size": size, "isTrigger": True}


def face_node(c, w, h):
    head = c["anchors"]["headWidth"]
    return node("Face", [head, head], local(c["anchors"]["headCentre"], w, h), [trigger([head, head])], tag="Face")


def hand_node(name, ident, c, w, h):
    return node(name, [80, 80], local(c["anchors"]["hand"], w, h), [image(None, False)], ident=ident)


def glasses_node(ident, c, w, h):
    k = round(c["anchors"]["headWidth"] / ADULT_HEAD, 3)
    return node("Glasses", [160, 64], local(c["anchors"]["eyes"], w, h), [image(None, False)], ident=ident, scale=k)


def figure(name, sprite, layers, c, w, h, active):
    return node(name, [w, h], components=[image(sprite), trigger([w, h])],
                children=[face_node(c, w, h)] + layers, active=None if active else False)


def plain_figure(name, sprite, layers, w, h, active):
    return node(name, [w, h], components=[image(sprite), trigger([w, h])], children=layers,
                active=None if active else False)


def root(c, w, h, component, children):
    return node(c["name"], [w, h], tag=c["tag"], children=children,
                components=[{"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True}, trigger([w, h]),
                            component])


def folded_outfit_template(name, tag, sprite):
    """A folded whole outfit lying in the room; its object name is the outfit's ("Dress1"...)."""
    return compact(node(name, [100, 102], tag=tag, components=[
        image(sprite), {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}])) + "\n"


def folded_template_name(sprite):
    return "Folded" + sprite[:-len("_Folded")]


def sitting_template(c, outfits=None):
    w, h = c["size"]["w"], c["size"]["h"]
    s = c["sprites"]
    dress = None
    if outfits:  # boys and girls wear whole outfits over their bare figures
        first = outfits["outfits"][0]
        s = dict(s, standingFigure=s["bareStanding"], seatedFigure=s["bareSeated"])
        dress = first

    def layers(prefix):
        out = []
        if dress:
            out.append(node("Dress", [w, h], components=[image(dress["standing" if prefix == "stand" else "seated"])],
                            ident=prefix + "Dress"))
        out.append(node("Eyes", [w, h], components=[image(s["eyesClosed"], False)], ident=prefix + "Eyes"))
        for name, ident, sprite, w_, h_, position, scale, enabled in wearable_layers(c, w, h):
            out.append(node(name, [w_, h_], position, [image(sprite, enabled)], ident=prefix + ident.capitalize(),
                            scale=None if scale == 1 else scale))
        return out + [hand_node("ItemPicker", prefix + "Hand", c, w, h)]

    standing = plain_figure("Standing", s["standingFigure"], layers("stand"), w, h, True)
    seated = plain_figure("Seated", s["seatedFigure"], layers("sit"), w, h, False)
    head = c["anchors"]["headWidth"]
    face = node("Face", [head, head], local(c["anchors"]["headCentre"], w, h), tag="Face", components=[
        trigger([head, head]),
        {"type": "PlayerEatingController", "Normal": s["lipsClosed"], "Eating": s["lipsOpen"],
         "StandLips": {"ref": "standLips"}, "SitLips": {"ref": "sitLips"},
         "GlassesSit": {"ref": "sitGlasses"}, "GlassesStand": {"ref": "standGlasses"},
         "hatSit": {"ref": "sitHat"}, "hatStand": {"ref": "standHat"},
         "maskSit": {"ref": "sitMask"}, "maskStand": {"ref": "standMask"}}])
    component = {"type": "PlayerSittingController", "Eyes": {"ref": "standEyes"}, "SittingEyes": {"ref": "sitEyes"},
                 "SitPicker": {"ref": "sitHand"}, "StandPicker": {"ref": "standHand"}, "inPanel": True}
    r = root(c, w, h, component, [standing, seated, face])
    if outfits:
        r["components"].append({
            "type": "PlayerDressController", "standDress": {"ref": "standDress"}, "SitDress": {"ref": "sitDress"},
            "dressCollection": outfits["dressCollection"], "sitDressCollection": outfits["sitDressCollection"],
            "foldingDressPrefabs": [{"template": folded_template_name(f)} for f in outfits["foldingDressPrefabs"]]})
    return r


def shop_template(c):
    w, h = c["size"]["w"], c["size"]["h"]
    s = c["sprites"]

    def layers(prefix, pant):
        return [node("Pant", [w, h], components=[image(pant)]),
                node("Eyes", [w, h], components=[image(s["eyesClosed"], False)], ident=prefix + "Eyes"),
                node("Lips", [w, h], components=[image(s["lipsClosed"])], ident=prefix + "Lips"),
                glasses_node(prefix + "Glasses", c, w, h)]

    standing = figure("Standing", s["body"], layers("stand", s["normalPant"]), c, w, h, True)
    seated = figure("Seated", s["body"], layers("sit", s["sittingPant"]), c, w, h, False)
    arm = node("Arm", [w, h], components=[image(s["normalShirts"])], ident="arm")
    arm_holding = node("ArmHolding", [w, h], components=[image(s["holdingShirts"], False)], ident="armHolding")
    component = {"type": "PlayerController", "Eyes": {"ref": "standEyes"}, "SittingEyes": {"ref": "sitEyes"},
                 "inPanel": True, "Glasses": [f"GLasses{i}" for i in range(1, 9)],
                 "GlassesSit": {"ref": "sitGlasses"}, "GlassesStand": {"ref": "standGlasses"},
                 "PickAbleItems": [("Shop_" + n) if n else None for n in SHOP_HAND],
                 "SitPicker": {"ref": "sitHand"}, "StandPicker": {"ref": "standHand"},
                 "NormalPos": {"ref": "arm"}, "PickingPos": {"ref": "armHolding"},
                 "StandLips": {"ref": "standLips"}, "SitLips": {"ref": "sitLips"},
                 "Normal": s["lipsClosed"], "Eating": s["lipsOpen"]}
    return root(c, w, h, component, [standing, seated, arm, arm_holding,
                                     hand_node("HandStanding", "standHand", c, w, h),
                                     hand_node("HandSeated", "sitHand", c, w, h)])


def compact(value, indent=0):
    """JSON with objects opened one key per line and short lists and leaf objects kept inline."""
    pad = "  " * indent
    if isinstance(value, dict):
        if all(not isinstance(v, (dict, list)) or (isinstance(v, list) and len(inline(v)) < 60) for v in value.values()) \
                and len(inline(value)) < 100:
            return inline(value)
        items = [f'{pad}  {json.dumps(k)}: {compact(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if len(inline(value)) < 100 and not any(isinstance(v, dict) and len(inline(v)) >= 100 for v in value):
            return inline(value)
        items = [f"{pad}  {compact(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return inline(value)


def main():
    check = "--check" in sys.argv[1:]
    with open(MANIFEST) as fh:
        manifest = json.load(fh)
    differ = []
    outputs = []
    for c in manifest["characters"]:
        outputs.append((c["name"], template(c)))
        outfits = manifest["outfitSets"].get(c.get("outfitSet", ""))
        outputs.append((c["name"] + "_Sitting", compact(sitting_template(c, outfits)) + "\n"))
        outputs.append((c["name"] + "_Shop", compact(shop_template(c)) + "\n"))
    for kind, outfits in manifest["outfitSets"].items():
        for o in outfits["outfits"]:
            if o.get("foldedIndex") is not None:
                outputs.append((folded_template_name(o["folded"]),
                                folded_outfit_template(o["name"], outfits["outfitTag"], o["folded"])))
    for name, text in outputs:
        path = os.path.join(TEMPLATES, name + ".json")
        if check:
            old = open(path).read() if os.path.exists(path) else ""
            if old != text:
                differ.append(path)
        else:
            with open(path, "w") as fh:
                fh.write(text)
    if check:
        for p in differ:
            print("differs:", os.path.relpath(p, ROOT))
        print(f"{len(outputs)} character templates, {len(differ)} differ")
        sys.exit(1 if differ else 0)
    print(f"wrote {len(outputs)} character templates")


if __name__ == "__main__":
    main()
