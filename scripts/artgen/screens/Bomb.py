"""The Bomb scene: the sea floor under the crane's rail, the crane with its cable and claws, the
bomb, the blast, the attacking tentacle with its ink shot and the treasure tentacle (its chests are
in PlayEffects), the sea mine, the floating item box, the item icons of the slots and of the
boxes, the lightning, the shark and its wake, Poseidon and his reward panel, the stick, the drop
button, the item and star slots, and the boxes of the figures at the screen's edges."""

import math

from artlib import Canvas, mix, rgba, round_button
import icons
import palette as P

SHEET = "GamePlay/BGbb/bgPlist.plist"
BASE = "GamePlay/BGbb/"


# ---- The sea --------------------------------------------------------------------------------------

def _sea():
    """Drawn at 400 x 240 and stored at the screen's size (a picture drawn at its own size costs the
    software renderer far less each frame than one stretched to it): deep water, light from the surface, the rail along the top,
    rocks and sea grass at the sides, the sand floor the bombs burst on."""
    c = Canvas(400, 240)
    c.rect(0, 0, 400, 240, c.vgradient(mix(P.LIGHT, P.SEA, 0.45), mix(P.DEEP, P.NAVY, 0.35), 8, 236))
    for i in range(5):
        x = 60 + i * 78
        c.polygon([(x, 10), (x + 18, 10), (x - 26, 190), (x - 46, 190)], rgba(P.WHITE, 22))
    # Far rocks.
    c.polygon([(0, 240), (0, 150), (22, 132), (46, 156), (70, 176), (90, 240)], mix(P.DEEP, P.NAVY, 0.2))
    c.polygon([(400, 240), (400, 140), (376, 126), (350, 150), (326, 182), (312, 240)], mix(P.DEEP, P.NAVY, 0.2))
    c.polygon([(0, 240), (0, 184), (30, 172), (56, 196), (64, 240)], mix(P.DEEP, P.NAVY, 0.5))
    c.polygon([(400, 240), (400, 180), (372, 170), (346, 200), (340, 240)], mix(P.DEEP, P.NAVY, 0.5))
    # Sea grass.
    for x, h, col in ((24, 40, P.GREEN_DARK), (36, 54, P.TEAL_DARK), (356, 48, P.GREEN_DARK),
                      (370, 34, P.TEAL_DARK), (120, 22, P.TEAL_DARK), (270, 26, P.GREEN_DARK)):
        c.line([(x, 232), (x - 5, 232 - h * 0.5), (x + 3, 232 - h)], 3, col)
    # The sand floor.
    c.ellipse(-80, 222, 480, 300, mix(P.SAND, P.SAND_DARK, 0.45))
    c.ellipse(-80, 226, 480, 300, mix(P.SAND, P.SAND_DARK, 0.2))
    for x, y in ((80, 234), (150, 238), (230, 233), (300, 237)):
        c.ellipse(x - 5, y - 2, x + 5, y + 2, mix(P.SAND, P.SAND_DARK, 0.55))
    # The surface and the crane's rail: a steel girder across the top.
    c.rect(0, 0, 400, 5, rgba(P.FOAM, 200))
    c.rect(0, 4, 400, 12, P.GREY_DARK)
    c.rect(0, 5, 400, 9, P.SILVER)
    for x in range(0, 400, 16):
        c.line([(x, 5), (x + 8, 11)], 1, P.GREY_DARK)
    return c


def _ray():
    c = Canvas(60, 260)
    c.polygon([(24, 0), (44, 0), (60, 260), (0, 260)], c.vgradient(rgba(P.WHITE, 70), rgba(P.WHITE, 0), 0, 260))
    return c


def _bubble():
    c = Canvas(14, 14)
    c.circle(7, 7, 6, rgba(P.LIGHT, 90))
    c.arc(7, 7, 6, 0, 360, 1.3, rgba(P.WHITE, 220))
    c.circle(5, 5, 1.6, rgba(P.WHITE, 230))
    return c


# ---- The crane and the bomb -------------------------------------------------------------------------

