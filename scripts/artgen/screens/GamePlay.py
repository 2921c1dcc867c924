"""The Catch scene: the four fishing places (sky, water with the cat angler's pier, a foreground),
the lanes (strip, zone, marker, the ring of the lane button), the judgement stamps (symbols, no
words: a star for Perfect, a ring with a tick for Catch, a cross for Miss), the power gauge with its
fever glow and the cat's fever flames, the cat's faces, the combo badge, the top bar's pieces,
the shield and its crack, the catch point, the bite mark, the fish shadows under the water and the
star particle."""

import math

from artlib import Canvas, mix, rgba, round_button
import palette as P

ETC = "GamePlay/Etc/Etc_01Plist.plist"
BGBB = "GamePlay/BGbb/bgPlist.plist"
PLAY = "GamePlay/PlayPlist.plist"

# The four places: sky top and bottom, water top and bottom, the shore's colour.
PLACES = {
    1: dict(sky=(P.LIGHT, P.FOAM), water=(mix(P.TEAL, P.SEA, 0.4), P.DEEP), shore=P.GREEN_DARK, sun=P.GOLD),
    2: dict(sky=(P.SEA, P.LIGHT), water=(P.SEA, P.NAVY), shore=P.SAND_DARK, sun=P.WHITE),
    3: dict(sky=(mix(P.ORANGE, P.PINK, 0.5), mix(P.GOLD, P.WHITE, 0.5)), water=(P.TEAL, P.TEAL_DARK),
            shore=P.CORAL_DARK, sun=P.ORANGE),
    4: dict(sky=(P.NAVY, P.PURPLE_DARK), water=(P.DEEP, P.NAVY), shore=P.SILVER, sun=P.PEARL),
}


def _sky(place):
    c = Canvas(400, 80)
    top, bottom = PLACES[place]["sky"]
    c.rect(0, 0, 400, 80, c.vgradient(top, bottom, 0, 80))
    sun = PLACES[place]["sun"]
    if place == 4:
        c.circle(330, 24, 12, sun)
        c.circle(336, 20, 10, top)
        for x, y in ((40, 14), (90, 30), (150, 10), (220, 26), (270, 12), (380, 40), (20, 50)):
            c.star(x, y, 2.4, 1, rgba(P.WHITE, 220), points=4)
    else:
        c.circle(330, 30, 16, rgba(sun, 230))
        c.circle(330, 30, 22, rgba(sun, 70))
    return c


def _cloud():
    c = Canvas(90, 36)
    for x, y, r in ((22, 22, 12), (42, 16, 15), (62, 22, 12), (34, 26, 10), (54, 26, 10)):
        c.circle(x, y, r, rgba(P.WHITE, 225))
    return c


def _water(place):
    c = Canvas(400, 170)
    top, bottom = PLACES[place]["water"]
    c.rect(0, 0, 400, 170, c.vgradient(mix(top, P.WHITE, 0.15), bottom, 0, 170))
    for i in range(8):
        y = 10 + i * 20
        c.line([(0, y), (80, y + 3), (190, y - 2), (300, y + 2), (400, y - 1)], 1, rgba(P.LIGHT, 70))
    # The shore on the left with the pier the cat sits on.
    c.polygon([(0, 0), (70, 0), (60, 8), (0, 14)], PLACES[place]["shore"])
    c.rect(0, 2, 64, 7, P.BROWN)
    c.rect(0, 2, 64, 3.5, mix(P.BROWN, P.SAND, 0.4))
    for x in (10, 34, 58):
        c.rect(x, 7, x + 4, 30, P.BROWN_DARK)
    # The sea floor.
    c.ellipse(-40, 150, 440, 200, mix(PLACES[place]["shore"], P.SAND, 0.5))
    for x in (30, 36, 250, 262, 370):
        c.line([(x, 164), (x - 4, 150), (x + 2, 136)], 2, rgba(P.GREEN_DARK, 200))
    return c


def _close(place):
    c = Canvas(400, 40)
    edge = PLACES[place]["shore"]
    for x, w, h in ((0, 70, 30), (60, 50, 18), (300, 60, 22), (350, 60, 34)):
        c.ellipse(x, 40 - h, x + w, 40 + h, mix(edge, P.NAVY, 0.35))
        c.ellipse(x + 4, 40 - h + 3, x + w - 4, 40 + h, edge)
    return c


