"""The network layer's wait mark: a ring of dots, darker round the ring, that the layer's timeline
turns while a job runs."""

import math

from artlib import Canvas, mix
import palette as P


def build(art):
    c = Canvas(64, 64)
    c.circle(32, 32, 30, mix(P.NAVY, (0, 0, 0), 0.2) + (150,))
    for i in range(8):
        a = math.radians(-90 + i * 45)
        colour = mix(P.WHITE, P.SEA, i / 8.0)
        c.circle(32 + 20 * math.cos(a), 32 + 20 * math.sin(a), 6 - i * 0.4, colour)
    art.picture("Network/wait_mark.png", c)
