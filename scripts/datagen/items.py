# The item catalogue: "Data/item.json" (id and prize grade) and "Data/<lang>/item.json" (texts).
#
# ITEMS: id -> {"effect": prize grade 1 normal, 2 high, 3 jackpot,
#               lang: (name, explain[, explain2])} for the languages of LANGS.
# explain is the long text of the item lists, explain2 the one-line text of the store cells
# (left empty, the game shows explain there).

LANGS = ("en", "ko", "es", "jp", "cn")

ITEMS = {}


def item(iid, effect, **texts):
    assert iid not in ITEMS, iid
    assert set(texts) == set(LANGS), iid
    ITEMS[iid] = dict(effect=effect, **texts)


# --- currencies and counters ---------------------------------------------------------------
item(1001, 1,
     en=("Gold", "Coins of the sea. Buy bait, items and tickets with them.", "Coins for the basic store"),
     ko=("골드", "바다의 동전입니다. 미끼와 아이템, 티켓을 살 수 있습니다.", "일반 상점의 화폐"),
     es=("Oro", "Monedas del mar. Sirven para comprar cebos, objetos y boletos.", "Moneda de la tienda básica"),
     jp=("ゴールド", "海のコイン。餌やアイテム、チケットを購入できます。", "ベーシックショップの通貨"),
     cn=("金币", "海洋的货币，可以购买鱼饵、道具和门票。", "普通商店的货币"))
item(1002, 1,
     en=("Pearl", "Precious pearls. Trade them for gold and special goods.", "Premium currency"),
     ko=("진주", "귀한 진주입니다. 골드와 특별한 상품으로 바꿀 수 있습니다.", "프리미엄 화폐"),
     es=("Perla", "Perlas preciosas. Cámbialas por oro y artículos especiales.", "Moneda premium"),
     jp=("真珠", "貴重な真珠。ゴールドや特別な商品と交換できます。", "プレミアム通貨"),
     cn=("珍珠", "珍贵的珍珠，可兑换金币和特别商品。", "高级货币"))
item(1003, 1,
     en=("Lucky Coin", "A shiny coin that brings luck to a lucky draw.", ""),
     ko=("행운의 동전", "행운의 뽑기에 쓰는 반짝이는 동전입니다.", ""),
     es=("Moneda de la suerte", "Una moneda brillante que trae suerte en los sorteos.", ""),
     jp=("ラッキーコイン", "抽選に幸運を呼ぶピカピカのコイン。", ""),
     cn=("幸运币", "能在抽奖中带来好运的闪亮硬币。", ""))
item(1004, 1,
     en=("Roulette Ticket", "One spin of the ticket roulette.", "One roulette spin"),
     ko=("룰렛 티켓", "티켓 룰렛을 한 번 돌릴 수 있습니다.", "룰렛 1회"),
     es=("Boleto de ruleta", "Un giro en la ruleta de boletos.", "Un giro de ruleta"),
     jp=("ルーレットチケット", "チケットルーレットを1回まわせます。", "ルーレット1回"),
     cn=("轮盘券", "可以转动一次门票轮盘。", "轮盘一次"))
item(1005, 2,
     en=("Ad-Free Pass", "Removes the banner and video adverts from the game.", ""),
     ko=("광고 제거 패스", "게임의 배너와 동영상 광고를 없애 줍니다.", ""),
     es=("Pase sin anuncios", "Quita los anuncios de banner y de vídeo del juego.", ""),
     jp=("広告削除パス", "ゲーム内のバナー広告と動画広告を消します。", ""),
     cn=("去广告通行证", "移除游戏中的横幅广告和视频广告。", ""))
item(1006, 2,
     en=("Premium Pass", "A member's pass with daily bonus gifts.", ""),
     ko=("프리미엄 패스", "매일 보너스 선물을 받는 회원 패스입니다.", ""),
     es=("Pase premium", "Un pase de socio con regalos diarios.", ""),
     jp=("プレミアムパス", "毎日ボーナスが届くメンバーパス。", ""),
     cn=("高级通行证", "每天都能领取奖励的会员通行证。", ""))
for iid, (en, ko, es, jp, cn) in {
        1007: ("Bronze", "동", "de bronce", "ブロンズ", "铜"),
        1008: ("Silver", "은", "de plata", "シルバー", "银"),
        1009: ("Gold", "금", "de oro", "ゴールド", "金"),
}.items():
    item(iid, 2,
         en=(f"{en} Trophy", "Awarded for outstanding fishing.", ""),
         ko=(f"{ko} 트로피", "뛰어난 낚시 실력에 주어지는 트로피입니다.", ""),
         es=(f"Trofeo {es}", "Se otorga por una pesca extraordinaria.", ""),
         jp=(f"{jp}トロフィー", "すばらしい釣りの腕前をたたえるトロフィー。", ""),
         cn=(f"{cn}奖杯", "授予出色垂钓者的奖杯。", ""))
item(1010, 1,
     en=("Fish Food", "Feeds a fish in your aquarium. Well-fed fish grow and may bring a bonus.", "Feed your aquarium fish"),
     ko=("물고기 먹이", "수조의 물고기에게 줍니다. 배부른 물고기는 자라고 보너스를 주기도 합니다.", "수조 물고기의 먹이"),
     es=("Comida para peces", "Alimenta a un pez de tu acuario. Los peces bien alimentados crecen y pueden dar un premio.", "Alimenta a tus peces"),
     jp=("魚のエサ", "水槽の魚にあげます。満腹の魚は成長し、ボーナスをくれることも。", "水槽の魚のエサ"),
     cn=("鱼食", "喂养鱼缸中的鱼。吃饱的鱼会长大，还可能带来奖励。", "鱼缸里的鱼食"))
