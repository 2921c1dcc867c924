# Icon shapes, each drawn on a 64 x 64 canvas: a shape plus a colour, with a dark rim so that it
# reads on any back at 48 px. icon(kind, **options) gives the finished 64 x 64 picture; small()
# reduces one for the top bars.

import math

from PIL import Image

from artlib import Canvas, mix, rgba
import palette as P

SIZE = 64


def _rimmed(draw, rim=P.NAVY, width=1.6):
    c = Canvas(SIZE, SIZE)
    draw(c)
    c.outline(width, rim)
    return c


def coin(c, face=P.GOLD, edge=P.GOLD_DARK, cx=32, cy=32, r=22, mark="star"):
    c.circle(cx, cy + 2, r, edge)
    c.circle(cx, cy, r, face)
    c.circle(cx, cy, r * 0.74, mix(face, edge, 0.3))
    c.circle(cx, cy - 1, r * 0.7, mix(face, P.WHITE, 0.15))
    if mark == "star":
        c.star(cx, cy, r * 0.48, r * 0.2, edge)
    elif mark == "clover":
        for a in (0, 90, 180, 270):
            c.circle(cx + r * 0.24 * math.cos(math.radians(a)), cy + r * 0.24 * math.sin(math.radians(a)),
                     r * 0.2, P.GREEN_DARK)
    elif mark == "ring":
        c.circle(cx, cy, r * 0.32, edge)
        c.circle(cx, cy, r * 0.16, mix(face, P.WHITE, 0.15))
    c.ellipse(cx - r * 0.55, cy - r * 0.7, cx - r * 0.05, cy - r * 0.35, rgba(P.WHITE, 150))


def pearl(c, face=P.PEARL, edge=P.PEARL_DARK, cx=32, cy=33, r=19):
    c.circle(cx, cy + 2, r, edge)
    c.circle(cx, cy, r, c.vgradient(P.WHITE, face, cy - r, cy + r))
    c.circle(cx + r * 0.2, cy + r * 0.25, r * 0.62, rgba(mix(face, edge, 0.35), 120))
    c.circle(cx - r * 0.35, cy - r * 0.38, r * 0.26, rgba(P.WHITE, 230))


def gem(c, face, edge, cx=32, cy=32, r=22):
    top = [(cx - r, cy - r * 0.25), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8), (cx + r, cy - r * 0.25)]
    c.polygon(top + [(cx, cy + r)], edge)
    c.polygon([(x, y + 0 if y > cy else y + 2) for x, y in top] + [(cx, cy + r - 4)], face)
    c.polygon([(cx - r * 0.5, cy - r * 0.78), (cx - r * 0.1, cy - r * 0.25), (cx - r * 0.9, cy - r * 0.25)],
              mix(face, P.WHITE, 0.45))
    c.polygon([(cx - r * 0.1, cy - r * 0.25), (cx, cy + r - 5), (cx - r * 0.9, cy - r * 0.25)], mix(face, edge, 0.2))


def card(c, face, edge, pips=0, stripe=None, x0=8, y0=16, x1=56, y1=48):
    c.rrect(x0, y0 + 2, x1, y1 + 2, 6, edge)
    c.rrect(x0, y0, x1, y1, 6, c.vgradient(mix(face, P.WHITE, 0.3), face, y0, y1))
    c.rect(x0, y0 + 7, x1, y0 + 13, stripe or mix(face, edge, 0.5))
    for i in range(pips):
        c.circle(x0 + 9 + i * 8, y1 - 9, 3, P.WHITE)


def ticket(c, face, edge, mark=None):
    pts = [(6, 20), (58, 20), (58, 28), (54, 32), (58, 36), (58, 44), (6, 44), (6, 36), (10, 32), (6, 28)]
    c.polygon([(x, y + 2) for x, y in pts], edge)
    c.polygon(pts, c.vgradient(mix(face, P.WHITE, 0.35), face, 20, 44))
    c.line([(20, 22), (20, 42)], 1.6, rgba(edge, 170))
    if mark == "star":
        c.star(39, 32, 8, 3.5, P.WHITE)
    elif mark == "wheel":
        c.circle(39, 32, 8, P.WHITE)
        for a in range(0, 360, 60):
            c.pie(39, 32, 7, a, a + 30, face)


def star_coin(c):
    coin(c, face=P.PURPLE, edge=P.PURPLE_DARK, mark=None)
    c.star(32, 32, 13, 5.5, P.GOLD)


def shrimp(c, face=P.CORAL, edge=P.CORAL_DARK):
    pts = [(32 + 17 * math.cos(math.radians(a)), 30 + 15 * math.sin(math.radians(a))) for a in range(200, 380, 18)]
    for i, (x, y) in enumerate(pts):
        c.circle(x, y + 1.5, 7 - i * 0.35, edge)
    for i, (x, y) in enumerate(pts):
        c.circle(x, y, 6.4 - i * 0.35, face)
    c.polygon([(14, 34), (6, 42), (16, 44)], face)  # tail
    c.circle(47, 28, 2, P.NAVY)
    c.line([(49, 24), (60, 14)], 1.2, edge)
    c.line([(49, 26), (62, 22)], 1.2, edge)


# --- badges laid over an icon ---------------------------------------------------------------------

def pips(c, n, colour=P.WHITE, y=56, rim=P.NAVY):
    x0 = 32 - (n - 1) * 5
    for i in range(n):
        c.circle(x0 + i * 10, y, 4, rim)
        c.circle(x0 + i * 10, y, 2.8, colour)


def plus_badge(c, x=50, y=14):
    c.circle(x, y, 9, P.GREEN_DARK)
    c.circle(x, y, 7.5, P.GREEN)
    c.line([(x - 4, y), (x + 4, y)], 2.4, P.WHITE)
    c.line([(x, y - 4), (x, y + 4)], 2.4, P.WHITE)


