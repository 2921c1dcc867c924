# The fish pictures: "GamePlay/FishBig/fish_big<NN>.png" for every picture number of the fish table,
# five to a sheet of bigfish_data_00 .. 15, the Reefstorm bosses in bigfish_data_16, and the grade
# badges "GamePlay/ResultSub/grade<1-7>.png".
#
# A fish is a silhouette facing right, tinted by its grade, with its eye where the table puts it
# (the eye point is from the picture's centre, y up). Its shape comes from its family, found from
# its English name.

import json
import math
import os

from artlib import Canvas, mix, rgba
import palette as P

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(os.path.dirname(HERE)), "res", "Data")

W, H = 200, 100
PER_SHEET = 5
BOSS_SHEET = "GamePlay/FishBig/bigfish_data_16Plist.plist"
# The Reefstorm bosses' bodies, by picture number: (family, grade colour).
BOSSES = {204: ("shark", 6), 209: ("squid", 7), 210: ("dragon", 7), 211: ("round", 5), 212: ("shark", 7)}
GRADE_SHEET = "GamePlay/ResultSub/GameResultPlist4.plist"

FAMILIES = [
    ("long", ("Eel", "Cutlassfish", "Oarfish", "Sand Lance", "Halfbeak", "Saury", "Barracuda", "Wahoo")),
    ("flat", ("Flounder", "Halibut")),
    ("ray", ("Stingray", "Manta")),
    ("round", ("Puffer", "Sunfish")),
    ("shark", ("Shark",)),
    ("bill", ("Swordfish", "Marlin", "Sailfish")),
    ("squid", ("Squid", "Cuttlefish", "Kraken")),
    ("octopus", ("Octopus",)),
    ("lobster", ("Lobster",)),
    ("dragon", ("Sea Dragon",)),
    ("tall", ("Butterflyfish", "Damselfish", "Napoleon", "Parrotfish", "Bream", "Porgy", "Surfperch",
              "Beakfish", "Filefish", "Sea Chub", "Cardinalfish")),
    ("spiny", ("Lionfish", "Scorpionfish", "Rockfish", "Gurnard")),
    ("bulky", ("Monkfish", "Grouper")),
    ("torpedo", ("Tuna", "Mackerel", "Trevally", "Yellowtail", "Amberjack", "Mahi", "Salmon", "Skipjack",
                 "Herring", "Anchovy", "Smelt", "Mullet", "Sea Bass", "Flying Fish", "Coelacanth")),
    ("boot", ("Boot",)), ("can", ("Tin Can",)), ("weed", ("Seaweed",)), ("wood", ("Driftwood",)),
    ("net", ("Net",)), ("bottle", ("Bottle",)), ("hook", ("Hook",)), ("jelly", ("Jellyfish",)),
]


def family(name):
    for fam, words in FAMILIES:
        if any(w in name for w in words):
            return fam
    return "generic"


def _belly(c, body, edge, y0, y1):
    return c.vgradient(mix(edge, body, 0.45), mix(body, P.WHITE, 0.5), y0, y1)


def _eye(c, x, y, r=5.5):
    c.circle(x, y, r + 1.2, P.NAVY)
    c.circle(x, y, r, P.WHITE)
    c.circle(x + r * 0.25, y, r * 0.55, P.NAVY)
    c.circle(x + r * 0.05, y - r * 0.35, r * 0.22, P.WHITE)


def _tail(c, x, y, size, col, forked=True):
    if forked:
        c.polygon([(x + 6, y), (x - size, y - size * 0.9), (x - size * 0.55, y), (x - size, y + size * 0.9)], col)
    else:
        c.polygon([(x + 6, y), (x - size, y - size * 0.7), (x - size, y + size * 0.7)], col)


def _fins(c, edge, x, top, bottom, span=30, high=16):
    c.polygon([(x - span, top + 4), (x - span * 0.2, top - high), (x + span * 0.5, top + 4)], edge)
    c.polygon([(x - span * 0.6, bottom - 4), (x - span * 0.3, bottom + high * 0.6), (x + span * 0.1, bottom - 4)], edge)