for iid, names in {
        1011: ("Sea Shell", "조개껍데기", "Concha", "貝殻", "贝壳"),
        1012: ("Conch Shell", "소라껍데기", "Caracola", "ほら貝", "海螺"),
        1013: ("Pearl Oyster", "진주조개", "Ostra perlera", "真珠貝", "珍珠贝"),
}.items():
    item(iid, 1,
         en=(names[0], "A gift from a well-fed fish. Collectors love it.", ""),
         ko=(names[1], "배부른 물고기가 준 선물입니다. 수집가들이 좋아합니다.", ""),
         es=(names[2], "Un regalo de un pez bien alimentado. A los coleccionistas les encanta.", ""),
         jp=(names[3], "満腹の魚からの贈り物。コレクターに人気です。", ""),
         cn=(names[4], "吃饱的鱼送来的礼物，收藏家的最爱。", ""))

# --- tradable treasures (sold in the inventory, some upgradable) ---------------------------
TREASURE_TEXT = dict(
    en="A treasure fished up from the sea. Sell it or keep it.",
    ko="바다에서 낚아 올린 보물입니다. 팔거나 간직하세요.",
    es="Un tesoro sacado del mar. Véndelo o guárdalo.",
    jp="海から釣り上げたお宝。売るか、大切に持っておこう。",
    cn="从海里钓上来的宝物，可以出售或收藏。")
UPGRADE_TEXT = dict(
    en="A treasure fished up from the sea. Combine several into a better one.",
    ko="바다에서 낚아 올린 보물입니다. 여러 개를 모아 더 좋은 보물로 만들 수 있습니다.",
    es="Un tesoro sacado del mar. Combina varios para obtener uno mejor.",
    jp="海から釣り上げたお宝。いくつか集めると上位のお宝にできます。",
    cn="从海里钓上来的宝物，集齐数个可合成更好的宝物。")
TREASURES = {
    1014: (2, ("Bronze Anchor", "청동 닻", "Ancla de bronce", "ブロンズの錨", "青铜锚"), True),
    1015: (2, ("Silver Anchor", "은 닻", "Ancla de plata", "シルバーの錨", "白银锚"), True),
    1016: (3, ("Gold Anchor", "황금 닻", "Ancla de oro", "ゴールドの錨", "黄金锚"), False),
    1017: (2, ("Bronze Compass", "청동 나침반", "Brújula de bronce", "ブロンズの羅針盤", "青铜罗盘"), True),
    1018: (2, ("Silver Compass", "은 나침반", "Brújula de plata", "シルバーの羅針盤", "白银罗盘"), True),
    1036: (1, ("Old Bottle", "낡은 병", "Botella vieja", "古びた瓶", "旧瓶子"), False),
    1037: (1, ("Message in a Bottle", "편지가 든 병", "Mensaje en una botella", "手紙入りの瓶", "漂流瓶"), False),
    1038: (2, ("Ship in a Bottle", "병 속의 배", "Barco en una botella", "ボトルシップ", "瓶中船"), False),
    1062: (2, ("Ancient Coin", "고대 동전", "Moneda antigua", "古代のコイン", "古代硬币"), False),
    1063: (2, ("Silver Goblet", "은 잔", "Copa de plata", "銀の杯", "银杯"), False),
    1064: (2, ("Gold Goblet", "황금 잔", "Copa de oro", "金の杯", "金杯"), False),
    1065: (1, ("Pirate Bandana", "해적 두건", "Pañuelo pirata", "海賊のバンダナ", "海盗头巾"), False),
    1066: (1, ("Pirate Hat", "해적 모자", "Sombrero pirata", "海賊の帽子", "海盗帽"), False),
    1067: (2, ("Pirate Hook", "해적 갈고리", "Garfio pirata", "海賊のフック", "海盗铁钩"), False),
    1068: (2, ("Pirate Sword", "해적의 검", "Espada pirata", "海賊の剣", "海盗剑"), False),
    1069: (2, ("Treasure Map", "보물 지도", "Mapa del tesoro", "宝の地図", "藏宝图"), False),
    1070: (2, ("Pirate Chest", "해적 상자", "Cofre pirata", "海賊の宝箱", "海盗宝箱"), False),
    1071: (1, ("Brass Lantern", "황동 랜턴", "Farol de latón", "真鍮のランタン", "黄铜提灯"), False),
    1072: (1, ("Ship's Bell", "배의 종", "Campana de barco", "船の鐘", "船钟"), False),
    1073: (2, ("Ship's Log", "항해 일지", "Cuaderno de bitácora", "航海日誌", "航海日志"), False),
    1074: (2, ("Ship's Wheel", "배의 키", "Timón", "船の舵輪", "船舵"), False),
    1075: (2, ("Figurehead", "뱃머리 조각상", "Mascarón de proa", "船首像", "船首像"), False),
    1076: (2, ("Captain's Telescope", "선장의 망원경", "Catalejo del capitán", "船長の望遠鏡", "船长的望远镜"), False),
    1077: (1, ("Mermaid Scale", "인어의 비늘", "Escama de sirena", "人魚のうろこ", "人鱼鳞片"), False),
    1078: (1, ("Mermaid Comb", "인어의 빗", "Peine de sirena", "人魚のくし", "人鱼梳"), False),
    1079: (2, ("Mermaid Mirror", "인어의 거울", "Espejo de sirena", "人魚の鏡", "人鱼之镜"), False),
    1080: (2, ("Mermaid Necklace", "인어의 목걸이", "Collar de sirena", "人魚の首飾り", "人鱼项链"), False),
    1081: (2, ("Mermaid Harp", "인어의 하프", "Arpa de sirena", "人魚の竪琴", "人鱼竖琴"), False),
    1082: (3, ("Mermaid Crown", "인어의 왕관", "Corona de sirena", "人魚の冠", "人鱼王冠"), False),
    1083: (3, ("Dragon Pearl", "용의 여의주", "Perla del dragón", "竜の宝珠", "龙珠"), False),
    1084: (3, ("Poseidon's Trident", "포세이돈의 삼지창", "Tridente de Poseidón", "ポセイドンの三叉槍", "波塞冬三叉戟"), False),
    1098: (2, ("Lucky Starfish", "행운의 불가사리", "Estrella de mar de la suerte", "幸運のヒトデ", "幸运海星"), False),
    1105: (2, ("Bronze Bell", "청동 종", "Campana de bronce", "ブロンズの鐘", "青铜铃"), False),
    1106: (2, ("Silver Bell", "은 종", "Campana de plata", "シルバーの鐘", "白银铃"), False),
    1107: (2, ("Bronze Helm", "청동 투구", "Yelmo de bronce", "ブロンズの兜", "青铜头盔"), False),
    1108: (2, ("Silver Helm", "은 투구", "Yelmo de plata", "シルバーの兜", "白银头盔"), False),
}
for iid, (effect, names, upgradable) in TREASURES.items():
    texts = UPGRADE_TEXT if upgradable else TREASURE_TEXT
    item(iid, effect, **{lang: (names[i], texts[lang], "") for i, lang in enumerate(LANGS)})