def sparkle(c, x, y, r=5, colour=P.WHITE):
    c.star(x, y, r, r * 0.3, colour, points=4, turn=0)


# --- small symbols (drawn at a place and a scale, for cards and vouchers) -------------------------

def sym_fish(c, x, y, s, col):
    c.ellipse(x - 8 * s, y - 5 * s, x + 6 * s, y + 5 * s, col)
    c.polygon([(x + 4 * s, y), (x + 11 * s, y - 6 * s), (x + 11 * s, y + 6 * s)], col)


def sym_bomb(c, x, y, s, col):
    c.circle(x, y + 1 * s, 7 * s, col)
    c.line([(x + 4 * s, y - 5 * s), (x + 8 * s, y - 10 * s)], 2 * s, col)
    c.circle(x + 9 * s, y - 11 * s, 2.2 * s, P.ORANGE)


def sym_wave(c, x, y, s, col):
    c.line([(x - 10 * s, y + 2 * s), (x - 5 * s, y - 3 * s), (x, y + 2 * s), (x + 5 * s, y - 3 * s),
            (x + 10 * s, y + 2 * s)], 2.6 * s, col)
    c.line([(x - 10 * s, y + 8 * s), (x - 5 * s, y + 3 * s), (x, y + 8 * s), (x + 5 * s, y + 3 * s),
            (x + 10 * s, y + 8 * s)], 2.6 * s, col)


def sym_anchor(c, x, y, s, col):
    c.line([(x, y - 8 * s), (x, y + 8 * s)], 2.4 * s, col)
    c.line([(x - 5 * s, y - 4 * s), (x + 5 * s, y - 4 * s)], 2.4 * s, col)
    c.arc(x, y + 1 * s, 8 * s, 20, 160, 2.4 * s, col)
    c.circle(x, y - 10 * s, 2.6 * s, col)


def sym_sun(c, x, y, s, col):
    c.circle(x, y, 5 * s, col)
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.line([(x + 7 * s * math.cos(r), y + 7 * s * math.sin(r)),
                (x + 10 * s * math.cos(r), y + 10 * s * math.sin(r))], 2 * s, col)


def sym_net(c, x, y, s, col):
    c.arc(x, y - 2 * s, 9 * s, 0, 180, 2 * s, col)
    for dx in (-5, 0, 5):
        c.line([(x + dx * s, y - 2 * s), (x + dx * s * 0.6, y + 6 * s)], 1.4 * s, col)
    c.line([(x - 9 * s, y - 2 * s), (x + 9 * s, y - 2 * s)], 2 * s, col)


SYMBOLS = {"fish": sym_fish, "bomb": sym_bomb, "wave": sym_wave, "anchor": sym_anchor, "sun": sym_sun,
           "net": sym_net}


# --- the icon shapes (64 x 64) ----------------------------------------------------------------------

def pass_card(c, face, edge, symbol, n):
    card(c, face, edge, stripe=mix(face, edge, 0.45))
    c.circle(22, 36, 9, rgba(P.WHITE, 200))
    SYMBOLS[symbol](c, 22, 36, 0.7, edge)
    for i in range(n):
        c.rrect(36 + i * 4.5, 30, 39 + i * 4.5, 43, 1, P.WHITE)


def no_ads_card(c):
    card(c, P.GREY, P.GREY_DARK)
    c.rrect(18, 26, 46, 42, 3, P.WHITE)
    c.line([(16, 44), (48, 24)], 3.5, P.CORAL)


def trophy(c, face, edge):
    c.polygon([(18, 12), (46, 12), (42, 34), (22, 34)], edge)
    c.polygon([(20, 12), (44, 12), (41, 32), (23, 32)], c.vgradient(mix(face, P.WHITE, 0.4), face, 12, 32))
    c.arc(18, 20, 6, 90, 270, 3, edge)
    c.arc(46, 20, 6, -90, 90, 3, edge)
    c.rect(29, 33, 35, 44, edge)
    c.rrect(20, 44, 44, 52, 2, edge)
    c.rrect(22, 44, 42, 50, 2, face)
    c.star(32, 21, 6, 2.6, P.WHITE)


def food_bag(c):
    c.polygon([(16, 22), (48, 22), (52, 54), (12, 54)], P.BROWN_DARK)
    c.polygon([(18, 22), (46, 22), (49, 52), (15, 52)], c.vgradient(P.SAND, mix(P.SAND, P.BROWN, 0.4), 22, 52))
    c.polygon([(16, 22), (48, 22), (44, 12), (20, 12)], P.BROWN)
    c.line([(20, 16), (44, 16)], 1.6, P.BROWN_DARK)
    sym_fish(c, 32, 38, 1.0, P.SEA)


def scallop(c, face, edge):
    c.pie(32, 44, 26, 200, 340, edge)
    c.pie(32, 42, 24, 202, 338, face)
    for a in range(210, 340, 20):
        r = math.radians(a)
        c.line([(32, 42), (32 + 22 * math.cos(r), 42 + 22 * math.sin(r))], 1.6, edge)
    c.rrect(26, 40, 38, 50, 3, edge)


def conch(c):
    c.polygon([(14, 22), (48, 12), (54, 30), (30, 54), (18, 44)], P.PINK_DARK)
    c.polygon([(17, 23), (46, 15), (51, 30), (30, 50), (20, 42)], c.vgradient(P.WHITE, P.PINK, 12, 50))
    for i in range(3):
        c.line([(22 + i * 8, 22 - i * 2), (28 + i * 7, 44 - i * 4)], 1.6, P.PINK_DARK)
    c.polygon([(46, 15), (56, 8), (52, 22)], P.PINK_DARK)


def oyster(c):
    c.pie(32, 36, 24, 180, 360, P.GREY_DARK)
    c.pie(32, 36, 22, 182, 358, P.SILVER)
    c.pie(32, 38, 24, 0, 180, P.GREY_DARK)
    c.pie(32, 38, 22, 2, 178, mix(P.SILVER, P.PINK, 0.4))
    pearl(c, cx=32, cy=37, r=9)


