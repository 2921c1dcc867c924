/*
 * Checks how a reply row, a map from text to text, becomes a typed record. Each constructor looks
 * up fixed keys by exact spelling, converts number text without ever rejecting it, and leaves a
 * default where a key is missing. The item result records share a common base item filled from the
 * same row, and RandomBox additionally joins parallel comma lists into items. No record reports
 * bad input, so a zero may mean a real zero, an absent key or unreadable text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kesto/records/Banner.h"
#include "kesto/records/Event.h"
#include "kesto/records/EventResult.h"
#include "kesto/records/FileInfo.h"
#include "kesto/records/ItemEffect.h"
#include "kesto/records/ItemResult.h"
#include "kesto/records/Message.h"
#include "kesto/records/ObjectResult.h"
#include "kesto/records/PointShop.h"
#include "kesto/records/PointShopResult.h"
#include "kesto/records/RandomBox.h"
#include "kesto/records/RandomBoxResult.h"
#include "kesto/records/Rank.h"
#include "kesto/records/Shop.h"
#include "kesto/records/ShopResult.h"
#include "kesto/records/Text.h"
#include "kesto/records/UserFriend.h"
#include "kesto/records/UserInfo.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using Kesto::TextMap;
using RecordTest = kesto_test::KestoFixture;

// Two readings of the same text are compared. An int field takes the leading whole number and
// stops at the first other character, while RANK_POINT also understands a fraction and an exponent
// and then cuts toward zero. Out-of-range values stick at the nearest limit in both.
TEST_F(RecordTest, NumbersReadByTheLeadingDigitsTheyHave) {
    struct Case {
        const char* text;
        int atoi;        // ints
        long truncated;  // "RANK_POINT", in 64 bits
    };
    // "1e3" separates the two readings: the int stops at the e and gives 1, the point gives 1000.
    // "1e400" is too large even for a double, so the point ends at LONG_MAX while the int is still
    // 1. Text without a number, "nan" included, gives 0.
    const Case cases[] = {
        {"12", 12, 12},
        {"12abc", 12, 12},
        {"  -7", -7, -7},
        {"+5", 5, 5},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1520.75", 1520, 1520},
        {"-3.9", -3, -3},
        {"1e3", 1, 1000},
        {"2150100000", INT_MAX, 2150100000},  // a point of May 2038
        {"99999999999", INT_MAX, 99999999999},  // an int saturates where C would wrap
        {"-99999999999", INT_MIN, -99999999999},
        {"1e400", 1, LONG_MAX},
        {"nan", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes into both fields, so one row shows both readings side by side.
        Kesto::Rank rank(TextMap{{"RANK", c.text}, {"RANK_POINT", c.text}});
        EXPECT_EQ(rank.RANK, c.atoi);
        EXPECT_EQ(rank.RANK_POINT, c.truncated);
    }
}

// Runs the same checks on an empty row and on one holding only near misses. "rank" and "Idx"
// differ from real keys just in case, so a lookup that ignored case would read 9 and 3 here.
TEST_F(RecordTest, MissingKeysLeaveDefaultsAndUnknownKeysAreIgnored) {
    const TextMap empty;
    const TextMap stray{{"UNKNOWN", "1"}, {"rank", "9"}, {"Idx", "3"}};
    for (const TextMap& row : {empty, stray}) {
        Kesto::Rank rank(row);
        EXPECT_EQ(rank.RANK, 0);
        EXPECT_EQ(rank.RANK_POINT, 0);
        EXPECT_EQ(rank.NICK_NAME, "");
        Kesto::Shop shop(row);
        EXPECT_EQ(shop.IDX, 0);
        EXPECT_EQ(shop.BILL_CODE, "");
        Kesto::Message mail(row);
        // The item nested in a message has to be zeroed too, not only the message's own fields.
        EXPECT_EQ(mail.item.ITEM_CNT, 0);
        EXPECT_EQ(mail.MSG_TYPE, 0);
        Kesto::ObjectResult write(row);
        EXPECT_EQ(write.IDX, 0);
        EXPECT_EQ(write.error, 0);
    }
}

// Fills each record from a typical row and samples its fields. Key spelling differs between record
// types, so a key must not be adjusted to match its neighbours.
TEST_F(RecordTest, RowsBecomeRecordsByExactKeys) {
    Kesto::UserInfo user({{"AUTH_SEQ", "1000001"},
                          {"LOGIN_ID", "g1"},
                          {"NICK_NAME", "Cat"},
                          {"IMG_URL", "u"},
                          {"AUTH_TYPE", "1"}});
    // Sequence and type stay text although they hold digits, so they compare with strings and not
    // numbers.
    EXPECT_EQ(user.AUTH_SEQ, "1000001");
    EXPECT_EQ(user.LOGIN_ID, "g1");
    EXPECT_EQ(user.AUTH_TYPE, "1");

    // Only the first key of a friend row is upper case.
    Kesto::UserFriend pal({{"AUTH_SEQ", "7"},
                           {"login_id", "g2"},
                           {"nick_name", "Tom"},
                           {"img_url", "i"},
                           {"LOGIN_ID", "wrong"}});
    EXPECT_EQ(pal.AUTH_SEQ, "7");
    // The row also holds an upper-case LOGIN_ID with the value "wrong"; reading "g2" shows that it
    // is ignored.
    EXPECT_EQ(pal.login_id, "g2");
    EXPECT_EQ(pal.nick_name, "Tom");

    Kesto::Shop shop({{"IDX", "3"},
                      {"SHOP_TYPE", "2"},
                      {"ITEM_PRICE", "1200"},
                      {"ITEM_DESC", "d"},
                      {"BILL_CODE", "pearl_10"},
                      {"ITEM_NAME", "n"},
                      {"IMG_URL", "u"},
                      {"ITEM_OPTION1", "15"}});
    EXPECT_EQ(shop.ITEM_PRICE, 1200);
    EXPECT_EQ(shop.BILL_CODE, "pearl_10");
    EXPECT_EQ(shop.ITEM_OPTION1, 15);

    Kesto::PointShop point({{"PRODUCT_ID", "99"},
                            {"PRODUCT_TYPE", "1"},
                            {"PRODUCT_NAME", "gift"},
                            {"POINT_ITEMID", "1001"},
                            {"PRODUCT_PRICE", "0"},
                            {"PRODUCT_SALE_PRICE", "x"}});
    EXPECT_EQ(point.PRODUCT_ID, 99);
    EXPECT_EQ(point.POINT_ITEMID, 1001);
    // "x" has no leading digits and reads as 0, which callers cannot tell from a price sent as
    // "0".
    EXPECT_EQ(point.PRODUCT_SALE_PRICE, 0);

    Kesto::ItemEffect effect(
        {{"ITEM_NAME", "bait"}, {"ITEM_EFF", "5,6"}, {"ITEM_TYPE", "2"}, {"ITEM_ID", "1131"}});
    // The effect list is kept as raw text; only RandomBox splits its comma lists, so a user of
    // ITEM_EFF has to do that itself.
    EXPECT_EQ(effect.ITEM_EFF, "5,6");
    EXPECT_EQ(effect.ITEM_ID, 1131);

    Kesto::Text text({{"TEXT_TYPE", "1"}, {"TEXT_ID", "1068"}, {"TEXT", "Attendance reward"}});
    EXPECT_EQ(text.TEXT_ID, 1068);
    EXPECT_EQ(text.TEXT, "Attendance reward");

    Kesto::FileInfo file({{"TYPE", "1"},
                          {"NAME", "a.bin"},
                          {"VER", "3"},
                          {"SIZE", "1024"},
                          {"HASH", "h"},
                          {"URL", "u"},
                          {"DESC", "d"}});
    EXPECT_EQ(file.SIZE, 1024);
    EXPECT_EQ(file.HASH, "h");

    Kesto::Banner banner(
        {{"IDX", "4"}, {"BAN_TYPE", "2"}, {"IMG_URL", "i"}, {"LINK_URL", "l"}, {"TITLE", "t"}});
    EXPECT_EQ(banner.BAN_TYPE, 2);
    EXPECT_EQ(banner.LINK_URL, "l");

    Kesto::Event event({{"IDX", "8"}, {"PAGE_URL", "p"}, {"TITLE", "t"}});
    EXPECT_EQ(event.IDX, 8);
    EXPECT_EQ(event.PAGE_URL, "p");

    Kesto::Message mail({{"AUTH_KEY", "k"},
                         {"REQUEST_AUTH_SEQ", "5"},
                         {"MSG_TEXT", "1068"},
                         {"MSG_ATTR", "a"},
                         {"ITEM_TYPE", "1"},
                         {"ITEM_ID", "1002"},
                         {"ITEM_ATTR", "0"},
                         {"ITEM_CNT", "10"},
                         {"ACTIVE", "1"},
                         {"REG_TIME", "r"},
                         {"END_TIME", "e"},
                         {"MSG_TYPE", "2"}});
    EXPECT_EQ(mail.AUTH_KEY, "k");
    // The ITEM_ columns of the flat row go into the nested item, while the message's own columns
    // stay on the record itself.
    EXPECT_EQ(mail.item.ITEM_ID, 1002);
    EXPECT_EQ(mail.item.ITEM_CNT, 10);
    EXPECT_EQ(mail.ACTIVE, 1);
    EXPECT_EQ(mail.END_TIME, "e");
    EXPECT_EQ(mail.MSG_TYPE, 2);
}

// One row carrying the keys of all five result classes is given to each of them. Each takes the
// shared item columns plus its own and ignores the rest, which also shows that the extra keys do
// not disturb one another.
TEST_F(RecordTest, ItemResultsStartWithTheBaseItem) {
    const TextMap row{{"ITEM_TYPE", "1"},     {"ITEM_ID", "1001"}, {"ITEM_ATTR", "2"},  {"ITEM_CNT", "500"},
                      {"error", "10200"},     {"operator", "3"},   {"OBJECT_ID", "o1"}, {"IDX", "12.5"},
                      {"RATE", "30"},         {"MESSAGE", "m"},    {"OPERATOR", "4"},   {"NAME", "box"},
                      {"GAMEBOARD_IDX", "6"}, {"OPT_RESULT", "7"}};
    Kesto::ItemResult item(row);
    Kesto::ShopResult shop(row);
    Kesto::PointShopResult point(row);
    Kesto::RandomBoxResult box(row);
    Kesto::EventResult event(row);
    // Reading through base pointers needs all five classes to derive from BaseItem. The list type
    // is spelled out because the five addresses have different types, and a plain braced list
    // could not deduce a common one.
    for (const Kesto::BaseItem* base :
         std::initializer_list<const Kesto::BaseItem*>{&item, &shop, &point, &box, &event}) {
        EXPECT_EQ(base->ITEM_TYPE, 1);
        EXPECT_EQ(base->ITEM_ID, 1001);
        EXPECT_EQ(base->ITEM_ATTR, 2);
        EXPECT_EQ(base->ITEM_CNT, 500);
    }
    EXPECT_EQ(item.error, 10200);
    // Comes from lower-case "operator", value 3. The row also has "OPERATOR" with 4, which is a
    // separate column read by RandomBoxResult.
    EXPECT_EQ(item.operator_, 3);
    EXPECT_EQ(shop.OBJECT_ID, "o1");
    EXPECT_EQ(point.error, 10200);
    // An index sent as "12.5" loses its fraction and reads as 12.
    EXPECT_EQ(box.IDX, 12);
    EXPECT_EQ(box.RATE, 30);
    EXPECT_EQ(box.OPERATOR, 4);
    EXPECT_EQ(box.NAME, "box");
    EXPECT_EQ(event.GAMEBOARD_IDX, 6);
    EXPECT_EQ(event.OPT_RESULT, 7);
    EXPECT_EQ(event.MESSAGE, "m");
}

// Ids and counts arrive as two separate comma lists and are matched by position. Pairing stops at
// the shorter list, so ids "1001,1002" with the single count "5" give only the pair 1001 and 5,
// and 1002 is dropped.
TEST_F(RecordTest, RandomBoxPairsItsItemListsByPosition) {
    struct Case {
        TextMap row;
        std::vector<std::pair<int, int>> initItems;  // (id, count)
        std::vector<std::pair<int, int>> pointItems;
    };
    // In the last case the empty id list counts as one 0, which pairs with 3 and leaves 4 unused.
    // Its second list shows that a blank after a comma is accepted and that the count "x" becomes
    // 0 without removing its item.
    const Case cases[] = {
        {{{"INIT_ITEMID", "1001,1002"},
          {"INIT_ITEMCNT", "5"},
          {"POINT_ITEMID", "7,8"},
          {"POINT_ITEMCNT", "1,2"}},
         {{1001, 5}},
         {{7, 1}, {8, 2}}},
        // Missing or empty lists read as the single number 0.
        {{}, {{0, 0}}, {{0, 0}}},
        {{{"INIT_ITEMID", ""},
          {"INIT_ITEMCNT", "3,4"},
          {"POINT_ITEMID", "1001, 1002"},
          {"POINT_ITEMCNT", "1,x"}},
         {{0, 3}},
         {{1001, 1}, {1002, 0}}},
    };
    for (const Case& c : cases) {
        Kesto::RandomBox box(c.row);
        std::vector<std::pair<int, int>> init, point;
        for (const Kesto::BaseItem& item : box.initItems) {
            // The lists supply only id and count, so type and attribute must stay at zero.
            EXPECT_EQ(item.ITEM_TYPE, 0);
            EXPECT_EQ(item.ITEM_ATTR, 0);
            init.emplace_back(item.ITEM_ID, item.ITEM_CNT);
        }
        for (const Kesto::BaseItem& item : box.pointItems) point.emplace_back(item.ITEM_ID, item.ITEM_CNT);
        EXPECT_EQ(init, c.initItems);
        EXPECT_EQ(point, c.pointItems);
    }
    // The plain columns are checked on their own; with no list keys in this row the box still gets
    // its single zero items.
    Kesto::RandomBox box({{"IDX", "2"},
                          {"TYPE", "1"},
                          {"NAME", "n"},
                          {"DESC", "d"},
                          {"OPT_RESULT", "3"},
                          {"OPT_TYPE", "4"},
                          {"OPT_VALUE", "5"}});
    EXPECT_EQ(box.IDX, 2);
    EXPECT_EQ(box.DESC, "d");
    EXPECT_EQ(box.OPT_VALUE, 5);
}

}  // namespace