# --- free entry passes (the daily allowance of each mode and tier) --------------------------
TIERS = (("I", "I", "I", "I", "I"), ("II", "II", "II", "II", "II"),
         ("III", "III", "III", "III", "III"), ("IV", "IV", "IV", "IV", "IV"))
TIER_NAMES = (("Easy", "쉬움", "Fácil", "かんたん", "简单"),
              ("Normal", "보통", "Normal", "ふつう", "普通"),
              ("Hard", "어려움", "Difícil", "むずかしい", "困难"),
              ("Expert", "전문가", "Experto", "エキスパート", "专家"))
MODES = {
    "catch": (("Catch", "캐치", "Captura", "キャッチ", "捕捉"), (1020, 1028, 1029, 1030)),
    "bomb": (("Bomb", "봄", "Bomba", "ボム", "炸弹"), (1019, 1025, 1026, 1027)),
    "reef": (("Reefstorm", "리프스톰", "Reefstorm", "リーフストーム", "珊瑚风暴"), (1021, 1031, 1032, 1033)),
    "ground": (("Fishing Ground", "낚시터", "Caladero", "釣り場", "钓场"), (1022, 1023, 1024)),
}
for key, (mode, ids) in MODES.items():
    for tier, iid in enumerate(ids):
        n = [TIERS[tier][i] for i in range(5)]
        t = [TIER_NAMES[tier][i] for i in range(5)]
        item(iid, 1,
             en=(f"{mode[0]} Pass {n[0]}", f"One free entry to {mode[0]} ({t[0]}). Renewed every day.", ""),
             ko=(f"{mode[1]} 패스 {n[1]}", f"{mode[1]}({t[1]})에 한 번 무료로 입장합니다. 매일 다시 채워집니다.", ""),
             es=(f"Pase de {mode[2]} {n[2]}", f"Una entrada gratis a {mode[2]} ({t[2]}). Se renueva cada día.", ""),
             jp=(f"{mode[3]}パス{n[3]}", f"{mode[3]}（{t[3]}）に1回無料で入場できます。毎日補充されます。", ""),
             cn=(f"{mode[4]}通行证{n[4]}", f"免费进入一次{mode[4]}（{t[4]}）。每天刷新。", ""))
item(1034, 1,
     en=("Daily Cast", "Free casts for today. Renewed every day.", ""),
     ko=("오늘의 캐스팅", "오늘 쓸 수 있는 무료 캐스팅입니다. 매일 다시 채워집니다.", ""),
     es=("Lanzamiento diario", "Lanzamientos gratis para hoy. Se renuevan cada día.", ""),
     jp=("デイリーキャスト", "今日使える無料キャスト。毎日補充されます。", ""),
     cn=("每日抛竿", "今天可用的免费抛竿次数。每天刷新。", ""))
item(1035, 1,
     en=("Daily Net", "Free net throws for today. Renewed every day.", ""),
     ko=("오늘의 그물", "오늘 쓸 수 있는 무료 그물입니다. 매일 다시 채워집니다.", ""),
     es=("Red diaria", "Lanzamientos de red gratis para hoy. Se renuevan cada día.", ""),
     jp=("デイリーネット", "今日使える無料の網。毎日補充されます。", ""),
     cn=("每日渔网", "今天可用的免费撒网次数。每天刷新。", ""))

# --- roulette and boxes ----------------------------------------------------------------------
item(1039, 1,
     en=("Premium Roulette Ticket", "One spin of the premium roulette in the lobby.", "One premium spin"),
     ko=("프리미엄 룰렛 티켓", "로비의 프리미엄 룰렛을 한 번 돌릴 수 있습니다.", "프리미엄 룰렛 1회"),
     es=("Boleto de ruleta premium", "Un giro en la ruleta premium del vestíbulo.", "Un giro premium"),
     jp=("プレミアムルーレットチケット", "ロビーのプレミアムルーレットを1回まわせます。", "プレミアム1回"),
     cn=("高级轮盘券", "可以转动一次大厅的高级轮盘。", "高级轮盘一次"))
