"""Reefstorm: the reefs behind the stages, the target by mode row with its five
barriers and bars, the star shots, the fish bars, the item boxes, the thirteen item
icons (dropped and in a slot), the bosses' attack glows and defeat faces, the
shark, the lightning, the barrage, the Poseidon event, the barrier's break, the explosions and
touch effects, the interface of the stage (score, time, stage, combo, stars, slots, the boss's
bar) and the particles' pictures. No words: the labels carry those."""

import math

from artlib import Canvas, mix, rgba, round_button
import icons as I
import palette as P

SHEET = "GamePlay/Reefstorm/ReefstormPlist.plist"
BASE = "GamePlay/Reefstorm/"


# --- the reef --------------------------------------------------------------------------------------

# Each reef: water top and bottom, sand, and the colours of its corals. The numbers of "3".
REEFS = {
    "Image_bg.png": ((96, 200, 232), P.SEA, P.SAND, (P.CORAL, P.PINK, P.ORANGE)),
    "Image_bg1.png": ((110, 214, 226), (30, 128, 170), P.SAND, (P.CORAL, P.TEAL, P.PINK)),
    "Image_bg2.png": ((232, 176, 120), (70, 76, 128), mix(P.SAND, P.BRONZE, 0.4), (P.BRONZE, P.CORAL, P.ORANGE)),
    "Image_bg3.png": ((80, 140, 200), (16, 40, 96), mix(P.SAND, P.SILVER, 0.4), (P.SILVER, P.LIGHT, P.PURPLE)),
    "Image_bg4.png": ((70, 60, 140), (20, 16, 60), mix(P.SAND, P.GOLD, 0.3), (P.GOLD, P.PURPLE, P.PINK)),
}


def _wave(i, n, amp):
    """An even spread without randomness: the same reef every run."""
    return math.sin(i * 2.399 + n * 0.7) * amp


def _coral(c, x, base, h, col, kind):
    edge = mix(col, P.NAVY, 0.35)
    if kind == 0:  # branches
        for k, (dx, top) in enumerate(((-10, 0.7), (0, 1.0), (11, 0.8))):
            c.line([(x, base), (x + dx * 0.5, base - h * 0.45), (x + dx, base - h * top)], 6, edge)
            c.line([(x, base), (x + dx * 0.5, base - h * 0.45), (x + dx, base - h * top)], 3.5, col)
            c.circle(x + dx, base - h * top, 3.5, mix(col, P.WHITE, 0.3))
    elif kind == 1:  # a brain coral
        c.ellipse(x - h * 0.5, base - h * 0.55, x + h * 0.5, base + 4, edge)
        c.ellipse(x - h * 0.45, base - h * 0.5, x + h * 0.45, base + 2, c.vgradient(mix(col, P.WHITE, 0.3), col, base - h * 0.5, base))
        for k in range(3):
            c.arc(x, base, h * (0.15 + 0.1 * k), 200, 340, 1.5, rgba(edge, 180))
    else:  # a fan
        c.pie(x, base, h * 0.6, 200, 340, edge)
        c.pie(x, base - 2, h * 0.55, 200, 340, rgba(col, 220))
        for a in range(205, 340, 15):
            r = math.radians(a)
            c.line([(x, base - 2), (x + h * 0.5 * math.cos(r), base - 2 + h * 0.5 * math.sin(r))], 1.2, rgba(edge, 160))


def _reef(top, bottom, sand, corals, w=400, h=240):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, c.vgradient(top, bottom, 0, h))
    # Light from above.
    for i in range(5):
        x = 40 + i * 80 + _wave(i, 1, 14)
        c.polygon([(x, 0), (x + 26, 0), (x + 70, h * 0.8), (x + 30, h * 0.8)], rgba(P.WHITE, 22))
    # Ripples of the surface.
    for i in range(6):
        y = 14 + i * 16
        c.line([(0, y), (90, y + 3), (200, y - 3), (310, y + 2), (400, y)], 1.2, rgba(P.WHITE, 40 - i * 5))
    # The sand with its corals, rocks and grass.
    c.polygon([(0, h * 0.8), (80, h * 0.76), (170, h * 0.82), (260, h * 0.75), (340, h * 0.8), (w, h * 0.77),
               (w, h), (0, h)], c.vgradient(mix(sand, P.WHITE, 0.2), mix(sand, P.SAND_DARK, 0.5), h * 0.75, h))
    for i in range(7):
        x = 20 + i * 62 + _wave(i, 2, 12)
        base = h * 0.84 + _wave(i, 3, 6)
        _coral(c, x, base, 26 + _wave(i, 4, 8), corals[i % 3], i % 3)
    for i in range(5):
        x = 50 + i * 80 + _wave(i, 5, 20)
        c.ellipse(x - 14, h * 0.86, x + 14, h * 0.94, mix(P.GREY_DARK, sand, 0.4))
    for i in range(9):
        x = 10 + i * 46 + _wave(i, 6, 10)
        c.line([(x, h), (x - 4, h - 22), (x + 2, h - 40)], 2.5, rgba(P.GREEN_DARK, 210))
    # Bubbles.
    for i in range(12):
        x = 16 + i * 33 + _wave(i, 7, 8)
        y = 40 + (i * 53) % 130
        r = 2 + i % 3
        c.arc(x, y, r, 0, 360, 1, rgba(P.WHITE, 120))
    return c


