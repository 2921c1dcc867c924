/*
 * Checks the packet classes with nothing sent anywhere: packets are built directly or through
 * createPacket, filled by typed setters and row builders, and compared with the exact params and
 * rows maps that result. The same two maps carry requests and replies, so the later tests write
 * reply-style keys straight into them and read them back through the getters. Number text is read
 * leniently on the way back, and missing data gives an empty or zero value, a null pointer or a
 * default record, depending on the getter. The secret level is global configuration that a packet
 * copies when it is constructed, so it has to be set first.
 */
#include <gtest/gtest.h>

#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/MessageDataPacket.h"
#include "kesto/packets/MessageResultsPacket.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/PacketFactory.h"
#include "kesto/packets/RankDataPacket.h"
#include "kesto/packets/RankExtraPacket.h"
#include "kesto/packets/RankInfoPacket.h"
#include "kesto/packets/UserFriendsDataPacket.h"
#include "kesto/packets/UserInfoPacket.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using Kesto::TextMap;
using PacketTest = kesto_test::KestoFixture;

// Walks a table of methods through createPacket and checks the state a packet has before anyone
// touches it. Comparing the whole params map, and not just the Method entry, proves that no class
// adds a default parameter of its own to the request.
TEST_F(PacketTest, EveryMethodHasItsClassWithItsThreeNamesAndOnlyMethodSet) {
    struct Case {
        const char* method;
        // Names the child elements of a reply that become rows. It is empty for serverversion
        // alone, where there is no name to filter by and every child counts as a row.
        const char* rowElement;
        // Cannot be worked out from the method or the row element: couponresult has item rows but
        // belongs to Event, and devicedata belongs to Auth.
        const char* service;
    };
    const Case cases[] = {
        {"serverversion", "", "Auth"},
        {"gameinfo", "default", "Auth"},
        {"login", "default", "Auth"},
        {"logout", "default", "Auth"},
        {"devicedata", "default", "Auth"},
        {"userdata", "default", "User"},
        {"userinfo", "user", "User"},
        {"userdropout", "default", "User"},
        {"userlogdata", "log", "User"},
        {"userloginfo", "log", "User"},
        {"userfriendsdata", "friend", "User"},
        {"userfriendsinfo", "friend", "User"},
        {"ranksdata", "rank", "Rank"},
        {"ranksinfo", "rank", "Rank"},
        {"rankextra", "rank", "Rank"},
        {"eventinfos", "event", "Event"},
        {"eventresultinfos", "event", "Event"},
        {"bannerinfos", "banner", "Event"},
        {"bannerresult", "banner", "Event"},
        {"messagedata", "default", "Event"},
        {"messageinfos", "message", "Event"},
        {"messageresults", "message", "Event"},
        {"messagepush", "push", "Event"},
        {"itemseffect", "item", "Item"},
        {"itemsdata", "item", "Item"},
        {"itemsinfo", "item", "Item"},
        {"objecteffect", "object", "Item"},
        {"objectdata", "object", "Item"},
        {"objectinfo", "object", "Item"},
        {"textinfo", "text", "Item"},
        {"objecttoitem", "item", "Item"},
        {"itemobjectdata", "itemobject", "Item"},
        {"couponresult", "item", "Event"},
        {"shopinfos", "shop", "Shop"},
        {"shopresult", "shop", "Shop"},
        {"shoploginfos", "shoplog", "Shop"},
        {"pointshopinfo", "shop", "Shop"},
        {"pointshopresult", "shop", "Shop"},
        {"randomboxinfo", "box", "Shop"},
        {"randomboxresult", "box", "Shop"},
        {"teameventinfos", "team", "Team"},
        {"teamdata", "default", "Team"},
        {"teaminfos", "team", "Team"},
        {"teamresults", "team", "Team"},
        {"teamrankinfos", "team", "Team"},
        {"teammemberinfos", "team", "Team"},
        {"csdata", "cs", "Event"},
        {"pushdata", "push", "Push"},
        {"pushinfo", "push", "Push"},
        {"fileinfo", "file", "Info"},
    };
    // Catches a table line lost or added by accident. A new method needs both its own line above
    // and a new count here.
    ASSERT_EQ(std::size(cases), 50u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        auto packet = Kesto::createPacket(c.method);
        // Has to stop the test instead of only recording a failure, because the checks below
        // dereference the packet.
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->method, c.method);
        EXPECT_EQ(packet->rowElement, c.rowElement);
        EXPECT_EQ(packet->service, c.service);
        // Method is in the map straight after construction, so callers set only the other
        // parameters.
        EXPECT_EQ(packet->params, (TextMap{{"Method", c.method}}));
        EXPECT_TRUE(packet->rows.empty());
        EXPECT_EQ(packet->packetNo, 0);
        EXPECT_FALSE(packet->hasCallback());
    }
    auto extra = Kesto::createPacket("rankextra");
    // The category is a member and not a parameter, which is why the map comparison in the loop
    // still holds for rankextra. The reference cast throws if the factory built another class, and
    // that fails the test too.
    EXPECT_EQ(dynamic_cast<Kesto::RankExtraPacket&>(*extra).category, 1);
    // Names are compared exactly.
    EXPECT_EQ(Kesto::createPacket("Login"), nullptr);
    // Empty and padded names give null as well: the factory does not trim its input.
    EXPECT_EQ(Kesto::createPacket(""), nullptr);
    EXPECT_EQ(Kesto::createPacket("login "), nullptr);
}

