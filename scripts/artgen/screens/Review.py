"""The review prompt: five stars over the request."""

from artlib import Canvas, mix
import palette as P


def _stars():
    c = Canvas(230, 46)
    for i in range(5):
        x = 23 + i * 46
        c.star(x, 24, 21, 9, P.GOLD_DARK)
        c.star(x, 23, 18, 7.5, mix(P.GOLD, P.WHITE, 0.2))
    return c


def build(art):
    art.picture("Popup/Review/stars.png", _stars())