def _trolley():
    c = Canvas(112, 40)
    c.rrect(6, 4, 106, 30, 8, P.GREY_DARK)
    c.rrect(8, 6, 104, 26, 6, c.vgradient(mix(P.ORANGE, P.WHITE, 0.3), P.ORANGE, 6, 26))
    c.rect(8, 14, 104, 17, P.ORANGE_DARK)
    for x in (22, 90):
        c.circle(x, 8, 7, P.NAVY)
        c.circle(x, 8, 4, P.SILVER)
    c.rrect(46, 22, 66, 38, 4, P.GREY_DARK)
    c.circle(56, 30, 5, P.SILVER)
    c.circle(56, 30, 2, P.GREY_DARK)
    return c


def _cable():
    c = Canvas(6, 40)
    c.rect(1.5, 0, 4.5, 40, P.GREY_DARK)
    for y in range(0, 40, 5):
        c.line([(1.5, y), (4.5, y + 3)], 0.8, P.SILVER)
    return c


def _claw(side):
    c = Canvas(22, 34)
    d = 1 if side == 0 else -1
    x = 16 if side == 0 else 6
    pts = [(x, 0), (x + 4 * d, 4), (x - 6 * d, 22), (x + 2 * d, 32), (x - 4 * d, 33), (x - 12 * d, 22)]
    c.polygon(pts, P.GREY_DARK)
    c.polygon([(px + (-1.2 * d), py + 1) for px, py in pts[:4]], P.SILVER)
    return c


def bomb_picture(size=40):
    c = Canvas(size, size + 6)
    k = size / 40
    cx, cy, r = 20 * k, 26 * k, 16 * k
    c.circle(cx, cy, r + 1.6, P.NAVY)
    c.circle(cx, cy, r, c.vgradient(mix(P.GREY_DARK, P.WHITE, 0.25), P.NAVY, cy - r, cy + r))
    c.circle(cx - r * 0.4, cy - r * 0.4, r * 0.28, rgba(P.WHITE, 160))
    c.rrect(cx - 5 * k, 4 * k, cx + 5 * k, 11 * k, 2, P.GREY_DARK)
    c.line([(cx, 5 * k), (cx + 5 * k, 1.5 * k)], 2 * k, P.BROWN)
    c.star(cx + 6 * k, 1.8 * k, 4 * k, 1.6 * k, P.ORANGE)
    return c


# ---- The blast --------------------------------------------------------------------------------------

def _fireball():
    c = Canvas(128, 128)
    for r, col in ((62, rgba(P.CORAL, 150)), (50, rgba(P.ORANGE, 210)), (36, rgba(P.GOLD, 240)),
                   (20, rgba(P.WHITE, 250))):
        pts = []
        for i in range(24):
            rr = r * (1.0 if i % 2 == 0 else 0.82)
            a = math.radians(i * 15)
            pts.append((64 + rr * math.cos(a), 64 + rr * math.sin(a)))
        c.polygon(pts, col)
    return c


def _smoke():
    c = Canvas(128, 128)
    for i in range(10):
        a = math.radians(i * 36 + 10)
        x, y = 64 + 46 * math.cos(a), 64 + 46 * math.sin(a)
        c.circle(x, y, 15, rgba(P.GREY, 150))
        c.circle(x - 4, y - 4, 7, rgba(P.WHITE, 80))
    return c


def _debris():
    c = Canvas(20, 20)
    c.polygon([(3, 10), (10, 2), (18, 8), (13, 18), (5, 16)], P.GREY_DARK)
    c.polygon([(5, 10), (10, 4), (16, 8), (12, 15)], P.SAND_DARK)
    return c


# ---- Tentacles, shot, mine, box ---------------------------------------------------------------------

