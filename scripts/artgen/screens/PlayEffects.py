"""The effects the two stage modes (Bomb and Reefstorm) share: the explosion where a fish or a box is
destroyed (Effect3Node), the puff of a dying fish (Effect8_Node) and the spare glow beside it
(Effect13_Node), the crossed-out eye of a dying fish, the sparkle round a caught item
(Particle/Ads4), the three stars that earn a bonus stage, the bonus stage's sunny sea, and the
treasure chests, the normal and the golden one."""

import math

from artlib import Canvas, mix, rgba
import icons
import palette as P


def _eye():
    c = Canvas(14, 14)
    c.line([(3, 3), (11, 11)], 4.2, P.NAVY)
    c.line([(11, 3), (3, 11)], 4.2, P.NAVY)
    c.line([(3, 3), (11, 11)], 2.2, P.WHITE)
    c.line([(11, 3), (3, 11)], 2.2, P.WHITE)
    return c


def _burst():
    """The explosion's core: a flash with eight flame tongues."""
    c = Canvas(96, 96)
    pts = []
    for i in range(16):
        r = 46 if i % 2 == 0 else 24
        a = math.radians(i * 22.5 - 90)
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    c.polygon(pts, rgba(P.ORANGE, 230))
    c.star(48, 48, 32, 17, rgba(P.GOLD, 240), points=8, turn=-67.5)
    c.circle(48, 48, 15, rgba(P.WHITE, 240))
    return c


def _ring(colour, width=5, size=96):
    c = Canvas(size, size)
    r = size / 2 - width
    c.arc(size / 2, size / 2, r, 0, 360, width, rgba(colour, 220))
    c.arc(size / 2, size / 2, r - width * 1.6, 0, 360, width * 0.4, rgba(P.WHITE, 150))
    return c


def _spark():
    c = Canvas(16, 16)
    c.star(8, 8, 7.5, 2.4, P.WHITE, points=4)
    c.circle(8, 8, 2, P.WHITE)
    return c


def _puff():
    """A dying fish's puff: grey-blue bubbles in a ring."""
    c = Canvas(80, 80)
    for i in range(9):
        a = math.radians(i * 40)
        r = 8 if i % 2 == 0 else 5.5
        x, y = 40 + 26 * math.cos(a), 40 + 26 * math.sin(a)
        c.circle(x, y, r, rgba(P.LIGHT, 170))
        c.arc(x, y, r, 0, 360, 1.4, rgba(P.WHITE, 230))
        c.circle(x - r * 0.35, y - r * 0.35, r * 0.25, rgba(P.WHITE, 230))
    return c


def _glow():
    c = Canvas(64, 64)
    for r, a in ((30, 40), (22, 70), (14, 110)):
        c.circle(32, 32, r, rgba(P.LIGHT, a))
    return c


STAR_COLOURS = ((P.GOLD, P.GOLD_DARK), (P.ORANGE, P.ORANGE_DARK), (P.PINK, P.PINK_DARK))


def star_picture(face, edge, size=36):
    c = Canvas(size, size)
    m = size / 2
    c.star(m, m + 1, m - 1, m * 0.45, edge)
    c.star(m, m, m - 2.5, m * 0.4, c.vgradient(mix(face, P.WHITE, 0.45), face, 2, size - 4))
    c.star(m - 2, m - 3, m * 0.3, m * 0.13, rgba(P.WHITE, 200))
    return c


def _bonus_sea():
    """The bonus stage's sea: warm light from the surface, a golden sand floor, coins in the sand."""
    c = Canvas(400, 240)
    c.rect(0, 0, 400, 240, c.vgradient(mix(P.LIGHT, P.GOLD, 0.35), mix(P.SEA, P.TEAL, 0.3), 0, 240))
    for i in range(6):
        x = 30 + i * 70
        c.polygon([(x, 0), (x + 26, 0), (x - 20, 200), (x - 50, 200)], rgba(P.WHITE, 34))
    c.ellipse(-60, 208, 460, 300, mix(P.SAND, P.GOLD, 0.45))
    c.ellipse(-60, 214, 460, 300, mix(P.SAND, P.GOLD_DARK, 0.25))
    for x, y in ((40, 226), (120, 232), (250, 228), (330, 233), (380, 225)):
        c.ellipse(x - 6, y - 3, x + 6, y + 3, P.GOLD_DARK)
        c.ellipse(x - 5, y - 3.5, x + 5, y + 1.5, P.GOLD)
    for x, y, r in ((60, 160, 4), (90, 120, 3), (300, 140, 4), (350, 90, 3), (200, 60, 2.5)):
        c.circle(x, y, r, rgba(P.WHITE, 120))
    return c


def chest_picture(golden):
    """The chest a treasure tentacle carries: wood and gold bands, or all gold with a red gem."""
    c = Canvas(64, 52)
    body = Canvas(64, 64)
    if golden:
        icons.chest(body, face=P.GOLD, edge=P.GOLD_DARK, band=mix(P.GOLD, P.WHITE, 0.55), gem_colour=P.CORAL)
    else:
        icons.chest(body, face=P.BROWN, edge=P.BROWN_DARK, band=P.GOLD)
    c.lay(body, 0, -10)
    if golden:
        for x, y in ((8, 10), (56, 14), (50, 40)):
            c.star(x, y, 5, 1.8, P.WHITE, points=4)
    return c


def build(art):
    base = "GamePlay/Reefstorm/"
    art.picture(base + "Xeye.png", _eye())
    art.picture(base + "explode_burst.png", _burst())
    art.picture(base + "explode_ring.png", _ring(P.GOLD))
    art.picture(base + "explode_spark.png", _spark())
    art.picture(base + "die_puff.png", _puff())
    art.picture(base + "die_ring.png", _ring(P.LIGHT, width=3, size=64))
    art.picture(base + "glow.png", _glow())
    for i, (face, edge) in enumerate(STAR_COLOURS):
        art.picture(base + "star%d.png" % (i + 1), star_picture(face, edge))
    art.picture("Particle/Ads4/ads4_spark.png", _spark())
    art.picture("GamePlay/BounsST.png", _bonus_sea())
    art.picture("GamePlay/BGbb/Ttrea_Box.png", chest_picture(False))
    art.picture("GamePlay/BGbb/Ttrea_GBox.png", chest_picture(True))
