"""The stores: the chooser's three doors (the basic store's gold bag, the cash store's pearls, the
point shop's star coin), the tabs, the product cells (gold and pearl products, real-money products,
packages), the bonus ribbon and the extra badge of a cell, the buy buttons, the sunk back of the
grid and the points icon of the point shop's bar."""

from artlib import Canvas, button, mix, rgba
import icons
import palette as P

SHEET = "Store/Store2Plist.plist"

DOORS = {
    "basic": (P.SAND, P.SAND_DARK),
    "cash": (P.PINK, P.PINK_DARK),
    "point": (P.TEAL, P.TEAL_DARK),
}


def _door(face, edge, emblem):
    w, h = 170, 236
    c = Canvas(w, h)
    c.rrect(3, 5, w - 3, h - 2, 18, mix(edge, P.NAVY, 0.3))
    c.rrect(3, 3, w - 3, h - 6, 18, c.vgradient(mix(face, P.WHITE, 0.45), face, 3, h - 6))
    c.rrect(12, 12, w - 12, 44, 10, rgba(P.WHITE, 90))
    # The emblem on a light disc in the upper half.
    c.circle(w / 2, 104, 46, rgba(P.WHITE, 200))
    c.circle(w / 2, 104, 42, mix(face, P.WHITE, 0.7))
    em = Canvas(64, 64)
    emblem(em)
    em.outline(1.6, P.NAVY)
    big = em.done().resize((88, 88))
    c.lay(big, w / 2 - 44, 60)
    return c


def _pearls(c):
    icons.pearl(c, cx=24, cy=38, r=14)
    icons.pearl(c, cx=42, cy=40, r=12)
    icons.pearl(c, cx=33, cy=22, r=13)


def _tab(selected):
    w, h = 116, 40
    c = Canvas(w, h)
    face, edge = (P.SAND, P.SAND_DARK) if selected else (mix(P.LIGHT, P.GREY, 0.4), P.GREY_DARK)
    c.rrect(2, 2, w - 2, h + 10, 12, edge)
    c.rrect(5, 5, w - 5, h + 10, 10, c.vgradient(mix(face, P.WHITE, 0.5), face, 5, h))
    if selected:
        c.rrect(14, 8, w - 14, 12, 2, rgba(P.WHITE, 140))
    return c


def _cell(w, h, face, edge, icon_x):
    c = Canvas(w, h)
    c.rrect(2, 3, w - 2, h - 1, 14, mix(edge, P.NAVY, 0.2))
    c.rrect(2, 2, w - 2, h - 4, 14, c.vgradient(P.WHITE, face, 2, h - 4))
    # A light round stage behind the icon (where the store puts it).
    cx = icon_x
    c.ellipse(cx - 46, h - 134 - 40, cx + 46, h - 134 + 44, rgba(mix(face, P.LIGHT, 0.5), 220))
    return c


def _bonus():
    w, h = 116, 28
    c = Canvas(w, h)
    c.polygon([(0, 2), (w, 2), (w - 8, h / 2), (w, h - 2), (0, h - 2), (8, h / 2)], P.CORAL_DARK)
    c.polygon([(2, 4), (w - 3, 4), (w - 10, h / 2), (w - 3, h - 5), (2, h - 5), (9, h / 2)],
              c.vgradient(mix(P.CORAL, P.WHITE, 0.3), P.CORAL, 4, h - 5))
    return c


def _add():
    c = Canvas(30, 30)
    c.star(15, 15, 14, 6, P.GOLD_DARK)
    c.star(15, 14, 12, 5, P.GOLD)
    c.circle(15, 14, 3, rgba(P.WHITE, 200))
    return c


def _grid_back(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 14, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 4, w - 3, h - 3, 12, mix(P.FOAM, P.LIGHT, 0.5))
    return c


def _point_icon():
    c = Canvas(64, 64)
    icons.coin(c, face=P.TEAL, edge=P.TEAL_DARK)
    c.outline(1.6, P.NAVY)
    return icons.small(c.done(), 36)


def build(art):
    emblems = {"basic": icons.gold_bag, "cash": _pearls, "point": icons.star_coin}
    for name, (face, edge) in DOORS.items():
        art.frame(SHEET, "Store/door_%s.png" % name, _door(face, edge, emblems[name]))
    art.frame(SHEET, "Store/tab_sel.png", _tab(True))
    art.frame(SHEET, "Store/tab_unsel.png", _tab(False))
    art.frame(SHEET, "Store/cell.png", _cell(170, 280, P.FOAM, P.DEEP, 83))
    art.frame(SHEET, "Store/cell_cash.png", _cell(170, 280, mix(P.PINK, P.WHITE, 0.55), P.PINK_DARK, 83))
    art.frame(SHEET, "Store/cell_pack.png", _cell(360, 280, mix(P.SAND, P.WHITE, 0.5), P.SAND_DARK, 184))
    art.frame(SHEET, "Store/bonus.png", _bonus())
    art.frame(SHEET, "Store/add.png", _add())
    for name, (face, edge) in {"buy": (P.GREEN, P.GREEN_DARK), "cash": (P.SEA, P.DEEP)}.items():
        art.frame(SHEET, "Store/btn_%s.png" % name, button(150, 48, face, edge))
        art.frame(SHEET, "Store/btn_%s_on.png" % name, button(150, 48, face, edge, pressed=True))
    art.frame(SHEET, "Store/grid_back.png", _grid_back(636, 302))
    art.frame(SHEET, "Store/icon_point.png", _point_icon())
