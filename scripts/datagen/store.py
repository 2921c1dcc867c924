# The store catalogue "Data/store.json": one list per store kind, shown in ascending idx.
#
# idx is also the product number the server credits, so it is unique over all kinds; each kind
# has its own hundred. Numbers the server keeps for its own grants (94-99, 131-151 opening boxes,
# 200-210) are not used. buykind: 0 gold, 1 pearls, 2 points, 3 real money, 4 credits.
# percent is the cost; price (gold) and price2 (pearls, real money) are the reference the store
# compares it with for its bonus label (equal: no label). explain names the product; for real
# money it is the product name the purchase plug-in lists.

KINDS = ("GBait", "GItem", "Pearl", "Gold", "Bait", "Item", "Package", "CPoint", "RouletteBall", "Credit")
BASE_IDX = dict(GBait=300, GItem=400, Pearl=500, Gold=600, Bait=700, Item=800, Package=900,
                CPoint=1000, RouletteBall=1100, Credit=1200)

# Rows the game points at by position (cell index in idx order).
GITEM_ROWS = {0: 1138, 2: 1139, 4: 1140, 25: 1150, 28: 1151, 30: 1152}  # golf and Catch pickers
GITEM_SLOT_ROW = 9      # Bomb and Reefstorm pickers
GBAIT_ROULETTE_ROW = 4  # premium roulette when tickets run short
PURCHASE_AMOUNTS = (1000, 3000, 5000, 10000, 18000)  # real-money prices of the first pearl rows


def row(code, count, cost, buykind, explain, reference=None):
    """reference: what the product would cost without its bonus (defaults to the cost)."""
    ref = cost if reference is None else reference
    return dict(code=code, count=count, percent=cost, buykind=buykind, explain=explain,
                price=ref if buykind == 0 else cost, price2=ref if buykind in (1, 3) else cost)


