"""The aquarium: the water behind the tanks (a sea-blue depth with light from above, a sand floor,
weeds, rocks, shells and a chest), the side panel with its slide tab, the tank buttons (a glass
tank, its ring and plate), a fish row's card and its View button, the free feed's jar and glow,
the bonus mark, the fish food flake, and the cat angler's faces that the aquarium, the level-up
and the catch results show (Tutorial/tuCA_L*.png)."""

import math

from artlib import Canvas, button, mix, rgba
import cats
import icons
import palette as P

SHEET = "MainIcon/Aquarium/AquaPlist.plist"
CAT_SHEET = "Tutorial/TutorialPlist.plist"


def _water():
    """Drawn at half size: the layout shows it at scale 2."""
    w, h = 400, 240
    c = Canvas(w, h)
    c.rect(0, 0, w, h, c.vgradient(mix(P.LIGHT, P.WHITE, 0.15), mix(P.DEEP, P.NAVY, 0.3), 0, h))
    # Shafts of light from the surface.
    for x, spread in ((60, 26), (150, 18), (250, 30), (340, 20)):
        c.polygon([(x - 6, 0), (x + 6, 0), (x + spread + 30, h), (x - spread + 30, h)], rgba(P.WHITE, 26))
    # The surface's shimmer.
    for i in range(9):
        x = 10 + i * 46
        c.line([(x, 6), (x + 14, 4), (x + 28, 6)], 1.2, rgba(P.WHITE, 90))
    for x, y, r in ((40, 150, 3), (48, 120, 2), (44, 96, 1.5), (360, 170, 3), (352, 140, 2), (330, 60, 2)):
        c.circle(x, y, r, rgba(P.WHITE, 120))
    return c


def _sand():
    w, h = 400, 50
    c = Canvas(w, h)
    c.polygon([(0, 14)] + [(x, 10 + 6 * math.sin(x / 37.0)) for x in range(0, w + 1, 10)] + [(w, h), (0, h)],
              c.vgradient(P.SAND, mix(P.SAND, P.SAND_DARK, 0.45), 4, h))
    for i in range(26):
        x = (i * 53) % w
        y = 24 + (i * 17) % 22
        c.ellipse(x, y, x + 4, y + 2.5, rgba(P.SAND_DARK, 120))
    return c


def _weed(w, h, face, edge, sway):
    c = Canvas(w, h)
    for k, off in enumerate((-0.25, 0.0, 0.25)):
        x0 = w / 2 + off * w
        pts = [(x0 + sway * math.sin(t / 18.0 + k) * (1 - t / h) * 8, h - t) for t in range(0, h - 6, 6)]
        pts = [(x, y) for x, y in reversed(pts)]
        c.line(pts, 7, edge)
        c.line(pts, 4.5, face)
    return c


def _rock():
    c = Canvas(140, 70)
    c.ellipse(4, 18, 96, 70, mix(P.GREY_DARK, P.NAVY, 0.2))
    c.ellipse(8, 22, 92, 66, c.vgradient(P.GREY, P.GREY_DARK, 22, 66))
    c.ellipse(64, 34, 136, 70, mix(P.GREY_DARK, P.NAVY, 0.2))
    c.ellipse(68, 38, 132, 68, c.vgradient(mix(P.GREY, P.WHITE, 0.2), P.GREY_DARK, 38, 68))
    c.ellipse(24, 28, 50, 36, rgba(P.WHITE, 70))
    return c


def _shell():
    c = Canvas(40, 30)
    c.pie(20, 26, 17, 180, 360, P.PINK_DARK)
    c.pie(20, 26, 15, 180, 360, P.PINK)
    for a in range(200, 345, 28):
        r = math.radians(a)
        c.line([(20, 25), (20 + 14 * math.cos(r), 26 + 14 * math.sin(r))], 1.2, P.PINK_DARK)
    c.rect(14, 25, 26, 29, P.PINK_DARK)
    return c


def _chest():
    c = Canvas(96, 80)
    icon = Canvas(64, 64)
    icons.chest(icon)
    c.lay(icon.done().resize((88, 88)), 4, -8)
    return c


def _panel():
    w, h = 350, 480
    c = Canvas(w, h)
    c.rrect(20, 0, w + 20, h, 22, rgba(P.NAVY, 200))
    c.rrect(24, 4, w + 20, h - 4, 20, c.vgradient(rgba(P.DEEP, 215), rgba(P.NAVY, 215), 4, h))
    # The list's well.
    c.rrect(172, 6, w - 2, h - 6, 14, rgba(P.NAVY, 150))
    return c


def _tab():
    c = Canvas(36, 90)
    c.rrect(2, 2, 40, 88, 14, mix(P.DEEP, P.NAVY, 0.3))
    c.rrect(5, 5, 40, 85, 12, c.vgradient(mix(P.SEA, P.WHITE, 0.25), P.SEA, 5, 85))
    # Points left (into the screen); flipped it points out.
    c.polygon([(24, 30), (24, 60), (11, 45)], P.WHITE)
    return c


def _tank(locked=False):
    c = Canvas(58, 72)
    glass = P.GREY if locked else P.LIGHT
    c.rrect(3, 4, 55, 52, 8, mix(P.DEEP, P.NAVY, 0.3))
    c.rrect(6, 7, 52, 49, 6, rgba(P.WHITE, 150))
    c.rrect(7, 16, 51, 48, 5, c.vgradient(mix(glass, P.WHITE, 0.2), mix(glass, P.DEEP, 0.45), 16, 48))
    c.rect(7, 40, 51, 48, mix(P.SAND, P.SAND_DARK, 0.3))
    if not locked:
        icons.sym_fish(c, 29, 29, 0.7, P.ORANGE)
        c.circle(42, 22, 1.8, rgba(P.WHITE, 200))
        c.circle(45, 17, 1.2, rgba(P.WHITE, 200))
    c.rrect(10, 12, 24, 15, 1.5, rgba(P.WHITE, 150))
    # The plate the count is written on.
    c.rrect(6, 54, 52, 70, 7, mix(P.NAVY, (0, 0, 0), 0.2) + (200,))
    return c


