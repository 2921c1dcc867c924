# The fish table: "Data/fishdata.json", "Data/<lang>/fishdata.json", the fish book and the
# fishing grounds.
#
# A fish of grade g (1..7) has a code g * 1000 + n: the play modes sort the table into grades by
# code / 1000, and the fish book shows the grade field, so both must agree. Grade 8 catches can
# only be sold, grade 9 are the special prizes (codes 9001..9101, named after their item).

from items import ITEMS, LANGS

# Per grade: (en, ko, es, jp, cn), smallest and largest size in cm, grams per cm.
FISH = {
    1: [
        (("Anchovy", "멸치", "Anchoa", "カタクチイワシ", "鳀鱼"), 8, 15, 2),
        (("Goby", "망둥어", "Gobio", "ハゼ", "虾虎鱼"), 7, 18, 3),
        (("Horse Mackerel", "전갱이", "Jurel", "アジ", "竹荚鱼"), 15, 35, 8),
        (("Smelt", "빙어", "Eperlano", "ワカサギ", "胡瓜鱼"), 8, 14, 2),
        (("Mullet", "숭어", "Lisa", "ボラ", "鲻鱼"), 25, 60, 20),
        (("Herring", "청어", "Arenque", "ニシン", "鲱鱼"), 20, 35, 9),
        (("Halfbeak", "학꽁치", "Agujeta", "サヨリ", "针鱼"), 20, 40, 3),
        (("Blenny", "베도라치", "Blenio", "ギンポ", "鳚鱼"), 10, 20, 3),
        (("Damselfish", "자리돔", "Castañuela", "スズメダイ", "雀鲷"), 8, 15, 5),
        (("Filefish", "쥐치", "Pez lija", "カワハギ", "马面鲀"), 15, 30, 12),
        (("Sand Lance", "까나리", "Lanzón", "イカナゴ", "玉筋鱼"), 10, 20, 1),
        (("Chub Mackerel", "고등어", "Caballa", "サバ", "鲐鱼"), 25, 45, 15),
        (("Pacific Saury", "꽁치", "Paparda", "サンマ", "秋刀鱼"), 25, 35, 5),
        (("Rockfish", "볼락", "Pez roca", "メバル", "平鲉"), 15, 30, 12),
        (("Cardinalfish", "동갈돔", "Pez cardenal", "テンジクダイ", "天竺鲷"), 6, 12, 3),
        (("Surfperch", "망상어", "Perca de mar", "ウミタナゴ", "海鲫"), 15, 25, 12),
    ],
    2: [
        (("Flounder", "가자미", "Platija", "カレイ", "鲽鱼"), 20, 45, 25),
        (("Pufferfish", "복어", "Pez globo", "フグ", "河豚"), 15, 35, 25),
        (("Flying Fish", "날치", "Pez volador", "トビウオ", "飞鱼"), 20, 35, 10),
        (("Sea Chub", "벵에돔", "Chopa", "メジナ", "瓜子鱲"), 25, 50, 30),
        (("Black Porgy", "감성돔", "Sargo negro", "クロダイ", "黑鲷"), 25, 55, 35),
        (("Scorpionfish", "쏨뱅이", "Rascacio", "カサゴ", "鲉鱼"), 15, 30, 20),
        (("Squid", "오징어", "Calamar", "イカ", "鱿鱼"), 20, 40, 15),
        (("Octopus", "문어", "Pulpo", "タコ", "章鱼"), 30, 90, 40),
        (("Red Gurnard", "성대", "Rubio", "ホウボウ", "绿鳍鱼"), 20, 40, 15),
        (("Sea Bass", "농어", "Lubina", "スズキ", "鲈鱼"), 40, 90, 40),
        (("Spanish Mackerel", "삼치", "Caballa española", "サワラ", "马鲛鱼"), 50, 100, 30),
        (("Cutlassfish", "갈치", "Pez sable", "タチウオ", "带鱼"), 60, 130, 6),
        (("Parrotfish", "비늘돔", "Pez loro", "ブダイ", "鹦嘴鱼"), 25, 50, 30),
        (("Butterflyfish", "나비고기", "Pez mariposa", "チョウチョウウオ", "蝴蝶鱼"), 10, 20, 8),
    ],
    3: [
        (("Red Sea Bream", "참돔", "Pargo rojo", "マダイ", "真鲷"), 30, 80, 50),
        (("Olive Flounder", "광어", "Lenguado", "ヒラメ", "牙鲆"), 35, 90, 45),
        (("Yellowtail", "방어", "Medregal", "ブリ", "鰤鱼"), 50, 110, 70),
        (("Striped Beakfish", "돌돔", "Pez cuchillo", "イシダイ", "条石鲷"), 25, 60, 50),
        (("Grouper", "능성어", "Mero", "ハタ", "石斑鱼"), 40, 100, 80),
        (("Lionfish", "쏠배감펭", "Pez león", "ミノカサゴ", "狮子鱼"), 15, 35, 20),
        (("Monkfish", "아귀", "Rape", "アンコウ", "鮟鱇"), 40, 100, 90),
        (("Cuttlefish", "갑오징어", "Sepia", "コウイカ", "墨鱼"), 15, 40, 30),
        (("Moray Eel", "곰치", "Morena", "ウツボ", "海鳝"), 60, 150, 20),
        (("Mahi-mahi", "만새기", "Dorado", "シイラ", "鲯鳅"), 60, 140, 60),
        (("Greater Amberjack", "잿방어", "Pez limón", "カンパチ", "高体鰤"), 50, 120, 70),
        (("Tiger Puffer", "자주복", "Pez globo tigre", "トラフグ", "红鳍东方鲀"), 30, 70, 50),
    ],
    4: [
        (("Skipjack Tuna", "가다랑어", "Listado", "カツオ", "鲣鱼"), 50, 100, 100),
        (("Barracuda", "꼬치고기", "Barracuda", "カマス", "梭鱼"), 60, 160, 50),
        (("Stingray", "노랑가오리", "Pastinaca", "アカエイ", "赤魟"), 60, 200, 100),
        (("Napoleon Wrasse", "나폴레옹피시", "Pez Napoleón", "メガネモチノウオ", "苏眉鱼"), 80, 200, 200),
        (("Giant Trevally", "무명갈전갱이", "Jurel gigante", "ロウニンアジ", "浪人鲹"), 60, 150, 150),
        (("Salmon", "연어", "Salmón", "サケ", "鲑鱼"), 50, 100, 60),
        (("Wahoo", "꼬치삼치", "Peto", "カマスサワラ", "刺鲅"), 80, 200, 80),
        (("Halibut", "큰넙치", "Fletán", "オヒョウ", "大比目鱼"), 80, 250, 300),
        (("Conger Eel", "붕장어", "Congrio", "アナゴ", "星鳗"), 50, 150, 20),
        (("Spiny Lobster", "닭새우", "Langosta", "イセエビ", "龙虾"), 20, 50, 40),
    ],
    5: [
        (("Yellowfin Tuna", "황다랑어", "Rabil", "キハダマグロ", "黄鳍金枪鱼"), 80, 200, 400),
        (("Ocean Sunfish", "개복치", "Pez luna", "マンボウ", "翻车鱼"), 100, 300, 800),
        (("Hammerhead Shark", "귀상어", "Tiburón martillo", "シュモクザメ", "双髻鲨"), 150, 400, 500),
        (("Manta Ray", "쥐가오리", "Manta", "オニイトマキエイ", "蝠鲼"), 200, 500, 600),
        (("Swordfish", "황새치", "Pez espada", "メカジキ", "剑鱼"), 150, 400, 400),
        (("Sailfish", "돛새치", "Pez vela", "バショウカジキ", "旗鱼"), 150, 300, 250),
        (("King Salmon", "왕연어", "Salmón real", "キングサーモン", "帝王鲑"), 70, 150, 150),
        (("Giant Grouper", "대왕바리", "Mero gigante", "タマカイ", "鞍带石斑鱼"), 100, 250, 1000),
    ],
    6: [
        (("Bluefin Tuna", "참다랑어", "Atún rojo", "クロマグロ", "蓝鳍金枪鱼"), 150, 300, 1200),
        (("Blue Marlin", "청새치", "Marlín azul", "クロカジキ", "蓝枪鱼"), 200, 450, 800),
        (("Great White Shark", "백상아리", "Tiburón blanco", "ホホジロザメ", "大白鲨"), 300, 600, 1500),
        (("Giant Squid", "대왕오징어", "Calamar gigante", "ダイオウイカ", "大王乌贼"), 400, 1200, 300),
        (("Oarfish", "산갈치", "Pez remo", "リュウグウノツカイ", "皇带鱼"), 300, 800, 60),
        (("Whale Shark", "고래상어", "Tiburón ballena", "ジンベエザメ", "鲸鲨"), 500, 1200, 3000),
    ],
    7: [
        (("Coelacanth", "실러캔스", "Celacanto", "シーラカンス", "腔棘鱼"), 100, 200, 500),
        (("Golden Marlin", "황금 청새치", "Marlín dorado", "黄金カジキ", "黄金枪鱼"), 250, 500, 900),
        (("Sea Dragon", "해룡", "Dragón marino", "海竜", "海龙"), 300, 900, 1000),
        (("Kraken", "크라켄", "Kraken", "クラーケン", "克拉肯"), 800, 2000, 2000),
    ],
}