def draw_fish(fam, grade, eye):
    body, edge = P.GRADE[grade]
    c = Canvas(W, H)
    ex, ey = eye if eye else (None, None)
    cy = 50
    if fam in ("generic", "torpedo", "tall", "spiny", "bulky"):
        half = {"generic": 26, "torpedo": 20, "tall": 36, "spiny": 30, "bulky": 32}[fam]
        x0, x1 = (40, 192) if fam != "bulky" else (34, 194)
        if fam == "torpedo":
            for i in range(4):  # finlets
                c.polygon([(64 - i * 9, cy - half + 6), (58 - i * 9, cy - half - 2), (54 - i * 9, cy - half + 8)], edge)
        _fins(c, edge, 120, cy - half, cy + half, span=44 if fam != "spiny" else 60, high=14 if fam != "tall" else 20)
        if fam == "spiny":
            for i in range(7):
                x = 82 + i * 12
                c.line([(x, cy - half + 6), (x - 6, cy - half - 22)], 2.4, edge)
            c.polygon([(130, cy + 10), (110, cy + half + 26), (150, cy + half)], mix(edge, body, 0.4))
        _tail(c, x0 + 8, cy, 34 if fam != "tall" else 28, edge, forked=fam in ("torpedo", "generic"))
        c.ellipse(x0 - 2, cy - half - 2, x1 + 2, cy + half + 2, edge)
        c.ellipse(x0, cy - half, x1, cy + half, _belly(c, body, edge, cy - half, cy + half))
        if fam == "bulky":
            c.pie(178, cy + 8, 18, 120, 200, P.NAVY)
        c.arc(ex - 18, cy, half * 0.8, -50, 50, 2.4, rgba(edge, 200))  # gill
        c.polygon([(120, cy + 4), (100, cy + 16), (126, cy + 14)], rgba(edge, 220))  # side fin
    elif fam == "long":
        pts = [(10 + i * 9, cy - 4 + 8 * math.sin(i * 0.55)) for i in range(20)]
        c.line(pts, 26, edge)
        c.line(pts, 21, _belly(c, body, edge, cy - 16, cy + 16))
        c.line([(p[0], p[1] - 11) for p in pts[2:-2]], 3, edge)  # dorsal ridge
        c.polygon([(180, cy - 12), (198, cy - 2), (180, cy + 6)], edge)
    elif fam == "flat":
        c.ellipse(14, 22, 192, 82, edge)
        c.ellipse(18, 26, 188, 78, mix(edge, body, 0.4))
        c.ellipse(30, 30, 180, 74, _belly(c, body, edge, 30, 74))
        for i in range(10):
            c.circle(50 + i * 12, 52 + 8 * math.sin(i), 3, rgba(edge, 150))
        _tail(c, 24, cy + 2, 20, edge, forked=False)
    elif fam == "ray":
        c.line([(10, cy + 2), (80, cy)], 3, edge)
        c.polygon([(74, cy), (122, 2), (198, cy - 4), (198, cy + 6), (122, 98)], edge)
        c.polygon([(82, cy), (123, 8), (192, cy - 2), (192, cy + 5), (123, 92)], _belly(c, body, edge, 8, 92))
    elif fam == "round":
        for a in range(0, 360, 30):
            r = math.radians(a)
            c.line([(134 + 40 * math.cos(r), cy + 40 * math.sin(r)), (134 + 48 * math.cos(r), cy + 48 * math.sin(r))], 2.4, edge)
        _tail(c, 94, cy, 22, edge, forked=False)
        c.circle(134, cy, 44, edge)
        c.circle(134, cy, 41, _belly(c, body, edge, cy - 41, cy + 41))
    elif fam == "shark":
        c.polygon([(104, 22), (122, -2), (138, 24)], edge)
        c.polygon([(120, 72), (104, 98), (142, 70)], edge)
        _tail(c, 30, cy - 6, 30, edge)
        c.polygon([(24, cy - 6), (80, 22), (170, 26), (198, 46), (172, 70), (80, 74)], edge)
        c.polygon([(30, cy - 6), (82, 26), (168, 30), (192, 46), (170, 66), (82, 70)], _belly(c, body, edge, 26, 70))
        for i in range(3):
            c.line([(146 - i * 6, 44), (142 - i * 6, 58)], 1.8, rgba(edge, 200))
    elif fam == "bill":
        c.polygon([(160, cy - 4), (200, cy - 1), (160, cy + 4)], edge)
        c.polygon([(60, cy - 16), (92, 4), (140, 10), (150, cy - 18)], edge)  # sail
        _tail(c, 34, cy, 32, edge)
        c.ellipse(30, cy - 18, 172, cy + 18, edge)
        c.ellipse(32, cy - 16, 170, cy + 16, _belly(c, body, edge, cy - 16, cy + 16))
    elif fam in ("squid", "octopus"):
        for i in range(6):
            y = cy - 18 + i * 7
            pts = [(118 - j * 18, y + 6 * math.sin(j + i)) for j in range(6)]
            c.line(pts, 6 if fam == "octopus" else 4, edge)
            c.line(pts, 3 if fam == "octopus" else 2, body)
        if fam == "squid":
            c.polygon([(110, cy - 22), (196, cy), (110, cy + 22)], edge)
            c.polygon([(114, cy - 19), (190, cy), (114, cy + 19)], _belly(c, body, edge, cy - 20, cy + 20))
            c.polygon([(178, cy - 6), (198, cy - 24), (198, cy + 24), (178, cy + 6)], edge)
        else:
            c.ellipse(108, 8, 196, 86, edge)
            c.ellipse(111, 11, 193, 83, _belly(c, body, edge, 11, 83))
    elif fam == "lobster":
        c.line([(20 + i * 14, cy + 4 * math.sin(i)) for i in range(9)], 22, edge)
        c.line([(22 + i * 14, cy + 4 * math.sin(i)) for i in range(9)], 17, body)
        for i in range(8):
            c.line([(40 + i * 14, cy - 11), (40 + i * 14, cy + 11)], 1.6, edge)
        for sy in (-1, 1):
            c.line([(150, cy + sy * 8), (176, cy + sy * 30)], 4, edge)
            c.ellipse(170, cy + sy * 30 - 9, 196, cy + sy * 30 + 9, edge)
        _tail(c, 18, cy, 16, edge, forked=False)
    elif fam == "dragon":
        pts = [(8 + i * 10, cy + 14 * math.sin(i * 0.6)) for i in range(18)]
        c.line(pts, 24, edge)
        c.line(pts, 19, _belly(c, body, edge, cy - 20, cy + 20))
        for x, y in pts[1:-2:2]:
            c.polygon([(x - 5, y - 9), (x, y - 24), (x + 5, y - 9)], edge)
        c.polygon([(178, cy - 12), (198, cy - 2), (178, cy + 8)], edge)
    elif fam == "boot":
        c.polygon([(60, 10), (110, 10), (110, 60), (160, 64), (166, 88), (56, 88)], edge)
        c.polygon([(64, 14), (106, 14), (106, 64), (156, 68), (160, 84), (60, 84)], body)
        c.rect(56, 80, 168, 90, P.BROWN_DARK)
    elif fam == "can":
        c.rrect(66, 12, 134, 88, 8, edge)
        c.rrect(70, 16, 130, 84, 6, c.vgradient(P.SILVER, body, 16, 84))
        c.rect(70, 36, 130, 62, P.CORAL)
    elif fam == "weed":
        for i, x in enumerate((70, 96, 122)):
            pts = [(x + 10 * math.sin(j * 0.9 + i), 96 - j * 11) for j in range(9)]
            c.line(pts, 12, P.GREEN_DARK)
            c.line(pts, 8, P.GREEN)
    elif fam == "wood":
        c.rrect(14, 34, 186, 70, 16, P.BROWN_DARK)
        c.rrect(18, 38, 182, 66, 13, body)
        c.line([(40, 50), (120, 48), (170, 54)], 2, P.BROWN_DARK)
        c.line([(60, 34), (80, 14)], 6, P.BROWN_DARK)
    elif fam == "net":
        c.polygon([(30, 20), (170, 14), (150, 90), (50, 86)], rgba(edge, 120))
        for i in range(8):
            c.line([(30 + i * 20, 18), (50 + i * 14, 88)], 2, edge)
            c.line([(32 + i * 2, 20 + i * 9), (168 - i * 2, 16 + i * 9)], 2, edge)
    elif fam == "bottle":
        c.rrect(120, 36, 190, 64, 6, P.TEAL_DARK)
        c.rrect(20, 22, 130, 78, 16, P.TEAL_DARK)
        c.rrect(24, 26, 126, 74, 13, rgba(mix(P.TEAL, P.WHITE, 0.5), 230))
        c.rrect(124, 40, 186, 60, 4, rgba(mix(P.TEAL, P.WHITE, 0.5), 230))
    elif fam == "hook":
        c.line([(150, 6), (150, 60)], 9, P.SILVER_DARK)
        c.arc(120, 60, 30, 0, 180, 9, P.SILVER_DARK)
        c.line([(150, 6), (150, 60)], 5, body)
        c.arc(120, 60, 30, 0, 180, 5, body)
        c.polygon([(90, 44), (82, 64), (100, 62)], P.SILVER_DARK)
    elif fam == "jelly":
        for i in range(6):
            pts = [(70 + i * 12 + 5 * math.sin(j + i), 50 + j * 8) for j in range(6)]
            c.line(pts, 3, rgba(P.PINK_DARK, 200))
        c.pie(100, 54, 44, 180, 360, rgba(P.PINK_DARK, 230))
        c.pie(100, 54, 40, 180, 360, rgba(P.PINK, 220))
    elif fam == "prize":
        c.circle(100, 50, 46, rgba(P.LIGHT, 120))
        c.circle(100, 50, 46, rgba(P.WHITE, 0))
        c.arc(100, 50, 45, 0, 360, 3, rgba(P.WHITE, 200))
        c.star(100, 52, 30, 13, P.GOLD_DARK)
        c.star(100, 50, 28, 12, P.GOLD)
        c.circle(80, 28, 7, rgba(P.WHITE, 200))
    if fam not in ("boot", "can", "weed", "wood", "net", "bottle", "hook", "jelly", "prize") and ex is not None:
        _eye(c, ex, ey)
    c.outline(1.0, rgba(P.NAVY, 200))
    return c


