"""The bait list: the narrow row of one bait and the sunk back of the list."""

from common import inner, list_row

SHEET = "MainIcon/PlusPlist.plist"


def build(art):
    art.frame(SHEET, "LureMount/row.png", list_row(320, 68))
    art.frame(SHEET, "LureMount/back.png", inner(350, 270))
