"""The lobby: the harbour behind it, drifting clouds, the nine fishing-place cards, the two side
columns of round menu buttons, the currency bars of the top, the level badge, the panel switch,
the video and community buttons, the badges ("new", event ribbon, lock) and the pieces of the
tutorial overlay (its speech box and pointing hand)."""

import math

from artlib import Canvas, button, mix, round_button, rgba
import icons
import palette as P

SHEET = "Lobby/LobbyBtnPlist.plist"


def _harbour():
    c = Canvas(400, 240)
    c.rect(0, 0, 400, 240, c.vgradient(mix(P.LIGHT, P.WHITE, 0.3), P.LIGHT, 0, 110))
    c.rect(0, 110, 400, 240, c.vgradient(P.SEA, P.DEEP, 110, 240))
    for i in range(7):
        y = 122 + i * 15
        c.line([(0, y), (120, y + 3), (260, y - 2), (400, y + 2)], 1.5, mix(P.LIGHT, P.SEA, 0.4) + (110,))
    # A far island with a lighthouse, and the sand of the near shore.
    c.ellipse(250, 92, 390, 128, mix(P.GREEN_DARK, P.SEA, 0.35))
    c.rect(338, 70, 346, 104, P.WHITE)
    c.rect(336, 64, 348, 72, P.CORAL)
    c.ellipse(-60, 206, 460, 290, P.SAND)
    c.ellipse(-60, 214, 460, 300, mix(P.SAND, P.SAND_DARK, 0.35))
    # The pier the cat fishes from.
    c.rect(20, 180, 120, 188, P.BROWN)
    for x in (28, 60, 92, 114):
        c.rect(x, 186, x + 5, 214, P.BROWN_DARK)
    return c


def _cloud():
    c = Canvas(160, 64)
    for cx, cy, r in ((40, 40, 20), (70, 30, 26), (104, 36, 22), (128, 44, 16)):
        c.circle(cx, cy, r, rgba(P.WHITE, 230))
    c.rect(24, 44, 140, 58, rgba(P.WHITE, 230))
    return c


# The nine fishing places in button order: face, edge, what their card shows.
PLACES = [
    (P.SEA, P.DEEP, "fish"),
    (P.GREEN, P.GREEN_DARK, "fish"),
    (P.PURPLE, P.PURPLE_DARK, "fish"),
    (P.ORANGE, P.ORANGE_DARK, "fish"),
    (P.BROWN, P.BROWN_DARK, "net"),
    (P.CORAL, P.CORAL_DARK, "bomb"),
    (P.TEAL, P.TEAL_DARK, "sun"),
    (P.GREEN, P.GREEN_DARK, "flag"),
    (P.DEEP, P.NAVY, "wave"),
]


def _flag(c, x, y, s, col):
    c.line([(x - 4 * s, y + 10 * s), (x - 4 * s, y - 10 * s)], 2 * s, col)
    c.polygon([(x - 3 * s, y - 10 * s), (x + 9 * s, y - 6 * s), (x - 3 * s, y - 2 * s)], P.CORAL)
    c.ellipse(x - 12 * s, y + 8 * s, x + 8 * s, y + 12 * s, col)


def _place(face, edge, symbol, size):
    c = button(176, 84, face, edge)
    c.circle(46, 39, 26, rgba(P.WHITE, 210))
    if symbol == "flag":
        _flag(c, 46, 39, 1.5, edge)
    else:
        icons.SYMBOLS[symbol](c, 46, 39, 1.7, edge)
    # Fish of the place's size in a row: the deeper places hold bigger fish.
    for i in range(size):
        c.circle(96 + i * 16, 56, 5, rgba(P.WHITE, 170))
    return c


def _side(face, edge, draw):
    c = round_button(60, face, edge)
    draw(c)
    return c


def _bag(c):
    c.rrect(18, 24, 42, 44, 4, P.SAND)
    c.arc(30, 24, 7, 180, 360, 2.4, P.SAND_DARK)
    icons.coin(c, cx=30, cy=35, r=7)


def _bowl(c):
    c.ellipse(15, 16, 45, 46, rgba(P.LIGHT, 230))
    c.rect(20, 16, 40, 21, P.SEA)
    icons.sym_fish(c, 30, 34, 0.9, P.ORANGE)