# Sell-only catches.
JUNK = [
    ("Old Boot", "낡은 장화", "Bota vieja", "古い長靴", "旧靴子"),
    ("Tin Can", "빈 깡통", "Lata vacía", "空き缶", "空罐头"),
    ("Seaweed", "해초", "Alga", "海藻", "海草"),
    ("Driftwood", "유목", "Madera flotante", "流木", "浮木"),
    ("Broken Net", "찢어진 그물", "Red rota", "破れた網", "破渔网"),
    ("Plastic Bottle", "페트병", "Botella de plástico", "ペットボトル", "塑料瓶"),
    ("Rusty Hook", "녹슨 낚싯바늘", "Anzuelo oxidado", "錆びた釣り針", "生锈的鱼钩"),
    ("Jellyfish", "해파리", "Medusa", "クラゲ", "水母"),
]

# Per grade: exp, sale value, casting distance (pixels) and the weight of a fish among its grade.
GRADE_VALUES = {
    1: dict(exp=6, sale=20, distance=122, chance=100, rate=90, speed=3),
    2: dict(exp=15, sale=50, distance=130, chance=70, rate=80, speed=4),
    3: dict(exp=30, sale=120, distance=145, chance=45, rate=70, speed=5),
    4: dict(exp=60, sale=300, distance=160, chance=25, rate=60, speed=6),
    5: dict(exp=120, sale=700, distance=180, chance=12, rate=45, speed=7),
    6: dict(exp=250, sale=1500, distance=200, chance=5, rate=30, speed=8),
    7: dict(exp=600, sale=4000, distance=220, chance=1, rate=15, speed=9),
}

