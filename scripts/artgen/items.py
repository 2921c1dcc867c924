# The item icons: for every item id of the item table, "Item/item_<id>.png", and the "Store/..." icon
# that the held-item helper names for it, both in the item sheet (one region each picture); the
# store's own cell pictures (gold and pearl packs, packages) in the store sheet, counted from the
# store table.

import json
import os

import icons as I
import palette as P
from sheets import ITEMS as ITEM_SHEET, STORE

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(os.path.dirname(HERE)), "res", "Data")

METALS = {"bronze": (P.BRONZE, P.BRONZE_DARK), "silver": (P.SILVER, P.SILVER_DARK), "gold": (P.GOLD, P.GOLD_DARK)}


def _look(iid):
    """The drawing of an item: a function of a canvas."""
    B, S, G = METALS["bronze"], METALS["silver"], METALS["gold"]
    simple = {
        1001: lambda c: I.coin(c),
        1002: lambda c: I.pearl(c),
        1003: lambda c: I.coin(c, face=P.GREEN, edge=P.GREEN_DARK, mark="clover"),
        1004: lambda c: I.ticket(c, P.SAND, P.SAND_DARK, mark="wheel"),
        1005: I.no_ads_card,
        1006: lambda c: (I.card(c, P.GOLD, P.GOLD_DARK), c.star(24, 36, 8, 3.5, P.WHITE)),
        1007: lambda c: I.trophy(c, *B),
        1008: lambda c: I.trophy(c, *S),
        1009: lambda c: I.trophy(c, *G),
        1010: I.food_bag,
        1011: lambda c: I.scallop(c, P.SAND, P.SAND_DARK),
        1012: I.conch,
        1013: I.oyster,
        1014: lambda c: I.anchor(c, *B),
        1015: lambda c: I.anchor(c, *S),
        1016: lambda c: I.anchor(c, *G),
        1017: lambda c: I.compass(c, *B),
        1018: lambda c: I.compass(c, *S),
        1034: lambda c: I.pass_card(c, P.ORANGE, P.ORANGE_DARK, "sun", 1),
        1035: lambda c: I.pass_card(c, P.ORANGE, P.ORANGE_DARK, "net", 1),
        1036: lambda c: I.bottle(c, None),
        1037: lambda c: I.bottle(c, "message"),
        1038: lambda c: I.bottle(c, "ship"),
        1039: lambda c: I.ticket(c, P.PURPLE, P.PURPLE_DARK, mark="wheel"),
        1061: lambda c: I.coin(c, face=P.LIGHT, edge=P.DEEP, mark="star"),
        1062: lambda c: I.coin(c, face=P.BRONZE, edge=P.BRONZE_DARK, mark="ring"),
        1063: lambda c: I.goblet(c, *S),
        1064: lambda c: I.goblet(c, *G),
        1065: I.bandana,
        1066: I.pirate_hat,
        1067: lambda c: I.hook(c),
        1068: I.sword,
        1069: I.treasure_map,
        1070: lambda c: I.chest(c, gem_colour=P.CORAL),
        1071: I.lantern,
        1072: lambda c: I.bell(c, *G),
        1073: lambda c: I.book(c),
        1074: I.ship_wheel,
        1075: I.figurehead,
        1076: I.telescope,
        1077: lambda c: I.scale_leaf(c),
        1078: I.comb,
        1079: I.mirror,
        1080: I.necklace,
        1081: I.harp,
        1082: lambda c: I.crown(c),
        1083: I.dragon_pearl,
        1084: lambda c: I.trident(c),
        1098: lambda c: I.starfish(c),
        1105: lambda c: I.bell(c, *B),
        1106: lambda c: I.bell(c, *S),
        1107: lambda c: I.diving_helm(c, *B),
        1108: lambda c: I.diving_helm(c, *S),
        1109: lambda c: (I.shrimp(c), I.plus_badge(c, 50, 50)),
        1110: lambda c: (I.shrimp(c), I.pips(c, 2)),
        1111: lambda c: (I.shrimp(c, P.GOLD, P.GOLD_DARK), I.pips(c, 3)),
        1113: lambda c: I.gem(c, P.SEA, P.DEEP),
        1114: lambda c: I.gem(c, P.CORAL, P.CORAL_DARK),
        1115: lambda c: I.gem(c, P.FOAM, P.LIGHT),
        1131: lambda c: (I.pearl(c, face=P.PINK, edge=P.PINK_DARK), I.sparkle(c, 48, 14, 7, P.GOLD)),
        1132: I.cage,
        1133: lambda c: I.lure(c, "minnow", P.SEA, P.DEEP),
        1134: lambda c: I.lure(c, "spoon", P.SILVER, P.SILVER_DARK),
        1135: lambda c: I.lure(c, "popper", P.CORAL, P.CORAL_DARK),
        1136: lambda c: I.lure(c, "jig", P.GREEN, P.GREEN_DARK),
        1137: lambda c: I.starfish(c, P.PINK, P.PINK_DARK, sticker=True),
        1138: lambda c: I.target(c),
        1139: lambda c: I.target(c, big=True),
        1140: I.fire_ball,
        1141: lambda c: I.ticket(c, P.LIGHT, P.DEEP, mark="star"),
        1142: I.wrench,
        1143: I.brick_wall,
        1144: I.cloud_bolt,
        1145: lambda c: I.shark_fin(c),
        1146: I.rockets,
        1147: lambda c: I.trident_wave(c),
        1148: I.big_star,
        1149: I.two_coins,
        1150: lambda c: I.shield(c),
        1151: lambda c: (I.shield(c, x=20, y=26, s=0.55), I.shield(c, x=44, y=26, s=0.55),
                         I.shield(c, x=32, y=40, s=0.6)),
        1152: I.arrow_up,
        1153: lambda c: I.bomb(c, extra=True),
        1154: lambda c: I.bolt(c),
        1155: I.shark_jaw,
        1156: lambda c: I.bomb(c, big=True),
        1157: lambda c: I.trident_wave(c, wrath=True),
        1158: I.gold_bag,
        2001: lambda c: I.shrimp(c),
        2002: lambda c: I.worm(c, P.PINK, P.PINK_DARK),
        2003: I.squid_strip,
        2004: lambda c: I.worm(c, P.BRONZE, P.BROWN_DARK),
        2005: I.krill,
        2006: lambda c: I.small_fish(c, P.SILVER, P.SILVER_DARK),
        2007: I.crab_claw,
        2008: lambda c: I.lure(c, "minnow", P.GOLD, P.GOLD_DARK),
        4000: lambda c: I.card(c, P.TEAL, P.TEAL_DARK, pips=3),
        4001: I.star_coin,
    }
    if iid in simple:
        return simple[iid]
    # Passes of the play modes: a card of the mode's colour and symbol, one bar per level.
    passes = {"catch": (P.SEA, P.DEEP, "fish"), "bomb": (P.CORAL, P.CORAL_DARK, "bomb"),
              "reef": (P.TEAL, P.TEAL_DARK, "wave"), "ground": (P.GREEN, P.GREEN_DARK, "anchor")}
    pass_of = {1019: ("bomb", 1), 1025: ("bomb", 2), 1026: ("bomb", 3), 1027: ("bomb", 4),
               1020: ("catch", 1), 1028: ("catch", 2), 1029: ("catch", 3), 1030: ("catch", 4),
               1021: ("reef", 1), 1031: ("reef", 2), 1032: ("reef", 3), 1033: ("reef", 4),
               1022: ("ground", 1), 1023: ("ground", 2), 1024: ("ground", 3)}
    if iid in pass_of:
        mode, n = pass_of[iid]
        face, edge, sym = passes[mode]
        return lambda c: I.pass_card(c, face, edge, sym, n)
    # Boxes of 1040..1060: seven kinds, small, medium and large.
    if 1040 <= iid <= 1060:
        kind, size = divmod(iid - 1040, 3)
        colours = [(P.GREEN, P.GREEN_DARK), (P.SEA, P.DEEP), (P.GOLD, P.GOLD_DARK), (P.PEARL, P.PEARL_DARK),
                   (P.SAND, P.SAND_DARK), (P.PURPLE, P.PURPLE_DARK), None][kind]
        if colours is None:  # the treasure boxes are chests
            return lambda c: (I.chest(c, size=size + 1, band=[P.BRONZE, P.SILVER, P.GOLD][size]), I.pips(c, size + 1))
        return lambda c: (I.gift_box(c, *colours, size=size + 1), I.pips(c, size + 1))
    # Sea charts: bronze, silver, gold; the "+" ones with a badge.
    charts = {1101: (B, False), 1102: (B, True), 1096: (S, False), 1103: (S, True), 1097: (G, False), 1104: (G, True)}
    if iid in charts:
        metal, plus = charts[iid]
        return lambda c: (I.rolled_chart(c, *metal), I.plus_badge(c) if plus else None)
    # Gift cards by value.
    cards = {1116: 1, 1117: 2, 1118: 3, 1099: 4, 1129: 5, 1130: 6, 1100: 7}
    if iid in cards:
        n = cards[iid]
        face, edge = [METALS["bronze"], METALS["bronze"], METALS["silver"], METALS["silver"], METALS["gold"],
                      METALS["gold"], (P.PURPLE, P.PURPLE_DARK)][n - 1]
        return lambda c: I.gift_card(c, face, edge, n)
    vouchers = {1085: "coffee", 1086: "icecream", 1087: "donut", 1088: "bubbletea", 1089: "sandwich",
                1090: "cake", 1091: "pizza", 1092: "chicken", 1093: "burger", 1094: "movie", 1095: "book",
                1112: "music", 1119: "bakery", 1120: "juice", 1121: "tea", 1122: "cookie", 1123: "fruit",
                1124: "flower", 1125: "spa", 1126: "bowling", 1127: "karaoke", 1128: "themepark"}
    if iid in vouchers:
        glyph = I.GLYPHS[vouchers[iid]]
        return lambda c: I.voucher(c, P.PINK, P.PINK_DARK, glyph)
    return None


