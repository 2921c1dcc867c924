# The cat angler, from circles, ellipses and triangles: sitting, facing right towards the water, in a
# blue cap, rod in its paws. Each animation is frames "<prefix>_00.png", "<prefix>_01.png" ... (the
# pattern the game's frame animations name), all 160 x 160 with the cat's seat at the bottom centre.

import math

from artlib import Canvas, mix, rgba
import palette as P

W = H = 160
FUR = (250, 176, 84)
FUR_DARK = (196, 112, 40)
BELLY = (255, 240, 214)
ROD = P.BROWN_DARK
LINE = rgba(P.WHITE, 220)

CATS1 = "GamePlay/Cats/Cats1Plist.plist"
CATS2 = "GamePlay/Cats/Cats2Plist.plist"
MISS = "GamePlay/Cats/CatsMissPlist.plist"


def _rod(c, hx, hy, angle, bend=0.0, line_to=None):
    """A rod from the paws at (hx, hy), raised by `angle` degrees from the horizontal."""
    a = math.radians(angle)
    length = 60
    tip = (hx + length * math.cos(a), hy - length * math.sin(a))
    mid = (hx + length * 0.55 * math.cos(a) + bend * 6, hy - length * 0.55 * math.sin(a) + bend * 10)
    c.line([(hx, hy), mid, (tip[0], tip[1] + bend * 14)], 3.2, ROD)
    c.circle(hx + 6 * math.cos(a), hy - 6 * math.sin(a) + 2, 4, P.GREY_DARK)  # reel
    if line_to:
        c.line([(tip[0], tip[1] + bend * 14), line_to], 1.0, LINE, round_caps=False)
    return tip


def cat(rod_angle=35, bob=0, mood="calm", bend=0.0, line_to=None, tail=0):
    c = Canvas(W, H)
    y = bob
    # Tail behind the body.
    tpts = [(52 - 14 * math.cos(math.radians(a + tail)), 138 + y - 34 * math.sin(math.radians(a))) for a in range(0, 160, 16)]
    c.line(tpts, 10, FUR_DARK)
    c.line(tpts, 7, FUR)
    # Body.
    c.ellipse(46, 82 + y, 112, 156, FUR_DARK)
    c.ellipse(48, 84 + y, 110, 154, FUR)
    c.ellipse(62, 98 + y, 106, 152, BELLY)
    # Hind leg and feet.
    c.ellipse(44, 128 + y, 76, 158, FUR_DARK)
    c.ellipse(46, 130 + y, 74, 156, FUR)
    c.ellipse(80, 146, 104, 158, BELLY)
    # Head.
    hx, hy = 88, 64 + y
    for side in (-1, 1):  # ears
        c.polygon([(hx + side * 24, hy - 10), (hx + side * 22, hy - 40), (hx + side * 4, hy - 22)], FUR_DARK)
        c.polygon([(hx + side * 21, hy - 14), (hx + side * 20, hy - 33), (hx + side * 8, hy - 22)], P.PINK)
    c.circle(hx, hy, 30, FUR_DARK)
    c.circle(hx, hy, 28, FUR)
    c.ellipse(hx - 8, hy + 2, hx + 26, hy + 26, BELLY)  # muzzle
    for i in range(3):  # stripes
        c.line([(hx - 6 + i * 7, hy - 28), (hx - 4 + i * 7, hy - 18)], 2.6, FUR_DARK)
    # Cap.
    c.pie(hx, hy - 12, 28, 180, 360, P.DEEP)
    c.rrect(hx - 4, hy - 16, hx + 40, hy - 10, 3, P.DEEP)
    c.circle(hx, hy - 39, 4, P.CORAL)
    # Eyes by mood.
    for ex in (hx + 2, hx + 20):
        ey = hy - 2
        if mood == "happy":
            c.arc(ex, ey + 3, 5, 200, 340, 2.4, P.NAVY)
        elif mood == "sad":
            c.line([(ex - 4, ey - 1), (ex + 4, ey + 2)], 2.4, P.NAVY)
        else:
            c.ellipse(ex - 3.4, ey - 5, ex + 3.4, ey + 5, P.NAVY)
            c.circle(ex + 1, ey - 2, 1.3, P.WHITE)
    # Nose, mouth, whiskers.
    c.polygon([(hx + 12, hy + 8), (hx + 18, hy + 8), (hx + 15, hy + 12)], P.PINK_DARK)
    if mood == "happy":
        c.pie(hx + 15, hy + 14, 6, 0, 180, P.PINK_DARK)
    elif mood == "sad":
        c.arc(hx + 15, hy + 21, 5, 200, 340, 1.6, P.NAVY)
    else:
        c.arc(hx + 12, hy + 13, 3, 0, 180, 1.4, P.NAVY)
        c.arc(hx + 18, hy + 13, 3, 0, 180, 1.4, P.NAVY)
    for dy in (-2, 3):
        c.line([(hx + 26, hy + 10 + dy), (hx + 40, hy + 8 + dy * 2)], 1.0, rgba(P.NAVY, 160))
    # Rod and the paws on it.
    px, py = 96, 108 + y
    _rod(c, px, py, rod_angle, bend, line_to)
    c.circle(px, py, 7, FUR_DARK)
    c.circle(px, py, 5.5, BELLY)
    c.circle(px + 8, py - 6, 6, FUR_DARK)
    c.circle(px + 8, py - 6, 4.8, BELLY)
    c.outline(1.0, rgba(P.NAVY, 180))
    return c


def rod(angle, bend=0.0):
    """The rod alone, for the play scene's rod sprite (anchored at its bottom centre)."""
    c = Canvas(60, 120)
    a = math.radians(angle)
    tip = (30 + 100 * math.cos(a), 116 - 100 * math.sin(a))
    c.line([(30, 116), (30 + 50 * math.cos(a) + bend * 4, 116 - 50 * math.sin(a)), (tip[0] + bend * 8, tip[1])], 4, ROD)
    c.circle(30, 110, 5, P.GREY_DARK)
    c.outline(0.8, rgba(P.NAVY, 160))
    return c


def build(art):
    for i, bob in enumerate((0, 1, 2, 1)):
        art.frame(CATS1, "GamePlay/Cats/cat_idle_%02d.png" % i, cat(bob=bob, tail=i * 6))
    for i, angle in enumerate((35, 70, 95, 20)):
        art.frame(CATS1, "GamePlay/Cats/cat_cast_%02d.png" % i, cat(rod_angle=angle, mood="calm" if i < 3 else "happy"))
    for i, bend in enumerate((0.6, 1.0, 0.8, 1.2)):
        art.frame(CATS2, "GamePlay/Cats/cat_reel_%02d.png" % i,
                  cat(rod_angle=40 - i * 3, bend=bend, bob=i % 2, line_to=(W - 2, H - 4)))
    for i, angle in enumerate((60, 75)):
        art.frame(CATS2, "GamePlay/Cats/cat_catch_%02d.png" % i, cat(rod_angle=angle, mood="happy", bob=-i * 2))
    for i, angle in enumerate((35, 25, 15, 10)):
        art.frame(MISS, "GamePlay/Cats/cat_miss_%02d.png" % i, cat(rod_angle=angle, mood="sad", bob=2 + i % 2))
    for i, (angle, bend) in enumerate(((80, 0.0), (78, 0.6), (76, 1.0), (78, 0.6))):
        art.frame(CATS1, "GamePlay/Cats/ani_rod_%02d.png" % i, rod(angle, bend))
