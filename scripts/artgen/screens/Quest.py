"""The quest list: the back of a quest's row, the badge of a tab with claimable quests, and the back
of a row of the list of rewards received (which the mailbox's take-all shows too)."""

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "MainIcon/MainIconPlist3.plist"


def _row(w, h, face):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 12, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(3, 3, w - 3, h - 4, 10, c.vgradient(P.WHITE, face, 3, h - 4))
    # The reward's round stage at the left.
    c.circle(40, h / 2, h / 2 - 6, rgba(mix(P.LIGHT, P.SEA, 0.2), 160))
    return c


def _badge():
    c = Canvas(26, 26)
    c.circle(13, 13, 12, P.CORAL_DARK)
    c.circle(13, 12.5, 10, P.CORAL)
    c.rrect(11.5, 5, 14.5, 15, 1.5, P.WHITE)
    c.circle(13, 19, 1.8, P.WHITE)
    return c


def build(art):
    art.frame(SHEET, "MainIcon/Quest/row.png", _row(590, 68, mix(P.FOAM, P.LIGHT, 0.25)))
    art.frame(SHEET, "MainIcon/Quest/new.png", _badge())
    art.frame(SHEET, "MainIcon/Quest/reward_row.png", _row(420, 70, mix(P.SAND, P.WHITE, 0.6)))
