"""The day's cards: the attendance card's day cell, the new-player gift card's larger cell with its
ribbon, and the stamp laid over every day counted."""

from artlib import Canvas, mix, rgba
import palette as P

FOLDER = "MainIcon/Attend/"


def _cell(w, h, face, band):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 10, mix(band, P.NAVY, 0.25))
    c.rrect(3, 3, w - 3, h - 3, 8, c.vgradient(mix(face, P.WHITE, 0.6), face, 3, h - 3))
    # The band behind the day's number.
    c.rrect(3, 3, w - 3, 19, 8, band)
    c.rect(3, 12, w - 3, 19, band)
    return c


def _gift_cell(w, h):
    c = _cell(w, h, mix(P.PINK, P.WHITE, 0.55), P.PINK_DARK)
    # A ribbon crossing the lower corner.
    c.polygon([(w - 30, h - 3), (w - 3, h - 30), (w - 3, h - 18), (w - 18, h - 3)], rgba(P.GOLD, 200))
    return c


def _stamp():
    c = Canvas(64, 64)
    red = rgba(P.CORAL_DARK, 190)
    c.arc(32, 32, 26, 0, 360, 4, red)
    # A cat's paw in the middle.
    c.ellipse(22, 31, 42, 47, red)
    for x, y in ((19, 25), (27, 18), (37, 18), (45, 25)):
        c.circle(x, y, 4.5, red)
    return c


def build(art):
    art.picture(FOLDER + "day_cell.png", _cell(76, 72, mix(P.SAND, P.WHITE, 0.3), P.SAND_DARK))
    art.picture(FOLDER + "gift_cell.png", _gift_cell(104, 112))
    art.picture(FOLDER + "stamp.png", _stamp())