BOX_KINDS = (
    (("Bait Box", "미끼 상자", "Caja de cebos", "餌ボックス", "鱼饵宝箱"),
     ("Holds a handful of bait.", "미끼가 들어 있습니다.", "Contiene cebos.", "餌が入っています。", "装有鱼饵。")),
    (("Item Box", "아이템 상자", "Caja de objetos", "アイテムボックス", "道具宝箱"),
     ("Holds run items.", "플레이 아이템이 들어 있습니다.", "Contiene objetos de partida.", "プレイアイテムが入っています。", "装有对局道具。")),
    (("Gold Box", "골드 상자", "Caja de oro", "ゴールドボックス", "金币宝箱"),
     ("Holds gold.", "골드가 들어 있습니다.", "Contiene oro.", "ゴールドが入っています。", "装有金币。")),
    (("Pearl Box", "진주 상자", "Caja de perlas", "真珠ボックス", "珍珠宝箱"),
     ("Holds pearls.", "진주가 들어 있습니다.", "Contiene perlas.", "真珠が入っています。", "装有珍珠。")),
    (("Ticket Box", "티켓 상자", "Caja de boletos", "チケットボックス", "门票宝箱"),
     ("Holds tickets.", "티켓이 들어 있습니다.", "Contiene boletos.", "チケットが入っています。", "装有门票。")),
    (("Lucky Box", "행운 상자", "Caja de la suerte", "ラッキーボックス", "幸运宝箱"),
     ("Holds a random prize.", "무작위 상품이 들어 있습니다.", "Contiene un premio al azar.", "ランダムな賞品が入っています。", "装有随机奖品。")),
    (("Treasure Box", "보물 상자", "Caja del tesoro", "宝箱", "珍宝箱"),
     ("Holds a sea treasure.", "바다의 보물이 들어 있습니다.", "Contiene un tesoro marino.", "海のお宝が入っています。", "装有海洋宝物。")),
)
BOX_SIZES = (("S", "소", "P", "小", "小"), ("M", "중", "M", "中", "中"), ("L", "대", "G", "大", "大"))
OPEN_TEXT = ("Open it from your inventory.", "가방에서 열 수 있습니다.", "Ábrela desde tu inventario.",
             "所持品から開けられます。", "可在背包中打开。")
for k, (names, contents) in enumerate(BOX_KINDS):
    for s, size in enumerate(BOX_SIZES):
        iid = 1040 + 3 * k + s
        item(iid, 2 if s < 2 else 3,
             en=(f"{names[0]} ({size[0]})", f"{contents[0]} {OPEN_TEXT[0]}", ""),
             ko=(f"{names[1]} ({size[1]})", f"{contents[1]} {OPEN_TEXT[1]}", ""),
             es=(f"{names[2]} ({size[2]})", f"{contents[2]} {OPEN_TEXT[2]}", ""),
             jp=(f"{names[3]}（{size[3]}）", f"{contents[3]}{OPEN_TEXT[3]}", ""),
             cn=(f"{names[4]}（{size[4]}）", f"{contents[4]}{OPEN_TEXT[4]}", ""))
item(1061, 1,
     en=("Points", "Earned with every catch. Spend them in the point shop.", "Point shop currency"),
     ko=("포인트", "물고기를 잡을 때마다 쌓입니다. 포인트 상점에서 사용하세요.", "포인트 상점의 화폐"),
     es=("Puntos", "Se ganan con cada captura. Gástalos en la tienda de puntos.", "Moneda de la tienda de puntos"),
     jp=("ポイント", "魚を釣るたびに貯まります。ポイントショップで使えます。", "ポイントショップの通貨"),
     cn=("积分", "每次钓到鱼都会累积，可在积分商店使用。", "积分商店的货币"))

# --- gift vouchers of special catches ---------------------------------------------------------
VOUCHERS = {
    1085: ("Coffee", "커피", "café", "コーヒー", "咖啡"),
    1086: ("Ice Cream", "아이스크림", "helado", "アイスクリーム", "冰淇淋"),
    1087: ("Donut", "도넛", "dónut", "ドーナツ", "甜甜圈"),
    1088: ("Bubble Tea", "버블티", "té de burbujas", "タピオカティー", "珍珠奶茶"),
    1089: ("Sandwich", "샌드위치", "sándwich", "サンドイッチ", "三明治"),
    1090: ("Cake", "케이크", "pastel", "ケーキ", "蛋糕"),
    1091: ("Pizza", "피자", "pizza", "ピザ", "披萨"),
    1092: ("Fried Chicken", "치킨", "pollo frito", "フライドチキン", "炸鸡"),
    1093: ("Burger", "버거", "hamburguesa", "ハンバーガー", "汉堡"),
    1094: ("Movie", "영화", "cine", "映画", "电影"),
    1095: ("Book", "도서", "libro", "図書", "图书"),
    1112: ("Music", "음악", "música", "音楽", "音乐"),
    1119: ("Bakery", "베이커리", "panadería", "ベーカリー", "面包店"),
    1120: ("Juice", "주스", "zumo", "ジュース", "果汁"),
    1121: ("Tea", "차", "té", "紅茶", "茶饮"),
    1122: ("Cookie", "쿠키", "galletas", "クッキー", "饼干"),
    1123: ("Fruit Basket", "과일 바구니", "cesta de fruta", "フルーツバスケット", "水果篮"),
    1124: ("Flower", "꽃다발", "flores", "花束", "鲜花"),
    1125: ("Spa", "스파", "spa", "スパ", "水疗"),
    1126: ("Bowling", "볼링", "bolos", "ボウリング", "保龄球"),
    1127: ("Karaoke", "노래방", "karaoke", "カラオケ", "KTV"),
    1128: ("Theme Park", "테마파크", "parque temático", "テーマパーク", "主题乐园"),
}
GIFT_CARDS = {1099: "10,000", 1100: "50,000", 1116: "1,000", 1117: "3,000", 1118: "5,000",
              1129: "20,000", 1130: "30,000"}
