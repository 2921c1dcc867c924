"""Golf: the sea course seen from the tee in perspective (three weathers), the far island with the
holes' locks, the tee ground, the ball and its shadow, the floating targets with their hit ring
and shield, coins and seagulls, the gauge, the pad, the shot and pause buttons, the wind board,
the counters' panels, the golfer cat and its two clubs, the effects of a shot (splash, burst,
banners, fireworks, the tap hint), the weather's streak, and the popups' pieces: the start
popup's course cards, lamps and buttons, the item cards, the holes' marks."""

import math

from artlib import Canvas, button, mix, panel, rgba, round_button
import cats
import icons
import palette as P

SEA_SHEET = "GamePlay/Golf/golf1Plist.plist"
LAND_SHEET = "GamePlay/Golf/golf2Plist.plist"
FIELD_SHEET = "GamePlay/Golf/golf3Plist.plist"
HUD_SHEET = "GamePlay/Golf/golf4Plist.plist"
LIFE_SHEET = "GamePlay/Golf/golf5Plist.plist"
EFFECT_SHEET = "GamePlay/Golf/golf6Plist.plist"
GOLFER_SHEET = "GamePlay/Golf/golf7Plist.plist"
POPUP_SHEET = "GamePlay/Golf/golf8Plist.plist"

# The sea's panorama is drawn at half size (the scene shows it at scale 2): 1600 x 480 on screen,
# the horizon at screen y 400.
SEA_W, SEA_H = 800, 240
HORIZON = 40

WEATHERS = {
    # sky top, sky at the horizon, sea at the horizon, sea near the tee, wave marks
    "BG": ((96, 176, 236), (210, 236, 250), (24, 84, 150), (56, 150, 210), (220, 244, 255, 170)),
    "BG2": ((120, 132, 146), (188, 196, 204), (40, 66, 96), (72, 108, 138), (206, 216, 226, 150)),
    "BG3": ((176, 196, 220), (236, 242, 250), (52, 104, 136), (112, 170, 196), (250, 252, 255, 200)),
}


def _noise(i, salt=0):
    """A fixed pseudo-random number in 0..1 (the same on every run)."""
    v = (i * 2654435761 + salt * 40503 + 12345) & 0xFFFFFFFF
    v ^= v >> 13
    v = (v * 1274126177) & 0xFFFFFFFF
    return (v & 0xFFFF) / 65535.0


