# The small tables: levels, attendance and first-gift rewards, golf targets.


def levels():
    """Row r (from 1) holds the experience needed to reach level r; row 51 also serves every level
    above 50. Level 1 needs nothing; the cat starts with 40 to reach level 2."""
    rows = [dict(lv=1, exp=0)]
    for lv in range(2, 52):
        exp = 20 * lv + 5 * (lv - 2) * (lv - 3)
        rows.append(dict(lv=lv, exp=int(round(exp, -1))))
    return rows


# Attendance card, day 1..28: (item, count) or two pairs on the milestone days.
ATTEND = [
    [(1001, 500)], [(2002, 10)], [(1141, 1)], [(1010, 10)], [(1001, 1000)], [(1004, 2)],
    [(1002, 3), (1141, 2)],
    [(1001, 1000)], [(2003, 10)], [(1141, 2)], [(1010, 20)], [(1001, 1500)], [(1004, 3)],
    [(1039, 1), (1002, 3)],
    [(1001, 1500)], [(2004, 10)], [(1141, 2)], [(1150, 2)], [(1001, 2000)], [(1004, 3)],
    [(1002, 5), (1141, 3)],
    [(1001, 2000)], [(2005, 10)], [(1141, 3)], [(1152, 2)], [(1001, 3000)], [(1004, 5)],
    [(1039, 3), (1002, 10)],
]

# New-player gifts, day 1..7.
FIRST = [
    [(1001, 1000), (1141, 3)], [(2002, 20)], [(1150, 3), (1010, 10)], [(1002, 5)],
    [(1039, 1)], [(1141, 5), (1004, 3)], [(1002, 10), (1039, 2)],
]


def reward_rows(days):
    rows = []
    for day, pairs in enumerate(days, start=1):
        r = dict(idx=day, code=pairs[0][0], count=pairs[0][1])
        if len(pairs) > 1:
            r.update(code1=pairs[1][0], count1=pairs[1][1])
        rows.append(r)
    return rows


# Golf: four courses of five holes, one target each. Positions are in the course's pixel space
# (x 0..800; y 250 near, 420 far), sizes in pixels. A moving target swings between its x and
# MoveXPos, one pixel every MoveSpeed frames; a shielded one is covered for ExeTime seconds and
# open for UnExeTime seconds.
GOLF = [
    # course 0, Sunny Bay: still targets
    [dict(x=400, y=300, hp=1, w=120, h=130), dict(x=330, y=320, hp=1, w=110, h=120),
     dict(x=470, y=340, hp=2, w=110, h=120), dict(x=300, y=360, hp=2, w=100, h=110),
     dict(x=450, y=380, hp=3, w=100, h=110)],
    # course 1, Palm Island: the first moving targets
    [dict(x=400, y=310, hp=2, w=110, h=120), dict(x=280, y=330, hp=2, w=100, h=110, move=(520, 3)),
     dict(x=500, y=350, hp=3, w=100, h=110), dict(x=250, y=370, hp=3, w=95, h=105, move=(550, 2)),
     dict(x=420, y=390, hp=4, w=90, h=100)],
    # course 2, Storm Cape: moving and shielded targets
    [dict(x=400, y=320, hp=2, w=100, h=110, move=(300, 3)),
     dict(x=350, y=340, hp=3, w=95, h=105, shield=(3, 4)),
     dict(x=220, y=360, hp=3, w=90, h=100, move=(580, 2)),
     dict(x=480, y=380, hp=4, w=90, h=100, shield=(3, 3)),
     dict(x=260, y=400, hp=5, w=85, h=95, move=(540, 2), shield=(2, 4))],
    # course 3, Frost Reef: far, small and quick
    [dict(x=400, y=340, hp=3, w=95, h=105, move=(250, 2)),
     dict(x=300, y=360, hp=4, w=90, h=100, shield=(3, 3)),
     dict(x=200, y=380, hp=4, w=85, h=95, move=(600, 1)),
     dict(x=500, y=400, hp=5, w=80, h=90, move=(300, 1), shield=(3, 3)),
     dict(x=400, y=420, hp=5, w=80, h=90, move=(220, 1), shield=(4, 3))],
]


def golf_targets():
    out = {}
    for course, holes in enumerate(GOLF, start=1):
        for hole, t in enumerate(holes, start=1):
            move_x, speed = t.get("move", (t["x"], 0))
            exe, unexe = t.get("shield", (0, 0))
            out[f"Level{course}_{hole}"] = [dict(
                idx=1, xPos=t["x"], yPos=t["y"], HP=t["hp"], TargetWidth=t["w"], TargetHeight=t["h"],
                StartXPos=0, StartYPos=20, MoveState=1 if "move" in t else 0, MoveSpeed=speed,
                MoveXPos=move_x, MoveYPos=t["y"], DefenceCheck=1 if "shield" in t else 0,
                ExeTime=exe, UnExeTime=unexe)]
    return out
