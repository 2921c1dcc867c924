"""The popups at the end of a run: the final and stage results' big panel, the strips behind the
run's figures and the gold split, the sunk area behind the fish grid and the grid's cell, the
sparkle of the rare fish, and the stand-in play scene's clear button."""

from artlib import Canvas, button, mix, panel, rgba
from common import inner
import palette as P

SHEET = "GamePlay/Result/GameResultPlist1.plist"


def _strip(w, h, cells):
    """A sunk strip split into equal cells by thin dividers."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 12, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(2, 3, w - 2, h - 2, 10, c.vgradient(mix(P.FOAM, P.WHITE, 0.4), mix(P.FOAM, P.LIGHT, 0.3), 3, h))
    for i in range(1, cells):
        x = w * i / cells
        c.line([(x, 10), (x, h - 10)], 1.5, rgba(P.DEEP, 110))
    return c


def _cell(pressed=False):
    """A fish's cell: a small card with a sea-blue window for the fish."""
    c = Canvas(175, 110)
    face = mix(P.FOAM, P.SEA, 0.12) if pressed else P.WHITE
    c.rrect(4, 4, 171, 106, 14, mix(P.DEEP, P.NAVY, 0.2))
    c.rrect(6, 6, 169, 103, 12, c.vgradient(face, mix(P.FOAM, P.LIGHT, 0.3), 6, 103))
    c.rrect(14, 12, 161, 74, 10, c.vgradient(mix(P.LIGHT, P.WHITE, 0.3), mix(P.LIGHT, P.SEA, 0.45), 12, 74))
    for x, y, r in ((30, 62, 3), (140, 28, 2.5), (150, 58, 2)):
        c.circle(x, y, r, rgba(P.WHITE, 170))
    return c


def _sparkle():
    c = Canvas(20, 20)
    c.star(10, 10, 9.5, 3.2, P.WHITE, points=4)
    c.circle(10, 10, 2.5, P.WHITE)
    return c


def _clear_button(pressed):
    c = button(150, 52, P.GOLD, P.GOLD_DARK, pressed=pressed)
    dy = 3 if pressed else 0
    c.star(24, 24 + dy, 11, 5, P.WHITE)
    return c


def build(art):
    art.picture("GamePlay/Result/result_panel.png", panel(780, 470))
    art.picture("GamePlay/Result/data_row.png", _strip(740, 44, 4))
    art.picture("GamePlay/Result/data_row_s.png", _strip(620, 44, 4))
    art.picture("GamePlay/Result/gold_row.png", _strip(480, 40, 3))
    art.picture("GamePlay/Result/box_row.png", _strip(240, 40, 1))
    art.picture("GamePlay/Result/grid_back_s.png", inner(760, 248))
    art.picture("GamePlay/Result/grid_back_l.png", inner(760, 298))
    art.picture("GamePlay/Result/grade_row.png", _strip(600, 96, 7))
    # Cells are buttons, so they take the game's press look from a frame.
    art.frame(SHEET, "GamePlay/Result/fish_cell.png", _cell())
    art.picture("Particle/reS/reS_spark.png", _sparkle())
    art.frame(SHEET, "GamePlay/Frame/btn_clear.png", _clear_button(False))
    art.frame(SHEET, "GamePlay/Frame/btn_clear_on.png", _clear_button(True))
