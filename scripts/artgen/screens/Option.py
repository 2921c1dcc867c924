"""The options popup: the sunk areas behind the four switches and the language, the switches' icons
(a note for the music, a speaker for the effects, a shaking phone, a bell for the notifications),
and the flags of the languages the options and the first run's language popup show (1 Korean and
2 English are the shared server flags; 3, 4 and 5 are added here in the same sheet, so a flag
sprite changes between them without changing its texture)."""

from artlib import Canvas
from common import flag
import palette as P
from screens.Language import strip
from sheets import COMMON_SMALL


def _disc():
    c = Canvas(32, 32)
    c.circle(16, 16, 15, P.DEEP)
    c.circle(16, 16, 13, P.SEA)
    return c


def _note():
    c = _disc()
    c.line([(13, 22), (13, 8), (23, 6), (23, 19)], 2.5, P.WHITE, round_caps=False)
    c.ellipse(7, 19, 14, 25, P.WHITE)
    c.ellipse(17, 16, 24, 22, P.WHITE)
    return c


def _speaker():
    c = _disc()
    c.polygon([(7, 13), (11, 13), (17, 8), (17, 24), (11, 19), (7, 19)], P.WHITE)
    c.arc(17, 16, 5, -50, 50, 2, P.WHITE)
    c.arc(17, 16, 9, -50, 50, 2, P.WHITE)
    return c


def _phone():
    c = _disc()
    c.rrect(11, 6, 21, 26, 3, P.WHITE)
    c.rrect(13, 9, 19, 21, 1, P.SEA)
    for x in (6, 26):
        c.line([(x, 11), (x + (2 if x < 16 else -2), 14), (x, 17), (x + (2 if x < 16 else -2), 20)], 1.5, P.WHITE)
    return c


def _bell():
    c = _disc()
    c.polygon([(9, 21), (11, 17), (11, 12), (16, 7), (21, 12), (21, 17), (23, 21)], P.GOLD)
    c.circle(16, 23.5, 2.5, P.GOLD)
    c.circle(16, 7, 1.5, P.GOLD)
    return c


def build(art):
    art.picture("Popup/option/switch_panel.png", strip(260, 212, 14))
    art.picture("Popup/option/language_panel.png", strip(220, 140, 14))
    art.picture("Popup/option/icon_bgm.png", _note())
    art.picture("Popup/option/icon_eff.png", _speaker())
    art.picture("Popup/option/icon_vib.png", _phone())
    art.picture("Popup/option/icon_push.png", _bell())
    art.frame(COMMON_SMALL, "Popup/flag_3.png", flag((P.CORAL, P.GOLD, P.CORAL_DARK)))
    art.frame(COMMON_SMALL, "Popup/flag_4.png", flag((P.WHITE, P.WHITE, P.CORAL)))
    art.frame(COMMON_SMALL, "Popup/flag_5.png", flag((P.CORAL_DARK, P.CORAL, P.GOLD)))