def _ice():
    c = Canvas(120, 40)
    c.polygon([(6, 24), (24, 8), (70, 4), (110, 14), (116, 26), (60, 34)], P.SILVER_DARK)
    c.polygon([(10, 22), (26, 10), (70, 6), (106, 15), (110, 22), (60, 28)], P.PEARL)
    return c


def _lane_strip():
    c = Canvas(400, 28)
    c.rrect(0, 2, 400, 26, 10, rgba(P.NAVY, 70))
    c.line([(8, 14), (392, 14)], 1, rgba(P.LIGHT, 90))
    return c


def _zone():
    c = Canvas(80, 40)
    c.rrect(0, 0, 80, 40, 8, rgba(P.GOLD, 70))
    c.rect(29, 0, 51, 40, rgba(P.WHITE, 110))
    c.line([(40, 2), (40, 38)], 1.5, rgba(P.GOLD, 220))
    return c


def _marker():
    c = Canvas(6, 64)
    c.rrect(0, 0, 6, 64, 3, rgba(P.GOLD, 200))
    c.rrect(1.5, 2, 4.5, 62, 2, rgba(P.WHITE, 200))
    return c


def _touch_ring():
    # The lane button: a ring round the zone, so that the fish stay visible through it.
    c = Canvas(96, 60)
    c.rrect(1, 1, 95, 59, 14, rgba(P.WHITE, 30))
    for i in range(2):
        c.arc(14, 14, 12 - i, 180, 270, 3, rgba(P.WHITE, 230))
        c.arc(82, 14, 12 - i, 270, 360, 3, rgba(P.WHITE, 230))
        c.arc(14, 46, 12 - i, 90, 180, 3, rgba(P.WHITE, 230))
        c.arc(82, 46, 12 - i, 0, 90, 3, rgba(P.WHITE, 230))
    return c


def _stamp_perfect():
    c = Canvas(96, 96)
    for i in range(12):
        a = math.radians(i * 30)
        c.line([(48 + 30 * math.cos(a), 48 + 30 * math.sin(a)), (48 + 46 * math.cos(a), 48 + 46 * math.sin(a))],
               4, rgba(P.GOLD, 220))
    c.star(48, 50, 34, 15, P.GOLD_DARK)
    c.star(48, 50, 29, 12.5, c.vgradient(mix(P.GOLD, P.WHITE, 0.5), P.GOLD, 20, 80))
    c.star(48, 50, 12, 5, P.WHITE)
    return c


def _stamp_catch():
    c = Canvas(80, 80)
    c.circle(40, 40, 34, P.GREEN_DARK)
    c.circle(40, 40, 29, c.vgradient(mix(P.GREEN, P.WHITE, 0.35), P.GREEN, 10, 70))
    c.line([(24, 41), (36, 53), (58, 28)], 8, P.WHITE)
    return c


def _stamp_miss():
    c = Canvas(72, 72)
    c.circle(36, 36, 30, P.CORAL_DARK)
    c.circle(36, 36, 25, c.vgradient(mix(P.CORAL, P.WHITE, 0.3), P.CORAL, 10, 62))
    c.line([(24, 24), (48, 48)], 8, P.WHITE)
    c.line([(48, 24), (24, 48)], 8, P.WHITE)
    return c


def _cat_face(happy):
    c = Canvas(64, 64)
    fur, dark = P.ORANGE, P.ORANGE_DARK
    c.polygon([(10, 22), (14, 2), (28, 14)], dark)
    c.polygon([(54, 22), (50, 2), (36, 14)], dark)
    c.circle(32, 36, 25, dark)
    c.circle(32, 36, 22.5, c.vgradient(mix(fur, P.WHITE, 0.3), fur, 14, 58))
    c.ellipse(20, 40, 44, 58, mix(fur, P.WHITE, 0.6))
    if happy:
        c.arc(23, 33, 5, 200, 340, 2.5, P.NAVY)
        c.arc(41, 33, 5, 200, 340, 2.5, P.NAVY)
    else:
        c.circle(23, 32, 4, P.NAVY)
        c.circle(41, 32, 4, P.NAVY)
    c.polygon([(29, 41), (35, 41), (32, 45)], P.PINK_DARK)
    if happy:
        c.arc(28, 46, 4, 20, 160, 2, P.NAVY)
        c.arc(36, 46, 4, 20, 160, 2, P.NAVY)
    else:
        c.arc(32, 52, 5, 200, 340, 2, P.NAVY)
    return c


