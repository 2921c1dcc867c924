"""The pieces every play scene shares: the start, clear and defeat banners (ribbons with an emblem,
no words: the labels carry those), the clear effect's sunburst and cup, the defeat effect's five
grinning fish faces and bubbles, the spark of the clear particle, the effect layer's templates,
and the stand-in play screen's sea, pause and give-up buttons."""

import math

from artlib import Canvas, button, mix, rgba, round_button
import icons
import palette as P

SHEET = "GamePlay/Play2Plist.plist"


def _ribbon(face, edge, w=420, h=120):
    """A banner ribbon: a wide band with folded tails, lighter at the top."""
    c = Canvas(w, h)
    mid = h / 2
    for side in (0, 1):
        x = 6 if side == 0 else w - 6
        d = 1 if side == 0 else -1
        c.polygon([(x, mid - 26), (x + d * 58, mid - 26), (x + d * 58, mid + 30), (x, mid + 30),
                   (x + d * 22, mid + 2)], edge)
    c.rrect(44, mid - 38, w - 44, mid + 30, 12, mix(edge, P.NAVY, 0.3))
    c.rrect(46, mid - 40, w - 46, mid + 26, 12, c.vgradient(mix(face, P.WHITE, 0.45), face, mid - 40, mid + 26))
    c.rrect(60, mid - 34, w - 60, mid - 28, 3, rgba(P.WHITE, 120))
    c.line([(60, mid + 18), (w - 60, mid + 18)], 2, rgba(edge, 160))
    return c


def _start():
    c = _ribbon(P.SEA, P.DEEP)
    # A hook and line at either end: the run is about to begin.
    for x in (96, 324):
        c.line([(x, 26), (x, 62)], 3, P.WHITE)
        c.arc(x - 9, 62, 9, 0, 180, 3.5, P.WHITE)
        c.circle(x, 24, 5, P.CORAL)
    return c


def _clear():
    c = _ribbon(P.GOLD, P.GOLD_DARK)
    c.star(210, 58, 34, 15, P.WHITE)
    c.star(210, 58, 26, 11, mix(P.GOLD, P.ORANGE, 0.3))
    for x, r in ((130, 18), (290, 18), (84, 11), (336, 11)):
        c.star(x, 60, r, r * 0.45, P.WHITE)
    return c


def _defeat():
    c = _ribbon(P.GREY, P.GREY_DARK)
    # A snapped line: the rod's end on the left, the hook dropping away on the right.
    c.line([(120, 34), (188, 50)], 3, P.WHITE)
    c.line([(232, 58), (262, 66), (276, 80)], 3, P.WHITE)
    c.arc(268, 80, 8, 0, 180, 3.5, P.WHITE)
    c.line([(198, 40), (222, 68)], 5, P.CORAL)
    c.line([(222, 40), (198, 68)], 5, P.CORAL)
    return c


def _rays():
    c = Canvas(240, 240)
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 13)
        c.polygon([(120, 120), (120 + 118 * math.cos(a0), 120 + 118 * math.sin(a0)),
                   (120 + 118 * math.cos(a1), 120 + 118 * math.sin(a1))], rgba(P.GOLD, 110))
    c.circle(120, 120, 46, rgba(P.WHITE, 90))
    return c


def _scaled_trophy():
    # The trophy icon drawn again at 1.5 times its size.
    c = Canvas(96, 96)
    s = 1.5
    c.polygon([(18 * s, 12 * s), (46 * s, 12 * s), (42 * s, 34 * s), (22 * s, 34 * s)], P.GOLD_DARK)
    c.polygon([(20 * s, 12 * s), (44 * s, 12 * s), (41 * s, 32 * s), (23 * s, 32 * s)],
              c.vgradient(mix(P.GOLD, P.WHITE, 0.4), P.GOLD, 12 * s, 32 * s))
    c.arc(18 * s, 20 * s, 6 * s, 90, 270, 4, P.GOLD_DARK)
    c.arc(46 * s, 20 * s, 6 * s, -90, 90, 4, P.GOLD_DARK)
    c.rect(29 * s, 33 * s, 35 * s, 44 * s, P.GOLD_DARK)
    c.rrect(20 * s, 44 * s, 44 * s, 52 * s, 3, P.GOLD_DARK)
    c.rrect(22 * s, 44 * s, 42 * s, 50 * s, 3, P.GOLD)
    c.star(32 * s, 21 * s, 9, 4, P.WHITE)
    return c


# Five grinning faces, one colour of the fish grades each.
FACE_GRADES = (1, 3, 4, 5, 7)


def _face(grade):
    body, edge = P.GRADE[grade]
    c = Canvas(120, 100)
    c.polygon([(6, 30), (30, 50), (6, 72)], edge)
    c.ellipse(20, 14, 112, 88, edge)
    c.ellipse(23, 17, 109, 85, c.vgradient(mix(body, P.WHITE, 0.35), body, 17, 85))
    # A wink and a wide grin with its tongue out.
    c.circle(80, 38, 11, P.WHITE)
    c.circle(82, 39, 5, P.NAVY)
    c.arc(56, 40, 8, 200, 340, 3, P.NAVY)
    c.pie(72, 58, 20, 0, 180, P.NAVY)
    c.ellipse(64, 64, 80, 80, P.CORAL)
    c.line([(54, 58), (90, 58)], 2.5, P.NAVY)
    return c


def _bubbles():
    c = Canvas(64, 64)
    for x, y, r in ((20, 44, 12), (42, 26, 9), (50, 50, 6), (26, 16, 5)):
        c.circle(x, y, r, rgba(P.LIGHT, 150))
        c.arc(x, y, r, 0, 360, 1.5, rgba(P.WHITE, 220))
        c.circle(x - r * 0.35, y - r * 0.35, r * 0.25, rgba(P.WHITE, 220))
    return c