def _sea(kind):
    sky_top, sky_low, sea_far, sea_near, wave = WEATHERS[kind]
    c = Canvas(SEA_W, SEA_H)
    c.rect(0, 0, SEA_W, HORIZON + 1, c.vgradient(sky_top, sky_low, 0, HORIZON))
    # Clouds, or snow clouds and falling flakes.
    for i in range(9):
        x = _noise(i, 1) * SEA_W
        y = 6 + _noise(i, 2) * 22
        w = 40 + _noise(i, 3) * 50
        cloud = rgba(P.WHITE, 200) if kind != "BG2" else rgba((210, 214, 220), 220)
        for k in range(3):
            c.ellipse(x + k * w * 0.28, y - 3 + (k % 2) * 3, x + k * w * 0.28 + w * 0.5, y + 8 + (k % 2) * 3, cloud)
    c.rect(0, HORIZON, SEA_W, SEA_H, c.vgradient(sea_far, sea_near, HORIZON, SEA_H))
    # Waves in perspective: rows closer together towards the horizon, marks longer near the tee.
    rows = 26
    for r in range(rows):
        t = (r + 1) / rows
        y = HORIZON + 3 + (SEA_H - HORIZON) * t * t
        length = 3 + 22 * t
        width = 0.5 + 1.6 * t
        for k in range(int(14 + 30 * (1 - t)) + 8):
            x = _noise(r * 97 + k, 4) * (SEA_W + 40) - 20
            c.line([(x, y), (x + length, y - 0.3 - width * 0.4)], width, wave)
    # The sun's glitter on a clear day, ice floes in the cold.
    if kind == "BG":
        for k in range(40):
            x = 520 + _noise(k, 7) * 120
            y = HORIZON + 4 + _noise(k, 8) * 40
            c.line([(x, y), (x + 4 + _noise(k, 9) * 6, y)], 0.8, rgba(P.WHITE, 200))
    if kind == "BG3":
        for k in range(18):
            t = 0.2 + _noise(k, 10) * 0.8
            y = HORIZON + (SEA_H - HORIZON) * t * t + 4
            x = _noise(k, 11) * SEA_W
            w = 6 + 30 * t
            c.ellipse(x, y, x + w, y + w * 0.3, rgba((240, 248, 252), 235))
            c.ellipse(x + w * 0.1, y + w * 0.18, x + w * 0.9, y + w * 0.34, rgba((170, 210, 226), 200))
    # A line of light where sea meets sky.
    c.rect(0, HORIZON, SEA_W, HORIZON + 1.2, rgba(P.WHITE, 120))
    pic = c.done()
    return pic.crop((0, 0, SEA_W // 2, SEA_H)), pic.crop((SEA_W // 2, 0, SEA_W, SEA_H))


def _land(kind):
    """The tee ground at the bottom: grass mowed in stripes that run into the distance, and the tee
    mat under the ball (800 x 110, the ball at 10 from its top)."""
    c = Canvas(800, 110)
    if kind == "BG3":
        top, low = (236, 244, 250), (206, 222, 236)
        stripe = rgba((188, 206, 224), 160)
    elif kind == "BG2":
        top, low = (82, 138, 86), (58, 108, 64)
        stripe = rgba((40, 84, 46), 110)
    else:
        top, low = (120, 200, 104), (76, 160, 74)
        stripe = rgba((56, 130, 60), 110)
    c.rect(0, 0, 800, 110, c.vgradient(top, low, 0, 110))
    # Stripes converging on the field's far point.
    for k in range(-8, 9):
        x_far = 400 + k * 36
        x_near = 400 + k * 110
        if k % 2 == 0:
            c.polygon([(x_far, 0), (x_far + 36, 0), (x_near + 110, 110), (x_near, 110)], stripe)
    if kind == "BG3":
        for k in range(30):
            x = _noise(k, 20) * 800
            y = 20 + _noise(k, 21) * 85
            c.line([(x, y), (x - 2, y - 5)], 1.2, rgba((70, 120, 80), 170))
            c.line([(x + 3, y), (x + 4, y - 6)], 1.2, rgba((70, 120, 80), 170))
    # The tee mat and its two markers.
    c.rrect(352, 2, 448, 20, 5, mix(top, P.WHITE, 0.35))
    c.rrect(354, 4, 446, 18, 4, mix(top, P.GREEN_DARK, 0.25) if kind != "BG3" else (214, 226, 236))
    for x in (344, 456):
        c.circle(x, 10, 5, P.CORAL_DARK)
        c.circle(x, 9, 3.6, P.CORAL)
    return c


def _shore(kind):
    """Where the grass meets the water: a strip of sand (or snow) with its foam (800 x 50)."""
    c = Canvas(800, 50)
    if kind == "BG3":
        sand, wet = (238, 244, 250), (190, 212, 228)
    elif kind == "BG2":
        sand, wet = (186, 170, 136), (140, 128, 104)
    else:
        sand, wet = P.SAND, mix(P.SAND, P.SAND_DARK, 0.4)
    c.rect(0, 12, 800, 50, c.vgradient(wet, sand, 12, 50))
    pts = [(x, 12 + 4 * math.sin(x / 37.0) + 2 * math.sin(x / 11.0)) for x in range(0, 801, 10)]
    c.line(pts, 3, rgba(P.WHITE, 230))
    c.line([(x, y + 5) for x, y in pts], 1.4, rgba(P.WHITE, 140))
    return c


def _island():
    """The far island of the course (320 x 100): sand, grass, two palms and a pin."""
    c = Canvas(320, 100)
    c.ellipse(10, 70, 310, 100, rgba(P.NAVY, 60))
    c.ellipse(14, 56, 306, 94, P.SAND_DARK)
    c.ellipse(18, 54, 302, 90, P.SAND)
    c.ellipse(50, 44, 270, 80, P.GREEN_DARK)
    c.ellipse(54, 42, 266, 76, P.GREEN)
    c.ellipse(130, 50, 200, 66, mix(P.GREEN, P.WHITE, 0.3))
    for px, lean in ((70, -8), (248, 10)):
        trunk = [(px, 66), (px + lean * 0.5, 40), (px + lean, 18)]
        c.line(trunk, 4, P.BROWN_DARK)
        c.line(trunk, 2.4, P.BROWN)
        tx, ty = px + lean, 18
        for a in (200, 240, 290, 330, 20):
            r = math.radians(a)
            c.line([(tx, ty), (tx + 22 * math.cos(r), ty + 12 * math.sin(r) + 6)], 4, P.GREEN_DARK)
    c.line([(165, 56), (165, 22)], 1.6, P.WHITE)
    c.polygon([(166, 22), (182, 27), (166, 32)], P.CORAL)
    return c


def _lock(k=1.0):
    c = Canvas(int(34 * k), int(40 * k))
    c.arc(17 * k, 17 * k, 9 * k, 180, 360, 4 * k, P.SILVER_DARK)
    c.line([(8 * k, 17 * k), (8 * k, 20 * k)], 4 * k, P.SILVER_DARK)
    c.line([(26 * k, 17 * k), (26 * k, 20 * k)], 4 * k, P.SILVER_DARK)
    c.rrect(4 * k, 18 * k, 30 * k, 38 * k, 5 * k, P.GOLD_DARK)
    c.rrect(6 * k, 20 * k, 28 * k, 36 * k, 4 * k, P.GOLD)
    c.circle(17 * k, 26 * k, 3 * k, P.NAVY)
    c.line([(17 * k, 27 * k), (17 * k, 32 * k)], 2 * k, P.NAVY)
    return c


def _pin():
    """A cleared hole: the pin with its flag up."""
    c = Canvas(34, 40)
    c.line([(10, 38), (10, 4)], 2.2, P.WHITE)
    c.polygon([(11, 4), (31, 11), (11, 18)], P.GREEN)
    c.ellipse(2, 34, 20, 40, rgba(P.NAVY, 90))
    return c


def _ball():
    c = Canvas(26, 26)
    c.circle(13, 13, 12, mix(P.GREY, P.WHITE, 0.3))
    c.circle(12, 12, 10.5, P.WHITE)
    for i in range(7):
        a = i * 51
        x = 13 + 6 * math.cos(math.radians(a))
        y = 13 + 6 * math.sin(math.radians(a))
        c.circle(x, y, 1.3, rgba(P.GREY, 160))
    c.circle(9, 9, 3, rgba(P.WHITE, 220))
    return c


def _shadow():
    c = Canvas(28, 12)
    c.ellipse(1, 1, 27, 11, rgba(P.NAVY, 110))
    return c


def _target(done=False):
    """A floating target: a buoy with a red and white board (140 x 150); grey and flagged once
    taken."""
    c = Canvas(140, 150)
    c.ellipse(14, 122, 126, 146, rgba(P.NAVY, 80))
    float_face = P.GREY if done else P.GOLD
    float_edge = P.GREY_DARK if done else P.GOLD_DARK
    c.ellipse(18, 110, 122, 140, float_edge)
    c.ellipse(20, 108, 120, 134, float_face)
    c.rect(66, 60, 74, 116, P.SILVER_DARK)
    rings = [P.GREY_DARK, P.WHITE, P.GREY_DARK, P.WHITE, P.GREY] if done else \
        [P.CORAL_DARK, P.WHITE, P.CORAL, P.WHITE, P.CORAL]
    for i, col in enumerate(rings):
        r = 46 - i * 9
        c.circle(70, 56, r, col)
    c.circle(70, 56, 5, P.GOLD if not done else P.GREY_DARK)
    if done:
        c.line([(70, 56), (70, 8)], 2.4, P.WHITE)
        c.polygon([(71, 8), (100, 17), (71, 26)], P.GREEN)
    c.outline(1.2, rgba(P.NAVY, 150))
    return c


def _ring():
    """The hit area: a dashed gold ring (resized to the target's box)."""
    c = Canvas(100, 100)
    for k in range(16):
        a0 = k * 22.5
        c.arc(50, 50, 45, a0, a0 + 13, 3.4, rgba(P.GOLD, 210))
    c.circle(50, 50, 44, rgba(P.GOLD, 26))
    return c


def _shield():
    c = Canvas(170, 170)
    c.circle(85, 85, 80, rgba(P.LIGHT, 70))
    c.arc(85, 85, 78, 0, 360, 4, rgba(P.SEA, 200))
    c.arc(85, 85, 66, 200, 260, 6, rgba(P.WHITE, 170))
    for k in range(6):
        a = math.radians(k * 60 + 30)
        c.line([(85, 85), (85 + 78 * math.cos(a), 85 + 78 * math.sin(a))], 1.2, rgba(P.WHITE, 70))
    return c


def _coin():
    """A coin in white and greys: the scene colours it by kind."""
    c = Canvas(120, 120)
    c.circle(60, 62, 54, (150, 150, 150))
    c.circle(60, 58, 54, (200, 200, 200))
    c.circle(60, 58, 46, (255, 255, 255))
    c.star(60, 58, 28, 12, (214, 214, 214))
    c.circle(44, 40, 9, rgba(P.WHITE, 230))
    return c


def _seagull(up):
    c = Canvas(150, 100)
    wing = (190, 198, 206)
    tip = (60, 64, 72)
    if up:
        for side in (-1, 1):
            c.polygon([(75, 52), (75 + side * 20, 20), (75 + side * 62, 6), (75 + side * 40, 30), (75 + side * 14, 56)], wing)
            c.polygon([(75 + side * 62, 6), (75 + side * 50, 20), (75 + side * 40, 30)], tip)
    else:
        for side in (-1, 1):
            c.polygon([(75, 50), (75 + side * 30, 54), (75 + side * 66, 80), (75 + side * 36, 68), (75 + side * 12, 62)], wing)
            c.polygon([(75 + side * 66, 80), (75 + side * 50, 76), (75 + side * 36, 68)], tip)
    c.ellipse(40, 44, 104, 66, P.WHITE)
    c.circle(104, 52, 11, P.WHITE)
    c.polygon([(112, 50), (128, 54), (112, 57)], P.ORANGE)
    c.circle(106, 49, 2, P.NAVY)
    c.polygon([(40, 52), (24, 46), (26, 60)], wing)
    c.outline(1.2, rgba(P.NAVY, 150))
    return c


# ---- the interface --------------------------------------------------------------------------------

def _hud(w, h, alpha=150):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, rgba(P.NAVY, alpha))
    c.rrect(2, 2, w - 2, h * 0.45, h / 4, rgba(P.WHITE, 28))
    return c


def _gauge_back():
    c = Canvas(500, 34)
    c.rrect(0, 0, 500, 34, 14, rgba(P.NAVY, 210))
    c.rrect(8, 6, 492, 28, 9, rgba(P.DEEP, 230))
    for k in range(0, 481, 48):
        c.line([(10 + k, 26), (10 + k, 30)], 1.2, rgba(P.WHITE, 150))
    return c


def _gauge_fill():
    c = Canvas(480, 20)
    c.rrect(0, 0, 480, 20, 8, P.GREEN)
    for x in range(0, 480, 4):
        t = x / 480
        col = mix(P.GREEN, P.GOLD, t * 2) if t < 0.5 else mix(P.GOLD, P.CORAL, (t - 0.5) * 2)
        c.rect(x, 0, x + 4, 20, col)
    c.rect(0, 2, 480, 6, rgba(P.WHITE, 70))
    mask = Canvas(480, 20)
    mask.rrect(0, 0, 480, 20, 8, P.WHITE)
    c.img.putalpha(mask.img.getchannel("A"))
    return c


def _zone(w, face, alpha):
    c = Canvas(w, 29)
    c.rect(0, 0, w, 29, rgba(face, alpha))
    c.rect(0, 0, 1.5, 29, rgba(P.WHITE, 200))
    c.rect(w - 1.5, 0, w, 29, rgba(P.WHITE, 200))
    return c


def _marker(face):
    c = Canvas(20, 52)
    c.polygon([(2, 0), (18, 0), (10, 12)], face)
    c.rect(8.8, 10, 11.2, 42, face)
    c.polygon([(2, 52), (18, 52), (10, 40)], face)
    c.outline(1.0, rgba(P.NAVY, 200))
    return c


def _pad_bar():
    c = Canvas(140, 40)
    c.rrect(0, 4, 140, 36, 16, rgba(P.NAVY, 170))
    c.rrect(4, 8, 136, 32, 12, rgba(P.DEEP, 200))
    c.polygon([(10, 20), (22, 12), (22, 28)], rgba(P.WHITE, 210))
    c.polygon([(130, 20), (118, 12), (118, 28)], rgba(P.WHITE, 210))
    return c


def _pad_knob():
    c = Canvas(44, 44)
    c.circle(22, 23, 20, P.DEEP)
    c.circle(22, 21, 18, c.vgradient(mix(P.LIGHT, P.WHITE, 0.5), P.SEA, 3, 39))
    c.circle(16, 15, 5, rgba(P.WHITE, 160))
    return c


def _shot_button(pressed):
    c = round_button(110, P.GREEN, P.GREEN_DARK, pressed=pressed)
    dy = 1.5 if pressed else 0
    # A club and a ball above the caption.
    c.line([(44, 22 + dy), (62, 52 + dy)], 3.2, rgba(P.WHITE, 230))
    c.rrect(58, 48 + dy, 72, 56 + dy, 2, rgba(P.WHITE, 230))
    c.circle(72, 44 + dy, 5, P.WHITE)
    return c


def _pause_button(pressed):
    c = round_button(48, P.SEA, P.DEEP, pressed=pressed)
    dy = 1 if pressed else 0
    c.rrect(16, 14 + dy, 21, 32 + dy, 1.5, P.WHITE)
    c.rrect(27, 14 + dy, 32, 32 + dy, 1.5, P.WHITE)
    return c


def _wind_board():
    c = Canvas(130, 84)
    c.rrect(0, 0, 130, 84, 16, rgba(P.NAVY, 160))
    c.circle(65, 36, 28, rgba(P.DEEP, 220))
    c.arc(65, 36, 28, 0, 360, 2, rgba(P.LIGHT, 200))
    for k in range(8):
        a = math.radians(k * 45)
        c.line([(65 + 24 * math.cos(a), 36 + 24 * math.sin(a)), (65 + 28 * math.cos(a), 36 + 28 * math.sin(a))], 1.6,
               rgba(P.WHITE, 180))
    return c


def _wind_arrow():
    """Points left: the scene turns it to the wind's direction."""
    c = Canvas(50, 20)
    c.polygon([(0, 10), (16, 0), (16, 6), (50, 6), (50, 14), (16, 14), (16, 20)], P.GOLD)
    c.outline(1.0, rgba(P.NAVY, 220))
    return c


def _badge(face, edge):
    c = Canvas(96, 30)
    c.rrect(0, 0, 96, 30, 15, edge)
    c.rrect(2, 2, 94, 27, 13, c.vgradient(mix(face, P.WHITE, 0.3), face, 2, 27))
    return c


def _icon(kind):
    c = Canvas(32, 32)
    if kind == "target":
        for i, col in enumerate((P.CORAL, P.WHITE, P.CORAL, P.WHITE)):
            c.circle(16, 16, 13 - i * 3.2, col)
    elif kind == "ball":
        c.circle(16, 16, 11, mix(P.GREY, P.WHITE, 0.3))
        c.circle(15, 15, 9.5, P.WHITE)
        for a in range(0, 360, 72):
            c.circle(16 + 5 * math.cos(math.radians(a)), 16 + 5 * math.sin(math.radians(a)), 1.2, rgba(P.GREY, 180))
    elif kind == "flag":
        c.line([(9, 29), (9, 3)], 2.2, P.WHITE)
        c.polygon([(10, 3), (27, 9), (10, 15)], P.CORAL)
        c.ellipse(3, 26, 17, 31, rgba(P.WHITE, 120))
    elif kind == "gold":
        icons.coin(c, cx=16, cy=16, r=12)
    c.outline(0.8, rgba(P.NAVY, 170))
    return c


# ---- the golfer -----------------------------------------------------------------------------------

def _golfer():
    """The cat standing at the tee, left of the ball, facing it (120 x 150); its paws hold the club
    at (100, 72) of this picture."""
    c = Canvas(120, 150)
    fur, dark, belly = cats.FUR, cats.FUR_DARK, cats.BELLY
    # Tail.
    c.line([(30, 118), (14, 100), (12, 78), (20, 66)], 9, dark)
    c.line([(30, 118), (14, 100), (12, 78), (20, 66)], 6, fur)
    # Legs and feet.
    for x in (44, 68):
        c.rrect(x, 112, x + 16, 142, 7, dark)
        c.rrect(x + 1.5, 112, x + 14.5, 140, 6, fur)
        c.ellipse(x - 2, 136, x + 22, 148, P.WHITE)
    # Body in a golf shirt.
    c.ellipse(34, 60, 92, 126, P.DEEP)
    c.ellipse(36, 62, 90, 122, P.SEA)
    c.rect(40, 86, 86, 92, rgba(P.WHITE, 120))
    # Arms down to the paws in front.
    c.line([(76, 74), (98, 72)], 10, dark)
    c.line([(76, 74), (98, 72)], 7, fur)
    c.circle(100, 72, 6.5, dark)
    c.circle(100, 72, 5, belly)
    # Head, looking down at the ball.
    hx, hy = 70, 38
    for side in (-1, 1):
        c.polygon([(hx + side * 22, hy - 8), (hx + side * 20, hy - 36), (hx + side * 4, hy - 20)], dark)
        c.polygon([(hx + side * 19, hy - 12), (hx + side * 18, hy - 30), (hx + side * 8, hy - 20)], P.PINK)
    c.circle(hx, hy, 26, dark)
    c.circle(hx, hy, 24, fur)
    c.ellipse(hx - 4, hy + 4, hx + 26, hy + 24, belly)
    for i in range(3):
        c.line([(hx - 8 + i * 7, hy - 24), (hx - 6 + i * 7, hy - 15)], 2.4, dark)
    # A visor.
    c.pie(hx, hy - 10, 25, 180, 360, P.CORAL)
    c.rrect(hx, hy - 13, hx + 36, hy - 8, 2, P.CORAL_DARK)
    for ex in (hx + 6, hx + 20):
        c.ellipse(ex - 3, hy + 1, ex + 3, hy + 8, P.NAVY)
    c.polygon([(hx + 14, hy + 12), (hx + 20, hy + 12), (hx + 17, hy + 16)], P.PINK_DARK)
    c.outline(1.0, rgba(P.NAVY, 180))
    return c


def _club(length):
    """A club hanging from its grip at the top centre."""
    c = Canvas(28, length + 14)
    c.line([(14, 2), (14, length)], 3, P.SILVER_DARK)
    c.line([(14, 2), (14, 22)], 4.4, P.NAVY)
    c.rrect(8, length - 2, 27, length + 10, 4, P.SILVER)
    c.rrect(9, length, 25, length + 8, 3, mix(P.SILVER, P.WHITE, 0.4))
    return c


# ---- effects --------------------------------------------------------------------------------------

def _splash():
    c = Canvas(120, 120)
    c.ellipse(20, 78, 100, 104, rgba(P.WHITE, 150))
    for k in range(9):
        a = math.radians(200 + k * 17.5)
        x = 60 + 44 * math.cos(a)
        y = 86 + 60 * math.sin(a)
        c.line([(60 + 14 * math.cos(a), 88 + 10 * math.sin(a)), (x, y)], 5, rgba(P.LIGHT, 220))
        c.circle(x, y, 5, rgba(P.WHITE, 230))
    return c


def _burst():
    c = Canvas(140, 140)
    c.star(70, 70, 66, 26, rgba(P.GOLD, 230), points=12)
    c.star(70, 70, 44, 20, rgba(P.WHITE, 240), points=12, turn=-75)
    c.circle(70, 70, 16, P.WHITE)
    return c


def _ribbon(w, h, face, edge):
    c = Canvas(w, h)
    notch = h * 0.35
    c.polygon([(0, 6), (notch + 10, 6), (notch + 10, h - 2), (0, h - 2), (notch, h / 2 + 2)], mix(edge, P.NAVY, 0.3))
    c.polygon([(w, 6), (w - notch - 10, 6), (w - notch - 10, h - 2), (w, h - 2), (w - notch, h / 2 + 2)],
              mix(edge, P.NAVY, 0.3))
    c.rrect(notch, 0, w - notch, h - 8, 8, edge)
    c.rrect(notch + 3, 3, w - notch - 3, h - 11, 6, c.vgradient(mix(face, P.WHITE, 0.35), face, 3, h - 11))
    return c


def _firework():
    c = Canvas(180, 180)
    cols = (P.GOLD, P.CORAL, P.LIGHT, P.GREEN, P.PINK, P.WHITE)
    for k in range(24):
        a = math.radians(k * 15)
        r1, r2 = 26 + (k % 3) * 6, 70 + (k % 4) * 6
        col = cols[k % len(cols)]
        c.line([(90 + r1 * math.cos(a), 90 + r1 * math.sin(a)), (90 + r2 * math.cos(a), 90 + r2 * math.sin(a))], 3, col)
        c.circle(90 + (r2 + 6) * math.cos(a), 90 + (r2 + 6) * math.sin(a), 3, col)
    return c


def _tap():
    c = Canvas(90, 90)
    c.arc(45, 45, 40, 0, 360, 3, rgba(P.WHITE, 200))
    c.arc(45, 45, 28, 0, 360, 3, rgba(P.WHITE, 150))
    # A finger coming down.
    c.rrect(38, 30, 52, 80, 7, P.WHITE)
    c.rrect(30, 56, 62, 90, 12, P.WHITE)
    c.outline(1.4, rgba(P.NAVY, 200))
    return c


def _spark(colour, size):
    c = Canvas(size, size)
    r = size / 2
    for k in range(int(r), 0, -1):
        c.circle(r, r, k, rgba(colour, int(255 * (1 - k / r) ** 1.5)))
    return c


def _streak():
    """The weather's particle: a soft vertical streak (rain stretches it, snow rounds it)."""
    c = Canvas(8, 16)
    for k in range(4, 0, -1):
        c.ellipse(4 - k, 8 - k * 2, 4 + k, 8 + k * 2, rgba(P.WHITE, int(70 + 40 * (4 - k))))
    return c


def _guide_box():
    c = Canvas(460, 92)
    c.rrect(0, 0, 460, 92, 18, rgba(P.NAVY, 180))
    return c


def _guide_arrow():
    c = Canvas(40, 40)
    c.polygon([(20, 40), (2, 18), (13, 18), (13, 0), (27, 0), (27, 18), (38, 18)], P.GOLD)
    c.outline(1.2, rgba(P.NAVY, 200))
    return c


# ---- popups ---------------------------------------------------------------------------------------

CARD_FACES = ((P.LIGHT, P.SEA), (P.GREEN, P.GREEN_DARK), (P.ORANGE, P.ORANGE_DARK), (P.PURPLE, P.PURPLE_DARK))


def _card(face, edge):
    c = Canvas(148, 276)
    c.rrect(2, 2, 146, 274, 16, mix(edge, P.NAVY, 0.3))
    c.rrect(4, 4, 144, 271, 14, c.vgradient(mix(face, P.WHITE, 0.6), mix(face, P.WHITE, 0.2), 4, 271))
    c.rrect(10, 10, 138, 44, 10, face)
    # A little course picture: sea, an island and a pin.
    c.rrect(14, 52, 134, 106, 10, c.vgradient((200, 236, 250), P.SEA, 52, 106))
    c.ellipse(40, 82, 108, 100, P.SAND)
    c.ellipse(52, 78, 96, 92, P.GREEN)
    c.line([(74, 84), (74, 62)], 1.4, P.WHITE)
    c.polygon([(75, 62), (86, 66), (75, 70)], P.CORAL)
    return c


def _card_lock():
    c = Canvas(148, 276)
    c.rrect(2, 2, 146, 274, 16, rgba(P.NAVY, 170))
    c.lay(_lock(2.0), 40, 98)
    return c


def _lamp(on, kind):
    c = Canvas(30, 30)
    face = {"B": P.GREEN, "P": P.SEA, "H": P.CORAL}[kind] if on else P.GREY
    edge = mix(face, P.NAVY, 0.4)
    c.circle(15, 15, 14, edge)
    c.circle(15, 15, 12, face)
    stars = {"B": 1, "P": 2, "H": 3}[kind]
    for i in range(stars):
        x = 15 + (i - (stars - 1) / 2) * 7
        c.star(x, 15, 5.5 if stars > 1 else 8, 2.4 if stars > 1 else 3.4, P.WHITE if on else mix(P.GREY, P.WHITE, 0.4))
    return c


def _bar(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, rgba(P.NAVY, 150))
    c.rrect(2, 2, w - 2, h * 0.4, h / 4, rgba(P.WHITE, 36))
    return c


def _plus_button(pressed):
    c = round_button(34, P.GREEN, P.GREEN_DARK, pressed=pressed)
    dy = 1 if pressed else 0
    c.rrect(15, 8 + dy, 19, 24 + dy, 1.5, P.WHITE)
    c.rrect(9, 14 + dy, 25, 18 + dy, 1.5, P.WHITE)
    return c


def _hole_mark():
    c = Canvas(56, 56)
    c.circle(28, 29, 26, P.DEEP)
    c.circle(28, 27, 24, c.vgradient(mix(P.LIGHT, P.WHITE, 0.4), P.LIGHT, 3, 51))
    c.ellipse(14, 36, 42, 46, rgba(P.GREEN_DARK, 170))
    return c


def _item_card():
    c = Canvas(150, 214)
    c.rrect(2, 2, 148, 212, 14, mix(P.DEEP, P.NAVY, 0.2))
    c.rrect(4, 4, 146, 209, 12, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.4), 4, 209))
    c.circle(75, 52, 38, rgba(P.LIGHT, 150))
    return c


