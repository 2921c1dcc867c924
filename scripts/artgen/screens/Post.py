"""The mailbox: the back of a mail's row, an envelope stage for its item at the left."""

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "MainIcon/MainIconPlist3.plist"


def _row(w, h):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 12, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, 10, c.vgradient(P.WHITE, mix(P.FOAM, P.SAND, 0.25), 3, h - 4))
    c.circle(36, h / 2, h / 2 - 6, rgba(mix(P.SAND, P.WHITE, 0.3), 200))
    return c


def build(art):
    art.frame(SHEET, "Popup/post/row.png", _row(400, 68))
