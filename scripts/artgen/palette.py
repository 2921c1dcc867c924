# The game's colours: one sea palette for every picture. Each is (r, g, b) or (r, g, b, a).
# docs/art.md lists them; pick from here rather than writing new numbers into a module.

DEEP = (22, 58, 110)        # deep sea blue: borders, outlines, dark text backs
NAVY = (12, 32, 66)         # the darkest blue: shadows, digit outlines
SEA = (38, 112, 190)        # mid blue: blue buttons, water
LIGHT = (120, 196, 236)     # light blue: highlights, inner panels
FOAM = (214, 240, 250)      # the palest blue: panel faces
WHITE = (255, 255, 255)
SAND = (242, 204, 128)      # sand: warm buttons, frames of rewards
SAND_DARK = (186, 128, 52)  # sand's border and shade
CORAL = (240, 108, 94)      # coral: close buttons, warnings
CORAL_DARK = (170, 56, 50)
GREEN = (88, 190, 112)      # sea-grass green: confirm buttons
GREEN_DARK = (34, 116, 58)
GREY = (168, 178, 188)      # off and locked faces
GREY_DARK = (96, 104, 114)
GOLD = (255, 200, 40)       # coins and gold
GOLD_DARK = (176, 116, 10)
PEARL = (244, 236, 250)
PEARL_DARK = (160, 140, 190)
PURPLE = (156, 104, 214)
PURPLE_DARK = (88, 52, 140)
BROWN = (150, 96, 56)
BROWN_DARK = (92, 56, 30)
SILVER = (210, 218, 228)
SILVER_DARK = (120, 130, 146)
BRONZE = (212, 140, 84)
BRONZE_DARK = (128, 74, 36)
PINK = (250, 160, 190)
PINK_DARK = (186, 80, 120)
ORANGE = (255, 150, 50)
ORANGE_DARK = (180, 84, 10)
TEAL = (60, 196, 186)
TEAL_DARK = (20, 112, 110)
BLACK = (0, 0, 0)

SHADOW = NAVY + (110,)   # the soft shadow under panels and buttons
DIM = (0, 0, 0, 180)     # the dim behind popups

# Fish by grade 1..9 (body, darker edge): from pale shallow-water colours to the rare ones.
# Grade 8 is the sell-only junk, grade 9 the special prizes.
GRADE = {
    1: ((150, 200, 220), (70, 120, 150)),
    2: ((110, 200, 150), (40, 120, 80)),
    3: ((250, 170, 80), (170, 90, 20)),
    4: ((240, 110, 110), (150, 40, 50)),
    5: ((170, 130, 230), (90, 60, 160)),
    6: ((60, 120, 220), (20, 50, 130)),
    7: ((255, 210, 60), (170, 110, 0)),
    8: ((150, 140, 120), (90, 80, 60)),
    9: ((255, 240, 200), (200, 150, 40)),
}
