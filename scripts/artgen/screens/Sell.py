"""The sale and the upgrade: the white field of the typed amount and the arrow from the items used
to the item made."""

from artlib import Canvas, mix
import palette as P

SHEET = "MainIcon/PlusPlist.plist"


def _field():
    w, h = 120, 44
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 10, P.DEEP)
    c.rrect(3, 3, w - 3, h - 3, 8, c.vgradient(mix(P.FOAM, P.LIGHT, 0.3), P.WHITE, 3, h - 3))
    return c


def _arrow():
    w, h = 64, 40
    c = Canvas(w, h)
    pts = [(4, 13), (38, 13), (38, 4), (60, 20), (38, 36), (38, 27), (4, 27)]
    c.polygon([(x, y + 2) for x, y in pts], P.GREEN_DARK)
    c.polygon(pts, c.vgradient(mix(P.GREEN, P.WHITE, 0.35), P.GREEN, 4, 36))
    return c


def build(art):
    art.frame(SHEET, "Sell/field.png", _field())
    art.frame(SHEET, "Sell/arrow.png", _arrow())