def _ring():
    c = Canvas(76, 76)
    for i in range(12):
        a0 = i * 30
        c.arc(38, 38, 33, a0, a0 + 18, 4, P.GOLD if i % 2 == 0 else mix(P.GOLD, P.WHITE, 0.5))
    return c


def _row():
    w, h = 166, 100
    c = Canvas(w, h)
    c.rrect(2, 2, w - 2, h - 2, 12, mix(P.DEEP, P.NAVY, 0.2))
    c.rrect(4, 4, w - 4, h - 5, 10, c.vgradient(mix(P.FOAM, P.WHITE, 0.5), P.FOAM, 4, h))
    c.rrect(9, 28, 80, 66, 8, c.vgradient(mix(P.LIGHT, P.WHITE, 0.35), mix(P.LIGHT, P.SEA, 0.4), 28, 66))
    return c


def _view_button():
    return button(70, 26, P.SAND, P.SAND_DARK, radius=9)


def _jar():
    c = Canvas(96, 96)
    c.ellipse(14, 78, 82, 92, rgba(P.NAVY, 90))
    c.rrect(18, 24, 78, 86, 14, mix(P.DEEP, P.NAVY, 0.2))
    c.rrect(21, 27, 75, 83, 12, c.vgradient(rgba(P.WHITE, 230), rgba(P.LIGHT, 230), 27, 83))
    for i in range(14):
        x = 28 + (i * 11) % 42
        y = 52 + (i * 7) % 26
        c.circle(x, y, 3.2, P.ORANGE if i % 3 else P.CORAL)
    c.rrect(16, 14, 80, 28, 6, P.CORAL_DARK)
    c.rrect(18, 15, 78, 25, 5, P.CORAL)
    c.star(74, 22, 12, 5, P.GOLD)
    return c


def _glow():
    c = Canvas(112, 112)
    for r, a in ((54, 40), (44, 60), (34, 80)):
        c.circle(56, 56, r, rgba(P.GOLD, a))
    return c


def _bonus():
    c = Canvas(24, 24)
    icon = Canvas(64, 64)
    icons.gift_box(icon, P.CORAL, P.CORAL_DARK)
    c.lay(icon.done().resize((24, 24)), 0, 0)
    return c


def _flake():
    c = Canvas(10, 10)
    c.circle(5, 5, 4, P.ORANGE)
    c.circle(4, 4, 1.5, mix(P.ORANGE, P.WHITE, 0.5))
    return c


def _heart():
    c = Canvas(16, 16)
    c.circle(5, 6, 4, P.PINK)
    c.circle(11, 6, 4, P.PINK)
    c.polygon([(1.5, 7.5), (14.5, 7.5), (8, 15)], P.PINK)
    return c


def _cat_face(mood, rod_angle, extra=None):
    c = cats.cat(rod_angle=rod_angle, mood=mood)
    if extra == "crown":
        icon = Canvas(64, 64)
        icons.crown(icon)
        c.lay(icon.done().resize((40, 40)), 68, 2)
    elif extra == "sparkles":
        for x, y, r in ((22, 30, 7), (136, 26, 6), (140, 92, 5), (18, 96, 5)):
            c.star(x, y, r, r * 0.38, P.GOLD, points=4)
    return c


def build(art):
    art.frame(SHEET, "Aquarium/water.png", _water())
    art.frame(SHEET, "Aquarium/sand.png", _sand())
    art.frame(SHEET, "Aquarium/weed_a.png", _weed(60, 170, P.GREEN, P.GREEN_DARK, 1.0))
    art.frame(SHEET, "Aquarium/weed_b.png", _weed(48, 120, P.TEAL, P.TEAL_DARK, -1.0))
    art.frame(SHEET, "Aquarium/rock.png", _rock())
    art.frame(SHEET, "Aquarium/shell.png", _shell())
    art.frame(SHEET, "Aquarium/chest.png", _chest())
    art.frame(SHEET, "Aquarium/panel.png", _panel())
    art.frame(SHEET, "Aquarium/btn_inout.png", _tab())
    art.frame(SHEET, "Aquarium/tank.png", _tank())
    art.frame(SHEET, "Aquarium/tank_lock.png", _tank(locked=True))
    art.frame(SHEET, "Aquarium/ring.png", _ring())
    art.frame(SHEET, "Aquarium/row.png", _row())
    art.frame(SHEET, "Aquarium/btn_view.png", _view_button())
    art.frame(SHEET, "Aquarium/feed_jar.png", _jar())
    art.frame(SHEET, "Aquarium/feed_glow.png", _glow())
    art.frame(SHEET, "Aquarium/bonus.png", _bonus())
    art.picture("MainIcon/Aquarium/feed_flake.png", _flake())
    art.picture("MainIcon/Aquarium/feed_heart.png", _heart())
    art.frame(CAT_SHEET, "Tutorial/tuCA_L.png", _cat_face("calm", 35))
    art.frame(CAT_SHEET, "Tutorial/tuCA_L3.png", _cat_face("happy", 60))
    art.frame(CAT_SHEET, "Tutorial/tuCA_L4.png", _cat_face("happy", 70, "crown"))
    art.frame(CAT_SHEET, "Tutorial/tuCA_L5.png", _cat_face("happy", 75, "sparkles"))