def anchor(c, face, edge):
    for w, col in ((7, edge), (4, face)):
        c.line([(32, 14), (32, 52)], w, col)
        c.line([(22, 22), (42, 22)], w, col)
        c.arc(32, 36, 17, 10, 170, w, col)
        c.circle(32, 10, 5.5 if w == 7 else 3.5, col)
    c.circle(32, 10, 1.8, P.NAVY)


def compass(c, face, edge):
    c.circle(32, 34, 24, edge)
    c.circle(32, 32, 24, face)
    c.circle(32, 32, 18, P.WHITE)
    c.polygon([(32, 14), (37, 32), (27, 32)], P.CORAL)
    c.polygon([(32, 50), (37, 32), (27, 32)], P.DEEP)
    c.circle(32, 32, 3, edge)
    c.rrect(28, 4, 36, 10, 2, edge)


def bottle(c, content):
    glass = mix(P.TEAL, P.WHITE, 0.35)
    c.rrect(24, 6, 40, 14, 3, P.BROWN)
    c.rrect(26, 12, 38, 24, 3, rgba(glass, 220))
    c.rrect(14, 22, 50, 58, 12, P.TEAL_DARK)
    c.rrect(16, 24, 48, 56, 10, rgba(glass, 220))
    if content == "message":
        c.rrect(22, 32, 42, 48, 3, P.SAND)
        c.line([(26, 37), (38, 37)], 1.4, P.SAND_DARK)
        c.line([(26, 42), (36, 42)], 1.4, P.SAND_DARK)
    elif content == "ship":
        c.polygon([(20, 46), (44, 46), (40, 52), (24, 52)], P.BROWN)
        c.polygon([(31, 28), (31, 45), (21, 45)], P.WHITE)
        c.polygon([(33, 30), (33, 45), (42, 45)], P.WHITE)
    c.rrect(19, 27, 23, 46, 2, rgba(P.WHITE, 150))


def gift_box(c, face, edge, size=3, ribbon=P.WHITE):
    k = (0.74, 0.87, 1.0)[size - 1]
    cx, cy = 32, 36
    w, h = 22 * k, 18 * k
    c.rrect(cx - w, cy - h + 8 * k, cx + w, cy + h, 4, edge)
    c.rrect(cx - w + 2, cy - h + 10 * k, cx + w - 2, cy + h - 2, 3, c.vgradient(mix(face, P.WHITE, 0.3), face, cy - h, cy + h))
    c.rrect(cx - w - 2, cy - h, cx + w + 2, cy - h + 10 * k, 3, edge)
    c.rrect(cx - w, cy - h + 1.5, cx + w, cy - h + 8 * k, 2, mix(face, P.WHITE, 0.2))
    c.rect(cx - 3.5 * k, cy - h, cx + 3.5 * k, cy + h - 1, ribbon)
    c.ellipse(cx - 13 * k, cy - h - 8 * k, cx - 1, cy - h + 2, ribbon)
    c.ellipse(cx + 1, cy - h - 8 * k, cx + 13 * k, cy - h + 2, ribbon)
    c.circle(cx, cy - h - 1, 3.2 * k, mix(ribbon, P.NAVY, 0.25))


def chest(c, face=P.BROWN, edge=P.BROWN_DARK, band=P.GOLD, size=3, gem_colour=None):
    k = (0.76, 0.88, 1.0)[size - 1]
    cx, cy = 32, 36
    w, h = 24 * k, 18 * k
    c.rrect(cx - w, cy - h, cx + w, cy + h, 5, edge)
    c.rrect(cx - w + 2, cy - h + 2, cx + w - 2, cy - 2, 5, mix(face, P.WHITE, 0.15))
    c.rect(cx - w + 2, cy + 1, cx + w - 2, cy + h - 2, face)
    c.rect(cx - w, cy - 2, cx + w, cy + 2, band)
    c.rect(cx - w + 6 * k, cy - h, cx - w + 10 * k, cy + h, band)
    c.rect(cx + w - 10 * k, cy - h, cx + w - 6 * k, cy + h, band)
    c.rrect(cx - 4, cy - 4, cx + 4, cy + 6, 2, band)
    c.circle(cx, cy, 1.8, edge)
    if gem_colour:
        c.circle(cx, cy - h + 7 * k, 3.5, gem_colour)


def goblet(c, face, edge):
    c.polygon([(16, 10), (48, 10), (42, 30), (22, 30)], edge)
    c.polygon([(18, 10), (46, 10), (41, 28), (23, 28)], c.vgradient(mix(face, P.WHITE, 0.45), face, 10, 28))
    c.rect(29, 29, 35, 46, edge)
    c.ellipse(18, 44, 46, 54, edge)
    c.ellipse(20, 45, 44, 51, face)
    c.circle(32, 19, 3.5, P.CORAL)


def bandana(c):
    c.polygon([(8, 24), (56, 24), (32, 54)], P.CORAL_DARK)
    c.polygon([(11, 26), (53, 26), (32, 50)], P.CORAL)
    for x, y in ((24, 32), (40, 32), (32, 40), (28, 29), (36, 29)):
        c.circle(x, y, 2, P.WHITE)
    c.rrect(6, 18, 58, 27, 4, P.CORAL_DARK)
    c.polygon([(52, 22), (62, 14), (60, 28)], P.CORAL_DARK)


def pirate_hat(c):
    c.polygon([(4, 42), (32, 12), (60, 42), (32, 50)], P.NAVY)
    c.polygon([(8, 41), (32, 15), (56, 41), (32, 47)], mix(P.NAVY, P.DEEP, 0.5))
    c.line([(9, 41), (32, 46), (55, 41)], 2.2, P.GOLD)
    c.circle(32, 30, 6, P.WHITE)
    c.circle(30, 29, 1.5, P.NAVY)
    c.circle(34, 29, 1.5, P.NAVY)
    c.line([(25, 37), (39, 43)], 2, P.WHITE)
    c.line([(39, 37), (25, 43)], 2, P.WHITE)