# --- the target ------------------------------------------------------------------------------------

TARGETS = {"P_Normal.png": (P.SEA, P.DEEP), "P_Bronze.png": (P.BRONZE, P.BRONZE_DARK),
           "P_Silver.png": (P.SILVER, P.SILVER_DARK), "P_Gold.png": (P.GOLD, P.GOLD_DARK)}


def _target(face, edge):
    """A shell fortress with a star crystal on its top: what the fish swim at."""
    c = Canvas(84, 76)
    c.ellipse(6, 44, 78, 74, rgba(P.NAVY, 90))
    c.polygon([(12, 66), (18, 30), (66, 30), (72, 66)], edge)
    c.polygon([(15, 64), (20, 33), (64, 33), (69, 64)], c.vgradient(mix(face, P.WHITE, 0.35), face, 33, 64))
    for x in (18, 34, 50, 66):
        c.rect(x - 5, 24, x + 5, 34, edge)
        c.rect(x - 3.5, 25.5, x + 3.5, 33, mix(face, P.WHITE, 0.25))
    c.rrect(34, 46, 50, 64, 7, P.NAVY)
    c.rrect(36, 48, 48, 64, 6, mix(P.DEEP, P.SEA, 0.3))
    for i in range(5):
        a = math.radians(200 + i * 35)
        c.line([(42, 60), (42 + 26 * math.cos(a), 60 + 26 * math.sin(a))], 1.2, rgba(edge, 150))
    c.star(42, 14, 13, 5.5, P.GOLD_DARK)
    c.star(42, 13, 11, 4.6, P.GOLD)
    c.star(42, 12, 5, 2, P.WHITE)
    return c


def _barrier(level):
    """The bubble over the target: whole and bright at 1, cracked and faint towards 5."""
    c = Canvas(150, 140)
    strength = (1.0, 0.85, 0.7, 0.55, 0.45)[level - 1]
    col = P.LIGHT if level < 5 else mix(P.LIGHT, P.CORAL, 0.6)
    c.ellipse(8, 6, 142, 134, rgba(col, int(60 * strength)))
    c.arc(75, 70, 64, 0, 360, 4, rgba(mix(col, P.WHITE, 0.4), int(220 * strength)))
    c.arc(75, 70, 58, 200, 300, 3, rgba(P.WHITE, int(170 * strength)))
    c.ellipse(38, 20, 64, 36, rgba(P.WHITE, int(120 * strength)))
    cracks = [[(75, 6), (70, 24), (80, 36), (72, 52)], [(142, 70), (120, 66), (112, 80)],
              [(20, 110), (36, 96), (32, 80)], [(110, 126), (100, 108), (112, 96)]]
    for k in range(level - 1):
        c.line(cracks[k], 2, rgba(P.WHITE, 220))
    return c


def _bar(w, h, fill, back=False):
    c = Canvas(w, h)
    if back:
        c.rrect(0, 0, w, h, h / 2, P.NAVY)
        c.rrect(1.5, 1.5, w - 1.5, h - 1.5, h / 2 - 1, mix(P.NAVY, P.GREY_DARK, 0.4))
    else:
        c.rrect(1.5, 1.5, w - 1.5, h - 1.5, h / 2 - 1, c.vgradient(mix(fill, P.WHITE, 0.35), fill, 1.5, h - 1.5))
    return c