// Setters insert a key only when it is absent, whichever route is used: typed setter, setParam or
// SetMethod. A packet filled once therefore cannot be refilled with other values for the same
// keys; a new request needs a new packet.
TEST_F(PacketTest, ParametersKeepTheirFirstValue) {
    Kesto::LoginPacket login;
    login.setLoginid("a");
    login.setLoginid("b");
    login.setParam("loginid", "c");
    // Has no effect on the parameter, because the constructor has already stored "login" under
    // Method.
    login.SetMethod("logout");
    login.setGamever(7);
    login.setGamever(8);
    EXPECT_EQ(login.params.at("loginid"), "a");
    EXPECT_EQ(login.params.at("Method"), "login");
    EXPECT_EQ(login.params.at("gamever"), "7");
}

// Compares whole maps, so a misspelt key, an extra key or a differently formatted number all fail.
// Several keys differ from the setter's name and must stay as they are on the wire.
TEST_F(PacketTest, TypedSettersWriteTheirKeysAsDecimalText) {
    Kesto::LoginPacket login;
    login.setGameid("100000000");
    login.setLoginid("g0123456789");
    login.setLoginps("pw");
    // Stored under "appid", not under a key that resembles the setter's name.
    login.setPackageName("com.quorvix.mlw");
    login.setGamever(7);
    // Negative values keep their sign in the text, here "-1".
    login.setAuthtype(-1);
    login.setMarketId(1);
    EXPECT_EQ(login.params, (TextMap{{"Method", "login"},
                                     {"appid", "com.quorvix.mlw"},
                                     {"authtype", "-1"},
                                     {"gameid", "100000000"},
                                     {"gamever", "7"},
                                     {"loginid", "g0123456789"},
                                     {"loginps", "pw"},
                                     {"marketid", "1"}}));

    Kesto::RankInfoPacket rank;
    rank.setAuthId("A");
    rank.setCategory(2);
    // Stored under "type"; the rank id has no key of its own name.
    rank.setRankID(3);
    // Zero is written as "0" and not treated as unset, so the key is present in the expected map.
    rank.setPos(0);
    rank.setCount(50);
    EXPECT_EQ(rank.params, (TextMap{{"Method", "ranksinfo"},
                                    {"authid", "A"},
                                    {"category", "2"},
                                    {"count", "50"},
                                    {"pos", "0"},
                                    {"type", "3"}}));

    Kesto::MessageDataPacket mail;
    // One call fills four keys, in the order type, id, attribute, count: 1, 1002, 0 and 10. The
    // count goes under "itemcnt", while the rows of ItemsDataPacket use "itemcount".
    mail.setItem(1, 1002, 0, 10);
    EXPECT_EQ(mail.params, (TextMap{{"Method", "messagedata"},
                                    {"itemattr", "0"},
                                    {"itemcnt", "10"},
                                    {"itemid", "1002"},
                                    {"itemtype", "1"}}));

    Kesto::ObjectInfoPacket objects;
    objects.setCategory(9);
    objects.setValue(34);
    // The number and text overloads share the key "value", so the 34 stored just before wins and
    // this text is dropped.
    objects.setValue("ignored");
    Kesto::ItemsInfoPacket items;
    items.setCategory(0);
    items.setValue(-5);
    EXPECT_EQ(objects.params.at("value"), "34");
    EXPECT_EQ(objects.params.at("category"), "9");
    EXPECT_EQ(items.params.at("value"), "-5");
}