def _scroll(c):
    c.rrect(19, 15, 41, 45, 3, P.WHITE)
    for y in (22, 29, 36):
        c.line([(23, y), (37, y)], 2, P.GREY_DARK)
    c.line([(24, 40), (28, 43), (36, 35)], 2.6, P.GREEN_DARK)


def _wheel(c):
    for i in range(8):
        colour = P.CORAL if i % 2 else P.GOLD
        c.pie(30, 30, 15, i * 45, i * 45 + 45, colour)
    c.circle(30, 30, 4, P.WHITE)
    c.polygon([(26, 10), (34, 10), (30, 17)], P.NAVY)


def _friends(c):
    for x, col in ((23, P.SAND), (37, P.PINK)):
        c.circle(x, 24, 6, col)
        c.ellipse(x - 9, 31, x + 9, 46, col)


def _calendar(c):
    c.rrect(17, 18, 43, 44, 3, P.WHITE)
    c.rect(17, 18, 43, 25, P.CORAL)
    for row in range(3):
        for col in range(4):
            c.rect(20 + col * 6, 28 + row * 5, 23 + col * 6, 31 + row * 5, P.GREY_DARK)


def _mail(c):
    c.rect(16, 20, 44, 40, P.WHITE)
    c.line([(16, 20), (30, 32), (44, 20)], 2, P.GREY_DARK)


def _question(c):
    c.arc(30, 24, 7, 180, 420, 3.2, P.WHITE)
    c.line([(30, 31), (30, 35)], 3.2, P.WHITE)
    c.circle(30, 41, 2.2, P.WHITE)


def _coupon(c):
    icons.ticket(c, P.SAND, P.SAND_DARK)


def _gear(c):
    for i in range(8):
        a = math.radians(i * 45)
        c.line([(30, 30), (30 + 14 * math.cos(a), 30 + 14 * math.sin(a))], 5, P.SILVER)
    c.circle(30, 30, 10, P.SILVER)
    c.circle(30, 30, 4, P.GREY_DARK)


def _trophy(c):
    c.rrect(21, 16, 39, 32, 6, P.GOLD)
    c.arc(20, 22, 5, 90, 270, 2, P.GOLD_DARK)
    c.arc(40, 22, 5, 270, 450, 2, P.GOLD_DARK)
    c.rect(28, 32, 32, 38, P.GOLD_DARK)
    c.rect(22, 38, 38, 43, P.GOLD_DARK)


SIDE = {
    "store": (P.SAND, P.SAND_DARK, _bag),
    "aqua": (P.SEA, P.DEEP, _bowl),
    "quest": (P.GREEN, P.GREEN_DARK, _scroll),
    "roul": (P.PURPLE, P.PURPLE_DARK, _wheel),
    "friend": (P.TEAL, P.TEAL_DARK, _friends),
    "cal": (P.CORAL, P.CORAL_DARK, _calendar),
    "mail": (P.SEA, P.DEEP, _mail),
    "qna": (P.ORANGE, P.ORANGE_DARK, _question),
    "cou": (P.BROWN, P.BROWN_DARK, _coupon),
    "set": (P.GREY, P.GREY_DARK, _gear),
    "rank": (P.DEEP, P.NAVY, _trophy),
}


def _bar():
    c = Canvas(150, 36)
    c.rrect(14, 5, 148, 31, 13, mix(P.NAVY, (0, 0, 0), 0.2) + (190,))
    c.rrect(16, 7, 146, 12, 3, rgba(P.WHITE, 50))
    return c


def _plus(pressed):
    c = round_button(30, P.GREEN, P.GREEN_DARK, pressed=pressed)
    c.line([(15, 9), (15, 20)], 3, P.WHITE)
    c.line([(9.5, 14.5), (20.5, 14.5)], 3, P.WHITE)
    return c


def _level():
    c = Canvas(96, 70)
    c.star(34, 35, 31, 22, P.GOLD)
    c.star(34, 35, 24, 17, mix(P.GOLD, P.WHITE, 0.3))
    c.rrect(54, 22, 94, 48, 10, mix(P.NAVY, (0, 0, 0), 0.2) + (190,))
    return c


def _arrow(left):
    c = button(48, 40, P.SEA, P.DEEP)
    if left:
        c.polygon([(30, 10), (30, 28), (17, 19)], P.WHITE)
    else:
        c.polygon([(18, 10), (18, 28), (31, 19)], P.WHITE)
    return c


