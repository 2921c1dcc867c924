# The digits and signs of the number atlases, drawn as strokes (no font): a unit box, y down.
# The atlas order is the character order from "+" to ":", so a digit label names firstChar "+".

import math

from artlib import Canvas, mix
import palette as P

FIRST = "+"
CHARS = "".join(chr(c) for c in range(ord("+"), ord(":") + 1))  # + , - . / 0-9 :


def _arc(cx, cy, rx, ry, a0, a1, n=28):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _flip(strokes):
    return [[(1 - x, 1 - y) for x, y in s] for s in strokes]


_SIX = [_arc(0.62, 0.64, 0.42, 0.56, -112, -180), _arc(0.5, 0.68, 0.29, 0.26, 0, 360)]

# Each glyph: strokes (polylines) and dots (x, y, radius).
STROKES = {
    "+": ([[(0.5, 0.3), (0.5, 0.78)], [(0.26, 0.54), (0.74, 0.54)]], []),
    ",": ([[(0.54, 0.86), (0.42, 1.0)]], [(0.54, 0.86, 0.07)]),
    "-": ([[(0.26, 0.56), (0.74, 0.56)]], []),
    ".": ([], [(0.5, 0.88, 0.09)]),
    "/": ([[(0.76, 0.06), (0.24, 0.94)]], []),
    "0": ([_arc(0.5, 0.5, 0.31, 0.43, 0, 360)], []),
    "1": ([[(0.3, 0.22), (0.54, 0.06), (0.54, 0.94)]], []),
    "2": ([_arc(0.5, 0.3, 0.29, 0.24, 190, 385) + [(0.2, 0.94), (0.82, 0.94)]], []),
    "3": ([_arc(0.5, 0.28, 0.27, 0.22, -160, 90), _arc(0.5, 0.71, 0.3, 0.23, -90, 160)], []),
    "4": ([[(0.66, 0.94), (0.66, 0.06), (0.16, 0.68), (0.86, 0.68)]], []),
    "5": ([[(0.78, 0.06), (0.3, 0.06), (0.25, 0.46)] + _arc(0.5, 0.65, 0.3, 0.29, -140, 150)], []),
    "6": (_SIX, []),
    "7": ([[(0.18, 0.06), (0.82, 0.06), (0.4, 0.94)]], []),
    "8": ([_arc(0.5, 0.28, 0.24, 0.21, 0, 360), _arc(0.5, 0.71, 0.3, 0.23, 0, 360)], []),
    "9": (_flip(_SIX), []),
    ":": ([], [(0.5, 0.34, 0.09), (0.5, 0.8, 0.09)]),
}
assert set(STROKES) == set(CHARS)


def glyph(ch, w, h, fill, rim, weight=0.13):
    """One character in a w x h cell: a stroke of fill with a rim of the darker colour."""
    c = Canvas(w, h)
    strokes, dots = STROKES[ch]
    mx, my = w * 0.16, h * 0.1
    gw, gh = w - 2 * mx, h - 2 * my
    width = h * weight
    for s in strokes:
        c.line([(mx + x * gw, my + y * gh) for x, y in s], width, fill)
    for x, y, r in dots:
        c.circle(mx + x * gw, my + y * gh, r * gh + width * 0.2, fill)
    c.outline(max(1.0, h * 0.06), rim)
    return c


def atlas(w, h, fill, rim):
    """The atlas of a digit label: the characters of CHARS side by side, each w x h."""
    c = Canvas(w * len(CHARS), h)
    for i, ch in enumerate(CHARS):
        g = glyph(ch, w, h, fill, rim)
        c.lay(g, i * w, 0)
    return c


ATLASES = {
    # path below res/: (cell width, cell height, fill, rim)
    "Common/Number/num_white_16.png": (11, 16, P.WHITE, P.NAVY),
    "Common/Number/num_white_24.png": (16, 24, P.WHITE, P.NAVY),
    "Common/Number/num_blue_24.png": (16, 24, P.DEEP, mix(P.FOAM, P.WHITE, 0.5)),
    "Common/Number/num_gold_32.png": (22, 32, P.GOLD, P.BROWN_DARK),
}