VOUCHER_TEXT = ("A voucher won from a special catch. Redeem it before it expires.",
                "특별한 낚시로 얻은 교환권입니다. 기한 안에 사용하세요.",
                "Un vale ganado con una captura especial. Canjéalo antes de que caduque.",
                "特別な釣果で手に入れた引換券。期限内に引き換えてください。",
                "通过特别渔获获得的兑换券，请在有效期内兑换。")
for iid, thing in VOUCHERS.items():
    item(iid, 3,
         en=(f"{thing[0]} Voucher", VOUCHER_TEXT[0], ""),
         ko=(f"{thing[1]} 교환권", VOUCHER_TEXT[1], ""),
         es=(f"Vale de {thing[2]}", VOUCHER_TEXT[2], ""),
         jp=(f"{thing[3]}引換券", VOUCHER_TEXT[3], ""),
         cn=(f"{thing[4]}兑换券", VOUCHER_TEXT[4], ""))
for iid, amount in GIFT_CARDS.items():
    item(iid, 3,
         en=(f"Gift Card {amount}", VOUCHER_TEXT[0], ""),
         ko=(f"기프트 카드 {amount}", VOUCHER_TEXT[1], ""),
         es=(f"Tarjeta regalo {amount}", VOUCHER_TEXT[2], ""),
         jp=(f"ギフトカード {amount}", VOUCHER_TEXT[3], ""),
         cn=(f"礼品卡 {amount}", VOUCHER_TEXT[4], ""))

# --- sea charts: one trip to a special fishing ground -----------------------------------------
CHARTS = {
    1101: (("Bronze Sea Chart", "청동 해도", "Carta náutica de bronce", "ブロンズの海図", "青铜海图"), 1),
    1096: (("Silver Sea Chart", "은 해도", "Carta náutica de plata", "シルバーの海図", "白银海图"), 2),
    1097: (("Gold Sea Chart", "황금 해도", "Carta náutica de oro", "ゴールドの海図", "黄金海图"), 3),
    1102: (("Bronze Sea Chart+", "청동 해도+", "Carta náutica de bronce+", "ブロンズの海図+", "青铜海图+"), 1),
    1103: (("Silver Sea Chart+", "은 해도+", "Carta náutica de plata+", "シルバーの海図+", "白银海图+"), 2),
    1104: (("Gold Sea Chart+", "황금 해도+", "Carta náutica de oro+", "ゴールドの海図+", "黄金海图+"), 3),
}
CHART_TEXT = ("Leads you once to a special fishing ground full of rare catches.",
              "희귀한 물고기가 가득한 특별 낚시터로 한 번 안내합니다.",
              "Te lleva una vez a un caladero especial lleno de capturas raras.",
              "珍しい魚がいっぱいの特別な釣り場へ1回案内します。",
              "带你前往一次满是稀有渔获的特别钓场。")
for iid, (names, effect) in CHARTS.items():
    item(iid, effect, **{lang: (names[i], CHART_TEXT[i], "") for i, lang in enumerate(LANGS)})

# --- real-money bait products ------------------------------------------------------------------
item(1109, 1,
     en=("Shrimp Refill", "Fills your shrimp bait up to its maximum at once.", "Instant shrimp refill"),
     ko=("새우 충전", "새우 미끼를 즉시 최대치까지 채웁니다.", "새우 즉시 충전"),
     es=("Recarga de camarones", "Llena al instante tus camarones hasta el máximo.", "Recarga instantánea"),
     jp=("エビ補充", "エビの餌をすぐに最大まで補充します。", "エビを即補充"),
     cn=("虾饵补充", "立即将虾饵补满到上限。", "立即补满虾饵"))
item(1110, 2,
     en=("Bait Bundle", "A bundle of every kind of bait.", "All kinds of bait"),
     ko=("미끼 꾸러미", "모든 종류의 미끼가 든 꾸러미입니다.", "모든 미끼 세트"),
     es=("Lote de cebos", "Un lote con cebos de todo tipo.", "Cebos de todo tipo"),
     jp=("餌セット", "すべての種類の餌が入ったセット。", "全種類の餌"),
     cn=("鱼饵礼包", "包含各种鱼饵的礼包。", "各种鱼饵"))
item(1111, 3,
     en=("Mega Bait Bundle", "A big bundle of every kind of bait, golden lures included.", "The big bait bundle"),
     ko=("대용량 미끼 꾸러미", "황금 루어까지 든 대용량 미끼 꾸러미입니다.", "대용량 미끼 세트"),
     es=("Megalote de cebos", "Un gran lote de cebos de todo tipo, con señuelos dorados.", "El gran lote de cebos"),
     jp=("メガ餌セット", "黄金ルアーまで入った大容量の餌セット。", "大容量の餌セット"),
     cn=("超值鱼饵礼包", "包含黄金拟饵在内的大容量鱼饵礼包。", "超值鱼饵礼包"))

# --- gems from fully fed fish -------------------------------------------------------------------
for iid, names in {
        1113: ("Sapphire Shard", "사파이어 조각", "Fragmento de zafiro", "サファイアのかけら", "蓝宝石碎片"),
        1114: ("Ruby Shard", "루비 조각", "Fragmento de rubí", "ルビーのかけら", "红宝石碎片"),
        1115: ("Diamond Shard", "다이아몬드 조각", "Fragmento de diamante", "ダイヤモンドのかけら", "钻石碎片"),
}.items():
    item(iid, 2,
         en=(names[0], "A rare gem from a well-fed fish of a high grade.", ""),
         ko=(names[1], "배부른 고등급 물고기가 준 귀한 보석입니다.", ""),
         es=(names[2], "Una gema rara de un pez de alto grado bien alimentado.", ""),
         jp=(names[3], "満腹の高グレードの魚がくれる珍しい宝石。", ""),
         cn=(names[4], "吃饱的高等级鱼送来的稀有宝石。", ""))