def _video():
    c = button(72, 60, P.CORAL, P.CORAL_DARK)
    c.rrect(16, 14, 56, 44, 6, P.WHITE)
    c.polygon([(30, 20), (30, 38), (44, 29)], P.CORAL)
    return c


def _cafe():
    c = button(72, 60, P.GREEN, P.GREEN_DARK)
    c.ellipse(14, 12, 58, 42, P.WHITE)
    c.polygon([(22, 36), (20, 50), (34, 40)], P.WHITE)
    for x in (26, 36, 46):
        c.circle(x, 27, 3, P.GREEN_DARK)
    return c


def _back():
    c = round_button(48, P.GREY, P.GREY_DARK)
    c.line([(30, 14), (18, 24), (30, 34)], 4, P.WHITE)
    return c


def _new():
    c = Canvas(24, 24)
    c.circle(12, 12, 10, P.CORAL)
    c.circle(12, 12, 4, P.WHITE)
    c.outline(1.5, P.WHITE)
    return c


def _event():
    c = Canvas(48, 22)
    c.polygon([(0, 0), (48, 0), (42, 11), (48, 22), (0, 22)], P.CORAL)
    icons.sparkle(c, 16, 11, 5)
    icons.sparkle(c, 30, 11, 4)
    return c


def _lock():
    c = Canvas(40, 40)
    c.arc(20, 16, 8, 180, 360, 3.5, P.SILVER_DARK)
    c.rrect(9, 16, 31, 34, 4, P.GOLD)
    c.circle(20, 24, 3, P.NAVY)
    return c


def _timebar(fill):
    c = Canvas(100, 14)
    c.rrect(0, 0, 100, 14, 7, mix(P.NAVY, (0, 0, 0), 0.2) + (200,))
    if fill:
        c.rrect(2, 2, 70, 12, 5, P.SEA)
    return c


def _speech():
    c = Canvas(440, 110)
    c.rrect(4, 4, 436, 106, 20, P.DEEP)
    c.rrect(9, 9, 431, 101, 16, c.vgradient(mix(P.FOAM, P.WHITE, 0.5), P.FOAM, 9, 60))
    return c


def _hand():
    c = Canvas(64, 64)
    c.rrect(24, 6, 36, 38, 6, P.WHITE)
    c.rrect(18, 28, 50, 58, 10, P.WHITE)
    c.outline(2, P.NAVY)
    return c


def _spark():
    c = Canvas(16, 16)
    c.circle(8, 8, 7, rgba(P.WHITE, 140))
    c.circle(8, 8, 3.5, P.WHITE)
    return c


def build(art):
    art.picture("Lobby/lobby_bg.png", _harbour())
    art.picture("Lobby/cloud.png", _cloud())
    art.picture("Lobby/LBtn/spark.png", _spark())
    for i, (face, edge, symbol) in enumerate(PLACES):
        art.frame(SHEET, "Lobby/place_%d.png" % i, _place(face, edge, symbol, min(i, 3) + 1))
    for name, (face, edge, draw) in SIDE.items():
        art.frame(SHEET, "Lobby/side_%s.png" % name, _side(face, edge, draw))
    art.frame(SHEET, "Lobby/bar.png", _bar())
    art.frame(SHEET, "Lobby/btn_plus.png", _plus(False))
    art.frame(SHEET, "Lobby/level.png", _level())
    art.frame(SHEET, "Lobby/btn_panel_l.png", _arrow(True))
    art.frame(SHEET, "Lobby/btn_panel_r.png", _arrow(False))
    art.frame(SHEET, "Lobby/btn_video.png", _video())
    art.frame(SHEET, "Lobby/btn_cafe.png", _cafe())
    art.frame(SHEET, "Lobby/btn_back.png", _back())
    art.frame(SHEET, "Lobby/new.png", _new())
    art.frame(SHEET, "Lobby/event.png", _event())
    art.frame(SHEET, "Lobby/lock.png", _lock())
    art.frame(SHEET, "Lobby/timebar.png", _timebar(False))
    art.frame(SHEET, "Lobby/timebar2.png", _timebar(True))
    art.frame(SHEET, "Lobby/tuto_box.png", _speech())
    art.frame(SHEET, "Lobby/tuto_hand.png", _hand())
