"""The fish book: the book tabs (chosen and not), a fish's card with its water window and its
strip of figures, the two small marks of that strip (a ruler for the best size, a hook for the
catches) and the page counter's back."""

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "MainIcon/PlusPlist.plist"


def _tab(selected):
    w, h = 64, 40
    c = Canvas(w, h)
    face, edge = (P.SAND, P.SAND_DARK) if selected else (mix(P.LIGHT, P.GREY, 0.4), P.GREY_DARK)
    c.rrect(2, 2, w - 2, h + 10, 10, edge)
    c.rrect(5, 5, w - 5, h + 10, 8, c.vgradient(mix(face, P.WHITE, 0.5), face, 5, h))
    return c


def _card():
    w, h = 130, 130
    c = Canvas(w, h)
    c.rrect(1, 2, w - 1, h - 1, 12, mix(P.DEEP, P.NAVY, 0.2))
    c.rrect(1, 1, w - 1, h - 3, 12, c.vgradient(P.WHITE, P.FOAM, 1, h - 3))
    return c


def _window():
    w, h = 124, 94
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 10, P.DEEP)
    c.rrect(2, 2, w - 2, h - 2, 8, c.vgradient(mix(P.LIGHT, P.WHITE, 0.3), P.SEA, 2, h - 2))
    for x, y, r in ((20, 70, 3), (28, 56, 2), (104, 64, 2.5)):
        c.circle(x, y, r, rgba(P.WHITE, 150))
    return c


def _strip():
    w, h = 124, 30
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 8, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(2, 2, w - 2, h - 2, 6, mix(P.FOAM, P.LIGHT, 0.3))
    return c


def _ruler():
    c = Canvas(20, 20)
    c.rrect(1, 6, 19, 14, 2, P.SAND_DARK)
    c.rrect(2, 7, 18, 13, 1.5, P.SAND)
    for x in (5, 9, 13):
        c.line([(x, 7), (x, 10)], 1, P.BROWN_DARK)
    return c


def _hook():
    c = Canvas(20, 20)
    c.line([(12, 2), (12, 12)], 2, P.SILVER_DARK)
    c.arc(8, 12, 4, 0, 180, 2, P.SILVER_DARK)
    c.line([(4, 12), (4, 9)], 2, P.SILVER_DARK)
    return c


def _page():
    w, h = 120, 34
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, P.NAVY)
    c.rrect(2, 2, w - 2, h - 2, h / 2 - 2, mix(P.DEEP, P.NAVY, 0.3))
    return c


def build(art):
    art.frame(SHEET, "Fishguide/tab_on.png", _tab(True))
    art.frame(SHEET, "Fishguide/tab_off.png", _tab(False))
    art.frame(SHEET, "Fishguide/card.png", _card())
    art.frame(SHEET, "Fishguide/window.png", _window())
    art.frame(SHEET, "Fishguide/strip.png", _strip())
    art.frame(SHEET, "Fishguide/icon_size.png", _ruler())
    art.frame(SHEET, "Fishguide/icon_count.png", _hook())
    art.frame(SHEET, "Fishguide/page.png", _page())