// Each builder call adds one row to the end of rows, in call order, and leaves the earlier rows
// alone. Unlike params, repeated calls accumulate here.
TEST_F(PacketTest, RowBuildersAppendOneSortedRowEach) {
    Kesto::RankDataPacket ranks;
    // The caller gives only type and point; the builder adds operator "0" itself.
    ranks.addRank(3, 150);
    ranks.addRank(2, -7);
    // Larger than the 32-bit maximum of 2147483647, so the point has to stay 64 bits wide until it
    // is turned into text. Narrowing it to int anywhere on the way would change the digits checked
    // below.
    ranks.addRank(35, 2150100000);  // the login-time point from May 2038 on
    ASSERT_EQ(ranks.rows.size(), 3u);
    EXPECT_EQ(ranks.rows[0], (TextMap{{"operator", "0"}, {"rankpoint", "150"}, {"ranktype", "3"}}));
    EXPECT_EQ(ranks.rows[1].at("rankpoint"), "-7");
    EXPECT_EQ(ranks.rows[2].at("rankpoint"), "2150100000");

    Kesto::ItemsDataPacket items;
    // The operator comes first, then type, id, attribute and count, so 2 is the operator and 1 the
    // item type. All are plain numbers, and swapped arguments would still compile.
    items.addItem(2, 1, 1001, 0, 500);
    ASSERT_EQ(items.rows.size(), 1u);
    EXPECT_EQ(items.rows[0], (TextMap{{"itemattr", "0"},
                                      {"itemcount", "500"},
                                      {"itemid", "1001"},
                                      {"itemtype", "1"},
                                      {"operator", "2"}}));

    Kesto::UserInfoPacket users;
    // An empty option is still written as a key with an empty value instead of being left out of
    // the row.
    users.addValue(1, "g1", "");
    EXPECT_EQ(users.rows.at(0), (TextMap{{"category", "1"}, {"name", "g1"}, {"option", ""}}));

    Kesto::UserFriendsDataPacket friends;
    // The blank and the URL characters are stored as given; no escaping happens while the row is
    // built.
    friends.addFriend("id1", "Cat Lover", "http://a");
    EXPECT_EQ(friends.rows.at(0), (TextMap{{"id", "id1"}, {"name", "Cat Lover"}, {"url", "http://a"}}));

    Kesto::MessageResultsPacket mails;
    // The request key is lower-case "authkey", while the reply record read by getResult uses
    // upper-case "AUTHKEY".
    mails.addResult("k1", 1);
    EXPECT_EQ(mails.rows.at(0), (TextMap{{"authkey", "k1"}, {"result", "1"}}));
}

// Replacing or deleting needs the index the server gave the object. The builders return the number
// of rows they added, so 0 means the call was refused and rows is unchanged.
TEST_F(PacketTest, ObjectRowsNeedAServerIndexToReplaceOrDelete) {
    Kesto::ObjectInfo fresh(9, "basicdata");
    fresh.setDataToInt("value01", 5);
    Kesto::ObjectDataPacket packet;

    EXPECT_EQ(packet.addObjectSet(fresh), 0);
    EXPECT_EQ(packet.addObjectDel(fresh), 0);
    EXPECT_TRUE(packet.rows.empty());

    // Creating is the one operation that works without an index, since the object is not known to
    // the server yet.
    EXPECT_EQ(packet.addObjectNew(fresh), 1);
    fresh.IDX = 42;
    EXPECT_EQ(packet.addObjectSet(fresh), 1);
    EXPECT_EQ(packet.addObjectDel(fresh), 1);
    // This overload takes a bare index, for deleting an object whose record is not at hand.
    EXPECT_EQ(packet.addObjectDel(7L), 1);
    ASSERT_EQ(packet.rows.size(), 4u);
    // Operator 1 creates. The row was built before the index was assigned, so it has no IDX, and
    // the data map is flattened to "{value01=5}".
    EXPECT_EQ(packet.rows[0], (TextMap{{"OBJECT_DATA", "{value01=5}"},
                                       {"OBJECT_NAME", "basicdata"},
                                       {"OBJECT_TYPE", "9"},
                                       {"operator", "1"}}));
    // Operator 3 replaces: the same columns as for a new object, plus the index that selects it.
    EXPECT_EQ(packet.rows[1], (TextMap{{"IDX", "42"},
                                       {"OBJECT_DATA", "{value01=5}"},
                                       {"OBJECT_NAME", "basicdata"},
                                       {"OBJECT_TYPE", "9"},
                                       {"operator", "3"}}));
    // Operator 2 deletes and sends the index alone, even when a full ObjectInfo was passed in.
    EXPECT_EQ(packet.rows[2], (TextMap{{"IDX", "42"}, {"operator", "2"}}));
    EXPECT_EQ(packet.rows[3], (TextMap{{"IDX", "7"}, {"operator", "2"}}));
}