def _bar_line(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, rgba(P.WHITE, 0))
    c.arc(h / 2, h / 2, h / 2 - 0.5, 90, 270, 1, P.NAVY)
    c.arc(w - h / 2, h / 2, h / 2 - 0.5, -90, 90, 1, P.NAVY)
    c.line([(h / 2, 0.5), (w - h / 2, 0.5)], 1, P.NAVY)
    c.line([(h / 2, h - 0.5), (w - h / 2, h - 0.5)], 1, P.NAVY)
    return c


# --- shots, marks, boxes -----------------------------------------------------------------------------

SHOTS = {"shot1.png": (P.GOLD, P.GOLD_DARK, 13), "shot2.png": (P.LIGHT, P.SEA, 14),
         "shot3.png": (P.CORAL, P.CORAL_DARK, 13), "shot4.png": (P.PINK, P.PURPLE, 16)}


def _shot(face, edge, r):
    c = Canvas(36, 36)
    c.circle(18, 18, r + 3, rgba(face, 70))
    c.star(18, 18, r, r * 0.45, edge)
    c.star(18, 18, r - 2.5, (r - 2.5) * 0.45, face)
    c.star(18, 17, r * 0.4, r * 0.18, P.WHITE)
    return c


def _item_box():
    """A crate in a bubble: shoot it open."""
    c = Canvas(56, 56)
    c.circle(28, 28, 26, rgba(P.LIGHT, 80))
    c.arc(28, 28, 25, 0, 360, 2, rgba(P.WHITE, 200))
    c.rrect(12, 14, 44, 44, 4, P.BROWN_DARK)
    c.rrect(14, 16, 42, 42, 3, c.vgradient(mix(P.SAND, P.BROWN, 0.2), mix(P.SAND, P.BROWN, 0.5), 16, 42))
    c.rect(26, 14, 30, 44, P.CORAL)
    c.rect(12, 27, 44, 31, P.CORAL)
    c.star(28, 29, 6, 2.6, P.GOLD)
    c.ellipse(16, 6, 26, 12, rgba(P.WHITE, 150))
    return c


# The icons of the item kinds 0..12 (R_item1..13 dropped, T_item1..13 in a slot).
def _cross(c, big):
    r = 20 if big else 15
    t = 8 if big else 6
    c.rrect(32 - t, 32 - r, 32 + t, 32 + r, 3, P.GREEN_DARK)
    c.rrect(32 - r, 32 - t, 32 + r, 32 + t, 3, P.GREEN_DARK)
    c.rrect(34 - t, 34 - r, 30 + t, 30 + r, 2, P.GREEN)
    c.rrect(34 - r, 34 - t, 30 + r, 30 + t, 2, P.GREEN)
    if big:
        I.plus_badge(c, 50, 14)


def _score(c):
    I.big_star(c)
    I.plus_badge(c, 50, 50)


def _barrage(c):
    for x, y, r in ((20, 40, 12), (44, 40, 12), (32, 20, 13)):
        c.star(x, y, r, r * 0.45, P.GOLD_DARK)
        c.star(x, y - 1, r - 2, (r - 2) * 0.45, P.GOLD)


def _heal_now(c):
    _cross(c, False)
    I.sparkle(c, 48, 14, 7, P.GOLD)


def _lightning(c):
    I.bolt(c)


def _shark(c):
    I.shark_fin(c)


def _star_weapon(c):
    I.big_star(c)
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.line([(32 + 24 * math.cos(r), 32 + 24 * math.sin(r)), (32 + 30 * math.cos(r), 32 + 30 * math.sin(r))],
               2.5, P.PINK)


ITEM_ICONS = [
    lambda c: _cross(c, False),
    lambda c: _cross(c, True),
    lambda c: I.coin(c),
    _score,
    _barrage,
    _heal_now,
    lambda c: I.shield(c),
    _lightning,
    _shark,
    I.wrench,
    _star_weapon,
    lambda c: I.trident_wave(c, wrath=True),
    I.two_coins,
]


def _icon(draw):
    c = Canvas(64, 64)
    draw(c)
    c.outline(1.6, P.NAVY)
    return c


def _dropped(draw):
    c = Canvas(64, 64)
    c.circle(32, 32, 31, rgba(P.WHITE, 90))
    c.arc(32, 32, 30, 0, 360, 2, rgba(P.GOLD, 220))
    c.lay(_icon(draw), 0, 0)
    return c


# --- the bosses --------------------------------------------------------------------------------------