def _flame(w, h, face, edge):
    c = Canvas(w, h)
    for i, k in enumerate((1.0, 0.7)):
        col = edge if i == 0 else face
        for j, dx in enumerate((-0.28, 0, 0.28)):
            cx = w / 2 + dx * w
            top = h * (0.1 if j == 1 else 0.3)
            c.polygon([(cx - w * 0.18 * k, h - 2), (cx, top + (1 - k) * h * 0.3), (cx + w * 0.18 * k, h - 2)], col)
    return c


def _power_back():
    c = Canvas(320, 26)
    c.rrect(0, 0, 320, 26, 12, P.NAVY)
    c.rrect(3, 3, 317, 23, 10, mix(P.NAVY, P.DEEP, 0.5))
    return c


def _power_fill():
    c = Canvas(320, 26)
    c.rrect(3, 3, 317, 23, 10, c.vgradient(mix(P.GOLD, P.WHITE, 0.45), P.ORANGE, 3, 23))
    c.rrect(10, 5, 310, 9, 2, rgba(P.WHITE, 120))
    return c


def _fever_glow():
    c = Canvas(340, 44)
    for i in range(5):
        c.rrect(i * 3, i * 3, 340 - i * 3, 44 - i * 3, 20 - i * 2, rgba(P.CORAL, 40 + i * 20))
    return c


def _bolt():
    c = Canvas(30, 34)
    c.polygon([(18, 1), (4, 19), (14, 19), (10, 33), (26, 13), (16, 13)], P.GOLD_DARK)
    c.polygon([(17, 4), (7, 17), (15, 17), (12, 28), (23, 14), (15, 14)], P.GOLD)
    return c


def _portrait():
    c = Canvas(76, 76)
    c.circle(38, 38, 37, P.DEEP)
    c.circle(38, 38, 33, c.vgradient(P.LIGHT, P.SEA, 4, 72))
    return c


def _combo_badge():
    c = Canvas(150, 60)
    c.rrect(4, 6, 146, 56, 24, P.CORAL_DARK)
    c.rrect(6, 4, 144, 52, 22, c.vgradient(mix(P.CORAL, P.GOLD, 0.4), P.CORAL, 4, 52))
    c.rrect(20, 9, 130, 15, 3, rgba(P.WHITE, 110))
    return c


def _bar(w, icon):
    c = Canvas(w, 40)
    c.rrect(16, 6, w - 2, 34, 13, rgba(P.NAVY, 190))
    c.rrect(18, 8, w - 4, 32, 11, rgba(P.DEEP, 200))
    icon(c, 20, 20)
    return c


def _ticket(c, x, y):
    c.rrect(x - 16, y - 11, x + 16, y + 11, 4, P.CORAL_DARK)
    c.rrect(x - 14, y - 9, x + 14, y + 9, 3, P.CORAL)
    c.line([(x + 5, y - 8), (x + 5, y + 8)], 1.5, rgba(P.WHITE, 200))
    c.star(x - 4, y, 6, 2.5, P.WHITE)


def _pearl(c, x, y):
    c.circle(x, y, 14, P.PEARL_DARK)
    c.circle(x, y, 12, c.vgradient(P.WHITE, P.PEARL, y - 12, y + 12))
    c.circle(x - 4, y - 4, 3.5, P.WHITE)


def _score_box():
    c = Canvas(200, 44)
    c.rrect(2, 2, 198, 42, 16, rgba(P.NAVY, 190))
    c.rrect(4, 4, 196, 40, 14, rgba(P.DEEP, 210))
    c.star(24, 22, 12, 5, P.GOLD)
    return c


def _tier_ribbon():
    c = Canvas(170, 40)
    c.polygon([(0, 8), (16, 8), (16, 34), (0, 34), (8, 21)], P.SAND_DARK)
    c.polygon([(170, 8), (154, 8), (154, 34), (170, 34), (162, 21)], P.SAND_DARK)
    c.rrect(10, 4, 160, 32, 8, c.vgradient(mix(P.SAND, P.WHITE, 0.4), P.SAND, 4, 32))
    return c


def _plus_button(pressed):
    c = round_button(36, P.GREEN, P.GREEN_DARK, pressed=pressed)
    dy = 1 if pressed else 0
    c.line([(18, 11 + dy), (18, 25 + dy)], 4, P.WHITE)
    c.line([(11, 18 + dy), (25, 18 + dy)], 4, P.WHITE)
    return c