// Reply getters look the value up in params each time, so they may be called before a reply has
// arrived. An absent error reads as 0, the same as the success value, so getError alone does not
// prove that a reply came.
TEST_F(PacketTest, ReplyGettersReadEmptyOrZeroWhenAbsent) {
    Kesto::LoginPacket login;
    EXPECT_EQ(login.getTime(), "");
    EXPECT_EQ(login.getError(), 0);
    EXPECT_EQ(login.getAuthID(), "");
    EXPECT_EQ(login.getAuthSeq(), "");
    EXPECT_EQ(login.getFirstLogin(), 0);
    Kesto::GameInfoPacket info;
    EXPECT_EQ(info.getDownUrl(), "");
    Kesto::RankInfoPacket rank;
    EXPECT_EQ(rank.getRankMaxCount(), 0);

    login.params.emplace("error", "10003");
    login.params.emplace("time", "2024-05-20 09:30:00.250");
    login.params.emplace("authid", "9f3c");
    login.params.emplace("authseq", "1000001");
    login.params.emplace("firstlogin", "1");
    EXPECT_EQ(login.getError(), 10003);
    EXPECT_EQ(login.getTime(), "2024-05-20 09:30:00.250");
    EXPECT_EQ(login.getAuthID(), "9f3c");
    EXPECT_EQ(login.getAuthSeq(), "1000001");
    EXPECT_EQ(login.getFirstLogin(), 1);
    info.params.emplace("GM_DOWNURL", "http://127.0.0.1:8080/download");
    EXPECT_EQ(info.getDownUrl(), "http://127.0.0.1:8080/download");
    // Number text is read up to the first character that does not fit, so "12x" gives 12 and not 0
    // or an exception.
    rank.params.emplace("MAXCOUNT", "12x");
    EXPECT_EQ(rank.getRankMaxCount(), 12);
}

// The copy is what lets callers edit or keep a row without touching the packet. Both ends of the
// range are guarded: with one row, index 1 and index -1 each give an empty map.
TEST_F(PacketTest, GetItemCopiesARowAndGivesAnEmptyMapPastTheEnd) {
    Kesto::ItemsInfoPacket packet;
    EXPECT_TRUE(packet.GetItem(0).empty());
    packet.rows.push_back({{"ITEM_ID", "1001"}});
    TextMap copy = packet.GetItem(0);
    copy["ITEM_ID"] = "changed";
    EXPECT_EQ(packet.rows[0].at("ITEM_ID"), "1001");
    EXPECT_TRUE(packet.GetItem(1).empty());
    EXPECT_TRUE(packet.GetItem(-1).empty());
}

