"""The rankings: the wide panel, the sunk list, the back of a ranking row and of the player's own
row (wide and narrow), the three medals, and the frame of the notice picture."""

from artlib import Canvas, mix, panel, rgba
from common import inner
import palette as P

SHEET = "MainIcon/MainIconPlist3.plist"
FOLDER = "MainIcon/Rank/"


def _row(w, h, face):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 10, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, 8, c.vgradient(P.WHITE, face, 3, h - 4))
    return c


def _medal(metal, dark):
    c = Canvas(44, 44)
    # The ribbon behind, the disc with its rim and a star.
    c.polygon([(12, 2), (20, 2), (24, 20), (16, 22)], P.CORAL)
    c.polygon([(32, 2), (24, 2), (20, 20), (28, 22)], P.SEA)
    c.circle(22, 27, 15, dark)
    c.circle(22, 26, 12.5, c.vgradient(mix(metal, P.WHITE, 0.45), metal, 14, 38))
    c.star(22, 26, 8, 3.6, rgba(P.WHITE, 220))
    return c


def build(art):
    art.picture(FOLDER + "base.png", panel(780, 460))
    art.picture(FOLDER + "list.png", inner(726, 290))
    art.picture(FOLDER + "list_s.png", inner(446, 260))
    art.picture(FOLDER + "notice.png", inner(290, 300))
    art.picture(FOLDER + "row.png", _row(700, 50, mix(P.FOAM, P.LIGHT, 0.25)))
    art.picture(FOLDER + "row_s.png", _row(420, 50, mix(P.FOAM, P.LIGHT, 0.25)))
    art.picture(FOLDER + "row_old.png", _row(350, 50, mix(P.FOAM, P.LIGHT, 0.25)))
    art.picture(FOLDER + "my_row.png", _row(700, 52, mix(P.SAND, P.WHITE, 0.45)))
    art.picture(FOLDER + "my_row_s.png", _row(420, 52, mix(P.SAND, P.WHITE, 0.45)))
    art.frame(SHEET, "MainIcon/R1.png", _medal(P.GOLD, P.GOLD_DARK))
    art.frame(SHEET, "MainIcon/R2.png", _medal(P.SILVER, P.SILVER_DARK))
    art.frame(SHEET, "MainIcon/R3.png", _medal(P.BRONZE, P.BRONZE_DARK))