def catalogue():
    k = {}
    # Currency store, tab 1: tickets and baits for gold or pearls.
    k["GBait"] = [
        row(1141, 1, 1000, 0, "ticket_1"),
        row(1141, 5, 4500, 0, "ticket_5", 5000),
        row(1141, 10, 8000, 0, "ticket_10", 10000),
        row(1141, 30, 20, 1, "ticket_30"),
        row(1039, 1, 5, 1, "premium_ticket_1"),
        row(1039, 10, 45, 1, "premium_ticket_10", 50),
        row(2002, 10, 300, 0, "earthworm_10"),
        row(2003, 10, 500, 0, "squid_strip_10"),
        row(2004, 10, 800, 0, "sandworm_10"),
        row(2005, 10, 1200, 0, "krill_10"),
        row(2006, 10, 2000, 0, "sardine_10"),
        row(2007, 10, 3000, 0, "crab_meat_10"),
        row(2008, 5, 10, 1, "golden_lure_5"),
        # Shown here as real-money cells; they are bought from the bait tab of the pearl store.
        row(1109, 1, 1000, 3, "mlw_shrimp_refill"),
        row(1110, 1, 3000, 3, "mlw_bait_bundle"),
        row(1111, 1, 5000, 3, "mlw_bait_mega"),
    ]
    # Currency store, tab 2: golf items (rows 0-5), fish food, run items, roulette tickets.
    gitem = [
        row(1138, 1, 500, 0, "sweet_spot_1"), row(1138, 5, 2000, 0, "sweet_spot_5", 2500),
        row(1139, 1, 500, 0, "big_target_1"), row(1139, 5, 2000, 0, "big_target_5", 2500),
        row(1140, 1, 800, 0, "fire_ball_1"), row(1140, 5, 3500, 0, "fire_ball_5", 4000),
        row(1010, 10, 300, 0, "fish_food_10"), row(1010, 50, 1200, 0, "fish_food_50", 1500),
        row(1010, 100, 5, 1, "fish_food_100"),
    ]
    slot_items = list(range(1142, 1150)) + list(range(1153, 1159))
    gitem += [row(i, 1, 600 + 100 * (n % 4), 0, f"run_item_{i}") for n, i in enumerate(slot_items)]
    gitem += [row(1004, 1, 300, 0, "roulette_ticket_1"), row(1004, 10, 2500, 0, "roulette_ticket_10", 3000)]
    gitem += [row(1150, 1, 300, 0, "shield_1"), row(1150, 5, 1200, 0, "shield_5", 1500),
              row(1150, 10, 2000, 0, "shield_10", 3000),
              row(1151, 1, 800, 0, "triple_shield_1"), row(1151, 5, 3500, 0, "triple_shield_5", 4000),
              row(1152, 1, 500, 0, "power_up_1"), row(1152, 5, 2000, 0, "power_up_5", 2500)]
    k["GItem"] = gitem
    # Pearl store, tab 1: pearls for real money (the first five in the purchase amounts), then
    # chance pearls.
    k["Pearl"] = [
        row(1002, 10, 10, 3, "mlw_pearl_10"),
        row(1002, 33, 30, 3, "mlw_pearl_33", 33),
        row(1002, 58, 50, 3, "mlw_pearl_58", 58),
        row(1002, 125, 100, 3, "mlw_pearl_125", 125),
        row(1002, 240, 180, 3, "mlw_pearl_240", 240),
        row(1002, 700, 500, 3, "mlw_pearl_700", 700),
        row(1131, 10, 10, 3, "mlw_chance_pearl_10"),
        row(1131, 55, 50, 3, "mlw_chance_pearl_55", 55),
    ]
    # Pearl store, tab 2: gold for pearls (nine packs, pictured g1..g9).
    k["Gold"] = [row(1001, gold, pearls, 1, f"gold_{gold}", ref) for gold, pearls, ref in (
        (1000, 1, 1), (5500, 5, 5), (12000, 10, 11), (25000, 20, 23), (65000, 50, 60),
        (140000, 100, 130), (300000, 200, 280), (800000, 500, 750), (1700000, 1000, 1600))]
    # Pearl store, tab 3: bait for pearls and the real-money bait products.
    k["Bait"] = [
        row(2002, 50, 3, 1, "earthworm_50"),
        row(2003, 50, 5, 1, "squid_strip_50"),
        row(2004, 50, 8, 1, "sandworm_50"),
        row(2005, 50, 12, 1, "krill_50"),
        row(2006, 50, 18, 1, "sardine_50"),
        row(2007, 50, 25, 1, "crab_meat_50"),
        row(2008, 20, 35, 1, "golden_lure_20", 40),
        row(1109, 1, 1000, 3, "mlw_shrimp_refill"),
        row(1110, 1, 3000, 3, "mlw_bait_bundle"),
        row(1111, 1, 5000, 3, "mlw_bait_mega"),
    ]
    # Pearl store, tab 4: items for pearls.
    k["Item"] = [
        row(1141, 10, 8, 1, "ticket_10_pearl", 10),
        row(1141, 50, 35, 1, "ticket_50_pearl", 50),
        row(1039, 5, 22, 1, "premium_ticket_5", 25),
        row(1150, 10, 5, 1, "shield_10_pearl"),
        row(1151, 10, 12, 1, "triple_shield_10_pearl"),
        row(1152, 10, 8, 1, "power_up_10_pearl"),
        row(1148, 5, 10, 1, "star_weapon_5"),
        row(1147, 5, 15, 1, "poseidon_call_5"),
        row(1157, 5, 15, 1, "poseidon_wrath_5"),
        row(1138, 10, 8, 1, "sweet_spot_10"),
        row(1010, 300, 12, 1, "fish_food_300", 15),
    ]
    # Packages: boxes of several goods (pictured i27 on).
    k["Package"] = [
        row(1040, 1, 3, 1, "package_bait_s"),
        row(1043, 1, 5, 1, "package_item_s"),
        row(1046, 1, 8, 1, "package_gold_s"),
        row(1052, 1, 10, 1, "package_ticket_s"),
        row(1055, 1, 15, 1, "package_lucky_s"),
        row(1059, 1, 30, 1, "package_treasure_m"),
    ]
    # Points for gold or pearls.
    k["CPoint"] = [
        row(1061, 100, 1000, 0, "points_100"),
        row(1061, 550, 5000, 0, "points_550", 5500),
        row(1061, 1200, 10, 1, "points_1200", 12),
        row(1061, 3000, 25, 1, "points_3000", 30),
    ]
    # Point shop: goods for points.
    k["RouletteBall"] = [row(code, count, cost, 2, name) for code, count, cost, name in (
        (1004, 1, 100, "point_roulette_1"), (1004, 5, 450, "point_roulette_5"),
        (1039, 1, 500, "point_premium_1"), (1141, 1, 150, "point_ticket_1"),
        (1141, 5, 700, "point_ticket_5"), (1010, 20, 200, "point_fish_food_20"),
        (2005, 20, 250, "point_krill_20"), (2008, 3, 900, "point_golden_lure_3"),
        (1150, 3, 300, "point_shield_3"), (1152, 3, 400, "point_power_up_3"),
        (1041, 1, 800, "point_bait_box_m"), (1044, 1, 1000, "point_item_box_m"),
        (1047, 1, 1200, "point_gold_box_m"), (1056, 1, 2000, "point_lucky_box_m"))]
    # Credit exchange: gift cards for credits.
    k["Credit"] = [row(code, 1, cost, 4, name) for code, cost, name in (
        (1116, 1000, "credit_gift_card_1000"), (1117, 3000, "credit_gift_card_3000"),
        (1118, 5000, "credit_gift_card_5000"), (1099, 10000, "credit_gift_card_10000"),
        (1129, 20000, "credit_gift_card_20000"), (1100, 50000, "credit_gift_card_50000"))]

    out = {}
    for name in KINDS:
        rows = []
        for n, r in enumerate(k[name], start=1):
            rows.append(dict(idx=BASE_IDX[name] + n, code=r["code"], price=r["price"],
                             price2=r["price2"], count=r["count"], percent=r["percent"],
                             buykind=r["buykind"], explain=r["explain"]))
        out[name] = rows
    return out