def item_ids():
    with open(os.path.join(DATA, "item.json"), encoding="utf-8") as f:
        return sorted({row["idx"] for row in json.load(f)["DataValue"]})


def store_rows(kind):
    with open(os.path.join(DATA, "store.json"), encoding="utf-8") as f:
        return len(json.load(f)[kind])


def held_item_icon(iid):
    """The icon path the held-item helper gives an item id (core/CGlobalCore.cpp, GetItemImage)."""
    fixed = {2: "i13", 3: "i14", 1001: "g1", 1002: "p1", 1003: "i1", 1004: "i2", 1005: "i8", 1006: "i8",
             1007: "i9", 1008: "i10", 1009: "i11", 1010: "i4", 1011: "i5", 1012: "i6", 1013: "i7",
             1131: "bp1", 4001: "i148"}
    if iid in fixed:
        return "Store/%s.png" % fixed[iid]
    # (first id, last id, letter, what the id loses)
    for first, last, letter, minus in ((1014, 1019, "i", 993), (1020, 1025, "i", 1005), (1026, 1060, "i", 992),
                                       (1062, 1130, "i", 993), (1132, 1141, "i", 994), (1142, 1158, "i", 993),
                                       (2001, 2008, "m", 2000)):
        if first <= iid <= last:
            return "Store/%s%d.png" % (letter, iid - minus)
    return ""


