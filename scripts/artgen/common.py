# The shared pieces every screen uses: popup panels, buttons with their pressed faces, the close and
# arrow buttons, check boxes, the dim, progress bars, flags, currency icons and the number atlases.
# docs/art.md lists every name and size; keep the two in step.

from artlib import Canvas, button, mix, panel, rgba, round_button
import glyphs
import icons
import palette as P
from sheets import COMMON, COMMON_SMALL

PANELS = {"s": (300, 190), "m": (420, 260), "l": (540, 340), "xl": (660, 420)}
INNERS = {"s": (260, 110), "m": (380, 170), "l": (500, 240)}
BUTTON_COLOURS = {
    "blue": (P.SEA, P.DEEP),
    "green": (P.GREEN, P.GREEN_DARK),
    "coral": (P.CORAL, P.CORAL_DARK),
    "sand": (P.SAND, P.SAND_DARK),
    "grey": (P.GREY, P.GREY_DARK),
}
BUTTON_SIZES = {"": (160, 56), "_s": (110, 44)}
# Names the screens ask for by themselves, each the small button of a colour.
NAMED_SMALL_BUTTONS = {
    "Popup/btn_30.png": "sand",
    "Popup/btn_30x2.png": "green",
    "Popup/popup_btn_B_off.png": "grey",
    "Popup/popup_btn_B_on.png": "sand",
    "Popup/popup_btn_B_clear.png": "blue",
}
CURRENCIES = ("gold", "pearl", "gp", "credit", "ticket", "shrimp")