def hook(c, face=P.SILVER, edge=P.SILVER_DARK):
    for w, col in ((7, edge), (4, face)):
        c.line([(36, 8), (36, 38)], w, col)
        c.arc(26, 38, 10, 0, 180, w, col)
        c.line([(16, 38), (16, 30)], w, col)
    c.polygon([(16, 26), (11, 33), (21, 33)], edge)
    c.circle(36, 8, 4, edge)


def sword(c):
    c.polygon([(14, 50), (46, 10), (52, 12), (22, 54)], P.SILVER_DARK)
    c.polygon([(16, 49), (46, 12), (50, 13), (21, 52)], P.SILVER)
    c.line([(10, 40), (24, 54)], 4.5, P.GOLD_DARK)
    c.line([(10, 58), (17, 51)], 5, P.BROWN)
    c.circle(8, 60, 3, P.GOLD)


def treasure_map(c):
    c.polygon([(8, 14), (24, 10), (40, 14), (56, 10), (56, 50), (40, 54), (24, 50), (8, 54)], P.SAND_DARK)
    c.polygon([(10, 16), (24, 12), (40, 16), (54, 12), (54, 48), (40, 52), (24, 48), (10, 52)], P.SAND)
    c.line([(14, 42), (22, 34), (30, 38), (38, 28)], 1.6, P.SAND_DARK)
    c.line([(38, 20), (48, 30)], 3, P.CORAL)
    c.line([(48, 20), (38, 30)], 3, P.CORAL)


def lantern(c):
    c.arc(32, 12, 7, 180, 360, 2.5, P.GOLD_DARK)
    c.rrect(20, 12, 44, 18, 2, P.GOLD_DARK)
    c.rrect(22, 18, 42, 46, 4, P.GOLD_DARK)
    c.rrect(25, 21, 39, 43, 3, c.vgradient(P.WHITE, P.ORANGE, 21, 43))
    c.ellipse(29, 26, 35, 38, P.GOLD)
    c.rrect(18, 46, 46, 52, 2, P.GOLD_DARK)


def bell(c, face, edge):
    c.circle(32, 10, 4, edge)
    c.polygon([(20, 18), (44, 18), (48, 44), (16, 44)], edge)
    c.ellipse(18, 10, 46, 30, edge)
    c.polygon([(22, 20), (42, 20), (46, 42), (18, 42)], c.vgradient(mix(face, P.WHITE, 0.4), face, 14, 42))
    c.ellipse(20, 12, 44, 28, mix(face, P.WHITE, 0.4))
    c.rrect(12, 42, 52, 48, 3, edge)
    c.circle(32, 52, 4.5, edge)


def book(c, face=P.BROWN, edge=P.BROWN_DARK):
    c.rrect(12, 10, 52, 54, 4, edge)
    c.rrect(16, 12, 50, 50, 3, face)
    c.rect(12, 12, 18, 52, edge)
    c.rect(48, 14, 52, 50, P.WHITE)
    c.rrect(24, 20, 44, 28, 2, P.SAND)


def ship_wheel(c):
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.line([(32, 32), (32 + 27 * math.cos(r), 32 + 27 * math.sin(r))], 4, P.BROWN_DARK)
    c.circle(32, 32, 19, P.BROWN_DARK)
    c.circle(32, 32, 14, rgba(P.BLACK, 0))
    c.arc(32, 32, 17, 0, 360, 5, P.BROWN)
    c.circle(32, 32, 6, P.BROWN)
    c.circle(32, 32, 2.5, P.GOLD)


def figurehead(c):
    c.ellipse(14, 40, 50, 62, P.BRONZE_DARK)
    c.ellipse(16, 42, 48, 62, P.BRONZE)
    c.circle(32, 26, 14, P.BRONZE_DARK)
    c.circle(32, 25, 12, P.BRONZE)
    c.polygon([(20, 18), (32, 8), (44, 18), (46, 36), (40, 24), (24, 24), (18, 36)], P.BRONZE_DARK)


def telescope(c):
    c.polygon([(8, 46), (40, 18), (46, 26), (14, 54)], P.GOLD_DARK)
    c.polygon([(10, 46), (40, 20), (44, 25), (14, 51)], P.GOLD)
    c.polygon([(36, 16), (54, 2), (62, 12), (44, 28)], P.BROWN_DARK)
    c.polygon([(38, 17), (54, 5), (59, 12), (44, 25)], P.BROWN)
    c.line([(26, 36), (30, 60)], 3, P.BROWN_DARK)
    c.line([(26, 36), (18, 60)], 3, P.BROWN_DARK)


def scale_leaf(c, face=P.TEAL, edge=P.TEAL_DARK):
    c.polygon([(32, 6), (52, 28), (32, 58), (12, 28)], edge)
    c.ellipse(14, 10, 50, 56, edge)
    c.ellipse(17, 13, 47, 53, c.vgradient(mix(face, P.WHITE, 0.5), face, 13, 53))
    c.arc(32, 50, 16, 220, 320, 1.8, rgba(P.WHITE, 200))
    c.arc(32, 58, 18, 230, 310, 1.8, rgba(P.WHITE, 160))


def comb(c):
    c.rrect(8, 16, 56, 30, 6, P.PINK_DARK)
    c.rrect(10, 18, 54, 28, 5, P.PINK)
    for x in range(12, 54, 6):
        c.rrect(x, 26, x + 3.4, 50, 1.5, P.PINK_DARK)
        c.rrect(x + 0.6, 26, x + 2.8, 48, 1.2, P.PINK)
    c.circle(32, 22, 3, P.PEARL)


