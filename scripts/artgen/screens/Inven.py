"""The inventory: the three doors of the bag (the item chest, the fish book, the records' chart), the
sunk back of the item list, the nickname bar and the "MAX" ribbon of a treasure held at its limit."""

from artlib import Canvas, mix, rgba
from common import inner
import icons
import palette as P

SHEET = "MainIcon/PlusPlist.plist"

DOOR = 150


def _door(face, edge, emblem):
    c = Canvas(DOOR, DOOR)
    c.rrect(4, 6, DOOR - 4, DOOR - 2, 22, mix(edge, P.NAVY, 0.3))
    c.rrect(4, 4, DOOR - 4, DOOR - 6, 22, c.vgradient(mix(face, P.WHITE, 0.5), face, 4, DOOR - 6))
    c.rrect(14, 12, DOOR - 14, 30, 8, rgba(P.WHITE, 80))
    # The emblem sits in the upper part; the caption label goes below it.
    c.circle(DOOR / 2, 64, 40, rgba(P.WHITE, 170))
    em = Canvas(64, 64)
    emblem(em)
    em.outline(1.6, P.NAVY)
    c.lay(em.done().resize((84, 84)), DOOR / 2 - 42, 22)
    return c


def _book(c):
    icons.book(c, P.TEAL, P.TEAL_DARK)
    icons.sym_fish(c, 33, 38, 1.0, P.WHITE)


def _chart(c):
    c.rrect(10, 12, 54, 54, 5, P.DEEP)
    c.rrect(13, 15, 51, 51, 4, P.WHITE)
    for x, h, col in ((18, 12, P.CORAL), (28, 22, P.GOLD), (38, 30, P.GREEN)):
        c.rect(x, 48 - h, x + 8, 48, col)
    c.line([(16, 38), (26, 30), (34, 32), (48, 18)], 2.2, P.DEEP)


def _nick_bar():
    w, h = 220, 36
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, P.NAVY)
    c.rrect(2, 2, w - 2, h - 2, h / 2 - 2, mix(P.DEEP, P.NAVY, 0.3))
    c.rrect(h * 0.4, 4, w - h * 0.4, 12, 4, rgba(P.WHITE, 40))
    return c


def _max_ribbon():
    w, h = 52, 22
    c = Canvas(w, h)
    c.rrect(0, 1, w, h - 1, 6, P.CORAL_DARK)
    c.rrect(2, 2, w - 2, h - 3, 5, c.vgradient(mix(P.CORAL, P.WHITE, 0.3), P.CORAL, 2, h - 3))
    return c


def build(art):
    art.frame(SHEET, "Inven/door_items.png", _door(P.SAND, P.SAND_DARK, lambda c: icons.chest(c)))
    art.frame(SHEET, "Inven/door_book.png", _door(P.LIGHT, P.DEEP, _book))
    art.frame(SHEET, "Inven/door_records.png", _door(P.PINK, P.PINK_DARK, _chart))
    art.frame(SHEET, "Inven/list_back.png", inner(520, 330))
    art.frame(SHEET, "Inven/nick_bar.png", _nick_bar())
    art.frame(SHEET, "Inven/max.png", _max_ribbon())