BOSS_NUMBERS = (3, 6, 9, 12, 13, 14, 15)
# The grade colours of the bodies by boss kind (fish.BOSSES and the two fish of the table).
BOSS_COLOURS = (4, 5, 6, 7, 7, 5, 7)


def _boss_glow(kind):
    """What the boss shows over its body when it is hit: a red glow and bared teeth."""
    body, edge = P.GRADE[BOSS_COLOURS[kind]]
    c = Canvas(220, 120)
    for r, a in ((58, 60), (48, 70), (38, 60)):
        c.ellipse(110 - r * 1.8, 60 - r, 110 + r * 1.8, 60 + r, rgba(P.CORAL, a))
    c.pie(168, 62, 20, 0, 180, P.NAVY)
    for i in range(5):
        x = 154 + i * 7
        c.polygon([(x - 3, 62), (x + 3, 62), (x, 70)], P.WHITE)
    c.line([(150, 36), (176, 44)], 4, edge)
    return c


def _boss_face(kind):
    body, edge = P.GRADE[BOSS_COLOURS[kind]]
    c = Canvas(120, 100)
    c.polygon([(6, 30), (30, 50), (6, 72)], edge)
    c.ellipse(16, 10, 114, 90, edge)
    c.ellipse(19, 13, 111, 87, c.vgradient(mix(body, P.WHITE, 0.35), body, 13, 87))
    # Horns, a frown and a wide grin full of teeth: it won.
    c.polygon([(60, 16), (70, 0), (76, 18)], P.GOLD_DARK)
    c.polygon([(84, 18), (96, 2), (98, 22)], P.GOLD_DARK)
    c.circle(80, 38, 11, P.WHITE)
    c.circle(83, 40, 5, P.NAVY)
    c.line([(68, 24), (92, 30)], 3, P.NAVY)
    c.pie(74, 58, 22, 0, 180, P.NAVY)
    for i in range(6):
        x = 56 + i * 7
        c.polygon([(x - 3, 58), (x + 3, 58), (x, 65)], P.WHITE)
    return c


def _shark_body():
    """The shark of the shark item, swimming to the left."""
    c = Canvas(200, 90)
    c.polygon([(186, 45), (200, 18), (200, 72)], P.GREY_DARK)
    c.polygon([(96, 26), (118, 2), (128, 28)], P.GREY_DARK)
    c.ellipse(10, 24, 190, 68, P.GREY_DARK)
    c.ellipse(13, 26, 187, 64, c.vgradient(P.SILVER, P.GREY, 26, 64))
    c.ellipse(30, 46, 170, 66, mix(P.WHITE, P.SILVER, 0.3))
    c.polygon([(86, 60), (100, 84), (110, 60)], P.GREY_DARK)
    c.circle(40, 40, 5, P.NAVY)
    c.circle(39, 39, 1.8, P.WHITE)
    c.pie(30, 54, 12, 20, 160, P.NAVY)
    for i in range(4):
        c.polygon([(22 + i * 5, 55), (26 + i * 5, 55), (24 + i * 5, 60)], P.WHITE)
    for i in range(3):
        c.line([(60 + i * 7, 38), (58 + i * 7, 50)], 1.5, P.GREY_DARK)
    return c


def _streak():
    c = Canvas(400, 28)
    for i, a in enumerate((50, 90, 140)):
        c.rrect(0, 8 + i * 2, 400, 20 - i * 2, 6 - i * 2, rgba(P.WHITE, a))
    return c


def _lightning_bolt():
    c = Canvas(80, 240)
    pts = [(44, 0), (24, 70), (40, 74), (18, 150), (36, 152), (14, 240), (60, 130), (42, 128), (62, 60),
           (46, 58), (64, 0)]
    c.polygon([(x + 2, y) for x, y in pts], rgba(P.LIGHT, 120))
    c.polygon(pts, rgba(P.WHITE, 240))
    c.line([(40, 10), (30, 72), (44, 76), (26, 150), (40, 154), (24, 226)], 2, P.GOLD)
    return c


def _glow(col, r):
    c = Canvas(r * 2, r * 2)
    for k in range(6):
        c.circle(r, r, r * (1 - k * 0.15), rgba(col, 30 + k * 20))
    return c


