"""The way into a run: the mode choice's four tier cards and its count bars, and the run item
pickers' item cells (with the chosen marker and its number badge), the slot bar and its three
slots."""

from artlib import Canvas, mix, rgba
import palette as P

SHEET = "GamePlay/Play2Plist.plist"

# The tiers' faces, easiest first.
TIERS = ((P.LIGHT, P.SEA), (P.GREEN, P.GREEN_DARK), (P.ORANGE, P.ORANGE_DARK), (P.PURPLE, P.PURPLE_DARK))


def _card(face, edge):
    c = Canvas(138, 260)
    c.rrect(3, 3, 135, 257, 16, mix(edge, P.NAVY, 0.3))
    c.rrect(5, 5, 133, 253, 14, c.vgradient(mix(face, P.WHITE, 0.55), mix(face, P.WHITE, 0.15), 5, 253))
    # The tier's band behind its name, and a soft light behind its ticket.
    c.rrect(10, 10, 128, 46, 10, face)
    c.circle(69, 72, 34, rgba(P.WHITE, 150))
    return c


def _bar(w, h):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, h / 2 - 1, rgba(P.NAVY, 170))
    c.rrect(3, 3, w - 3, 7, 2, rgba(P.WHITE, 40))
    return c


def _cell():
    c = Canvas(84, 84)
    c.rrect(2, 2, 82, 82, 14, P.DEEP)
    c.rrect(5, 5, 79, 79, 11, c.vgradient(mix(P.LIGHT, P.WHITE, 0.5), P.LIGHT, 5, 79))
    return c


def _selected():
    # A gold ring round a chosen item's cell.
    c = Canvas(84, 84)
    c.rrect(0, 0, 84, 84, 16, P.GOLD)
    c.rrect(5, 5, 79, 79, 11, rgba(P.GOLD, 60))
    return c


def _badge():
    c = Canvas(28, 28)
    c.circle(14, 14, 13, P.CORAL_DARK)
    c.circle(14, 14, 11, P.CORAL)
    return c


def _slot_bar():
    c = Canvas(300, 86)
    c.rrect(2, 2, 298, 84, 20, rgba(P.NAVY, 150))
    return c


def _slot(pressed):
    c = Canvas(76, 76)
    dy = 2 if pressed else 0
    c.rrect(3, 3 + dy, 73, 73, 14, mix(P.DEEP, P.NAVY, 0.3))
    face = mix(P.FOAM, P.LIGHT, 0.5 if pressed else 0.2)
    c.rrect(6, 6 + dy, 70, 68, 11, c.vgradient(mix(face, P.WHITE, 0.5), face, 6, 68))
    # An empty slot shows a faint plus.
    c.line([(38, 28 + dy), (38, 48 + dy)], 3, rgba(P.SEA, 110))
    c.line([(28, 38 + dy), (48, 38 + dy)], 3, rgba(P.SEA, 110))
    return c


def build(art):
    for i, (face, edge) in enumerate(TIERS):
        art.picture("GamePlay/Entry/card_%d.png" % (i + 1), _card(face, edge))
    art.picture("GamePlay/Entry/bar.png", _bar(110, 28))
    art.picture("GamePlay/Entry/bar_l.png", _bar(140, 32))
    art.picture("GamePlay/Entry/cell.png", _cell())
    art.picture("GamePlay/Entry/cell_sel.png", _selected())
    art.picture("GamePlay/Entry/sel_no.png", _badge())
    art.picture("GamePlay/Entry/slot_bar.png", _slot_bar())
    # The slots are buttons: frames, so that they take the game's press look.
    art.frame(SHEET, "GamePlay/Entry/slot.png", _slot(False))
    art.frame(SHEET, "GamePlay/Entry/slot_on.png", _slot(True))