// These getters return a pointer that callers must test. Null covers two cases, an index past the
// end and a row without any attributes, so a null in the middle does not mean that the rows have
// ended.
TEST_F(PacketTest, RecordGettersGiveNullForMissingOrEmptyRows) {
    Kesto::RankInfoPacket rank;
    Kesto::ItemsDataPacket itemsData;
    Kesto::ItemsInfoPacket itemsInfo;
    Kesto::MessageResultsPacket mails;
    EXPECT_EQ(rank.getResult(0), nullptr);
    EXPECT_EQ(itemsData.getResult(0), nullptr);
    EXPECT_EQ(itemsInfo.getResult(0), nullptr);
    EXPECT_EQ(mails.getResult(0), nullptr);

    // Row 0 is empty and row 1 is filled: index 0 gives null, 1 gives a record and 2 is past the
    // end.
    rank.rows = {{}, {{"RANK", "3"}, {"RANK_POINT", "1520.75"}, {"NICK_NAME", "Cat"}}};
    EXPECT_EQ(rank.getResult(0), nullptr);
    auto entry = rank.getResult(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->RANK, 3);
    // The fraction is cut off, not rounded: "1520.75" becomes 1520.
    EXPECT_EQ(entry->RANK_POINT, 1520);
    EXPECT_EQ(entry->NICK_NAME, "Cat");
    EXPECT_EQ(rank.getResult(2), nullptr);

    itemsData.rows = {{{"ITEM_ID", "1001"}, {"ITEM_CNT", "500"}, {"operator", "2"}, {"error", "0"}}};
    auto changed = itemsData.getResult(0);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->ITEM_ID, 1001);
    EXPECT_EQ(changed->ITEM_CNT, 500);
    // The member has a trailing underscore because operator is a C++ keyword; the row key has
    // none.
    EXPECT_EQ(changed->operator_, 2);

    itemsInfo.rows = {
        {{"ITEM_TYPE", "1"}, {"ITEM_ID", "1131"}, {"ITEM_CNT", "3"}, {"UP_TIME", "2024-05-20"}}};
    auto held = itemsInfo.getResult(0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->ITEM_ID, 1131);
    EXPECT_EQ(held->UP_TIME, "2024-05-20");

    mails.rows = {{{"AUTHKEY", "k1"}, {"ERROR", "10200"}}};
    auto taken = mails.getResult(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->AUTHKEY, "k1");
    EXPECT_EQ(taken->ERROR, 10200);
}

// Unlike the getters that return null, these return records by value, so there is no pointer to
// test. A missing row looks like a record with IDX 0 and empty text, and callers have to check for
// that.
TEST_F(PacketTest, ObjectGettersGiveDefaultRecordsForMissingRows) {
    Kesto::ObjectDataPacket writes;
    Kesto::ObjectResult none = writes.getResult(0);
    EXPECT_EQ(none.error, 0);
    EXPECT_EQ(none.IDX, 0);
    EXPECT_EQ(none.OBJECT_NAME, "");
    writes.rows = {{{"error", "0"}, {"operator", "1"}, {"IDX", "77.9"}, {"OBJECT_NAME", "Quest"}}};
    Kesto::ObjectResult made = writes.getResult(0);
    EXPECT_EQ(made.operator_, 1);
    // The index drops its fraction as well, so "77.9" reads as 77.
    EXPECT_EQ(made.IDX, 77);
    EXPECT_EQ(made.OBJECT_NAME, "Quest");

    Kesto::ObjectInfoPacket reads;
    Kesto::ObjectInfo empty = reads.getResult(3);
    EXPECT_EQ(empty.IDX, 0);
    EXPECT_TRUE(empty.data.empty());
    reads.rows = {{{"IDX", "12"},
                   {"REG_DATE", "2024-05-20"},
                   {"OBJECT_TYPE", "9"},
                   {"OBJECT_NAME", "basicdata"},
                   {"OBJECT_DATA", "{value00=3, value01=5}"}}};
    Kesto::ObjectInfo object = reads.getResult(0);
    EXPECT_EQ(object.IDX, 12);
    EXPECT_EQ(object.REG_DATE, "2024-05-20");
    EXPECT_EQ(object.OBJECT_TYPE, 9);
    EXPECT_EQ(object.OBJECT_NAME, "basicdata");
    // The "{key=value, key=value}" text is split back into a map, and the blank after the comma
    // does not end up in the second key. This is the form addObjectNew and addObjectSet write.
    EXPECT_EQ(object.data, (TextMap{{"value00", "3"}, {"value01", "5"}}));
}

// Each packet keeps the level that was current when it was built. Login is built at level 1 and
// still reports 1 after the global value moves to 2, so changing the level affects later packets
// only.
TEST_F(PacketTest, SecretLevelIsTakenAtConstruction) {
    Kesto::KestoConfig::secretLevel = 1;
    Kesto::LoginPacket login;
    Kesto::KestoConfig::secretLevel = 2;
    EXPECT_EQ(login.secretLevel, 1);
    Kesto::LoginPacket later;
    EXPECT_EQ(later.secretLevel, 2);
    Kesto::BasePacket plain;
    EXPECT_EQ(plain.secretLevel, 2);
    // A bare BasePacket has no method, so even the Method entry is absent.
    EXPECT_TRUE(plain.params.empty());
}

}  // namespace