def grade_badge(grade):
    """A medal in the grade's colour: dots for the four lower grades, stars for the three top ones."""
    body, edge = P.GRADE[grade]
    c = Canvas(48, 48)
    c.circle(24, 25, 21, P.NAVY)
    c.circle(24, 24, 20, edge)
    c.circle(24, 23, 16, c.vgradient(mix(body, P.WHITE, 0.5), body, 7, 39))
    if grade <= 4:
        n = grade
        for i in range(n):
            x = 24 + (i - (n - 1) / 2) * 8
            c.circle(x, 23, 3.4, P.NAVY)
            c.circle(x, 23, 2.4, P.WHITE)
    else:
        n = grade - 4
        for i in range(n):
            x = 24 + (i - (n - 1) / 2) * 10
            c.star(x, 23, 7 if n < 3 else 6, 3, P.WHITE)
    return c


def fish_rows():
    with open(os.path.join(DATA, "fishdata.json"), encoding="utf-8") as f:
        rows = json.load(f)["FishData"]
    with open(os.path.join(DATA, "en", "fishdata.json"), encoding="utf-8") as f:
        names = {r["code"]: r["name"] for r in json.load(f)["FishData"]}
    return rows, names


def pictures():
    """Picture number -> (family, grade, eye point on the picture or None), one per number."""
    rows, names = fish_rows()
    out = {}
    for r in rows:
        n = r["imageNum"]
        if n in out:
            continue
        grade = r["grade"]
        fam = "prize" if grade == 9 else family(names.get(r["code"], ""))
        eye = None
        if r.get("eyecount", 0) >= 1:
            eye = (W / 2 + r["eyex1"], H / 2 - r["eyey1"])
        out[n] = (fam, grade, eye)
    return out


def build(art):
    for n, (fam, grade, eye) in sorted(pictures().items()):
        sheet = "GamePlay/FishBig/bigfish_data_%02dPlist.plist" % ((n - 1) // PER_SHEET)
        art.frame(sheet, "GamePlay/FishBig/fish_big%02d.png" % n, draw_fish(fam, grade, eye))
    for n, (fam, grade) in sorted(BOSSES.items()):
        art.frame(BOSS_SHEET, "GamePlay/FishBig/fish_big%d.png" % n, draw_fish(fam, grade, (178, 40)))
    for g in range(1, 8):
        art.frame(GRADE_SHEET, "GamePlay/ResultSub/grade%d.png" % g, grade_badge(g))
