"""The first run's language popup: the sunk strip behind each language (flag, name and box) and the
one behind the two consents. The flags are the shared ones (screens/Option.py adds Japan's)."""

from artlib import Canvas, mix
import palette as P


def strip(w, h, r):
    """A sunk strip inside a panel, lighter at the bottom (the options popup uses it too)."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, r, mix(P.LIGHT, P.DEEP, 0.25))
    c.rrect(2, 3, w - 2, h - 2, r - 2, c.vgradient(mix(P.FOAM, P.LIGHT, 0.45), mix(P.FOAM, P.WHITE, 0.3), 3, h - 2))
    return c


def build(art):
    art.picture("Popup/Language/lang_panel.png", strip(160, 60, 14))
    art.picture("Popup/Language/consent_panel.png", strip(500, 112, 14))
