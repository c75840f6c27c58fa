#!/usr/bin/env python3
"""Writes content/templates/<Character>.json for every character of the art manifest.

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
            f'      "components": [{inline({"type": "BoxCollider2D", "size": [head, head], "isTrigger": True})}]\n'
            "    },\n"
            "    {\n"
            '      "name": "Body",\n'
            f'      "size": [{w}, {h}],\n'
            f'      "components": [{inline({"type": "Image", "sprite": s["body"]})}],\n'
            '      "children": [\n'
            + ",\n".join(layers) + "\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n")


def main():
    check = "--check" in sys.argv[1:]
    with open(MANIFEST) as fh:
        manifest = json.load(fh)
    differ = []
    for c in manifest["characters"]:
        path = os.path.join(TEMPLATES, c["name"] + ".json")
        text = template(c)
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
        print(f"{len(manifest['characters'])} character templates, {len(differ)} differ")
        sys.exit(1 if differ else 0)
    print(f"wrote {len(manifest['characters'])} character templates")


if __name__ == "__main__":
    main()
