"""The support form: a category's bar, the strips of the nickname and the address, and the area of
the message."""

from artlib import Canvas, mix, rgba
import palette as P

FOLDER = "Popup/QnA/"


def _bar(w, h):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, h / 2 - 1, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, h / 2 - 3, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.3), 3, h - 4))
    return c


def _field(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 10, mix(P.LIGHT, P.DEEP, 0.35))
    c.rrect(2, 3, w - 2, h - 2, 8, P.WHITE)
    return c


def _area(w, h):
    c = _field(w, h)
    # Faint ruled lines for the message.
    for y in range(34, h - 8, 26):
        c.line([(14, y), (w - 14, y)], 1, rgba(P.LIGHT, 160))
    return c


def build(art):
    art.picture(FOLDER + "bar.png", _bar(178, 48))
    art.picture(FOLDER + "field.png", _field(380, 40))
    art.picture(FOLDER + "area.png", _area(540, 124))