def mirror(c):
    c.line([(32, 44), (32, 60)], 6, P.GOLD_DARK)
    c.ellipse(12, 4, 52, 48, P.GOLD_DARK)
    c.ellipse(15, 7, 49, 45, P.GOLD)
    c.ellipse(19, 11, 45, 41, c.vgradient(P.WHITE, P.LIGHT, 11, 41))
    c.line([(24, 20), (30, 14)], 2.4, P.WHITE)


def necklace(c):
    c.arc(32, 20, 20, 10, 170, 2.4, P.GOLD_DARK)
    for a in range(15, 170, 22):
        r = math.radians(a)
        c.circle(32 + 20 * math.cos(r), 20 + 20 * math.sin(r), 3.5, P.PEARL)
    c.polygon([(32, 40), (40, 48), (32, 60), (24, 48)], P.TEAL_DARK)
    c.polygon([(32, 43), (37, 48), (32, 56), (27, 48)], P.TEAL)


def harp(c):
    c.line([(16, 56), (16, 12), (30, 8), (48, 20), (50, 56), (16, 56)], 4, P.GOLD_DARK)
    for x in range(22, 48, 6):
        c.line([(x, 14 + (x - 16) * 0.4), (x, 54)], 1.2, P.WHITE)
    c.line([(16, 56), (16, 12)], 6, P.GOLD)


def crown(c, face=P.GOLD, edge=P.GOLD_DARK):
    pts = [(8, 20), (20, 34), (32, 12), (44, 34), (56, 20), (52, 48), (12, 48)]
    c.polygon([(x, y + 2) for x, y in pts], edge)
    c.polygon(pts, c.vgradient(mix(face, P.WHITE, 0.4), face, 12, 48))
    c.rrect(12, 44, 52, 52, 2, edge)
    for x, col in ((20, P.CORAL), (32, P.SEA), (44, P.GREEN)):
        c.circle(x, 40, 3.2, col)
    for x, y in ((8, 20), (32, 12), (56, 20)):
        c.circle(x, y, 3.5, P.PEARL)


def dragon_pearl(c):
    c.circle(32, 32, 26, rgba(P.ORANGE, 90))
    pearl(c, face=mix(P.GOLD, P.CORAL, 0.3), edge=P.CORAL_DARK, r=20)
    c.arc(32, 32, 14, 200, 300, 2.5, rgba(P.WHITE, 200))
    sparkle(c, 50, 14, 6)


def trident(c, face=P.GOLD, edge=P.GOLD_DARK):
    for w, col in ((6.5, edge), (3.5, face)):
        c.line([(32, 60), (32, 10)], w, col)
        c.line([(18, 12), (18, 26), (46, 26), (46, 12)], w, col)
    for x in (18, 32, 46):
        c.polygon([(x - 5, 12), (x, 2), (x + 5, 12)], edge)


def rolled_chart(c, face, edge):
    c.rrect(10, 18, 54, 48, 4, edge)
    c.rrect(12, 20, 52, 46, 3, P.SAND)
    c.line([(18, 38), (26, 28), (34, 34), (44, 26)], 1.8, P.SEA)
    c.circle(44, 26, 3, P.CORAL)
    c.rrect(6, 14, 14, 52, 4, edge)
    c.rrect(7.5, 15.5, 12.5, 50.5, 3, face)
    c.rrect(50, 14, 58, 52, 4, edge)
    c.rrect(51.5, 15.5, 56.5, 50.5, 3, face)


def starfish(c, face=P.ORANGE, edge=P.ORANGE_DARK, sticker=False):
    if sticker:
        c.star(32, 33, 30, 15, P.WHITE)
    c.star(32, 34, 26, 11, edge)
    c.star(32, 32, 24, 10, face)
    for a in range(-90, 270, 72):
        r = math.radians(a)
        c.circle(32 + 11 * math.cos(r), 32 + 11 * math.sin(r), 2, mix(face, P.WHITE, 0.5))


def diving_helm(c, face, edge):
    c.circle(32, 30, 24, edge)
    c.circle(32, 28, 22, c.vgradient(mix(face, P.WHITE, 0.4), face, 6, 50))
    c.circle(32, 28, 11, edge)
    c.circle(32, 28, 8.5, c.vgradient(P.LIGHT, P.SEA, 20, 36))
    c.rrect(14, 48, 50, 58, 3, edge)
    for x in (14, 50):
        c.circle(x, 28, 4, edge)


def cage(c):
    c.rrect(10, 14, 54, 56, 6, P.GREY_DARK)
    c.rrect(13, 17, 51, 53, 4, rgba(P.LIGHT, 160))
    for x in range(18, 50, 7):
        c.line([(x, 16), (x, 54)], 2, P.GREY_DARK)
    for y in (28, 42):
        c.line([(12, y), (52, y)], 2, P.GREY_DARK)
    c.arc(32, 14, 8, 180, 360, 2.5, P.GREY_DARK)


def lure(c, kind, face, edge):
    if kind == "minnow":
        c.ellipse(8, 22, 50, 40, edge)
        c.ellipse(10, 24, 48, 38, c.vgradient(P.WHITE, face, 24, 38))
        c.polygon([(48, 31), (58, 24), (58, 38)], edge)
        c.circle(16, 29, 2.5, P.NAVY)
        c.polygon([(6, 30), (0, 34), (8, 34)], P.SILVER_DARK)
    elif kind == "spoon":
        c.ellipse(18, 8, 46, 48, edge)
        c.ellipse(20, 10, 44, 46, c.vgradient(P.WHITE, face, 10, 46))
        c.circle(32, 12, 2.5, edge)
    elif kind == "popper":
        c.rrect(10, 22, 50, 40, 9, edge)
        c.rrect(12, 24, 48, 38, 7, c.vgradient(P.WHITE, face, 24, 38))
        c.ellipse(8, 24, 18, 38, edge)
        c.circle(20, 29, 2.2, P.NAVY)
    elif kind == "jig":
        c.circle(22, 22, 10, edge)
        c.circle(22, 21, 8, face)
        for i in range(6):
            c.line([(26, 26), (40 + i * 3, 40 + i * 2)], 2, mix(face, P.WHITE, 0.3 + 0.1 * (i % 2)))
    hook_y = 48
    c.line([(32, 40), (32, hook_y)], 1.8, P.SILVER_DARK)
    c.arc(28, hook_y, 4, 0, 180, 1.8, P.SILVER_DARK)


