"""The video rewards: the back of a ladder step, the inset that holds its reward, the step's
received look, the video mark of the ladder's title and the intro panel's share picture."""

from artlib import Canvas, mix, rgba
import palette as P

FOLDER = "Popup/Adpopup/"


def _row(w, h, face):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 12, mix(P.LIGHT, P.DEEP, 0.35))
    c.rrect(3, 3, w - 3, h - 4, 10, c.vgradient(P.WHITE, face, 3, h - 4))
    return c


def _inset(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 10, rgba(P.LIGHT, 90))
    c.circle(32, h / 2, h / 2 - 4, rgba(mix(P.SAND, P.WHITE, 0.3), 220))
    return c


def _video():
    c = Canvas(64, 64)
    c.rrect(6, 12, 58, 52, 8, P.DEEP)
    c.rrect(9, 15, 55, 49, 6, c.vgradient(P.SEA, mix(P.SEA, P.NAVY, 0.3), 15, 49))
    c.polygon([(26, 22), (26, 42), (42, 32)], P.WHITE)
    return c


def _share():
    c = Canvas(120, 96)
    # Three friends' faces joined by lines.
    for a, b in (((30, 62), (60, 30)), ((60, 30), (90, 62)), ((30, 62), (90, 62))):
        c.line([a, b], 4, rgba(P.DEEP, 180))
    for x, y, face in ((30, 62, P.SAND), (60, 30, P.ORANGE), (90, 62, P.PINK)):
        c.circle(x, y, 17, P.NAVY)
        c.circle(x, y, 15, face)
    return c


def build(art):
    art.picture(FOLDER + "step.png", _row(500, 72, mix(P.FOAM, P.LIGHT, 0.25)))
    art.picture(FOLDER + "step_done.png", _row(500, 72, mix(P.GREY, P.WHITE, 0.6)))
    art.picture(FOLDER + "inset.png", _inset(366, 62))
    art.picture(FOLDER + "video.png", _video())
    art.picture(FOLDER + "share.png", _share())