item(1131, 1,
     en=("Chance Pearl", "Pay with it to try a GP chance on a catch.", "For GP chances"),
     ko=("찬스 진주", "잡은 물고기의 GP 찬스에 도전할 때 사용합니다.", "GP 찬스용"),
     es=("Perla de oportunidad", "Úsala para probar una oportunidad GP con una captura.", "Para oportunidades GP"),
     jp=("チャンス真珠", "釣果のGPチャンスに挑戦するときに使います。", "GPチャンス用"),
     cn=("机会珍珠", "用于挑战渔获的GP机会。", "用于GP机会"))

# --- lures and odds and ends -----------------------------------------------------------------
item(1132, 1,
     en=("Trap Cage", "A cage for trap fishing. Set it and come back later.", ""),
     ko=("통발", "통발 낚시용 도구입니다. 설치하고 나중에 확인하세요.", ""),
     es=("Nasa", "Una nasa para pescar. Colócala y vuelve más tarde.", ""),
     jp=("仕掛けカゴ", "仕掛け釣り用のカゴ。仕掛けて後で確認しよう。", ""),
     cn=("捕鱼笼", "陷阱捕鱼用的笼子，放下后稍后再来查看。", ""))
for iid, names in {
        1133: ("Minnow Lure", "미노우 루어", "Señuelo pececillo", "ミノー", "米诺拟饵"),
        1134: ("Spoon Lure", "스푼 루어", "Cucharilla", "スプーン", "勺形亮片"),
        1135: ("Popper Lure", "포퍼 루어", "Señuelo popper", "ポッパー", "波扒拟饵"),
        1136: ("Jig Lure", "지그 루어", "Jig", "メタルジグ", "铁板拟饵"),
}.items():
    item(iid, 2,
         en=(names[0], "A prize lure for collectors.", ""),
         ko=(names[1], "수집가를 위한 상품 루어입니다.", ""),
         es=(names[2], "Un señuelo de premio para coleccionistas.", ""),
         jp=(names[3], "コレクター向けの景品ルアー。", ""),
         cn=(names[4], "供收藏的奖品拟饵。", ""))
item(1137, 1,
     en=("Starfish Sticker", "A cute sticker for finishing the tutorial.", ""),
     ko=("불가사리 스티커", "튜토리얼을 마치면 받는 귀여운 스티커입니다.", ""),
     es=("Pegatina de estrella de mar", "Una pegatina por terminar el tutorial.", ""),
     jp=("ヒトデシール", "チュートリアル達成でもらえるかわいいシール。", ""),
     cn=("海星贴纸", "完成教程获得的可爱贴纸。", ""))

# --- golf support items ---------------------------------------------------------------------
item(1138, 1,
     en=("Sweet Spot", "Doubles the perfect zone of the power gauge for one hole.", "Wider perfect zone"),
     ko=("스위트 스폿", "한 홀 동안 파워 게이지의 퍼펙트 구간이 두 배가 됩니다.", "넓은 퍼펙트 구간"),
     es=("Punto dulce", "Duplica la zona perfecta del medidor de potencia durante un hoyo.", "Zona perfecta más ancha"),
     jp=("スイートスポット", "1ホールの間、パワーゲージのパーフェクト範囲が2倍になります。", "パーフェクト範囲拡大"),
     cn=("甜蜜点", "一洞内力量槽的完美区间变为两倍。", "完美区间加宽"))
item(1139, 1,
     en=("Big Target", "Makes the target half as big again for one hole.", "Bigger target"),
     ko=("빅 타깃", "한 홀 동안 목표물이 1.5배 커집니다.", "목표물 확대"),
     es=("Gran diana", "Hace la diana 1,5 veces más grande durante un hoyo.", "Diana más grande"),
     jp=("ビッグターゲット", "1ホールの間、的が1.5倍の大きさになります。", "的を拡大"),
     cn=("大目标", "一洞内目标变为1.5倍大。", "目标变大"))
item(1140, 1,
     en=("Fire Ball", "A flaming ball that flies straight through any wind for one hole.", "Ignores the wind"),
     ko=("파이어 볼", "한 홀 동안 바람을 무시하고 곧게 날아가는 불꽃 공입니다.", "바람 무시"),
     es=("Bola de fuego", "Una bola en llamas que vuela recta con cualquier viento durante un hoyo.", "Ignora el viento"),
     jp=("ファイアボール", "1ホールの間、風を受けずまっすぐ飛ぶ炎のボール。", "風を無視"),
     cn=("火焰球", "一洞内无视风力、笔直飞行的火焰球。", "无视风力"))
item(1141, 1,
     en=("Ticket", "Pays for a game of Catch, Bomb, Reefstorm or golf, and for continues.", "Pays for games"),
     ko=("티켓", "캐치, 봄, 리프스톰, 골프의 입장과 이어하기에 사용합니다.", "게임 입장권"),
     es=("Boleto", "Paga partidas de Captura, Bomba, Reefstorm o golf, y las continuaciones.", "Paga las partidas"),
     jp=("チケット", "キャッチ、ボム、リーフストーム、ゴルフの入場とコンティニューに使います。", "ゲームの入場券"),
     cn=("门票", "用于进入捕捉、炸弹、珊瑚风暴和高尔夫，以及继续游戏。", "游戏门票"))

