"""The logo: a round sea badge with the cat angler's head, its rod and a fish on the line."""

import math

from artlib import Canvas, mix
import palette as P


def build(art):
    c = Canvas(220, 220)
    c.circle(110, 110, 104, P.DEEP)
    c.circle(110, 110, 96, P.LIGHT)
    # The sea: the badge's lower part, below a level line.
    c.polygon([(110 + 96 * math.cos(math.radians(a)), 110 + 96 * math.sin(math.radians(a))) for a in range(20, 161, 4)],
              P.SEA)
    # The cat's head: ears, face, eyes and nose.
    c.polygon([(62, 92), (72, 40), (100, 74)], P.SAND_DARK)
    c.polygon([(158, 92), (148, 40), (120, 74)], P.SAND_DARK)
    c.circle(110, 110, 50, P.SAND)
    c.circle(92, 104, 7, P.NAVY)
    c.circle(128, 104, 7, P.NAVY)
    c.polygon([(104, 120), (116, 120), (110, 128)], P.CORAL)
    # The rod, its line and the fish.
    c.line([(150, 150), (196, 44)], 5, P.SAND_DARK)
    c.line([(196, 44), (186, 120)], 2, P.WHITE)
    c.ellipse(170, 118, 202, 136, P.CORAL)
    c.polygon([(170, 127), (160, 118), (160, 136)], mix(P.CORAL, P.CORAL_DARK, 0.5))
    art.picture("Logo/logo.png", c)