def _tentacle(face, edge, w=92, h=132, curl=1):
    """A tentacle rising from the floor, curling at its tip, suckers on its inner side."""
    c = Canvas(w, h)
    pts_l, pts_r = [], []
    n = 24
    for i in range(n + 1):
        t = i / n
        y = h - 2 - t * (h - 14)
        x = w / 2 + curl * math.sin(t * 2.6) * w * 0.16
        half = (w * 0.22) * (1 - t * 0.75) + 3
        pts_l.append((x - half, y))
        pts_r.append((x + half, y))
    outline = pts_l + pts_r[::-1]
    c.polygon([(x + 1.5, y + 1.5) for x, y in outline], edge)
    c.polygon(outline, c.vgradient(mix(face, P.WHITE, 0.25), face, 0, h))
    for i in range(2, n - 2, 3):
        x, y = pts_r[i]
        half = (pts_r[i][0] - pts_l[i][0]) / 2
        c.circle(x - half * 0.45, y, max(2.0, half * 0.28), mix(face, P.WHITE, 0.55))
    tip = pts_l[-1][0] + (pts_r[-1][0] - pts_l[-1][0]) / 2, pts_l[-1][1]
    c.arc(tip[0] + curl * 6, tip[1] + 2, 7, 180, 360 if curl > 0 else 180, 5, face)
    return c


def _muzzle():
    c = Canvas(30, 30)
    c.circle(15, 15, 13, P.PURPLE_DARK)
    c.circle(15, 15, 10, P.PINK)
    c.circle(15, 15, 6, P.NAVY)
    return c


def _shot():
    c = Canvas(18, 18)
    c.circle(9, 9, 8, P.NAVY)
    c.circle(9, 9, 6, P.PURPLE_DARK)
    c.circle(7, 7, 2.2, rgba(P.WHITE, 200))
    return c


def mine_picture(size=48):
    """A sea mine: a round body with horns; also the big bomb's icon."""
    c = Canvas(size, size)
    k = size / 48
    cx = cy = size / 2
    for i in range(8):
        a = math.radians(i * 45)
        x0, y0 = cx + 14 * k * math.cos(a), cy + 14 * k * math.sin(a)
        x1, y1 = cx + 21 * k * math.cos(a), cy + 21 * k * math.sin(a)
        c.line([(x0, y0), (x1, y1)], 4 * k, P.NAVY)
        c.circle(x1, y1, 2.6 * k, P.GREY)
    c.circle(cx, cy, 15 * k, P.NAVY)
    c.circle(cx, cy, 13 * k, c.vgradient(mix(P.CORAL, P.WHITE, 0.2), P.CORAL_DARK, cy - 13 * k, cy + 13 * k))
    c.rect(cx - 13 * k, cy - 1.5 * k, cx + 13 * k, cy + 1.5 * k, P.CORAL_DARK)
    c.circle(cx - 5 * k, cy - 5 * k, 3.5 * k, rgba(P.WHITE, 170))
    return c


def _box():
    """A gift box in a bubble: what comes up every ten seconds."""
    c = Canvas(48, 48)
    c.circle(24, 24, 22, rgba(P.LIGHT, 90))
    c.arc(24, 24, 22, 0, 360, 1.8, rgba(P.WHITE, 220))
    g = Canvas(64, 64)
    icons.gift_box(g, P.PURPLE, P.PURPLE_DARK, size=2, ribbon=P.GOLD)
    c.lay(g.done().resize((40, 40)), 4, 6)
    c.arc(24, 24, 17, 200, 250, 2.5, rgba(P.WHITE, 230))
    return c


# ---- Items ------------------------------------------------------------------------------------------

def _triple(c):
    for x, y in ((20, 22), (44, 22), (32, 44)):
        c.star(x, y + 1, 13, 5.5, P.GOLD_DARK)
        c.star(x, y, 12, 5, P.GOLD)


def _item_icon(code):
    """The icon of an item code (kind + 1), on 64 x 64."""
    c = Canvas(64, 64)
    if code == 1:
        c.lay(mine_picture(64), 0, 0)
    elif code == 2:
        icons.bomb(c, extra=True)
    elif code == 3:
        _triple(c)
    elif code == 4:
        icons.bolt(c)
    elif code == 5:
        icons.shark_jaw(c)
    elif code == 6:
        icons.trident_wave(c, wrath=True)
    elif code == 7:
        icons.gold_bag(c)
    else:
        icons.two_coins(c)
        icons.plus_badge(c, 52, 14)
    return c


def _scaled(canvas, size):
    return canvas.done().resize((size, size))