# --- Reefstorm run items -------------------------------------------------------------------------
RUN_ITEMS = {
    1142: (("Repair Kit", "수리 키트", "Kit de reparación", "修理キット", "修理工具"),
           ("Fully repairs the target and raises its barrier.", "목표물을 완전히 수리하고 방어막을 올립니다.",
            "Repara del todo el objetivo y levanta su barrera.", "的を完全に修理し、バリアを張ります。", "完全修复目标并升起屏障。")),
    1143: (("Shield Wall", "방어벽", "Muro escudo", "シールドウォール", "护盾墙"),
           ("Blocks every hit on the target for 10 seconds.", "10초 동안 목표물이 받는 공격을 막습니다.",
            "Bloquea todos los golpes al objetivo durante 10 segundos.", "10秒間、的への攻撃を防ぎます。", "10秒内阻挡对目标的所有攻击。")),
    1144: (("Lightning Call", "번개 소환", "Llamada del rayo", "雷召喚", "召唤闪电"),
           ("Strikes the fish in a wide band with lightning.", "넓은 범위의 물고기에게 번개를 내리칩니다.",
            "Lanza un rayo sobre los peces de una franja ancha.", "広い範囲の魚に雷を落とします。", "对大范围内的鱼降下闪电。")),
    1145: (("Shark Call", "상어 소환", "Llamada del tiburón", "サメ召喚", "召唤鲨鱼"),
           ("A shark sweeps through one lane of fish.", "상어가 한 줄의 물고기를 휩쓸고 지나갑니다.",
            "Un tiburón barre una fila de peces.", "サメが一列の魚をなぎ払います。", "鲨鱼横扫一排鱼群。")),
    1146: (("Barrage", "일제 사격", "Andanada", "一斉射撃", "齐射"),
           ("Fires a burst shot at every fish.", "모든 물고기에게 폭발탄을 쏩니다.",
            "Dispara una ráfaga a todos los peces.", "すべての魚に炸裂弾を撃ちます。", "向所有鱼发射爆裂弹。")),
    1147: (("Poseidon's Call", "포세이돈 소환", "Llamada de Poseidón", "ポセイドン召喚", "召唤波塞冬"),
           ("Poseidon rises and defeats every fish on screen.", "포세이돈이 나타나 화면의 모든 물고기를 물리칩니다.",
            "Poseidón surge y derrota a todos los peces.", "ポセイドンが現れ、画面の魚をすべて倒します。", "波塞冬现身，击败屏幕上所有的鱼。")),
    1148: (("Star Weapon", "별빛 무기", "Arma estelar", "スターウェポン", "星之武器"),
           ("Every shot is a powerful star for 15 seconds.", "15초 동안 모든 공격이 강력한 별이 됩니다.",
            "Cada disparo es una estrella poderosa durante 15 segundos.", "15秒間、すべての攻撃が強力な星になります。", "15秒内每一发都变成强力的星星。")),
    1149: (("Double Gold", "골드 두 배", "Oro doble", "ゴールド2倍", "双倍金币"),
           ("Fish give twice the gold until the stage ends.", "스테이지가 끝날 때까지 물고기가 주는 골드가 두 배가 됩니다.",
            "Los peces dan el doble de oro hasta el final de la fase.", "ステージ終了まで魚のゴールドが2倍になります。", "直到关卡结束，鱼掉落的金币翻倍。")),
    # Catch run items
    1150: (("Shield", "실드", "Escudo", "シールド", "护盾"),
           ("Saves you from one miss in Catch.", "캐치에서 한 번의 실수를 막아 줍니다.",
            "Te salva de un fallo en Captura.", "キャッチでミスを1回防ぎます。", "在捕捉模式中抵挡一次失误。")),
    1151: (("Triple Shield", "트리플 실드", "Escudo triple", "トリプルシールド", "三重护盾"),
           ("Saves you from three misses in Catch.", "캐치에서 세 번의 실수를 막아 줍니다.",
            "Te salva de tres fallos en Captura.", "キャッチでミスを3回防ぎます。", "在捕捉模式中抵挡三次失误。")),
    1152: (("Power Up", "파워 업", "Potenciador", "パワーアップ", "力量提升"),
           ("Your power gauge fills faster in Catch.", "캐치에서 파워 게이지가 더 빨리 찹니다.",
            "El medidor de potencia se llena más rápido en Captura.", "キャッチでパワーゲージが早くたまります。", "在捕捉模式中力量槽积攒得更快。")),
    # Bomb run items
    1153: (("Extra Bomb", "추가 폭탄", "Bomba extra", "追加ボム", "额外炸弹"),
           ("One more bomb for the stage.", "스테이지에서 폭탄을 하나 더 씁니다.",
            "Una bomba más para la fase.", "ステージでボムが1つ増えます。", "本关多一颗炸弹。")),
    1154: (("Lightning Bolt", "번개", "Relámpago", "稲妻", "雷电"),
           ("Lightning strikes the fish around the blast.", "폭발 주위의 물고기에게 번개가 칩니다.",
            "Un rayo cae sobre los peces cercanos.", "爆発のまわりの魚に雷が落ちます。", "闪电击中爆炸周围的鱼。")),
    1155: (("Shark Bite", "상어의 이빨", "Mordisco de tiburón", "サメの牙", "鲨鱼之牙"),
           ("A shark swims through and eats the fish it meets.", "상어가 지나가며 마주친 물고기를 먹어 치웁니다.",
            "Un tiburón pasa y se come los peces que encuentra.", "サメが泳ぎ抜けて出会った魚を食べます。", "鲨鱼游过，吃掉遇到的鱼。")),
    1156: (("Big Bomb", "대형 폭탄", "Bomba grande", "ビッグボム", "巨型炸弹"),
           ("The next blast is half as big again.", "다음 폭발이 1.5배 커집니다.",
            "La siguiente explosión es 1,5 veces mayor.", "次の爆発が1.5倍になります。", "下一次爆炸变为1.5倍。")),
    1157: (("Poseidon's Wrath", "포세이돈의 분노", "Ira de Poseidón", "ポセイドンの怒り", "波塞冬之怒"),
           ("Poseidon clears the whole stage.", "포세이돈이 스테이지를 한 번에 클리어합니다.",
            "Poseidón despeja toda la fase.", "ポセイドンがステージを一掃します。", "波塞冬一举清空整个关卡。")),
    1158: (("Gold Bag", "골드 주머니", "Bolsa de oro", "ゴールド袋", "金币袋"),
           ("Gives 100 to 500 gold at once.", "골드 100~500을 바로 얻습니다.",
            "Da entre 100 y 500 de oro al instante.", "すぐに100〜500ゴールドを得ます。", "立即获得100~500金币。")),
}
for iid, (names, explains) in RUN_ITEMS.items():
    item(iid, 1, **{lang: (names[i], explains[i], "") for i, lang in enumerate(LANGS)})

