"""Who lives in the town: every character with skin, hair and default clothes,
and the outfits that boys and girls of the two-figure kind can change into."""

from svgkit import P, SKINS, HAIRS


def sh(col, sleeve="short", motif=None, mcol="#ffffff"):
    return {"col": col, "sleeve": sleeve, "motif": motif, "mcol": mcol}


def pa(col, style="long", shoe=None):
    return {"col": col, "style": style, "shoe": shoe or P["dark"]}


def fr(col, pattern=None, motif=None, mcol="#ffffff", shoe=None, sleeve="puff"):
    return {"col": col, "pattern": pattern, "motif": motif, "mcol": mcol, "shoe": shoe or P["rose"], "sleeve": sleeve}


def c(name, kind, skin, hair, hair_col, shirt, pant, frock=None, wears="shirt", **extra):
    d = {"name": name, "kind": kind, "skin": SKINS[skin], "hair": hair, "hair_col": HAIRS[hair_col],
         "shirt": shirt, "pant": pant, "frock": frock, "wears": wears}
    d.update(extra)
    return d


CHARACTERS = [
    c("BabyBoy1", "baby boy", 0, "tuft", "blonde", sh(P["sky"], motif="star", mcol=P["sun"]), pa(P["navy"], "shorts", P["sky"])),
    c("BabyBoy2", "baby boy", 2, "tuft", "brown", sh(P["lime"], motif="dots", mcol=P["white"]), pa(P["green"], "long", P["sun"])),
    c("BabyBoy3", "baby boy", 4, "tuft", "black", sh(P["sun"], motif="heart", mcol=P["red"]), pa(P["blue"], "shorts", P["white"])),
    c("BabyBoy4", "baby boy", 1, "tuft", "ginger", sh(P["mint"], motif="stripes", mcol=P["white"]), pa(P["teal"], "long", P["orange"])),
    c("BabyBoy5", "baby boy", 5, "tuft", "black", sh(P["orange"], motif="star", mcol=P["white"]), pa(P["navy"], "long", P["sky"])),
    c("BabyGirl1", "baby girl", 1, "tuft", "brown", sh(P["pink"], motif="heart", mcol=P["white"]), pa(P["lilac"], "long", P["pink"]),
      fr(P["pink"], "dots"), wears="frock", bow=P["rose"]),
    c("BabyGirl2", "baby girl", 3, "tuft", "black", sh(P["lilac"], motif="dots"), pa(P["purple"], "shorts", P["lilac"]),
      fr(P["lilac"], "band", mcol=P["sun"]), wears="frock", bow=P["sun"]),
    c("BabyGirl3", "baby girl", 0, "tuft", "ginger", sh(P["sun"], motif="flower", mcol=P["pink"]), pa(P["coral"], "long", P["white"]),
      fr(P["sun"], "dots", mcol=P["orange"]), wears="frock", bow=P["mint"]),
    c("BabyGirl4", "baby girl", 5, "tuft", "black", sh(P["mint"], motif="star", mcol=P["white"]), pa(P["teal"], "long", P["pink"]),
      fr(P["mint"], "band", mcol=P["white"]), wears="frock", bow=P["pink"]),
    c("BabyGirl5", "baby girl", 2, "tuft", "blonde", sh(P["coral"], motif="dots"), pa(P["rose"], "shorts", P["sun"]),
      fr(P["coral"], "dots", mcol=P["lemon"]), wears="frock", bow=P["lilac"]),
    c("Boy1", "boy", 2, "spiky", "black", sh(P["red"], motif="star", mcol=P["sun"]), pa(P["jeans"], "long", P["navy"])),
    c("Boy2", "boy", 0, "short", "blonde", sh(P["sky"], motif="stripes", mcol=P["white"]), pa(P["navy"], "shorts", P["red"])),
    c("Boy3", "boy", 4, "curly", "black", sh(P["green"], "long", motif="pocket", mcol=P["lime"]), pa(P["grey"], "long", P["orange"])),
    c("Girl1", "girl", 1, "pigtails", "ginger", sh(P["mint"], motif="heart", mcol=P["rose"]), pa(P["purple"], "long", P["pink"]),
      fr(P["pink"], "dots"), wears="frock"),
    c("Girl2", "girl", 3, "long", "black", sh(P["sun"], motif="flower", mcol=P["rose"]), pa(P["denim"], "shorts", P["white"]),
      fr(P["lilac"], "band", mcol=P["sun"]), wears="frock"),
    c("Girl3", "girl", 5, "ponytail", "brown", sh(P["coral"], "long", motif="stripes", mcol=P["white"]), pa(P["jeans"], "long", P["sun"]),
      fr(P["sky"], "dots", mcol=P["white"])),
    c("Man1", "man", 1, "short", "brown", sh(P["white"], "long", motif="tie", mcol=P["red"]), pa(P["navy"], "long", P["brown"])),
    c("Man2", "man", 3, "side", "black", sh(P["orange"], motif="stripes", mcol=P["sun"]), pa(P["jeans"], "long", P["dark"])),
    c("Man3", "man", 5, "afro", "black", sh(P["teal"], motif="collar", mcol=P["white"]), pa(P["wood"], "long", P["brown"])),
    c("Woman1", "woman", 0, "long", "blonde", sh(P["rose"], motif="buttons", mcol=P["white"]), pa(P["jeans"], "long", P["red"]),
      fr(P["red"], "dots", mcol=P["white"], shoe=P["red"]), wears="frock"),
    c("Woman2", "woman", 2, "longwave", "chestnut", sh(P["sun"], "long", motif="collar", mcol=P["white"]), pa(P["teal"], "long", P["dark"]),
      fr(P["teal"], "band", mcol=P["sun"], shoe=P["dark"])),
    c("Woman3", "woman", 4, "ponytail", "black", sh(P["lilac"], motif="flower", mcol=P["sun"]), pa(P["purple"], "long", P["rose"]),
      fr(P["sun"], "dots", mcol=P["orange"], shoe=P["orange"]), wears="frock"),
    c("Grandpa1", "grandpa", 1, "bald", "grey", sh(P["blue"], "long", motif="buttons", mcol=P["white"]), pa(P["brown"], "long", P["dark"]),
      moustache=True),
    c("Grandpa2", "grandpa", 4, "side", "white", sh(P["green"], "long", motif="pocket", mcol=P["lime"]), pa(P["grey"], "long", P["brown"])),
    c("Grandma1", "grandma", 0, "bun", "grey", sh(P["lilac"], "long", motif="buttons", mcol=P["white"]), pa(P["purple"], "long", P["dark"]),
      fr(P["lilac"], "dots", mcol=P["white"], shoe=P["purple"], sleeve="long"), wears="frock"),
    c("Grandma2", "grandma", 3, "curly", "white", sh(P["coral"], "long", motif="collar", mcol=P["white"]), pa(P["navy"], "long", P["dark"]),
      fr(P["teal"], "band", mcol=P["pink"], shoe=P["dark"], sleeve="long"), wears="frock"),
]