def inner(w, h):
    """A sunk area inside a panel (lists, message text)."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 12, mix(P.LIGHT, P.DEEP, 0.25))
    c.rrect(2, 3, w - 2, h - 2, 10, mix(P.FOAM, P.LIGHT, 0.35))
    return c


def title_bar(w, h):
    c = Canvas(w, h)
    c.polygon([(0, 8), (16, 8), (16, h - 4), (0, h - 4), (8, (h + 4) / 2)], P.SAND_DARK)
    c.polygon([(w, 8), (w - 16, 8), (w - 16, h - 4), (w, h - 4), (w - 8, (h + 4) / 2)], P.SAND_DARK)
    c.rrect(10, 2, w - 10, h - 8, 8, P.SAND_DARK)
    c.rrect(12, 4, w - 12, h - 11, 6, c.vgradient(mix(P.SAND, P.WHITE, 0.4), P.SAND, 4, h - 11))
    return c


def list_row(w, h):
    c = Canvas(w, h)
    c.rrect(2, 2, w - 2, h - 2, 10, mix(P.LIGHT, P.DEEP, 0.3))
    c.rrect(4, 4, w - 4, h - 5, 8, c.vgradient(P.WHITE, mix(P.FOAM, P.LIGHT, 0.2), 4, h - 5))
    return c


def close_button(pressed):
    c = round_button(48, P.CORAL, P.CORAL_DARK, pressed)
    dy = 1.5 if pressed else -1
    for a, b in (((17, 17), (31, 31)), ((31, 17), (17, 31))):
        c.line([(a[0], a[1] + dy), (b[0], b[1] + dy)], 4.5, P.WHITE)
    return c


def arrow_button(direction, pressed):
    c = round_button(48, P.SEA, P.DEEP, pressed)
    dy = 1.5 if pressed else -1
    pts = [(28, 14), (28, 34), (16, 24)] if direction == "l" else [(20, 14), (20, 34), (32, 24)]
    c.polygon([(x, y + dy) for x, y in pts], P.WHITE)
    return c


def check_box():
    c = Canvas(40, 40)
    c.rrect(3, 4, 37, 38, 8, P.DEEP)
    c.rrect(6, 6, 34, 34, 6, c.vgradient(P.WHITE, P.FOAM, 6, 34))
    return c


def check_mark():
    c = Canvas(40, 40)
    c.line([(10, 20), (17, 28), (31, 11)], 5, P.GREEN_DARK)
    c.line([(10, 19), (17, 27), (31, 10)], 3, P.GREEN)
    return c


def bar(w, h, fill):
    c = Canvas(w, h)
    r = h / 2
    if fill is None:
        c.rrect(0, 0, w, h, r, P.NAVY)
        c.rrect(2, 2, w - 2, h - 2, r - 2, mix(P.DEEP, P.NAVY, 0.4))
    else:
        c.rrect(0, 0, w, h, r, c.vgradient(mix(fill, P.WHITE, 0.45), fill, 0, h))
        c.rrect(r * 0.6, 2, w - r * 0.6, h * 0.38, h * 0.15, rgba(P.WHITE, 100))
    return c


def dim():
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, P.DIM)
    return c


def flag(colours):
    c = Canvas(48, 36)
    c.line([(6, 4), (6, 34)], 2.5, P.BROWN_DARK)
    c.rect(7, 5, 44, 27, colours[0])
    c.rect(7, 16, 44, 27, colours[1])
    c.circle(25, 16, 5, colours[2])
    return c


def build(art):
    for size, (w, h) in PANELS.items():
        art.frame(COMMON, "Popup/popup_%s.png" % size, panel(w, h))
    for size, (w, h) in INNERS.items():
        art.frame(COMMON, "Popup/inner_%s.png" % size, inner(w, h))
    art.frame(COMMON, "Popup/title_bar.png", title_bar(260, 48))
    art.frame(COMMON, "Popup/list_row.png", list_row(460, 68))
    for colour, (face, edge) in BUTTON_COLOURS.items():
        for suffix, (w, h) in BUTTON_SIZES.items():
            art.frame(COMMON, "Popup/btn_%s%s.png" % (colour, suffix), button(w, h, face, edge))
            art.frame(COMMON, "Popup/btn_%s%s_on.png" % (colour, suffix), button(w, h, face, edge, pressed=True))
    for name, colour in NAMED_SMALL_BUTTONS.items():
        face, edge = BUTTON_COLOURS[colour]
        art.frame(COMMON, name, button(*BUTTON_SIZES["_s"], face, edge))

    art.frame(COMMON_SMALL, "Popup/btn_x.png", close_button(False))
    art.frame(COMMON_SMALL, "Popup/btn_x_on.png", close_button(True))
    for d in ("l", "r"):
        art.frame(COMMON_SMALL, "Popup/btn_arrow_%s.png" % d, arrow_button(d, False))
        art.frame(COMMON_SMALL, "Popup/btn_arrow_%s_on.png" % d, arrow_button(d, True))
    art.frame(COMMON_SMALL, "Popup/cb_box.png", check_box())
    art.frame(COMMON_SMALL, "Popup/cb_mark.png", check_mark())
    on = check_box()
    on.lay(check_mark())
    art.frame(COMMON_SMALL, "Popup/cb_on.png", on)
    art.frame(COMMON_SMALL, "Popup/cb_off.png", check_box())
    art.frame(COMMON_SMALL, "Popup/dim.png", dim())
    art.frame(COMMON_SMALL, "Popup/bar_back.png", bar(300, 24, None))
    art.frame(COMMON_SMALL, "Popup/bar_fill.png", bar(300, 24, P.GREEN))
    art.frame(COMMON_SMALL, "Popup/bar_back_s.png", bar(160, 16, None))
    art.frame(COMMON_SMALL, "Popup/bar_fill_s.png", bar(160, 16, P.GOLD))
    art.frame(COMMON_SMALL, "Popup/flag_1.png", flag((P.WHITE, P.SEA, P.CORAL)))
    art.frame(COMMON_SMALL, "Popup/flag_2.png", flag((P.SEA, P.WHITE, P.GOLD)))
    for kind in CURRENCIES:
        pic = icons.icon(kind)
        art.frame(COMMON_SMALL, "Common/icon_%s.png" % kind, icons.small(pic, 36))
        art.frame(COMMON_SMALL, "Common/icon_%s_l.png" % kind, pic)

    for path, (w, h, fill, rim) in glyphs.ATLASES.items():
        art.picture(path, glyphs.atlas(w, h, fill, rim))
