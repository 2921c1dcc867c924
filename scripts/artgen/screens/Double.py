"""The High/Low double-up: the card table, the card's back (the cover that fades away) and blank
face, the faces of the cards 1 to 9 (a digit drawn in strokes with its pips), and the High and Low
buttons."""

from artlib import Canvas, button, mix, panel, rgba
import glyphs
import palette as P

SHEET = "GamePlay/Result/GameResultPlist2.plist"

W, H = 120, 170
# Pip places on the face, by card, in a unit box.
PIPS = {
    1: [(0.5, 0.5)],
    2: [(0.5, 0.3), (0.5, 0.7)],
    3: [(0.5, 0.25), (0.5, 0.5), (0.5, 0.75)],
    4: [(0.33, 0.3), (0.67, 0.3), (0.33, 0.7), (0.67, 0.7)],
    5: [(0.33, 0.28), (0.67, 0.28), (0.5, 0.5), (0.33, 0.72), (0.67, 0.72)],
    6: [(0.33, 0.25), (0.67, 0.25), (0.33, 0.5), (0.67, 0.5), (0.33, 0.75), (0.67, 0.75)],
    7: [(0.33, 0.22), (0.67, 0.22), (0.5, 0.36), (0.33, 0.5), (0.67, 0.5), (0.33, 0.78), (0.67, 0.78)],
    8: [(0.33, 0.22), (0.67, 0.22), (0.5, 0.36), (0.33, 0.5), (0.67, 0.5), (0.5, 0.64), (0.33, 0.78),
        (0.67, 0.78)],
    9: [(0.33, 0.2), (0.67, 0.2), (0.33, 0.4), (0.67, 0.4), (0.5, 0.5), (0.33, 0.6), (0.67, 0.6), (0.33, 0.8),
        (0.67, 0.8)],
}


def _table():
    c = panel(620, 400, face=mix(P.TEAL, P.DEEP, 0.35), border=P.NAVY)
    c.rrect(30, 70, 590, 300, 20, rgba(P.WHITE, 28))
    # The two cards' places (the layout puts them at x 140 and 320, y 200).
    for x in (140, 320):
        c.rrect(x - 68, 108, x + 68, 292, 12, rgba(P.NAVY, 60))
    return c


def _back():
    c = Canvas(W, H)
    c.rrect(2, 2, W - 2, H - 2, 12, P.NAVY)
    c.rrect(5, 5, W - 5, H - 5, 10, c.vgradient(mix(P.SEA, P.WHITE, 0.2), P.DEEP, 5, H - 5))
    c.rrect(14, 14, W - 14, H - 14, 8, mix(P.SEA, P.DEEP, 0.4))
    for i in range(-6, 10):
        x = 14 + i * 14
        c.line([(x, 14), (x + 60, H - 14)], 1.5, rgba(P.LIGHT, 90))
    c.circle(W / 2, H / 2, 22, P.GOLD_DARK)
    c.star(W / 2, H / 2, 18, 8, P.GOLD)
    return c


def _blank():
    c = Canvas(W, H)
    c.rrect(2, 2, W - 2, H - 2, 12, mix(P.GREY_DARK, P.NAVY, 0.3))
    c.rrect(4, 4, W - 4, H - 4, 10, c.vgradient(P.WHITE, mix(P.FOAM, P.WHITE, 0.5), 4, H - 4))
    return c


def _face(card):
    """The number of a card over the blank face: corner digits and pips."""
    c = Canvas(W, H)
    colour = P.CORAL if card % 2 else P.DEEP
    rim = mix(colour, P.NAVY, 0.5)
    big = glyphs.glyph(str(card), 40, 52, colour, rim)
    c.lay(big, 6, 6)
    small = glyphs.glyph(str(card), 26, 34, colour, rim)
    c.lay(small, W - 30, H - 40)
    for x, y in PIPS[card]:
        px, py = 30 + x * 60, 36 + y * 110
        c.circle(px, py, 8, rim)
        c.circle(px, py, 6.5, colour)
    return c


def _arrow_button(up, pressed):
    face, edge = (P.CORAL, P.CORAL_DARK) if up else (P.SEA, P.DEEP)
    c = button(160, 60, face, edge, pressed=pressed)
    dy = 3 if pressed else 0
    x, y = 28, 28 + dy
    if up:
        c.polygon([(x - 13, y + 8), (x + 13, y + 8), (x, y - 10)], P.WHITE)
    else:
        c.polygon([(x - 13, y - 8), (x + 13, y - 8), (x, y + 10)], P.WHITE)
    return c


def build(art):
    art.picture("GamePlay/Double/table_panel.png", _table())
    art.picture("GamePlay/Double/card_back.png", _back())
    art.picture("GamePlay/Double/card_blank.png", _blank())
    # Faces are frames: the table swaps them on one image view.
    for card in range(1, 10):
        art.frame(SHEET, "GamePlay/Double/card_%d.png" % card, _face(card))
    art.frame(SHEET, "GamePlay/Double/btn_high.png", _arrow_button(True, False))
    art.frame(SHEET, "GamePlay/Double/btn_high_on.png", _arrow_button(True, True))
    art.frame(SHEET, "GamePlay/Double/btn_low.png", _arrow_button(False, False))
    art.frame(SHEET, "GamePlay/Double/btn_low_on.png", _arrow_button(False, True))