# ---- Strikes ----------------------------------------------------------------------------------------

def _bolt():
    """The lightning: a jagged bolt down a column, shown at twice its size (100 x 240)."""
    c = Canvas(100, 240)
    pts = [(50, 0), (60, 30), (40, 62), (64, 96), (36, 130), (58, 164), (42, 200), (52, 240)]
    c.line(pts, 16, rgba(P.LIGHT, 90))
    c.line(pts, 8, rgba(P.GOLD, 220))
    c.line(pts, 3, P.WHITE)
    for (x0, y0), (x1, y1) in ((pts[2], (20, 80)), (pts[4], (78, 150)), (pts[6], (22, 220))):
        c.line([(x0, y0), ((x0 + x1) / 2 + 6, (y0 + y1) / 2), (x1, y1)], 2.5, rgba(P.GOLD, 220))
    return c


def _glow_column():
    c = Canvas(100, 240)
    c.rect(0, 0, 100, 240, rgba(P.FOAM, 0))
    for w, a in ((48, 40), (34, 50), (20, 70)):
        c.rrect(50 - w, 0, 50 + w, 240, w, rgba(P.LIGHT, a))
    return c


def _shark():
    """The shark, facing left, jaws open."""
    c = Canvas(200, 84)
    body = [(8, 46), (30, 30), (70, 22), (120, 24), (150, 30), (172, 40), (196, 18), (190, 44), (198, 70),
            (172, 50), (140, 58), (90, 64), (40, 62), (16, 56)]
    c.polygon([(x + 1.5, y + 2) for x, y in body], P.NAVY)
    c.polygon(body, c.vgradient(P.SILVER, P.GREY_DARK, 20, 64))
    c.polygon([(40, 54), (90, 58), (140, 52), (120, 62), (60, 64)], P.WHITE)
    c.polygon([(92, 24), (110, 2), (122, 25)], P.GREY_DARK)
    c.polygon([(80, 60), (104, 80), (100, 60)], P.GREY_DARK)
    c.circle(34, 38, 3.2, P.NAVY)
    c.polygon([(8, 46), (30, 50), (16, 56)], P.CORAL_DARK)
    for x in (14, 20, 26):
        c.polygon([(x - 2, 48), (x + 2, 48), (x, 52)], P.WHITE)
    for x in (44, 50, 56):
        c.line([(x, 36), (x - 3, 46)], 1.5, P.GREY_DARK)
    return c


def _wake():
    """The shark's wake: a streak of foam, shown at twice its size (360 x 24)."""
    c = Canvas(360, 24)
    c.rrect(0, 6, 360, 18, 6, c.vgradient(rgba(P.WHITE, 30), rgba(P.LIGHT, 120), 6, 18))
    for i in range(14):
        x = 10 + i * 25
        c.circle(x, 12 + (i % 3 - 1) * 3, 3 + i % 2, rgba(P.WHITE, 170))
    return c


