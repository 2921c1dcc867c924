"""The notice of the day: the sunk back of its picture or text."""

from artlib import Canvas, mix
import palette as P


def _back(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 14, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 4, w - 3, h - 3, 12, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.2), 4, h - 3))
    return c


def build(art):
    art.picture("Popup/Notice/web_back.png", _back(600, 300))
