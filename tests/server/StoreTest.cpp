/*
 * Sends requests as logged-in accounts and checks what the server keeps: item counts, object texts
 * and the state a new account starts with. Most tests write with itemsdata or objectdata and read
 * back with itemsinfo or objectinfo, so the reply and the stored state are checked separately. The
 * two writes fail differently: a bad item row refuses its whole request with no reply rows, while
 * a bad object row fails alone and its neighbours still apply. Later tests restart on a database
 * file or load fixture files. An account is provisioned at its first login, so a template must be
 * loaded before that login.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "server/ObjectData.h"
#include "server/ObjectMethods.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// The count stays text so that a test can send a malformed one such as "5x"; the numbers are
// converted here because attributes travel as strings. In these tests operator 1 adds, 2 subtracts
// and 0 sets.
Attributes item(int op, int id, const std::string& count, int attr = 0) {
    return {{"itemattr", std::to_string(attr)},
            {"itemcount", count},
            {"itemid", std::to_string(id)},
            {"itemtype", "1"},
            {"operator", std::to_string(op)}};
}

// The read helpers return rows or a number and drop the reply's error code, so through them a
// refused read looks like an empty one. A test that cares about the code has to call sendAs
// itself.
class StoreTest : public ServerTest {
protected:
    // Logs in at the first call and keeps the auth id, so later calls in the same test share one
    // session. Each test gets a fresh fixture object, so the cache never carries over to the next.
    std::string player() {
        if (m_player.empty()) m_player = login("g0123456789");
        return m_player;
    }
    // Returns -1 when there is no row, which keeps an item never held apart from one held at 0: a
    // new account gives 0 for 1026 and -1 for 1001.
    int64_t count(const std::string& authId, int id) {
        Reply reply = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", std::to_string(id)}});
        return reply.rows.empty() ? -1 : std::stoll(reply.rows[0].at("ITEM_CNT"));
    }
    // Category 1 selects objects by type; category 0 selects them by name. The number means
    // something else in itemsinfo, where category 0 takes an item id, or 0 for all items.
    std::vector<Attributes> objects(const std::string& authId, int type) {
        return sendAs(authId, "objectinfo", {{"category", "1"}, {"value", std::to_string(type)}}).rows;
    }
    std::string m_player;
};

TEST_F(StoreTest, NewAccountIsProvisioned) {
    std::string authId = player();
    // Type and name are compared as a pair, so an object stored under the wrong type fails even if
    // its name is right.
    std::set<std::pair<int, std::string>> expected = {
        {1, "Cats"},           {2, "Attend"},           {3, "chargeshrimp"},  {5, "tutorial"},
        {6, "DayQuestResult"}, {7, "WeekQuestResult"},  {9, "basicdata"},     {10, "AquaOpen"},
        {11, "MapOpen"},       {12, "auth"},            {34, "record"},       {35, "trap"},
        {38, "TouchObject"},   {51, "friendaccept"},    {52, "friendrequest"}, {53, "friendgift"},
        {54, "recommend"},     {55, "GetPointList"},    {56, "UsePointList"},
    };
    // Guards the hand-written list: a lost or repeated entry would change the size. The ten
    // aquariums added next bring the expected set to 29.
    ASSERT_EQ(expected.size(), 19u);
    for (int i = 1; i <= 10; ++i) expected.insert({13, "aqua" + std::to_string(i)});
    std::set<std::pair<int, std::string>> found;
    std::map<std::string, std::string> data;
    // Types 35, 38 and 56 are not asked for, because reading 34 brings the first two and reading
    // 55 brings the last. They are still expected, so the comparison fails if a companion is
    // missing.
    for (int type : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 34, 51, 52, 53, 54, 55}) {
        for (const Attributes& row : objects(authId, type)) {
            found.insert({std::stoi(row.at("OBJECT_TYPE")), row.at("OBJECT_NAME")});
            // Keyed by name alone, which works because the provisioned names differ across types.
            data[row.at("OBJECT_NAME")] = row.at("OBJECT_DATA");
            // An exact stamp can be expected only with a clock that the test controls; a server
            // running on the system clock would fail here.
            EXPECT_EQ(row.at("REG_DATE"), "2024-05-20 09:30:00.250");
            EXPECT_GT(std::stoll(row.at("IDX")), 0);
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(objects(authId, 4).empty()) << "Quest is the client's to create";
    EXPECT_EQ(data["Cats"], "{exp=0, levelupcheck=0, lv=1, maxexp=40}");
    EXPECT_EQ(data["auth"], "{01_login=0, 02_uuid=}");
    EXPECT_EQ(data["chargeshrimp"], "{lasttime=0}");
    // Keys are in text order, so slot10 comes straight after slot1 and before slot2. The first 20
    // characters are enough to show that order, as each of these two pieces is ten characters
    // long.
    EXPECT_EQ(data["AquaOpen"].substr(0, 20), "{slot1=1, slot10=0, ");
    // Every key reads back through the client's reader with the count the objects promise.
    struct KeyCount {
        const char* name;
        size_t keys;
    };
    for (const KeyCount& k : {KeyCount{"Attend", 7}, {"tutorial", 14}, {"basicdata", 50}, {"AquaOpen", 10},
                              {"MapOpen", 12}, {"aqua1", 24}, {"record", 19}, {"trap", 16}, {"TouchObject", 15},
                              {"recommend", 12}, {"friendgift", 1}, {"UsePointList", 1}}) {
        // The number of pieces alone would still match if a keyless piece stood in for a real one,
        // so each key is also checked for being non-empty.
        auto pieces = server::readObjectData(data[k.name]);
        EXPECT_EQ(pieces.size(), k.keys) << k.name << ": " << data[k.name];
        for (const auto& piece : pieces) EXPECT_FALSE(piece.first.empty()) << k.name;
    }
    EXPECT_NE(data["TouchObject"].find("12_DBigHitCoun=0"), std::string::npos);
    EXPECT_NE(data["trap"].find("01_Open=1"), std::string::npos);

    // Value 0 asks for all items. The ids are compared as a vector, so their ascending order
    // counts and a repeated row would show.
    Reply items = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}});
    std::vector<int> ids;
    for (const Attributes& row : items.rows) {
        ids.push_back(std::stoi(row.at("ITEM_ID")));
        EXPECT_EQ(row.at("ITEM_CNT"), "0");
        EXPECT_EQ(row.at("ITEM_TYPE"), "1");
        EXPECT_EQ(row.at("UP_TIME"), "2024-05-20 09:30:00.250");
    }
    EXPECT_EQ(ids, (std::vector<int>{1026, 1033, 1061, 1109, 1113, 1131, 1132, 1149, 2008, 4000, 4001}));
}

TEST_F(StoreTest, ItemRowsApplyInOrderAndReplyWithTotals) {
    std::string authId = player();
    // Each reply row holds the total just after its own step: adding 500 gives 500, taking 200
    // leaves 300, item 1005 is set to 7, and adding 5 to 1001 gives 305. The first and second
    // totals are not the final one, so the rows must be applied one by one in request order.
    Reply reply = sendAs(authId, "itemsdata", {},
                         {item(1, 1001, "500"), item(2, 1001, "200", 1), item(0, 1005, "7"), item(1, 1001, "5")});
    ASSERT_EQ(reply.error(), 0);
    // Has to be an ASSERT, since the loop below indexes four rows and would read past the end of a
    // shorter reply.
    ASSERT_EQ(reply.rows.size(), 4u);
    const char* totals[] = {"500", "300", "7", "305"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reply.rows[i].at("ITEM_CNT"), totals[i]) << i;
        EXPECT_EQ(reply.rows[i].at("error"), "0");
        EXPECT_EQ(reply.rows[i].at("ITEM_TYPE"), "1");
    }
    EXPECT_EQ(reply.rows[1].at("ITEM_ATTR"), "1");  // echoed
    EXPECT_EQ(reply.rows[1].at("operator"), "2");
    EXPECT_EQ(count(authId, 1001), 305);
    // A row brought to 0 stays listed.
    ASSERT_EQ(sendAs(authId, "itemsdata", {}, {item(2, 1001, "305")}).error(), 0);
    EXPECT_EQ(count(authId, 1001), 0);
    // An empty list is no error.
    Reply empty = sendAs(authId, "itemsdata");
    EXPECT_EQ(empty.error(), 0);
    EXPECT_TRUE(empty.rows.empty());
}

TEST_F(StoreTest, ItemRequestsThatBreakARuleChangeNothing) {
    std::string authId = player();
    ASSERT_EQ(sendAs(authId, "itemsdata", {}, {item(1, 1001, "100")}).error(), 0);
    // Each entry is one whole request against a stock of 100. In the first, 100 + 50 = 150 is
    // fine, but taking 151 would leave -1, so the good first row has to be undone as well. In the
    // second, 100 + 2147483647 passes the int32 maximum although the count itself fits.
    const std::vector<std::vector<Attributes>> refused = {
        {item(1, 1001, "50"), item(2, 1001, "151")},     // below 0 after an earlier row
        {item(1, 1001, "2147483647")},                  // past int32
        {item(1, 1001, "-5")},                          // negative count
        {item(3, 1001, "5")},                           // no such operator
        {item(1, 0, "5")},                              // id out of range
        {item(1, 100000, "5")},                         // id out of range
        {item(1, 1001, "5x")},                          // not a number
        {item(0, 1001, "999")},                         // set is only for the ids the client sets
        {{{"itemcount", "5"}, {"itemid", "1001"}, {"itemtype", "2"}, {"operator", "1"}}},
        {{{"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}}},
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        Reply reply = sendAs(authId, "itemsdata", {}, refused[i]);
        EXPECT_EQ(reply.error(), 10015) << i;
        EXPECT_TRUE(reply.rows.empty()) << i;
        // The stock is read after each refusal, so the next case starts from 100 again and its
        // arithmetic does not depend on the cases before it.
        EXPECT_EQ(count(authId, 1001), 100) << i;
    }
    // The same set of 1001 to 999 that was refused above now succeeds, so that refusal hangs on
    // this switch and not on the form of the row. The other rules are not tried with the switch
    // off.
    m_server->testControl().setProtectivePolicies(false);
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, {item(0, 1001, "999")}).error(), 0);
    EXPECT_EQ(count(authId, 1001), 999);
}

TEST_F(StoreTest, AdminStockIsClampedAtZero) {
    std::string admin = login("admin-account");
    // 3 minus 5 would be -2. A player's request is refused with 10015 for that, but for this
    // account the row succeeds and the total stops at 0.
    Reply reply = sendAs(admin, "itemsdata", {}, {item(1, 1014, "3"), item(2, 1014, "5")});
    ASSERT_EQ(reply.error(), 0);
    EXPECT_EQ(reply.rows[1].at("ITEM_CNT"), "0");
}

TEST_F(StoreTest, ItemsInfoSelectsOneItemOrAll) {
    std::string authId = player();
    EXPECT_EQ(count(authId, 1026), 0);
    EXPECT_EQ(count(authId, 1001), -1);
    // A category the read does not serve gives no rows, even with value 0, which lists all items
    // under category 0.
    EXPECT_TRUE(sendAs(authId, "itemsinfo", {{"category", "5"}, {"value", "0"}}).rows.empty());
}

// Carries no IDX, because the server assigns it and returns it in the reply row; later replaces
// and deletes need that number.
Attributes create(int type, const std::string& name, const std::string& data) {
    return {{"OBJECT_DATA", data}, {"OBJECT_NAME", name}, {"OBJECT_TYPE", std::to_string(type)}, {"operator", "1"}};
}
// Sends the full object and not just the new data: a replace whose type or fixed name differs from
// the stored row is refused.
Attributes replace(const std::string& idx, int type, const std::string& name, const std::string& data) {
    Attributes row = create(type, name, data);
    row["IDX"] = idx;
    row["operator"] = "3";
    return row;
}
// The IDX alone identifies the object; the server finds its name and type itself.
Attributes remove(const std::string& idx) { return {{"IDX", idx}, {"operator", "2"}}; }

TEST_F(StoreTest, ObjectsAreCreatedReplacedAndDeletedByIdx) {
    std::string authId = player();
    // Type 1 objects are told apart by name, whereas type 1001 accepts two objects with the same
    // name and data. The last two rows are identical on purpose and must become two objects.
    Reply created = sendAs(authId, "objectdata", {},
                           {create(1, "Quest", "{getcount1=0, success1=0}"), create(101, "101001", "{code=101001}"),
                            create(1001, "101001", "{code=101001}"), create(1001, "101001", "{code=101001}")});
    ASSERT_EQ(created.error(), 0);
    ASSERT_EQ(created.rows.size(), 4u);
    // Filled in request order, so idx[0] is "Quest" and idx[3] is the second of the twin rows; the
    // checks below rely on these positions.
    std::vector<std::string> idx;
    for (const Attributes& row : created.rows) {
        EXPECT_EQ(row.at("error"), "0");
        EXPECT_EQ(row.at("operator"), "1");
        idx.push_back(row.at("IDX"));
    }
    EXPECT_EQ(created.rows[0].at("OBJECT_NAME"), "Quest");
    EXPECT_EQ(created.rows[1].at("OBJECT_NAME"), "101001");
    EXPECT_NE(idx[2], idx[3]) << "kept fish of one code may share a name";
    EXPECT_EQ(objects(authId, 1001).size(), 2u);

    // A retried "Quest" create replaces its data and answers the same IDX.
    Reply again = sendAs(authId, "objectdata", {}, {create(1, "Quest", "{getcount1=3, success1=0}")});
    EXPECT_EQ(again.rows.at(0).at("IDX"), idx[0]);
    auto cats = objects(authId, 1);
    ASSERT_EQ(cats.size(), 2u);  // "Cats" and "Quest", by IDX
    EXPECT_EQ(cats[0].at("OBJECT_NAME"), "Cats");
    EXPECT_EQ(cats[1].at("OBJECT_DATA"), "{getcount1=3, success1=0}");

    // One request mixes a replace and a delete, and the reply rows keep the request's order.
    Reply replaced = sendAs(authId, "objectdata", {},
                            {replace(cats[0].at("IDX"), 1, "Cats", "{exp=5, levelupcheck=0, lv=2, maxexp=80}"),
                             remove(idx[0])});
    ASSERT_EQ(replaced.rows.size(), 2u);
    EXPECT_EQ(replaced.rows[0].at("IDX"), cats[0].at("IDX"));
    EXPECT_EQ(replaced.rows[0].at("OBJECT_NAME"), "Cats");
    EXPECT_EQ(replaced.rows[0].at("operator"), "3");
    EXPECT_EQ(replaced.rows[0].at("error"), "0");
    EXPECT_EQ(replaced.rows[1].at("IDX"), idx[0]);
    // The delete sent only an IDX, so this name must come from the stored object.
    EXPECT_EQ(replaced.rows[1].at("OBJECT_NAME"), "Quest");
    EXPECT_EQ(replaced.rows[1].at("operator"), "2");
    cats = objects(authId, 1);
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_EQ(cats[0].at("OBJECT_DATA"), "{exp=5, levelupcheck=0, lv=2, maxexp=80}");
    // A new object never reuses an IDX.
    Reply recreated = sendAs(authId, "objectdata", {}, {create(1, "Quest", "{}")});
    // idx[3] went to the last object created before this one. A larger number therefore shows that
    // the freed idx[0] was not handed out again to the same name.
    EXPECT_GT(std::stoll(recreated.rows.at(0).at("IDX")), std::stoll(idx[3]));
    // Values travel percent-coded and come back as they were stored.
    Reply odd = sendAs(authId, "objectdata", {}, {create(101, "101002", "{code=101002, note=a&b\"c<d>}")});
    EXPECT_EQ(odd.rows.at(0).at("error"), "0");
    // Position 1, because "101001" of the same type was created earlier and has the lower IDX.
    EXPECT_EQ(objects(authId, 101).at(1).at("OBJECT_DATA"), "{code=101002, note=a&b\"c<d>}");
}

TEST_F(StoreTest, ObjectRowsThatBreakARuleFailAloneAndChangeNothing) {
    std::string authId = player();
    std::string other = login("g-other");
    auto own = objects(authId, 3);
    auto theirs = objects(other, 3);
    // Both lists must hold one row before their first elements are used. The two accounts have the
    // same provisioned object, so the IDX is what separates own from foreign in the rows below.
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    const std::string ownIdx = own[0].at("IDX");
    const std::string theirIdx = theirs[0].at("IDX");
    // All rows go in one request, and the reply is matched to them by position. Several sit just
    // past a limit: a name of 65 characters, a data text of 64 KiB plus its two braces, and a
    // point list count of 11, where ObjectShapes accepts 10.
    const std::vector<Attributes> rows = {
        replace(theirIdx, 3, "chargeshrimp", "{lasttime=99}"),  // another account's IDX
        remove(theirIdx),
        replace("0", 3, "chargeshrimp", "{lasttime=99}"),
        replace("-1", 3, "chargeshrimp", "{lasttime=99}"),
        replace("999999", 3, "chargeshrimp", "{lasttime=99}"),  // unknown
        remove("0"),
        replace(ownIdx, 2, "chargeshrimp", "{lasttime=99}"),   // type changed
        replace(ownIdx, 3, "renamed", "{lasttime=99}"),        // fixed name changed
        replace(ownIdx, 3, "chargeshrimp", "lasttime=99"),     // not an object data text
        create(200, "x", "{}"),                                // type out of range
        create(1, std::string(65, 'n'), "{}"),                 // name too long
        create(1, "big", "{" + std::string(64 * 1024, 'a') + "}"),
        create(51, "friendaccept", "{00_count=5, 01_name=a}"),  // count disagrees with the names
        create(54, "recommend", "{00_Count=99999}"),
        create(55, "GetPointList", "{000_Count=11}"),
        {{"IDX", ownIdx}, {"operator", "4"}},
    };
    Reply reply = sendAs(authId, "objectdata", {}, rows);
    // The request as a whole succeeds even though all its rows fail; a caller has to look at the
    // error of each row. Item requests work the other way round.
    ASSERT_EQ(reply.error(), 0);
    ASSERT_EQ(reply.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(reply.rows[i].at("error"), "10015") << i;
    EXPECT_EQ(reply.rows[0].at("IDX"), theirIdx);  // echoed
    EXPECT_EQ(reply.rows[0].at("OBJECT_NAME"), "chargeshrimp");
    // Both accounts are read back, since a row naming a foreign IDX could have changed either of
    // them.
    EXPECT_EQ(objects(authId, 3).at(0).at("OBJECT_DATA"), "{lasttime=0}");
    EXPECT_EQ(objects(other, 3).at(0).at("OBJECT_DATA"), "{lasttime=0}");
    EXPECT_TRUE(objects(authId, 200).empty());

    // A good row beside bad ones still applies; an empty list is no error.
    Reply mixed = sendAs(authId, "objectdata", {},
                         {remove(theirIdx), replace(ownIdx, 3, "chargeshrimp", "{lasttime=5}"),
                          create(51, "friendaccept", "{00_count=2, 01_name=a, 02_name=b}")});
    EXPECT_EQ(mixed.rows.at(0).at("error"), "10015");
    EXPECT_EQ(mixed.rows.at(1).at("error"), "0");
    EXPECT_EQ(mixed.rows.at(2).at("error"), "0");
    EXPECT_EQ(objects(authId, 3).at(0).at("OBJECT_DATA"), "{lasttime=5}");
    EXPECT_EQ(sendAs(authId, "objectdata").error(), 0);
}

// Calls the shape rule directly, without a server or an account, so it needs no fixture.
TEST(ObjectShapes, ListObjectsMustCountTheirEntries) {
    // The count must match the entries, not the keys: 00001_UserId and 00001_NickName share a
    // number and make one entry, so a count of 1 is right. A count of 0 may stand beside the empty
    // 00_UserID key. Type 34 has no counted form, so any key passes there.
    const std::tuple<int, std::string, bool> cases[] = {
        {51, "{00_count=0}", true},
        {51, "{00_count=2, 01_name=a, 02_name=b}", true},
        {52, "{00_count=1}", false},
        {51, "{01_name=a}", false},
        {54, "{00_Count=1, 00001_UserId=g1, 00001_NickName=x}", true},
        {54, "{00_Count=0, 00_UserID=}", true},
        {54, "{00_Count=2, 00001_UserId=g1}", false},
        {55, "{000_Count=10}", true},
        {56, "{000_Count=-1}", false},
        {34, "{anything=1}", true},
    };
    for (const auto& [type, data, ok] : cases) {
        EXPECT_EQ(server::ObjectMethods::acceptableShape(type, data), ok) << type << " " << data;
    }
}

TEST_F(StoreTest, ReadsOfRecordAndPointListBringTheirCompanions) {
    std::string authId = player();
    std::vector<std::string> names;
    for (const Attributes& row : objects(authId, 34)) names.push_back(row.at("OBJECT_NAME"));
    // Compared as a vector, so the requested object must come first and its companions after it in
    // this order.
    EXPECT_EQ(names, (std::vector<std::string>{"record", "trap", "TouchObject"}));
    names.clear();
    for (const Attributes& row : objects(authId, 55)) names.push_back(row.at("OBJECT_NAME"));
    EXPECT_EQ(names, (std::vector<std::string>{"GetPointList", "UsePointList"}));
    auto byName = sendAs(authId, "objectinfo", {{"category", "0"}, {"value", "auth"}}).rows;
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].at("OBJECT_TYPE"), "12");
}

TEST_F(StoreTest, RestartOnTheSameDatabaseKeepsEverything) {
    const std::string path = tempDir() + "/server.sqlite3";
    // Moves the fixture to a server on a file. The second start below must use the same path, or
    // there would be nothing to find again.
    startServer(path);
    std::string authId = login("g1");
    ASSERT_EQ(sendAs(authId, "itemsdata", {}, {item(1, 1001, "1234")}).error(), 0);
    ASSERT_EQ(sendAs(authId, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 0);
    Reply made = sendAs(authId, "objectdata", {}, {create(102, "102003", "{code=102003, count=2}")});
    ASSERT_EQ(made.rows.at(0).at("error"), "0");

    startServer(path);
    // Uses the auth id from before the restart, with no new login in between; the fresh login
    // comes only after this check.
    EXPECT_EQ(count(authId, 1001), 1234) << "sessions survive a restart";
    Reply again;
    std::string fresh = login("g1", &again);
    // The same number as the first account on this database, so the login found the old account
    // and did not make another. The 1000002 given to "g2" below shows that numbering goes on from
    // the stored state.
    EXPECT_EQ(again.param("authseq"), "1000001");
    EXPECT_EQ(count(fresh, 1001), 1234);
    auto fish = objects(fresh, 102);
    ASSERT_EQ(fish.size(), 1u);
    // Clients address objects by IDX, so the number has to survive along with the data.
    EXPECT_EQ(fish[0].at("IDX"), made.rows[0].at("IDX"));
    EXPECT_EQ(fish[0].at("OBJECT_DATA"), "{code=102003, count=2}");
    Reply info = sendAs(fresh, "userinfo", {}, {{{"category", "0"}, {"name", " "}, {"option", "-1"}}});
    EXPECT_EQ(info.rows.at(0).at("NICK_NAME"), "Whiskers");
    EXPECT_EQ(objects(fresh, 13).size(), 10u) << "provisioned once, not again";
    Reply second;
    login("g2", &second);
    EXPECT_EQ(second.param("authseq"), "1000002");
}

TEST_F(StoreTest, ASecondServerOnTheSameFileIsRefusedWhileTheFirstHoldsIt) {
    const std::string path = tempDir() + "/server.sqlite3";
    startServer(path);
    std::string authId = login("g1");
    {
        server::ServerConfig impatient = m_config;
        // Set on a copy, which leaves the fixture's own settings alone for the restart below. With
        // no time to wait for the lock, the second open gives up at once.
        impatient.databaseBusyMs = 0;
        // Lives in an inner block so that it is destroyed before the file is opened again.
        server::GameServer second(impatient, m_clock);
        std::string error;
        EXPECT_FALSE(second.open(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // The refused open must not disturb the first server, whose session still answers.
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    startServer(path);  // the first is gone: the file is free again
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
}

TEST_F(StoreTest, FixturesReplaceSettingsAndTheNewAccountTemplate) {
    const std::string dir = tempDir();
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before loadFixtures reads it. A named stream still open there could leave it half
    // written.
    std::ofstream(dir + "/settings.json") << R"({"GM_VER": 8, "GM_DOWNURL": "http://127.0.0.1:8080/new"})";
    std::ofstream(dir + "/template.json") << R"({"objects": [{"type": 1, "name": "Cats", "data": {"lv": "3"}},
        {"type": 12, "name": "auth", "data": "{01_login=0, 02_uuid=}"}],
        "items": [{"id": 1001, "count": 3000}, {"id": 1026, "count": 0}]})";
    std::string error;
    ASSERT_TRUE(m_server->loadFixtures(dir, error)) << error;
    Reply info = send("gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}});
    EXPECT_EQ(info.param("GM_VER"), "8");
    EXPECT_EQ(info.param("GM_DOWNURL"), "http://127.0.0.1:8080/new");
    // Has to come after the load, as the template is applied when the account is created. The data
    // may be given as a JSON object or as finished text; {"lv": "3"} is stored as {lv=3}.
    std::string authId = player();
    EXPECT_EQ(objects(authId, 1).at(0).at("OBJECT_DATA"), "{lv=3}");
    // The template replaces the built-in set and is not merged with it, so the aquariums are gone.
    EXPECT_TRUE(objects(authId, 13).empty());
    EXPECT_EQ(count(authId, 1001), 3000);

    std::ofstream(dir + "/template.json") << R"({"objects": [{"type": 1, "name": "", "data": "{}"}]})";
    EXPECT_FALSE(m_server->loadFixtures(dir, error));
    std::ofstream(dir + "/template.json") << R"({"items": [{"id": 1001, "count": -1}]})";
    EXPECT_FALSE(m_server->loadFixtures(dir, error));
    std::ofstream(dir + "/template.json") << "{not json";
    EXPECT_FALSE(m_server->loadFixtures(dir, error));
    // A refused fixture set leaves the one before it in force.
    EXPECT_EQ(count(login("g-next"), 1001), 3000);
}

}  // namespace
}  // namespace servertest