def _poseidon():
    """The sea king: crowned and bearded, his trident raised (240 x 300)."""
    c = Canvas(240, 300)
    sea = mix(P.TEAL, P.SEA, 0.4)
    # Trident.
    c.rect(178, 20, 186, 290, P.GOLD_DARK)
    c.rect(180, 20, 184, 290, P.GOLD)
    c.polygon([(160, 60), (204, 60), (200, 68), (164, 68)], P.GOLD_DARK)
    for x in (162, 182, 202):
        c.polygon([(x - 5, 64), (x, 20 if x == 182 else 32), (x + 5, 64)], P.GOLD)
    # Robe and shoulders.
    c.polygon([(40, 300), (60, 170), (120, 150), (180, 170), (200, 300)], mix(sea, P.NAVY, 0.25))
    c.polygon([(54, 300), (70, 178), (120, 160), (170, 178), (186, 300)], c.vgradient(sea, mix(sea, P.NAVY, 0.4), 160, 300))
    # Arm up to the trident.
    c.line([(168, 180), (190, 130), (182, 100)], 16, mix(P.SAND, P.BRONZE, 0.4))
    c.circle(182, 100, 11, mix(P.SAND, P.BRONZE, 0.4))
    # Head, beard and crown.
    c.ellipse(86, 60, 154, 136, mix(P.SAND, P.BRONZE, 0.3))
    c.polygon([(82, 110), (158, 110), (146, 188), (120, 206), (94, 188)], P.WHITE)
    c.polygon([(88, 112), (152, 112), (142, 180), (120, 196), (98, 180)], P.FOAM)
    for x in (104, 120, 136):
        c.line([(x, 124), (x + (120 - x) * 0.2, 184)], 1.5, rgba(P.LIGHT, 200))
    c.ellipse(98, 92, 112, 100, P.WHITE)
    c.ellipse(128, 92, 142, 100, P.WHITE)
    c.circle(106, 96, 3, P.NAVY)
    c.circle(134, 96, 3, P.NAVY)
    c.line([(96, 86), (114, 88)], 3, P.WHITE)
    c.line([(126, 88), (144, 86)], 3, P.WHITE)
    c.polygon([(84, 68), (92, 34), (104, 56), (120, 26), (136, 56), (148, 34), (156, 68)], P.GOLD_DARK)
    c.polygon([(88, 66), (94, 40), (104, 60), (120, 32), (136, 60), (146, 40), (152, 66)], P.GOLD)
    c.circle(120, 56, 4, P.CORAL)
    return c


def _flash():
    c = Canvas(200, 120)
    for r, a in ((100, 40), (70, 60), (40, 90)):
        c.ellipse(100 - r, 60 - r * 0.6, 100 + r, 60 + r * 0.6, rgba(P.FOAM, a))
    return c


def _waves():
    c = Canvas(400, 60)
    for row in range(3):
        y = 14 + row * 16
        pts = [(x, y + 6 * math.sin(x / 22 + row)) for x in range(0, 401, 8)]
        c.polygon(pts + [(400, 60), (0, 60)], rgba(mix(P.SEA, P.LIGHT, 0.3 * row), 150 + row * 30))
        c.line(pts, 2, rgba(P.WHITE, 200))
    return c


def _reward_panel():
    c = Canvas(300, 150)
    c.rrect(4, 4, 296, 146, 18, P.GOLD_DARK)
    c.rrect(8, 8, 292, 142, 15, c.vgradient(mix(P.NAVY, P.SEA, 0.3), P.NAVY, 8, 142))
    c.rrect(14, 12, 286, 40, 10, rgba(P.GOLD, 60))
    for y in (58, 100):
        c.rrect(20, y, 280, y + 34, 10, rgba(P.WHITE, 28))
    return c


def _coin():
    c = Canvas(64, 64)
    icons.coin(c)
    return _scaled(c, 30)


def _score_star():
    c = Canvas(30, 30)
    c.star(15, 16, 14, 6, P.GOLD_DARK)
    c.star(15, 15, 12.5, 5.2, P.GOLD)
    return c


# ---- The interface ----------------------------------------------------------------------------------

def _hud_box(w, h, face=P.NAVY, alpha=170):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, min(14, h / 2 - 1), rgba(face, alpha))
    c.rrect(4, 3, w - 4, 6, 2, rgba(P.WHITE, 40))
    return c


def _stick_bar():
    c = Canvas(160, 44)
    c.rrect(2, 4, 158, 40, 18, rgba(P.NAVY, 190))
    c.rrect(6, 8, 154, 36, 14, rgba(P.SEA, 150))
    for x, d in ((16, 1), (144, -1)):
        c.polygon([(x, 22), (x + 10 * d, 14), (x + 10 * d, 30)], rgba(P.WHITE, 200))
    return c


def _knob(pressed=False):
    c = round_button(58, P.SAND if not pressed else P.ORANGE, P.SAND_DARK)
    c.circle(29, 27, 9, rgba(P.WHITE, 90))
    return c


def _drop_button(pressed):
    c = round_button(104, P.CORAL, P.CORAL_DARK, pressed=pressed)
    dy = 2 if pressed else 0
    b = bomb_picture(40).done()
    c.lay(b, 32, 18 + dy)
    c.polygon([(40, 70 + dy), (64, 70 + dy), (52, 86 + dy)], P.WHITE)
    return c