def _spark():
    c = Canvas(16, 16)
    c.star(8, 8, 7.5, 2.6, P.WHITE)
    return c


def _big_wave():
    c = _ribbon(P.TEAL, P.TEAL_DARK, 360, 100)
    for i in range(3):
        icons.sym_wave(c, 120 + i * 60, 48, 1.8, P.WHITE)
    return c


def _warning():
    c = _ribbon(P.CORAL, P.CORAL_DARK, 360, 100)
    for x in (110, 250):
        c.polygon([(x, 24), (x + 26, 70), (x - 26, 70)], P.GOLD)
        c.rect(x - 2.5, 38, x + 2.5, 56, P.NAVY)
        c.circle(x, 63, 3, P.NAVY)
    return c


def _star_complete():
    c = Canvas(200, 80)
    for i in range(3):
        c.star(40 + i * 60, 40, 30, 13, P.GOLD_DARK)
        c.star(40 + i * 60, 40, 26, 11, P.GOLD)
    return c


def _gauge(fill):
    c = Canvas(64, 10)
    c.rrect(0, 0, 64, 10, 4, P.NAVY)
    c.rrect(1.5, 1.5, 62.5, 8.5, 3, fill)
    return c


def _star_shot(face, edge):
    c = Canvas(40, 40)
    c.star(20, 20, 18, 8, edge)
    c.star(20, 20, 14, 6, face)
    return c


def _boss_mark():
    c = Canvas(40, 36)
    c.polygon([(4, 4), (36, 4), (20, 32)], P.CORAL_DARK)
    c.polygon([(9, 7), (31, 7), (20, 26)], P.CORAL)
    return c


def _shot_ring(colour):
    c = Canvas(64, 64)
    c.arc(32, 32, 26, 0, 360, 5, colour)
    c.arc(32, 32, 14, 0, 360, 3, rgba(colour, 160))
    return c


def _sea():
    c = Canvas(400, 240)
    c.rect(0, 0, 400, 240, c.vgradient(mix(P.LIGHT, P.SEA, 0.3), P.DEEP, 0, 240))
    for i in range(9):
        y = 24 + i * 24
        c.line([(0, y), (100, y + 4), (220, y - 3), (400, y + 3)], 1.5, rgba(P.LIGHT, 90))
    # Sea grass on the sandy floor.
    c.ellipse(-40, 214, 440, 290, mix(P.SAND, P.SAND_DARK, 0.3))
    for x in (40, 52, 300, 316, 360):
        c.line([(x, 226), (x - 6, 196), (x + 2, 170)], 3, P.GREEN_DARK)
    return c


def _pause_button(pressed):
    c = round_button(64, P.SAND, P.SAND_DARK, pressed=pressed)
    dy = 1.5 if pressed else 0
    for x in (24, 36):
        c.rrect(x, 20 + dy, x + 6, 42 + dy, 2, P.NAVY)
    return c


def _give_up_button(pressed):
    c = button(150, 52, P.GREY, P.GREY_DARK, pressed=pressed)
    dy = 3 if pressed else 0
    c.line([(20, 14 + dy), (20, 40 + dy)], 2.5, P.NAVY)
    c.polygon([(21, 14 + dy), (38, 19 + dy), (21, 25 + dy)], P.WHITE)
    return c


def _time_box():
    c = Canvas(120, 44)
    c.rrect(2, 2, 118, 42, 14, rgba(P.NAVY, 170))
    c.circle(24, 22, 12, P.WHITE)
    c.line([(24, 22), (24, 14)], 2.2, P.NAVY)
    c.line([(24, 22), (30, 25)], 2.2, P.NAVY)
    return c


def build(art):
    base = "GamePlay/Reefstorm/"
    art.picture(base + "start.png", _start())
    art.picture(base + "clear.png", _clear())
    art.picture(base + "defeat.png", _defeat())
    art.picture(base + "win_rays.png", _rays())
    art.picture(base + "win_cup.png", _scaled_trophy())
    for i, grade in enumerate(FACE_GRADES):
        art.picture(base + "face_Fish%d.png" % (i + 1), _face(grade))
    art.picture(base + "lose_bubbles.png", _bubbles())
    art.picture(base + "clear_spark.png", _spark())
    art.picture(base + "bigwave.png", _big_wave())
    art.picture(base + "warning.png", _warning())
    art.picture(base + "star_complete.png", _star_complete())
    art.picture(base + "gauge_back.png", _gauge(P.GREY_DARK))
    art.picture(base + "gauge_fill.png", _gauge(P.GREEN))
    art.picture(base + "star_shot.png", _star_shot(P.GOLD, P.GOLD_DARK))
    art.picture(base + "star_shot_b.png", _star_shot(P.LIGHT, P.SEA))
    art.picture(base + "boss_mark.png", _boss_mark())
    for i, colour in enumerate((P.GOLD, P.CORAL, P.LIGHT, P.GREEN)):
        art.picture(base + "shot_ring%d.png" % (i + 1), _shot_ring(colour))
    art.picture("GamePlay/Frame/standin_bg.png", _sea())
    # Buttons are frames, so that they take the game's press look.
    art.frame(SHEET, "GamePlay/Frame/btn_pause.png", _pause_button(False))
    art.frame(SHEET, "GamePlay/Frame/btn_pause_on.png", _pause_button(True))
    art.frame(SHEET, "GamePlay/Frame/btn_giveup.png", _give_up_button(False))
    art.frame(SHEET, "GamePlay/Frame/btn_giveup_on.png", _give_up_button(True))
    art.picture("GamePlay/Frame/time_box.png", _time_box())