# --- baits ---------------------------------------------------------------------------------------
BAITS = {
    2001: (("Shrimp", "새우", "Camarón", "エビ", "虾"),
           ("The basic bait. It refills over time.", "기본 미끼입니다. 시간이 지나면 다시 채워집니다.",
            "El cebo básico. Se recarga con el tiempo.", "基本の餌。時間がたつと補充されます。", "基础鱼饵，会随时间恢复。")),
    2002: (("Earthworm", "지렁이", "Lombriz", "ミミズ", "蚯蚓"),
           ("A wriggly bait that small fish love.", "작은 물고기가 좋아하는 꿈틀거리는 미끼입니다.",
            "Un cebo inquieto que encanta a los peces pequeños.", "小さな魚が大好きなくねくね餌。", "小鱼最爱的扭动鱼饵。")),
    2003: (("Squid Strip", "오징어살", "Tira de calamar", "イカの切り身", "鱿鱼条"),
           ("Tough bait that stays on the hook.", "바늘에서 잘 떨어지지 않는 질긴 미끼입니다.",
            "Un cebo resistente que no se suelta del anzuelo.", "針から外れにくい丈夫な餌。", "不易脱钩的坚韧鱼饵。")),
    2004: (("Sandworm", "갯지렁이", "Gusano de arena", "ゴカイ", "沙蚕"),
           ("Fish of the sea floor can't resist it.", "바닥에 사는 물고기가 좋아하는 미끼입니다.",
            "Los peces del fondo no se resisten.", "海底の魚が好む餌。", "海底鱼类无法抗拒的鱼饵。")),
    2005: (("Krill", "크릴", "Kril", "オキアミ", "磷虾"),
           ("Tiny shrimp that draw whole schools.", "물고기 떼를 불러 모으는 작은 새우입니다.",
            "Camarones diminutos que atraen bancos enteros.", "魚の群れを呼ぶ小さなエビ。", "能引来整群鱼的小虾。")),
    2006: (("Sardine", "정어리", "Sardina", "イワシ", "沙丁鱼"),
           ("A whole fish for big hunters.", "큰 물고기를 노리는 통째 미끼입니다.",
            "Un pez entero para los grandes cazadores.", "大物狙いの一匹餌。", "钓大鱼用的整条鱼饵。")),
    2007: (("Crab Meat", "게살", "Carne de cangrejo", "カニ身", "蟹肉"),
           ("A treat for rare fish.", "희귀한 물고기를 위한 별미입니다.",
            "Un manjar para peces raros.", "珍しい魚のごちそう。", "稀有鱼类的美味。")),
    2008: (("Golden Lure", "황금 루어", "Señuelo dorado", "黄金ルアー", "黄金拟饵"),
           ("A legendary lure for the rarest catches.", "가장 희귀한 물고기를 위한 전설의 루어입니다.",
            "Un señuelo legendario para las capturas más raras.", "最も珍しい魚を狙う伝説のルアー。", "钓取最稀有鱼类的传说拟饵。")),
}
for iid, (names, explains) in BAITS.items():
    item(iid, 3 if iid == 2008 else 1, **{lang: (names[i], explains[i], "") for i, lang in enumerate(LANGS)})

item(4000, 2,
     en=("Credit", "Earned from the friends you invite. Exchange 10,000 at a time.", ""),
     ko=("크레딧", "초대한 친구들 덕분에 쌓입니다. 10,000 단위로 교환할 수 있습니다.", ""),
     es=("Crédito", "Se ganan con los amigos que invitas. Se canjean de 10.000 en 10.000.", ""),
     jp=("クレジット", "招待したフレンドのおかげで貯まります。10,000単位で交換できます。", ""),
     cn=("积分券", "通过邀请的好友获得，每10,000可兑换一次。", ""))
item(4001, 2,
     en=("GP", "Gift points from special catches and friends. Exchange 10,000 at a time.", ""),
     ko=("GP", "특별한 낚시와 친구에게서 얻는 기프트 포인트입니다. 10,000 단위로 교환할 수 있습니다.", ""),
     es=("GP", "Puntos de regalo de capturas especiales y amigos. Se canjean de 10.000 en 10.000.", ""),
     jp=("GP", "特別な釣果やフレンドから得るギフトポイント。10,000単位で交換できます。", ""),
     cn=("GP", "来自特别渔获和好友的礼品点数，每10,000可兑换一次。", ""))