def _slot(pressed=False):
    c = Canvas(56, 56)
    c.rrect(2, 2, 54, 54, 12, rgba(P.NAVY, 200))
    face = mix(P.SEA, P.NAVY, 0.3 if pressed else 0.0)
    c.rrect(5, 5, 51, 51, 10, rgba(face, 200))
    c.rrect(8, 7, 48, 12, 3, rgba(P.WHITE, 50))
    return c


def _star_socket():
    c = Canvas(32, 32)
    c.star(16, 16, 14, 6, rgba(P.NAVY, 200))
    c.star(16, 16, 11, 4.6, rgba(P.SEA, 160))
    return c


def _bar_back():
    c = Canvas(96, 16)
    c.rrect(0, 0, 96, 16, 7, rgba(P.NAVY, 180))
    return c


def build(art):
    art.picture(BASE + "BG.png", _sea().done().resize((800, 480)))
    art.frame(SHEET, BASE + "ray.png", _ray())
    art.picture(BASE + "bubble.png", _bubble())
    # The crane.
    art.frame(SHEET, BASE + "crane_trolley.png", _trolley())
    art.frame(SHEET, BASE + "crane_cable.png", _cable())
    art.frame(SHEET, BASE + "crane_claw_l.png", _claw(0))
    art.frame(SHEET, BASE + "crane_claw_r.png", _claw(1))
    art.frame(SHEET, BASE + "bomb.png", bomb_picture())
    # The blast.
    art.picture(BASE + "blast_fire.png", _fireball())
    art.picture(BASE + "blast_smoke.png", _smoke())
    art.picture(BASE + "blast_debris.png", _debris())
    # Tentacles, the shot, the mine (the big bomb's icon) and the box.
    art.frame(SHEET, BASE + "tentacle_t.png", _tentacle(mix(P.CORAL, P.ORANGE, 0.3), P.CORAL_DARK))
    art.frame(SHEET, BASE + "tentacle_b.png", _tentacle(P.PURPLE, P.PURPLE_DARK, w=70, h=124, curl=-1))
    art.frame(SHEET, BASE + "tentacle_mouth.png", _muzzle())
    art.frame(SHEET, BASE + "Bt_M.png", _shot())
    art.frame(SHEET, BASE + "item_box.png", _box())
    for code in range(1, 9):
        icon = _item_icon(code)
        art.frame(SHEET, BASE + "T_item%d.png" % code, _scaled(icon, 48))
        art.picture(BASE + "R_item%d.png" % code, _scaled(icon, 40))
    # Strikes.
    art.picture(BASE + "lightning.png", _bolt())
    art.picture(BASE + "lightning_glow.png", _glow_column())
    art.frame(SHEET, BASE + "shark.png", _shark())
    art.picture(BASE + "shark_wake.png", _wake())
    art.picture(BASE + "poseidon.png", _poseidon())
    art.picture(BASE + "poseidon_flash.png", _flash())
    art.picture(BASE + "poseidon_waves.png", _waves())
    art.picture(BASE + "poseidon_panel.png", _reward_panel())
    art.frame(SHEET, BASE + "icon_coin.png", _coin())
    art.picture(BASE + "jack_coin.png", _coin())
    art.frame(SHEET, BASE + "icon_score.png", _score_star())
    # The interface.
    art.frame(SHEET, BASE + "hud_box.png", _hud_box(84, 38))
    art.frame(SHEET, BASE + "hud_box_s.png", _hud_box(84, 30))
    art.frame(SHEET, BASE + "bomb_bar.png", _bar_back())
    art.frame(SHEET, BASE + "stick_bar.png", _stick_bar())
    art.frame(SHEET, BASE + "stick_knob.png", _knob())
    art.frame(SHEET, BASE + "btn_drop.png", _drop_button(False))
    art.frame(SHEET, BASE + "btn_drop_on.png", _drop_button(True))
    art.frame(SHEET, BASE + "slot.png", _slot())
    art.frame(SHEET, BASE + "slot_on.png", _slot(True))
    art.frame(SHEET, BASE + "star_socket.png", _star_socket())