# The special prizes: catch code -> (item id, count); counts above 1 show in the name.
def special_prizes():
    table = {}
    for code in range(9001, 9102):
        if 9001 <= code <= 9005:
            iid = code - 7981
        elif 9006 <= code <= 9011:
            iid = code - 7004
        elif 9012 <= code <= 9017:
            iid = (1014, 1017, 1015, 1018, 1016, 1019)[code - 9012]
        elif 9018 <= code <= 9031:
            iid = code - 7993
        elif 9032 <= code <= 9065:
            iid = code - 7970
        elif code in (9067, 9068):
            iid = code - 7968
        elif code == 9069:
            iid = 1002
        elif code in (9070, 9071, 9072):
            table[code] = (1001, (100, 1000, 10000)[code - 9070])
            continue
        elif 9073 <= code <= 9075:
            iid = (1103, 1104, 1102)[code - 9073]
        elif 9076 <= code <= 9079:
            iid = (1105, 1107, 1106, 1108)[code - 9076]
        elif code == 9080:
            iid = 1112
        elif 9081 <= code <= 9095:
            iid = code - 7965
        elif 9097 <= code <= 9101:
            iid = code - 7965
        else:
            continue  # 9066 and 9096 stand for nothing
        table[code] = (iid, 1)
    return table


