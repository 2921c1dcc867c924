"""The bonus wheel after a run: its board, the wheel of five sectors (slot 0 at 36 degrees before
the top, then clockwise, as the game's stop angles expect with the pointer at the top), its hub and
rim, and the pointer."""

import math

from artlib import Canvas, mix, panel, rgba
import palette as P

SECTORS = ((P.SEA, P.DEEP), (P.GOLD, P.GOLD_DARK), (P.CORAL, P.CORAL_DARK), (P.GREEN, P.GREEN_DARK),
           (P.PURPLE, P.PURPLE_DARK))


def _wheel():
    d = 320
    c = Canvas(d, d)
    cx = cy = d / 2
    r = d / 2 - 8
    c.circle(cx, cy + 3, r + 6, rgba(P.NAVY, 120))
    c.circle(cx, cy, r + 6, P.GOLD_DARK)
    c.circle(cx, cy, r + 3, P.GOLD)
    for i, (face, edge) in enumerate(SECTORS):
        # Slot i is centred 72 i - 36 degrees clockwise from the top; the canvas counts from the right.
        mid = 72 * i - 36 - 90
        c.pie(cx, cy, r, mid - 36, mid + 36, edge)
        c.pie(cx, cy, r - 5, mid - 35, mid + 35, mix(face, P.WHITE, 0.25))
    for i in range(5):
        a = math.radians(72 * i - 90)
        c.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], 3, P.WHITE)
    for i in range(20):
        a = math.radians(18 * i)
        c.circle(cx + (r + 1) * math.cos(a), cy + (r + 1) * math.sin(a), 3, P.WHITE if i % 2 else P.SAND)
    c.circle(cx, cy, 34, P.GOLD_DARK)
    c.circle(cx, cy, 30, c.vgradient(mix(P.GOLD, P.WHITE, 0.5), P.GOLD, cy - 30, cy + 30))
    c.star(cx, cy, 18, 8, P.WHITE)
    return c


def _pointer():
    c = Canvas(48, 60)
    c.polygon([(6, 8), (42, 8), (24, 56)], P.NAVY)
    c.polygon([(10, 10), (38, 10), (24, 50)], c.vgradient(mix(P.CORAL, P.WHITE, 0.4), P.CORAL, 10, 50))
    c.circle(24, 12, 7, P.WHITE)
    return c


def build(art):
    art.picture("MainIcon/Roulette/bonus_board.png", panel(460, 440))
    art.picture("MainIcon/Roulette/bonus_wheel.png", _wheel())
    art.picture("MainIcon/Roulette/bonus_pointer.png", _pointer())