def build(art):
    for kind in WEATHERS:
        left, right = _sea(kind)
        art.frame(SEA_SHEET, "GamePlay/Golf/%s_sea1.png" % kind, left)
        art.frame(SEA_SHEET, "GamePlay/Golf/%s_sea2.png" % kind, right)
        art.frame(LAND_SHEET, "GamePlay/Golf/%s_land1.png" % kind, _land(kind))
        art.frame(LAND_SHEET, "GamePlay/Golf/%s_land2.PNG" % kind, _shore(kind))

    art.frame(FIELD_SHEET, "GamePlay/Golf/island.png", _island())
    art.frame(FIELD_SHEET, "GamePlay/Golf/lock.png", _lock())
    art.frame(FIELD_SHEET, "GamePlay/Golf/lock_pin.png", _pin())
    art.frame(FIELD_SHEET, "GamePlay/Golf/ball.png", _ball())
    art.frame(FIELD_SHEET, "GamePlay/Golf/ball_shadow.png", _shadow())
    art.frame(FIELD_SHEET, "GamePlay/Golf/target.png", _target())
    art.frame(FIELD_SHEET, "GamePlay/Golf/target_done.png", _target(done=True))
    art.frame(FIELD_SHEET, "GamePlay/Golf/target_ring.png", _ring())
    art.frame(FIELD_SHEET, "GamePlay/Golf/shield.png", _shield())

    art.frame(LIFE_SHEET, "GamePlay/Golf/coin.png", _coin())
    art.frame(LIFE_SHEET, "GamePlay/Golf/seagull_00.png", _seagull(True))
    art.frame(LIFE_SHEET, "GamePlay/Golf/seagull_01.png", _seagull(False))

    art.frame(HUD_SHEET, "GamePlay/Golf/gauge_back.png", _gauge_back())
    art.frame(HUD_SHEET, "GamePlay/Golf/gauge_fill.png", _gauge_fill())
    art.frame(HUD_SHEET, "GamePlay/Golf/zone_great.png", _zone(74, P.LIGHT, 150))
    art.frame(HUD_SHEET, "GamePlay/Golf/zone_perfect.png", _zone(30, P.GOLD, 210))
    art.frame(HUD_SHEET, "GamePlay/Golf/marker.png", _marker(P.WHITE))
    art.frame(HUD_SHEET, "GamePlay/Golf/marker_set.png", _marker(P.CORAL))
    art.frame(HUD_SHEET, "GamePlay/Golf/pad_bar.png", _pad_bar())
    art.frame(HUD_SHEET, "GamePlay/Golf/pad_knob.png", _pad_knob())
    art.frame(HUD_SHEET, "GamePlay/Golf/btn_shot.png", _shot_button(False))
    art.frame(HUD_SHEET, "GamePlay/Golf/btn_shot_on.png", _shot_button(True))
    art.frame(HUD_SHEET, "GamePlay/Golf/btn_pause.png", _pause_button(False))
    art.frame(HUD_SHEET, "GamePlay/Golf/btn_pause_on.png", _pause_button(True))
    art.frame(HUD_SHEET, "GamePlay/Golf/wind_board.png", _wind_board())
    art.frame(HUD_SHEET, "GamePlay/Golf/wind_arrow.png", _wind_arrow())
    art.frame(HUD_SHEET, "GamePlay/Golf/hud_l.png", _hud(190, 38))
    art.frame(HUD_SHEET, "GamePlay/Golf/hud_m.png", _hud(150, 36))
    art.frame(HUD_SHEET, "GamePlay/Golf/hud_s.png", _hud(96, 38))
    art.frame(HUD_SHEET, "GamePlay/Golf/badge_basic.png", _badge(P.GREEN, P.GREEN_DARK))
    art.frame(HUD_SHEET, "GamePlay/Golf/badge_pro.png", _badge(P.SEA, P.DEEP))
    art.frame(HUD_SHEET, "GamePlay/Golf/badge_hc.png", _badge(P.CORAL, P.CORAL_DARK))
    for kind in ("target", "ball", "flag", "gold"):
        art.frame(HUD_SHEET, "GamePlay/Golf/icon_%s.png" % kind, _icon(kind))

    art.frame(GOLFER_SHEET, "GamePlay/Golf/golfer.png", _golfer())
    art.frame(GOLFER_SHEET, "GamePlay/Golf/club_long.png", _club(84))
    art.frame(GOLFER_SHEET, "GamePlay/Golf/club_short.png", _club(60))

    art.frame(EFFECT_SHEET, "GamePlay/Golf/splash.png", _splash())
    art.frame(EFFECT_SHEET, "GamePlay/Golf/burst.png", _burst())
    art.frame(EFFECT_SHEET, "GamePlay/Golf/ribbon_blue.png", _ribbon(320, 70, P.SEA, P.DEEP))
    art.frame(EFFECT_SHEET, "GamePlay/Golf/ribbon_coral.png", _ribbon(320, 70, P.CORAL, P.CORAL_DARK))
    art.frame(EFFECT_SHEET, "GamePlay/Golf/ribbon_gold.png", _ribbon(200, 52, P.GOLD, P.GOLD_DARK))
    art.frame(EFFECT_SHEET, "GamePlay/Golf/ribbon_sky.png", _ribbon(200, 52, P.LIGHT, P.SEA))
    art.frame(EFFECT_SHEET, "GamePlay/Golf/ribbon_grey.png", _ribbon(200, 52, P.GREY, P.GREY_DARK))
    art.frame(EFFECT_SHEET, "GamePlay/Golf/firework.png", _firework())
    art.frame(EFFECT_SHEET, "GamePlay/Golf/tap.png", _tap())
    art.frame(EFFECT_SHEET, "GamePlay/Golf/guide_box.png", _guide_box())
    art.frame(EFFECT_SHEET, "GamePlay/Golf/guide_arrow.png", _guide_arrow())

    for i, (face, edge) in enumerate(CARD_FACES):
        art.frame(POPUP_SHEET, "GamePlay/Golf/card_%d.png" % (i + 1), _card(face, edge))
    art.frame(POPUP_SHEET, "GamePlay/Golf/card_lock.png", _card_lock())
    for kind in "BPH":
        art.frame(POPUP_SHEET, "GamePlay/Golf/lamp_%s_on.png" % kind, _lamp(True, kind))
        art.frame(POPUP_SHEET, "GamePlay/Golf/lamp_%s_off.png" % kind, _lamp(False, kind))
    for name, face, edge in (("basic", P.GREEN, P.GREEN_DARK), ("pro", P.SEA, P.DEEP), ("hc", P.CORAL, P.CORAL_DARK)):
        art.frame(POPUP_SHEET, "GamePlay/Golf/btn_%s.png" % name, button(126, 48, face, edge))
        art.frame(POPUP_SHEET, "GamePlay/Golf/btn_%s_on.png" % name, button(126, 48, face, edge, pressed=True))
    art.frame(POPUP_SHEET, "GamePlay/Golf/bar.png", _bar(128, 30))
    art.frame(POPUP_SHEET, "GamePlay/Golf/bar_l.png", _bar(220, 34))
    art.frame(POPUP_SHEET, "GamePlay/Golf/hole.png", _hole_mark())
    art.frame(POPUP_SHEET, "GamePlay/Golf/btn_plus.png", _plus_button(False))
    art.frame(POPUP_SHEET, "GamePlay/Golf/btn_plus_on.png", _plus_button(True))
    art.frame(POPUP_SHEET, "GamePlay/Golf/item_card.png", _item_card())
    art.frame(POPUP_SHEET, "GamePlay/Golf/panel_sub.png", panel(300, 84, face=P.FOAM, radius=14, shade=False))

    # Particle textures (beside their particle files).
    art.picture("GamePlay/Golf/fire.png", _spark(P.ORANGE, 24))
    art.picture("GamePlay/Golf/fire_blue.png", _spark(P.LIGHT, 24))
    art.picture("GamePlay/Golf/spark.png", _spark(P.GOLD, 20))
    art.picture("test/line.png", _streak())
