"""The title screen: the sea behind it, the two title emblems (the Asian servers' and the global
one), the ribbon under the Korean title, the sign-in button and the band behind the tap prompt."""

from artlib import Canvas, button, mix
import palette as P


def _sea():
    c = Canvas(400, 240)
    c.rect(0, 0, 400, 240, c.vgradient(P.LIGHT, P.DEEP))
    for i in range(6):
        y = 150 + i * 16
        c.line([(0, y), (400, y + 4)], 2, mix(P.LIGHT, P.SEA, 0.5) + (120,))
    c.ellipse(-40, 200, 440, 280, P.SAND)
    return c


def _emblem(body, fin):
    c = Canvas(360, 160)
    c.rrect(10, 20, 350, 140, 40, mix(P.NAVY, P.SEA, 0.3) + (200,))
    c.ellipse(90, 50, 250, 120, body)
    c.polygon([(250, 85), (300, 50), (300, 120)], fin)
    c.circle(125, 78, 8, P.WHITE)
    c.circle(127, 78, 4, P.NAVY)
    c.arc(80, 75, 45, 200, 340, 5, P.SILVER)
    return c


def _ribbon():
    c = Canvas(240, 40)
    c.rrect(0, 4, 240, 36, 16, P.SAND_DARK)
    c.rrect(4, 0, 236, 32, 14, P.SAND)
    return c


def _band():
    c = Canvas(320, 44)
    c.rrect(0, 0, 320, 44, 22, mix(P.NAVY, (0, 0, 0), 0.2) + (150,))
    return c


def _sign_in(pressed):
    c = button(220, 56, P.WHITE, P.GREY_DARK, pressed=pressed)
    y = 30 if pressed else 27
    c.circle(34, y, 15, P.CORAL)
    c.circle(34, y, 8, P.WHITE)
    return c


def build(art):
    art.picture("Title/title_bg.png", _sea())
    art.picture("Title/title_emblem_1.png", _emblem(P.GOLD, P.ORANGE))
    art.picture("Title/title_emblem_2.png", _emblem(P.TEAL, P.SEA))
    art.picture("Title/title_ribbon.png", _ribbon())
    art.picture("Title/touch_band.png", _band())
    art.picture("Title/btn_google.png", _sign_in(False))
    art.picture("Title/btn_google_on.png", _sign_in(True))