def _poseidon():
    c = Canvas(200, 240)
    c.ellipse(20, 170, 180, 240, rgba(P.SEA, 160))
    I.sym_wave(c, 100, 200, 6, P.WHITE)
    c.line([(100, 40), (100, 190)], 10, P.GOLD_DARK)
    c.line([(100, 40), (100, 190)], 6, P.GOLD)
    c.arc(100, 40, 40, 0, 180, 9, P.GOLD_DARK)
    c.arc(100, 40, 40, 0, 180, 5, P.GOLD)
    for x in (60, 100, 140):
        c.polygon([(x - 9, 42), (x, 4), (x + 9, 42)], P.GOLD_DARK)
        c.polygon([(x - 6, 40), (x, 10), (x + 6, 40)], mix(P.GOLD, P.WHITE, 0.3))
    return c


def _poseidon_panel():
    c = Canvas(300, 120)
    c.rrect(4, 4, 296, 116, 20, rgba(P.NAVY, 200))
    c.rrect(8, 8, 292, 112, 17, rgba(P.DEEP, 220))
    c.arc(150, 60, 50, 0, 0.01, 1, rgba(P.WHITE, 0))
    coin = Canvas(64, 64)
    I.coin(coin)
    c.lay(coin, 18, 6)
    star = Canvas(64, 64)
    I.big_star(star)
    c.lay(star, 18, 54)
    return c


def _shard():
    c = Canvas(30, 30)
    c.polygon([(4, 26), (14, 2), (26, 20)], rgba(P.LIGHT, 200))
    c.polygon([(8, 22), (14, 8), (21, 18)], rgba(P.WHITE, 220))
    return c


def _ring(col, r=32, width=4):
    c = Canvas(r * 2, r * 2)
    c.arc(r, r, r - width, 0, 360, width, col)
    return c


def _plus_spark():
    c = Canvas(40, 40)
    c.rrect(16, 4, 24, 36, 3, P.GREEN_DARK)
    c.rrect(4, 16, 36, 24, 3, P.GREEN_DARK)
    c.rrect(17.5, 5.5, 22.5, 34.5, 2, mix(P.GREEN, P.WHITE, 0.3))
    c.rrect(5.5, 17.5, 34.5, 22.5, 2, mix(P.GREEN, P.WHITE, 0.3))
    return c


def _puff(col, size=32):
    c = Canvas(size, size)
    for k in range(5):
        c.circle(size / 2, size / 2, size / 2 * (1 - k * 0.18), rgba(col, 40 + k * 30))
    return c


def _coin_spark():
    c = Canvas(20, 20)
    I.coin(c, cx=10, cy=10, r=8)
    return c


def _white():
    c = Canvas(8, 8)
    c.rect(0, 0, 8, 8, P.WHITE)
    return c


# --- the interface -----------------------------------------------------------------------------------

def _box(w, h, face=P.NAVY, a=170):
    c = Canvas(w, h)
    c.rrect(2, 2, w - 2, h - 2, h / 2 - 4, rgba(face, a))
    c.rrect(4, 4, w - 4, 8, 2, rgba(P.WHITE, 40))
    return c


def _score_box():
    c = _box(200, 44)
    s = Canvas(64, 64)
    I.big_star(s)
    small = s.done().resize((30, 30))
    c.lay(small, 8, 7)
    return c


def _stage_box():
    c = _box(120, 44)
    c.line([(18, 32), (18, 12)], 2.5, P.WHITE)
    c.polygon([(19, 12), (34, 16), (19, 21)], P.CORAL)
    return c


def _combo_back():
    c = Canvas(170, 62)
    c.polygon([(6, 10), (150, 4), (166, 30), (150, 58), (6, 52), (18, 31)], P.ORANGE_DARK)
    c.polygon([(10, 13), (147, 8), (160, 30), (147, 54), (10, 49), (21, 31)],
              c.vgradient(mix(P.GOLD, P.WHITE, 0.3), P.ORANGE, 8, 54))
    return c


def _slot_button(face, edge, pressed):
    c = round_button(64, face, edge, pressed=pressed)
    c.arc(32, 31 + (1.5 if pressed else 0), 22, 0, 360, 1.5, rgba(P.WHITE, 120))
    return c


def _star_slot(pressed):
    c = Canvas(44, 44)
    c.circle(22, 22 + (1 if pressed else 0), 20, rgba(P.NAVY, 150))
    c.star(22, 23, 15, 6.5, rgba(P.WHITE, 90))
    return c


def _star_on():
    c = Canvas(44, 44)
    c.star(22, 23, 17, 7.5, P.GOLD_DARK)
    c.star(22, 22, 15, 6.5, P.GOLD)
    c.star(22, 21, 6, 2.6, P.WHITE)
    return c