def target(c, big=False):
    cols = [P.CORAL, P.WHITE, P.CORAL, P.WHITE, P.CORAL]
    r0 = 27 if big else 22
    for i, col in enumerate(cols):
        c.circle(32, 32, r0 - i * (r0 / 5), col)
    c.circle(32, 32, r0 + 1.5, rgba(P.CORAL_DARK, 0))
    if not big:
        sparkle(c, 50, 12, 7, P.GOLD)


def fire_ball(c):
    c.polygon([(14, 38), (22, 12), (28, 26), (36, 6), (40, 24), (50, 16), (50, 40)], P.CORAL)
    c.circle(32, 40, 18, P.ORANGE)
    c.circle(32, 42, 11, P.GOLD)
    c.circle(28, 38, 4, rgba(P.WHITE, 200))


def wrench(c):
    c.line([(16, 48), (42, 22)], 8, P.GREY_DARK)
    c.line([(16, 48), (42, 22)], 5, P.SILVER)
    c.circle(45, 19, 11, P.GREY_DARK)
    c.circle(45, 19, 8.5, P.SILVER)
    c.polygon([(45, 19), (60, 10), (54, 4)], rgba(P.BLACK, 0))
    c.circle(51, 13, 4.5, P.FOAM)
    c.circle(14, 50, 5, P.GREY_DARK)
    plus_badge(c, 16, 16)


def shield(c, face=P.SEA, edge=P.DEEP, x=32, y=32, s=1.0, mark=True):
    pts = [(x - 20 * s, y - 22 * s), (x + 20 * s, y - 22 * s), (x + 20 * s, y - 2 * s), (x, y + 24 * s),
           (x - 20 * s, y - 2 * s)]
    c.polygon(pts, edge)
    inner = [(x - 16 * s, y - 18 * s), (x + 16 * s, y - 18 * s), (x + 16 * s, y - 3 * s), (x, y + 19 * s),
             (x - 16 * s, y - 3 * s)]
    c.polygon(inner, c.vgradient(mix(face, P.WHITE, 0.4), face, y - 18 * s, y + 19 * s))
    if mark:
        c.star(x, y - 2 * s, 8 * s, 3.5 * s, P.WHITE)


def brick_wall(c):
    c.rrect(6, 16, 58, 54, 3, P.BROWN_DARK)
    for row in range(4):
        y = 18 + row * 9
        off = 0 if row % 2 == 0 else 6
        for x in range(8 - off, 56, 12):
            x0, x1 = max(8, x), min(56, x + 10)
            if x1 > x0:
                c.rrect(x0, y, x1, y + 7, 1.5, mix(P.CORAL, P.BROWN, 0.4))
    shield(c, x=48, y=18, s=0.42, mark=False)


def bolt(c, face=P.GOLD, edge=P.GOLD_DARK, x=0, y=0, s=1.0):
    pts = [(36, 4), (16, 36), (30, 36), (24, 60), (48, 24), (34, 24), (42, 4)]
    pts = [(x + 32 + (px - 32) * s, y + 32 + (py - 32) * s) for px, py in pts]
    c.polygon([(px + 1.5, py + 2) for px, py in pts], edge)
    c.polygon(pts, face)


def cloud_bolt(c):
    bolt(c, s=0.7, y=12)
    for x, y, r in ((20, 22, 10), (32, 16, 13), (44, 22, 10), (32, 26, 10)):
        c.circle(x, y, r + 1.5, P.GREY_DARK)
    for x, y, r in ((20, 22, 10), (32, 16, 13), (44, 22, 10), (32, 26, 10)):
        c.circle(x, y, r, P.SILVER)


def shark_fin(c, waves=True):
    c.polygon([(14, 44), (36, 8), (50, 44)], P.GREY_DARK)
    c.polygon([(18, 42), (36, 12), (46, 42)], c.vgradient(P.SILVER, P.GREY, 12, 42))
    if waves:
        sym_wave(c, 32, 48, 2.2, P.SEA)


def shark_jaw(c):
    c.pie(32, 24, 26, 0, 180, P.CORAL_DARK)
    c.pie(32, 24, 20, 0, 180, P.NAVY)
    for i in range(7):
        x = 14 + i * 6
        c.polygon([(x - 3, 24), (x + 3, 24), (x, 32)], P.WHITE)
    for i in range(5):
        x = 20 + i * 6
        c.polygon([(x - 3, 44 - abs(i - 2) * 2), (x + 3, 44 - abs(i - 2) * 2), (x, 36 - abs(i - 2) * 2)], P.WHITE)


def rockets(c):
    for i, x in enumerate((18, 32, 46)):
        y = 10 + (i % 2) * 8
        c.rrect(x - 5, y, x + 5, y + 30, 4, P.CORAL_DARK)
        c.rrect(x - 3.5, y + 2, x + 3.5, y + 28, 3, P.WHITE)
        c.polygon([(x - 5, y + 4), (x, y - 6), (x + 5, y + 4)], P.CORAL)
        c.polygon([(x - 4, y + 30), (x, y + 42), (x + 4, y + 30)], P.ORANGE)