# Items 2 and 3 have store icons but no row in the item table: a small and a big fish-food pack.
EXTRA_STORE_ICONS = {
    2: lambda c: (I.food_bag(c), I.pips(c, 1)),
    3: lambda c: (I.food_bag(c), I.pips(c, 3)),
}


def build(art):
    drawn = {}
    for iid in item_ids():
        look = _look(iid)
        assert look is not None, "item %d has no icon look in scripts/artgen/items.py" % iid
        drawn[iid] = I.draw(look)
        art.frame(ITEM_SHEET, "Item/item_%d.png" % iid, drawn[iid])
    for iid, look in EXTRA_STORE_ICONS.items():
        drawn[iid] = I.draw(look)
    store = {}
    for iid in sorted(drawn):
        path = held_item_icon(iid)
        if path and path not in store:  # 1005 and 1006 share one
            store[path] = drawn[iid]
            art.frame(ITEM_SHEET, path, drawn[iid])

    # The store's cells: gold packs g1..g<n> and "Store/g.png", pearl packs p1..p6 then bp1.., packages
    # i27.. (g1, p1 and bp1 are item icons already).
    for n in range(1, store_rows("Gold") + 1):
        name = "Store/g%d.png" % n
        if name not in store:
            art.frame(STORE, name, I.draw(lambda c, n=n: gold_pack(c, n)))
    art.frame(STORE, "Store/g.png", drawn[1001])
    pearls = store_rows("Pearl")
    for n in range(1, min(6, pearls) + 1):
        name = "Store/p%d.png" % n
        if name not in store:
            art.frame(STORE, name, I.draw(lambda c, n=n: pearl_pack(c, n)))
    for n in range(1, pearls - 6 + 1):
        name = "Store/bp%d.png" % n
        if name not in store:
            art.frame(STORE, name, I.draw(lambda c, n=n: (I.pearl(c, face=P.PINK, edge=P.PINK_DARK),
                                                                I.pips(c, n + 1))))
    for n in range(store_rows("Package")):
        name = "Store/i%d.png" % (27 + n)
        assert name not in store, name
        colours = [(P.GREEN, P.GREEN_DARK), (P.SEA, P.DEEP), (P.GOLD, P.GOLD_DARK), (P.SAND, P.SAND_DARK),
                   (P.PURPLE, P.PURPLE_DARK), (P.CORAL, P.CORAL_DARK)][n % 6]
        art.frame(STORE, name, I.draw(lambda c, col=colours: (I.gift_box(c, *col, ribbon=P.GOLD),
                                                                    I.sparkle(c, 52, 12, 7, P.GOLD))))


def gold_pack(c, n):
    """A pile of coins growing with the pack."""
    spots = [(32, 36), (22, 40), (42, 40), (32, 28), (18, 30), (46, 30), (26, 20), (38, 20), (32, 12)]
    for x, y in reversed(spots[:min(len(spots), n + 1)]):
        I.coin(c, cx=x, cy=y, r=13)


def pearl_pack(c, n):
    spots = [(32, 36), (20, 40), (44, 40), (26, 26), (38, 26), (32, 16), (14, 28)]
    for x, y in reversed(spots[:min(len(spots), n + 1)]):
        I.pearl(c, cx=x, cy=y, r=11)