def _boss_icon():
    c = Canvas(48, 48)
    c.circle(24, 24, 22, P.CORAL_DARK)
    c.circle(24, 24, 19, mix(P.CORAL, P.NAVY, 0.2))
    I.sym_fish(c, 24, 24, 1.6, P.WHITE)
    c.polygon([(12, 10), (18, 2), (20, 12)], P.GOLD)
    c.polygon([(28, 12), (32, 2), (36, 10)], P.GOLD)
    return c


def build(art):
    for name, (top, bottom, sand, corals) in REEFS.items():
        art.picture(BASE + name, _reef(top, bottom, sand, corals))
    for name, (face, edge) in TARGETS.items():
        art.picture(BASE + name, _target(face, edge))
    for level in range(1, 6):
        art.picture(BASE + "Barrier%d.png" % level, _barrier(level))
    art.picture(BASE + "target_bar_back.png", _bar(100, 12, None, back=True))
    art.picture(BASE + "target_bar.png", _bar(100, 12, P.GREEN))
    art.picture(BASE + "target_bar_w.png", _bar(100, 12, rgba(P.WHITE, 120)))
    art.picture(BASE + "fish_bar_back.png", _bar(40, 7, None, back=True))
    art.picture(BASE + "fish_bar_red.png", _bar(40, 7, P.CORAL))
    art.picture(BASE + "fish_bar.png", _bar(40, 7, P.GREEN))
    art.picture(BASE + "fish_bar_line.png", _bar_line(40, 7))
    art.picture(BASE + "boss_bar_back.png", _bar(300, 18, None, back=True))
    art.picture(BASE + "boss_bar.png", _bar(300, 18, P.CORAL))
    for name, (face, edge, r) in SHOTS.items():
        art.picture(BASE + name, _shot(face, edge, r))
    art.picture(BASE + "R_itemBox.png", _item_box())
    for k, draw in enumerate(ITEM_ICONS):
        art.picture(BASE + "R_item%d.png" % (k + 1), _dropped(draw))
        art.picture(BASE + "T_item%d.png" % (k + 1), _icon(draw))
    for kind, n in enumerate(BOSS_NUMBERS):
        art.picture(BASE + "BOSS/%dboss.png" % n, _boss_glow(kind))
        art.picture(BASE + "face_Boss%d.png" % n, _boss_face(kind))
    art.picture(BASE + "shark.png", _shark_body())
    art.picture(BASE + "shark_streak.png", _streak())
    art.picture(BASE + "lightning.png", _lightning_bolt())
    art.picture(BASE + "lightning_glow.png", _glow(P.LIGHT, 60))
    art.picture(BASE + "barrage_glow.png", _glow(P.GOLD, 90))
    art.picture(BASE + "poseidon.png", _poseidon())
    art.picture(BASE + "poseidon_panel.png", _poseidon_panel())
    art.picture(BASE + "barrier_shard.png", _shard())
    art.picture(BASE + "touch_ring.png", _ring(rgba(P.WHITE, 230), 24, 3))
    art.picture(BASE + "repair_spark.png", _plus_spark())
    art.picture(BASE + "smoke.png", _puff(P.LIGHT))
    art.picture("Popup/white.png", _white())
    art.picture(BASE + "coin_spark.png", _coin_spark())
    # The interface.
    art.picture(BASE + "score_box.png", _score_box())
    art.picture(BASE + "stage_box.png", _stage_box())
    art.picture(BASE + "mode_box.png", _box(150, 44, P.DEEP, 200))
    art.picture(BASE + "combo_back.png", _combo_back())
    art.picture(BASE + "star_on.png", _star_on())
    art.picture(BASE + "boss_icon.png", _boss_icon())
    art.frame(SHEET, BASE + "btn_slot.png", _slot_button(P.SEA, P.DEEP, False))
    art.frame(SHEET, BASE + "btn_slot_on.png", _slot_button(P.SEA, P.DEEP, True))
    art.frame(SHEET, BASE + "btn_exslot.png", _slot_button(P.SAND, P.SAND_DARK, False))
    art.frame(SHEET, BASE + "btn_exslot_on.png", _slot_button(P.SAND, P.SAND_DARK, True))
    art.frame(SHEET, BASE + "btn_star.png", _star_slot(False))
    art.frame(SHEET, BASE + "btn_star_on.png", _star_slot(True))