def trident_wave(c, wrath=False):
    trident(c, face=P.TEAL if not wrath else P.GOLD, edge=P.TEAL_DARK if not wrath else P.GOLD_DARK)
    sym_wave(c, 32, 50, 2.4, P.SEA)
    if wrath:
        bolt(c, P.CORAL, P.CORAL_DARK, x=14, y=-6, s=0.45)
        bolt(c, P.CORAL, P.CORAL_DARK, x=-14, y=-6, s=0.45)


def big_star(c):
    c.star(32, 34, 28, 12, P.GOLD_DARK)
    c.star(32, 32, 26, 11, P.GOLD)
    c.star(32, 30, 12, 5, mix(P.GOLD, P.WHITE, 0.6))


def two_coins(c):
    coin(c, cx=24, cy=26, r=16)
    coin(c, cx=40, cy=38, r=16)


def arrow_up(c):
    c.polygon([(32, 6), (56, 32), (42, 32), (42, 56), (22, 56), (22, 32), (8, 32)], P.GREEN_DARK)
    c.polygon([(32, 10), (51, 30), (39, 30), (39, 53), (25, 53), (25, 30), (13, 30)],
              c.vgradient(mix(P.GREEN, P.WHITE, 0.4), P.GREEN, 10, 53))


def bomb(c, big=False, extra=False):
    r = 22 if big else 18
    c.circle(30, 36, r + 2, P.NAVY)
    c.circle(30, 36, r, c.vgradient(mix(P.GREY_DARK, P.WHITE, 0.2), P.NAVY, 36 - r, 36 + r))
    c.circle(23, 29, r * 0.25, rgba(P.WHITE, 160))
    c.rrect(34, 12, 44, 20, 2, P.GREY_DARK)
    c.line([(40, 14), (48, 6)], 2.4, P.BROWN)
    c.star(50, 6, 6, 2.4, P.ORANGE)
    if extra:
        plus_badge(c, 52, 50)


def gold_bag(c):
    c.ellipse(10, 22, 54, 60, P.BROWN_DARK)
    c.ellipse(12, 24, 52, 58, c.vgradient(P.SAND, mix(P.SAND, P.BROWN, 0.4), 24, 58))
    c.polygon([(22, 24), (42, 24), (48, 12), (16, 12)], P.BROWN)
    c.line([(20, 24), (44, 24)], 3, P.BROWN_DARK)
    coin(c, cx=32, cy=42, r=10)


def worm(c, face, edge, segments=True):
    pts = [(10, 40), (18, 28), (28, 36), (38, 24), (48, 32), (56, 20)]
    c.line(pts, 10, edge)
    c.line(pts, 7, face)
    if segments:
        for x, y in pts[1:-1]:
            c.circle(x, y, 1.4, edge)


def squid_strip(c):
    c.polygon([(12, 18), (48, 10), (54, 40), (18, 52)], P.SILVER_DARK)
    c.polygon([(14, 20), (46, 13), (51, 39), (19, 49)], c.vgradient(P.WHITE, mix(P.PEARL, P.PINK, 0.3), 13, 49))
    for i in range(3):
        c.line([(20 + i * 9, 22 - i * 2), (24 + i * 9, 46 - i * 2)], 1.4, rgba(P.PINK_DARK, 140))


def krill(c):
    for x, y, s in ((22, 24, 0.55), (40, 30, 0.55), (26, 44, 0.55)):
        sub = Canvas(SIZE, SIZE)
        shrimp(sub, face=P.PINK, edge=P.PINK_DARK)
        img = sub.done().resize((int(SIZE * s), int(SIZE * s)), Image.LANCZOS)
        c.lay(img, x - SIZE * s / 2, y - SIZE * s / 2)


def small_fish(c, face, edge):
    c.ellipse(8, 20, 48, 44, edge)
    c.ellipse(10, 22, 46, 42, c.vgradient(mix(face, P.WHITE, 0.4), face, 22, 42))
    c.polygon([(44, 32), (58, 20), (58, 44)], edge)
    c.circle(18, 29, 2.6, P.NAVY)
    c.line([(16, 38), (38, 38)], 1.4, rgba(P.WHITE, 180))


def crab_claw(c):
    c.ellipse(10, 26, 44, 58, P.CORAL_DARK)
    c.ellipse(12, 28, 42, 56, P.CORAL)
    c.polygon([(28, 30), (40, 6), (52, 16), (42, 34)], P.CORAL_DARK)
    c.polygon([(40, 34), (58, 24), (60, 36), (46, 42)], P.CORAL_DARK)
    c.circle(24, 40, 4, mix(P.CORAL, P.WHITE, 0.5))


def gift_card(c, face, edge, n):
    card(c, face, edge, stripe=P.CORAL)
    c.rect(36, 16, 41, 48, P.CORAL)
    c.ellipse(30, 10, 38, 18, P.CORAL_DARK)
    c.ellipse(39, 10, 47, 18, P.CORAL_DARK)
    for i in range(n):
        c.circle(14 + i * 6, 42, 2.2, P.WHITE)


def voucher(c, face, edge, draw_glyph):
    ticket(c, face, edge)
    c.circle(39, 32, 10, rgba(P.WHITE, 230))
    draw_glyph(c, 39, 32)


# Voucher glyphs, each centred on (x, y) in about 16 x 16.
def g_cup(c, x, y, col=P.BROWN):
    c.rrect(x - 6, y - 5, x + 4, y + 6, 2, col)
    c.arc(x + 5, y, 3, -90, 90, 1.6, col)


def g_cone(c, x, y):
    c.polygon([(x - 5, y - 1), (x + 5, y - 1), (x, y + 8)], P.SAND_DARK)
    c.circle(x, y - 3, 5, P.PINK)


def g_donut(c, x, y):
    c.circle(x, y, 7, P.PINK_DARK)
    c.circle(x, y, 2.5, P.WHITE)


def g_dots_cup(c, x, y):
    g_cup(c, x, y, P.PURPLE)
    for dx in (-3, 0):
        c.circle(x + dx, y + 3, 1.2, P.WHITE)


