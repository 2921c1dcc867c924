"""The roulettes and the prize displays: the board behind the premium wheel with its lights, the
wheel of 21 slots and the ticket roulette's wheel of 8, the pointer, the round spin button, the
light behind a prize, the sparkle and the ring of the grade overlays, and the back of a row of the
ten-prize display."""

import math

from artlib import Canvas, mix, rgba, round_button
import palette as P

SHEET = "MainIcon/MainIconPlist3.plist"
FOLDER = "MainIcon/Roulette/"

# The premium wheel has 21 slots of 17.14 degrees, slot 0 first clockwise from the top.
SLOT = 17.14


def _board(size):
    c = Canvas(size, size)
    r = size / 2
    c.circle(r, r + 4, r - 4, rgba(P.NAVY, 120))
    c.circle(r, r, r - 6, P.DEEP)
    c.circle(r, r, r - 14, c.vgradient(mix(P.GOLD, P.WHITE, 0.3), P.GOLD_DARK, 0, size))
    c.circle(r, r, r - 22, P.DEEP)
    for i in range(24):
        a = math.radians(i * 15)
        x, y = r + (r - 10) * math.sin(a), r - (r - 10) * math.cos(a)
        c.circle(x, y, 4.5, P.WHITE if i % 2 == 0 else P.SAND)
    return c


def _wheel(size, slots, width, colours):
    c = Canvas(size, size)
    r = size / 2
    for i in range(slots):
        # Pie angles run clockwise from three o'clock; the slots from twelve.
        start = i * width - 90
        c.pie(r, r, r - 2, start, start + width, colours[i % len(colours)])
    for i in range(slots):
        a = math.radians(i * width)
        c.line([(r, r), (r + (r - 2) * math.sin(a), r - (r - 2) * math.cos(a))], 2, rgba(P.WHITE, 200))
    c.circle(r, r, r * 0.34, rgba(P.NAVY, 60))
    return c


def _pin():
    c = Canvas(44, 56)
    c.polygon([(4, 6), (40, 6), (22, 54)], P.CORAL_DARK)
    c.polygon([(8, 8), (36, 8), (22, 48)], c.vgradient(mix(P.CORAL, P.WHITE, 0.3), P.CORAL, 8, 48))
    c.circle(22, 14, 5, P.WHITE)
    return c


def _spin(pressed):
    c = round_button(108, P.GREEN, P.GREEN_DARK, pressed)
    c.circle(54, 54, 40, rgba(P.WHITE, 40))
    return c


def _shine(size):
    c = Canvas(size, size)
    r = size / 2
    for i in range(12):
        a = i * 30
        c.pie(r, r, r, a, a + 14, rgba(P.GOLD, 90))
    c.circle(r, r, r * 0.45, rgba(P.WHITE, 150))
    return c


def _star(colour):
    c = Canvas(40, 40)
    c.star(20, 20, 19, 7, rgba(colour, 230))
    c.circle(20, 20, 4, rgba(P.WHITE, 230))
    return c


def _ring(size):
    c = Canvas(size, size)
    r = size / 2
    c.arc(r, r, r - 10, 0, 360, 12, rgba(P.GOLD, 200))
    c.arc(r, r, r - 10, 0, 360, 4, rgba(P.WHITE, 220))
    return c


def _prize_row():
    c = Canvas(240, 44)
    c.rrect(1, 1, 239, 43, 10, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, 237, 40, 8, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.3), 3, 40))
    return c


def build(art):
    art.picture(FOLDER + "rolubase.png", _board(440))
    art.picture(FOLDER + "pan.png", _wheel(400, 21, SLOT, [P.SEA, P.SAND, P.CORAL]))
    art.picture(FOLDER + "pan8.png", _wheel(400, 8, 45, [P.TEAL, P.SAND]))
    art.picture(FOLDER + "shine.png", _shine(180))
    art.picture(FOLDER + "ring.png", _ring(200))
    art.frame(SHEET, FOLDER + "pin.png", _pin())
    art.frame(SHEET, FOLDER + "btn_spin.png", _spin(False))
    art.frame(SHEET, FOLDER + "btn_spin_on.png", _spin(True))
    art.frame(SHEET, FOLDER + "star_white.png", _star(P.WHITE))
    art.frame(SHEET, FOLDER + "star_gold.png", _star(P.GOLD))
    art.frame(SHEET, FOLDER + "prize_row.png", _prize_row())
