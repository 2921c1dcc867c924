"""The catch results: the ribbon of a catch that beat its fish record (its words are a label over
it), the glow behind a combo catch, and the tile of the multi-catch grid is the run results'
fish cell."""

import math

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "MainIcon/Aquarium/AquaPlist.plist"


def _ribbon():
    c = Canvas(120, 40)
    # Two tails behind, then the band with a star at its left end.
    c.polygon([(4, 12), (20, 12), (20, 34), (12, 28), (4, 34)], P.CORAL_DARK)
    c.polygon([(100, 12), (116, 12), (116, 34), (108, 28), (100, 34)], P.CORAL_DARK)
    c.rrect(10, 6, 110, 32, 6, c.vgradient(mix(P.CORAL, P.WHITE, 0.25), P.CORAL, 6, 32))
    c.rrect(10, 6, 110, 10, 3, rgba(P.WHITE, 90))
    c.star(16, 19, 13, 6, P.GOLD)
    c.star(16, 19, 9, 4, mix(P.GOLD, P.WHITE, 0.5))
    return c


def _glow():
    c = Canvas(240, 150)
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 8)
        c.polygon([(120, 75), (120 + 150 * math.cos(a0), 75 + 95 * math.sin(a0)),
                   (120 + 150 * math.cos(a1), 75 + 95 * math.sin(a1))], rgba(P.GOLD, 90))
    c.ellipse(40, 25, 200, 125, rgba(mix(P.GOLD, P.WHITE, 0.6), 140))
    c.ellipse(64, 40, 176, 110, rgba(P.WHITE, 110))
    return c


def build(art):
    art.frame(SHEET, "GamePlay/Result/new_score.png", _ribbon())
    art.frame(SHEET, "GamePlay/Result/combo_glow.png", _glow())
