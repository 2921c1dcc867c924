"""The friends: the wide panel, the sunk list area, the back of a friend's row with its round
portrait stage, the name strip, the strips of the counts along the bottom, the back of a referred
player's row and the page strip."""

from artlib import Canvas, mix, panel, rgba
from common import inner
import palette as P

FOLDER = "MainIcon/Friend/"


def _row(w, h):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 12, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, 10, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.25), 3, h - 4))
    # The portrait stage: a round window onto the sea with a small fish in it.
    r = h / 2 - 8
    c.circle(40, h / 2, r + 3, P.DEEP)
    c.circle(40, h / 2, r, c.vgradient(P.LIGHT, P.SEA, h / 2 - r, h / 2 + r))
    c.ellipse(30, h / 2 - 6, 48, h / 2 + 6, P.SAND)
    c.polygon([(47, h / 2), (55, h / 2 - 6), (55, h / 2 + 6)], P.SAND)
    c.circle(35, h / 2 - 1.5, 1.6, P.NAVY)
    return c


def _strip(w, h, face):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, h / 2 - 1, rgba(P.NAVY, 150))
    c.rrect(3, 3, w - 3, h - 3, h / 2 - 3, face)
    return c


def build(art):
    art.picture(FOLDER + "base.png", panel(780, 460))
    art.picture(FOLDER + "list.png", inner(716, 244))
    art.picture(FOLDER + "row.png", _row(690, 72))
    art.picture(FOLDER + "name.png", _strip(250, 34, rgba(P.WHITE, 235)))
    art.picture(FOLDER + "count.png", _strip(170, 40, mix(P.SAND, P.WHITE, 0.55)))
    art.picture(FOLDER + "refer_row.png", _strip(340, 36, rgba(P.WHITE, 235)))
    art.picture(FOLDER + "page.png", _strip(110, 34, P.WHITE))