# Outfits worn by the two-figure boys and girls. The names are the outfit names the
# dressing logic looks up; indices are the positions in the outfit lists it reads.
BOY_OUTFITS = [
    # name, dressIndex, sitIndex, outfit
    ("Dress1", 0, 0, {"shirt": sh(P["red"], motif="star", mcol=P["sun"]), "pant": pa(P["jeans"], "long", P["navy"])}),
    ("BoyDress", 1, 0, {"shirt": sh(P["sky"], motif="stripes"), "pant": pa(P["navy"], "shorts", P["red"])}),
    ("Dress2", 2, 1, {"shirt": sh(P["green"], "long", motif="pocket", mcol=P["lime"]), "pant": pa(P["grey"], "long", P["orange"])}),
    ("Dress3", 3, 2, {"shirt": sh(P["sun"], motif="stripes", mcol=P["sky"]), "pant": pa(P["teal"], "shorts", P["blue"])}),
    ("Dress4", 4, 3, {"shirt": sh(P["purple"], "long", motif="collar", mcol=P["white"]), "pant": pa(P["denim"], "long", P["dark"])}),
]
GIRL_OUTFITS = [
    ("Dress5", 10, 8, {"frock": fr(P["pink"], "dots")}),
    ("Dress6", 9, 6, {"frock": fr(P["lilac"], "band", mcol=P["sun"])}),
    ("Dress7", 8, 7, {"frock": fr(P["sun"], motif="flower", mcol=P["rose"], shoe=P["orange"])}),
    ("Dress8", 7, 4, {"frock": fr(P["mint"], "dots", mcol=P["white"], shoe=P["teal"])}),
    ("Dress9", 6, 5, {"frock": fr(P["coral"], motif="heart", mcol=P["white"], shoe=P["red"])}),
    ("Dress10", 13, 2, {"shirt": sh(P["sky"], motif="star", mcol=P["white"]), "pant": pa(P["pink"], "shorts", P["rose"])}),
    ("Dress11", 12, 3, {"shirt": sh(P["rose"], "long", motif="stripes"), "pant": pa(P["denim"], "long", P["white"])}),
]