def g_triangle(c, x, y, col=P.SAND_DARK, dots=None):
    c.polygon([(x - 7, y + 6), (x + 7, y + 6), (x, y - 7)], col)
    for dx, dy in dots or []:
        c.circle(x + dx, y + dy, 1.5, P.CORAL)


def g_cake(c, x, y):
    c.rect(x - 7, y - 1, x + 7, y + 7, P.PINK)
    c.rect(x - 7, y - 4, x + 7, y - 1, P.WHITE)
    c.circle(x, y - 6, 2, P.CORAL)


def g_drumstick(c, x, y):
    c.ellipse(x - 7, y - 7, x + 4, y + 3, P.ORANGE_DARK)
    c.line([(x + 1, y + 1), (x + 6, y + 6)], 2.4, P.WHITE)


def g_burger(c, x, y):
    c.pie(x, y - 1, 7, 180, 360, P.SAND_DARK)
    c.rect(x - 7, y, x + 7, y + 2.5, P.BROWN)
    c.rect(x - 7, y + 3, x + 7, y + 6, P.SAND_DARK)


def g_film(c, x, y):
    c.rect(x - 7, y - 5, x + 7, y + 6, P.NAVY)
    for dx in (-4, 0, 4):
        c.rect(x + dx - 1, y - 4, x + dx + 1, y - 2, P.WHITE)
        c.rect(x + dx - 1, y + 3, x + dx + 1, y + 5, P.WHITE)


def g_book(c, x, y):
    c.rect(x - 7, y - 6, x - 0.5, y + 6, P.SEA)
    c.rect(x + 0.5, y - 6, x + 7, y + 6, P.DEEP)


def g_note(c, x, y):
    c.circle(x - 3, y + 4, 3, P.NAVY)
    c.line([(x, y + 4), (x, y - 7), (x + 5, y - 4)], 1.8, P.NAVY)


def g_bread(c, x, y):
    c.ellipse(x - 8, y - 5, x + 8, y + 6, P.SAND_DARK)
    for dx in (-3, 1, 5):
        c.line([(x + dx - 2, y - 2), (x + dx, y + 2)], 1.2, P.WHITE)


def g_glass(c, x, y):
    c.polygon([(x - 6, y - 6), (x + 6, y - 6), (x + 4, y + 7), (x - 4, y + 7)], P.ORANGE)
    c.line([(x + 2, y - 6), (x + 5, y - 10)], 1.4, P.CORAL)


def g_cookie(c, x, y):
    c.circle(x, y, 7, P.SAND_DARK)
    for dx, dy in ((-3, -2), (2, -3), (0, 3), (3, 2)):
        c.circle(x + dx, y + dy, 1.3, P.BROWN_DARK)


def g_basket(c, x, y):
    for dx, col in ((-4, P.CORAL), (0, P.GREEN), (4, P.ORANGE)):
        c.circle(x + dx, y - 2, 3, col)
    c.polygon([(x - 8, y), (x + 8, y), (x + 5, y + 7), (x - 5, y + 7)], P.BROWN)


def g_flower(c, x, y):
    for a in range(0, 360, 72):
        r = math.radians(a)
        c.circle(x + 4 * math.cos(r), y + 4 * math.sin(r), 3.2, P.PINK)
    c.circle(x, y, 2.5, P.GOLD)


def g_drop(c, x, y):
    c.polygon([(x, y - 8), (x + 5, y + 1), (x - 5, y + 1)], P.SEA)
    c.circle(x, y + 2, 5, P.SEA)


def g_pin(c, x, y):
    c.ellipse(x - 3, y - 8, x + 3, y - 2, P.WHITE)
    c.ellipse(x - 5, y - 3, x + 5, y + 8, P.WHITE)
    c.rect(x - 4, y - 3, x + 4, y - 1.5, P.CORAL)


def g_mic(c, x, y):
    c.circle(x, y - 3, 4.5, P.GREY_DARK)
    c.line([(x, y + 1), (x, y + 8)], 2.4, P.NAVY)


def g_wheel(c, x, y):
    c.arc(x, y, 6.5, 0, 360, 1.6, P.CORAL)
    for a in range(0, 180, 45):
        r = math.radians(a)
        c.line([(x - 6 * math.cos(r), y - 6 * math.sin(r)), (x + 6 * math.cos(r), y + 6 * math.sin(r))], 1, P.CORAL)


GLYPHS = {
    "coffee": g_cup, "icecream": g_cone, "donut": g_donut, "bubbletea": g_dots_cup,
    "sandwich": lambda c, x, y: g_triangle(c, x, y, P.SAND_DARK),
    "cake": g_cake, "pizza": lambda c, x, y: g_triangle(c, x, y, P.ORANGE, [(-2, 3), (2, 1), (0, -2)]),
    "chicken": g_drumstick, "burger": g_burger, "movie": g_film, "book": g_book, "music": g_note,
    "bakery": g_bread, "juice": g_glass, "tea": lambda c, x, y: g_cup(c, x, y, P.GREEN_DARK),
    "cookie": g_cookie, "fruit": g_basket, "flower": g_flower, "spa": g_drop, "bowling": g_pin,
    "karaoke": g_mic, "themepark": g_wheel,
}


def draw(draw_fn, rim=P.NAVY):
    """A finished 64 x 64 icon of a drawing function, rimmed."""
    return _rimmed(draw_fn, rim).done()


KINDS = {
    "gold": lambda c: coin(c),
    "pearl": lambda c: pearl(c),
    "gp": star_coin,
    "credit": lambda c: card(c, P.TEAL, P.TEAL_DARK, pips=3),
    "ticket": lambda c: ticket(c, P.SAND, P.SAND_DARK, mark="star"),
    "shrimp": lambda c: shrimp(c),
}


def icon(kind):
    return draw(KINDS[kind])


def small(picture, size):
    return picture.resize((size, size), Image.LANCZOS)
