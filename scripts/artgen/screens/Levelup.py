"""The level-up popup: the golden burst behind the new level."""

import math

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "MainIcon/PlusPlist.plist"


def _burst():
    c = Canvas(200, 200)
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 9)
        c.polygon([(100, 100), (100 + 98 * math.cos(a0), 100 + 98 * math.sin(a0)),
                   (100 + 98 * math.cos(a1), 100 + 98 * math.sin(a1))], rgba(P.GOLD, 110))
    c.circle(100, 100, 58, rgba(mix(P.GOLD, P.WHITE, 0.5), 150))
    c.circle(100, 100, 46, rgba(P.WHITE, 120))
    return c


def build(art):
    art.frame(SHEET, "Levelup/burst.png", _burst())
