"""The GP exchange and its logs: the bars of the GP held, the amount and its value, the address
strip, and the back of a log's row."""

from artlib import Canvas, mix, rgba
import palette as P

FOLDER = "Popup/Inven/"


def _bar(w, h, face):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, h / 2 - 1, rgba(P.NAVY, 170))
    c.rrect(4, 4, w - 4, h - 4, h / 2 - 4, face)
    return c


def _row(w, h):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 12, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, 10, c.vgradient(P.WHITE, mix(P.FOAM, P.PURPLE, 0.08), 3, h - 4))
    c.circle(36, h / 2, h / 2 - 6, rgba(mix(P.PURPLE, P.WHITE, 0.7), 200))
    return c


def build(art):
    art.picture(FOLDER + "gp_bar.png", _bar(230, 40, rgba(P.WHITE, 235)))
    art.picture(FOLDER + "gp_amount.png", _bar(180, 44, mix(P.SAND, P.WHITE, 0.5)))
    art.picture(FOLDER + "gp_field.png", _bar(330, 40, P.WHITE))
    art.picture(FOLDER + "gp_row.png", _row(540, 68))