JACKPOT_CODES = set(range(9055, 9066)) | {9067, 9068}


def fish_rows():
    """Rows of "Data/fishdata.json" and the names per language, in code order."""
    rows, names = [], {lang: [] for lang in LANGS}
    image = 0
    for grade, fishes in FISH.items():
        v = GRADE_VALUES[grade]
        for n, (name, smallest, largest, grams) in enumerate(fishes, start=1):
            image += 1
            code = grade * 1000 + n
            # Small spread inside a grade so that fish of one grade are not all alike.
            spread = (n % 4) - 1
            rows.append(dict(
                code=code, grade=grade, minsize=smallest * 10, maxsize=largest * 10, spw=grams,
                distance=min(220, v["distance"] + 2 * spread),
                exp=v["exp"] + spread * max(1, v["exp"] // 10),
                salemoney=v["sale"] + spread * max(1, v["sale"] // 10),
                imageNum=image, chance=v["chance"],
                effect=1 if grade <= 4 else (2 if grade <= 6 else 3),
                Cx=200 + 4 * spread, Cy=60 + 2 * spread, Range=20 + 2 * grade,
                Rate=v["rate"], Height=(n % 3), Speed=v["speed"],
                eyecount=1, eyex1=70 + 2 * spread, eyey1=12))
            for i, lang in enumerate(LANGS):
                names[lang].append(dict(code=code, name=name[i]))
    for n, name in enumerate(JUNK, start=1):
        image += 1
        code = 8000 + n
        rows.append(dict(code=code, grade=8, minsize=100, maxsize=400, spw=5, distance=122,
                         exp=1, salemoney=5, imageNum=image, chance=20, effect=1,
                         Cx=128, Cy=64, Range=30, Rate=95, Height=0, Speed=1, eyecount=0))
        for i, lang in enumerate(LANGS):
            names[lang].append(dict(code=code, name=name[i]))
    prize_image = image + 1
    for code, (iid, count) in special_prizes().items():
        rows.append(dict(code=code, grade=9, minsize=0, maxsize=0, spw=0, distance=122,
                         exp=50, salemoney=0, imageNum=prize_image, chance=1,
                         effect=3 if code in JACKPOT_CODES else 2,
                         Cx=128, Cy=64, Range=40, Rate=50, Height=2, Speed=1, eyecount=0))
        for lang in LANGS:
            name = ITEMS[iid][lang][0]
            if count > 1:
                name = f"{count:,} {name}"
            names[lang].append(dict(code=code, name=name))
    return rows, names


def fish_book():
    """Seven books, one per grade, listing the fish of that grade."""
    return {f"Group{grade}": [dict(idx=n, fishcode=grade * 1000 + n)
                              for n in range(1, len(FISH[grade]) + 1)]
            for grade in range(1, 8)}


def fishing_grounds():
    """The four fishing grounds: which fish bite there and how often (percent of 100)."""
    def ground(shares):
        rows = []
        for grades, share in shares:
            codes = [g * 1000 + n for g in grades for n in range(1, len(FISH[g]) + 1)] \
                if isinstance(grades, tuple) else grades
            each = max(1, share // len(codes))
            rows += [dict(code=c, percent=each) for c in codes]
        return rows
    junk = [8000 + n for n in range(1, len(JUNK) + 1)]
    return {
        "Fishery1": ground([((1,), 70), ((2,), 20), (junk, 10)]),          # shallow bay
        "Fishery2": ground([((2,), 50), ((3,), 35), ((4,), 10), (junk, 5)]),  # coral reef
        "Fishery3": ground([((3,), 40), ((4,), 40), ((5,), 15), ([9070, 9071, 9032, 9036], 5)]),  # open sea
        "Fishery4": ground([((4,), 35), ((5,), 35), ((6,), 22), ((7,), 4), ([9072, 9055, 9067], 4)]),  # trench
    }
