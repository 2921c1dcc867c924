"""The GP chance: an offer's card (pearl and GP looks), its multiplier's cross, the bar of its prize,
and the held bars."""

from artlib import Canvas, mix, rgba
import palette as P

FOLDER = "GamePlay/BGbb/"


def _card(face, edge):
    c = Canvas(150, 170)
    c.rrect(2, 2, 148, 168, 16, mix(edge, P.NAVY, 0.3))
    c.rrect(4, 4, 146, 166, 14, c.vgradient(mix(face, P.WHITE, 0.6), mix(face, P.WHITE, 0.2), 4, 166))
    c.rrect(10, 10, 140, 44, 10, mix(face, edge, 0.45))
    return c


def _prize_bar():
    c = Canvas(130, 34)
    c.rrect(1, 1, 129, 33, 16, rgba(P.NAVY, 160))
    return c


def _held_bar():
    c = Canvas(200, 40)
    c.rrect(1, 1, 199, 39, 19, rgba(P.NAVY, 170))
    c.rrect(4, 4, 196, 36, 16, rgba(P.WHITE, 235))
    return c


def _times():
    c = Canvas(28, 28)
    for a, b in (((6, 6), (22, 22)), ((22, 6), (6, 22))):
        c.line([a, b], 7, P.GOLD_DARK)
        c.line([a, b], 4, mix(P.GOLD, P.WHITE, 0.3))
    return c


def build(art):
    art.picture(FOLDER + "chance_pearl.png", _card(P.PEARL, P.PEARL_DARK))
    art.picture(FOLDER + "chance_gp.png", _card(P.PURPLE, P.PURPLE_DARK))
    art.picture(FOLDER + "chance_prize.png", _prize_bar())
    art.picture(FOLDER + "chance_held.png", _held_bar())
    art.picture(FOLDER + "chance_times.png", _times())