def _shield(cracked=False):
    c = Canvas(56, 60)
    outline = [(28, 2), (52, 10), (50, 34), (28, 58), (6, 34), (4, 10)]
    c.polygon(outline, P.DEEP)
    c.polygon([(28, 6), (48, 13), (46, 33), (28, 53), (10, 33), (8, 13)], c.vgradient(P.LIGHT, P.SEA, 6, 53))
    c.polygon([(28, 6), (48, 13), (46, 22), (28, 16), (10, 22), (8, 13)], rgba(P.WHITE, 90))
    if cracked:
        c.line([(28, 6), (24, 20), (32, 30), (26, 44), (28, 53)], 2.5, P.NAVY)
    return c


def _shard(i):
    c = Canvas(24, 24)
    a = i * 47
    pts = [(12 + 10 * math.cos(math.radians(a + k * 120)), 12 + 10 * math.sin(math.radians(a + k * 120)))
           for k in range(3)]
    c.polygon(pts, P.LIGHT)
    return c


def _point():
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, P.WHITE)
    c.circle(8, 8, 5.5, P.CORAL)
    c.circle(6.5, 6.5, 1.8, rgba(P.WHITE, 200))
    return c


def _bite(i):
    c = Canvas(48, 48)
    r = 10 + i * 6
    c.arc(24, 24, r, 0, 360, 3, rgba(P.WHITE, 200 - i * 40))
    c.arc(24, 24, r * 0.6, 0, 360, 2, rgba(P.WHITE, 160 - i * 30))
    return c


def _under_fish(i):
    c = Canvas(64, 32)
    wag = math.sin(i / 9 * 2 * math.pi) * 6
    shade = rgba(P.NAVY, 120)
    c.ellipse(14, 8, 54, 24, shade)
    c.polygon([(16, 16), (2, 6 + wag), (2, 26 + wag)], shade)
    c.polygon([(30, 10), (38, 2), (44, 10)], shade)
    return c


def _star_particle():
    c = Canvas(20, 20)
    c.star(10, 10, 9.5, 3.8, P.WHITE)
    return c


def build(art):
    for place in PLACES:
        base = "GamePlay/BG%d/" % place
        art.picture(base + "sky.png", _sky(place))
        art.picture(base + "water.png", _water(place))
        art.picture(base + "close.png", _close(place))
    art.picture("GamePlay/BG1/cloud.png", _cloud())
    art.picture("GamePlay/BG4/ice.png", _ice())

    g = "GamePlay/Catch/"
    art.picture(g + "lane.png", _lane_strip())
    art.picture(g + "zone.png", _zone())
    art.picture(g + "marker.png", _marker())
    art.picture(g + "touch.png", _touch_ring())
    art.picture(g + "power_back.png", _power_back())
    art.picture(g + "power_fill.png", _power_fill())
    art.picture(g + "fever_glow.png", _fever_glow())
    art.picture(g + "fire_back.png", _flame(96, 110, P.GOLD, P.CORAL))
    art.picture(g + "fire_front.png", _flame(70, 80, P.WHITE, P.GOLD))
    art.picture(g + "bolt.png", _bolt())
    art.picture(g + "portrait.png", _portrait())
    art.picture(g + "combo.png", _combo_badge())
    art.picture(g + "ticket_bar.png", _bar(150, _ticket))
    art.picture(g + "pearl_bar.png", _bar(150, _pearl))
    art.picture(g + "score_box.png", _score_box())
    art.picture(g + "tier.png", _tier_ribbon())
    art.picture(g + "shield.png", _shield())
    art.picture(g + "shield_crack.png", _shield(cracked=True))
    for i in range(4):
        art.picture(g + "shard%d.png" % (i + 1), _shard(i))
    art.frame(PLAY, g + "btn_plus.png", _plus_button(False))
    art.frame(PLAY, g + "btn_plus_on.png", _plus_button(True))

    art.picture("GamePlay/FC_Perfect.png", _stamp_perfect())
    art.picture("GamePlay/FC_Catch.png", _stamp_catch())
    art.picture("GamePlay/FC_Miss.png", _stamp_miss())
    art.picture("GamePlay/Cf_P.png", _cat_face(True))
    art.picture("GamePlay/Cf_M.png", _cat_face(False))

    art.frame(BGBB, "GamePlay/BGbb/point_bb.png", _point())
    for i in range(3):
        art.frame(ETC, "GamePlay/Etc/jji_bite_%02d.png" % i, _bite(i))
    for i in range(9):
        art.frame(ETC, "GamePlay/Etc/ani_under_fish_%02d.png" % i, _under_fish(i))
    art.picture("Particle/star/star.png", _star_particle())
