// Every request operation, as the local server reads it: method, parameters and rows.

#include <string>
#include <vector>

#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using server::Attributes;

// The game's global state, shared by the test, the layer and the replies. The sends read values
// such as AuthID, NickName and BillCode from it and leave NetStep and NetPacketID there, so a
// value that one case changes is still there for the next unless it is set back.
CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// "$A" in an expected value stands for the player's auth id of the login.
const char kAuth[] = "$A";

// One line of the table that check() works through: what to send, and the request that the server
// must then have logged. Texts in params and rows may begin with "$A", which is replaced by the
// current auth id just before the comparison.
struct SendCase {
    const char* name;
    // Runs inside check(), not when the table is built, so a data()->AuthID in it is read at that
    // moment and follows a login made by an earlier case. Sends that capture by reference need the
    // test's local objects to outlive the table.
    std::function<void(CNetworkLayer&)> send;
    const char* method;
    // The full set, compared for equality: a parameter too many fails the case just as a missing
    // one does.
    Attributes params;  // besides "pkcount"
    // Compared in order and in number. An empty list is a check too: user info of kind 7 must
    // still go out as a request, but without a row.
    std::vector<Attributes> rows;
    int packetId;  // NetPacketID after the send; -1: left as it was
};

// Builds a sample object with one data value, "lv" = 3, besides its type and name. The idx matters
// to the sends: with operator 3 an object of idx 17 gives a row, while one of idx 0 gives none,
// although the request itself is still sent.
Kesto::ObjectInfo object(int type, const std::string& name, int idx) {
    Kesto::ObjectInfo o(type, name);
    o.IDX = idx;
    o.setDataToInt("lv", 3);
    return o;
}

// The expected row of an object that is sent whole. Its base comes from the object's own
// toBaseHashMap, so a change in that map shifts both sides alike and goes unnoticed here; what the
// cases test is the operator, the index and which objects get a row. Operator 1 is expected
// without IDX and operator 3 with it. Operator 2 sends only IDX and operator, so those cases spell
// out their rows instead of calling this.
Attributes rowOf(const Kesto::ObjectInfo& o, const char* op, bool withIdx) {
    Attributes row = o.toBaseHashMap();
    if (withIdx) row["IDX"] = std::to_string(o.IDX);
    row["operator"] = op;
    return row;
}

// Logs in once per test and then makes sends directly on the layer, comparing the server's request
// log and the global counters with what a case expects.
class SendsTest : public NetworkFixture {
protected:
    // The global values are filled in before any send because the requests are built from them:
    // Model, Platform and LanguageCode return as "model", "osver" and "lancode" of the device
    // request, NickName as "nickname" of the user data, and BillCode as "billcode" of the purchase
    // result.
    void SetUp() override {
        NetworkFixture::SetUp();
        data()->Model = "Pixel 7";
        data()->Platform = 33;
        data()->LanguageCode = "en";
        data()->NickName = "Marlo";
        data()->BillCode = "bill.pearl.100";
        // A layer without a job: the sends are made by the test, as a job's steps would make them.
        open(121);
        layer->Send_Login(kPlayerId);
        // The auth id arrives with the login's reply, so frames have to run until it is there. A
        // failed ASSERT in SetUp keeps the test body from running, which would otherwise make its
        // sends without an id.
        ASSERT_TRUE(runUntil([] { return !data()->AuthID.empty(); }, 1));
    }

    // Makes one send and checks it in two stages. The step and the packet id are compared straight
    // after the call, before a frame runs, so they show what the send itself did. The request is
    // compared after a frame, once the server has logged it. The log is cleared first, so that
    // exactly one entry of the method can be demanded even though many cases share a method.
    void check(const SendCase& c) {
        SCOPED_TRACE(c.name);
        auth = data()->AuthID;  // a login among the cases brings a new one
        control().requestLog().clear();
        // A marker that no case expects as an id: the table uses 0 and up, and -1 for "not
        // written". If the send leaves NetPacketID alone, -5 is still there afterwards; for
        // "server info" that is the expected outcome.
        data()->NetPacketID = -5;
        const int step = data()->NetStep;
        c.send(*layer);
        // Must stay ahead of frame(): a reply can move the step as well, as the log out does, and
        // the difference would then no longer be that of the send alone.
        EXPECT_EQ(data()->NetStep, step + 1);
        EXPECT_EQ(data()->NetPacketID, c.packetId == -1 ? -5 : c.packetId);
        frame();
        const std::vector<server::RequestLogEntry> seen = requests(c.method);
        // Fatal because seen[0] is read below. It ends only this call of check(), so the loop over
        // the table goes on with the next case.
        ASSERT_EQ(seen.size(), 1u) << c.method;
        Attributes params = seen[0].params;
        // erase returns the number of keys removed, so 1 proves that "pkcount" was sent. It also
        // takes the key out before the comparison, since the table does not list it.
        EXPECT_EQ(params.erase("pkcount"), 1u);
        EXPECT_EQ(params, resolve(c.params));
        std::vector<Attributes> rows;
        for (const Attributes& row : c.rows) rows.push_back(resolve(row));
        EXPECT_EQ(seen[0].rows, rows);
        // The server's strict checks must have nothing to report about the request, even where
        // parameters and rows match the table.
        EXPECT_EQ(seen[0].strictFindings, std::vector<std::string>{});
        // Whatever the server answered, the next case starts clean.
        data()->NetErr = 0;
        layer->StopFlag = 0;
    }

    // Works on its own copy, so the case keeps its "$A" texts. Only a value that starts with the
    // mark is changed; one that has it further on stays as it is.
    Attributes resolve(Attributes values) const {
        for (auto& [key, value] : values) {
            // The 2 is the length of "$A", and what follows the mark is kept. With an auth id of
            // "abc", "$A" becomes "abc" and "$A1716197400" becomes "abc1716197400".
            if (value.rfind(kAuth, 0) == 0) value = auth + value.substr(2);
        }
        return values;
    }

    // The id in force when the current case began. check() copies it before the send because a log
    // out or an account removal empties data()->AuthID, while the logged request still carries the
    // old id. resolve() depends on it, so it gives right values only after that copy.
    std::string auth;
};

// The cases run in table order on one layer and one session, so they are not independent. Nearly
// all of them need an auth id, which is why the log out, whose reply clears it, stands last; a new
// case belongs before it.
TEST_F(SendsTest, EveryRequestCarriesItsParametersAndRows) {
    // The five values end up in a row as operator, itemtype, itemid, itemattr and itemcount. The
    // ticket below shows which of the first two is which: {2, 1, 1141, 0, 1} is sent with operator
    // 2 and itemtype 1.
    const tagItemList gold{1, 1, 1001, 0, 500};
    const tagItemList ticket{2, 1, 1141, 0, 1};
    // Objects of types without a fixed shape: the rows are what is checked here, not their keys.
    const Kesto::ObjectInfo quest = object(40, "sample", 0);
    // The indices 17 and 40 differ and are not zero, so the rows can be told apart by IDX and are
    // not dropped when replacing. The object above has index 0 for the opposite case.
    const Kesto::ObjectInfo cats = object(41, "other", 17);
    const Kesto::ObjectInfo fish = object(42, "third", 40);
    // Only authkey is filled in, as it is the one field of a message that the expected answer rows
    // contain; the result comes from the argument of the send.
    tagMESSAGE first;
    first.authkey = "key-1";
    tagMESSAGE second;
    second.authkey = "key-2";

    // The packet id belongs to the operation, not to the method: "itemsdata" goes out with 28 for
    // a single item and with 29 for a list. Send_RankInfo takes its shape from the third argument:
    // 0 and 99 give category 0 and 1 gives category 100, both with pos and count; 2 and 5 give
    // category 3 and 3 gives 103, both without them, so the 5 and 10 passed there must not appear.
    // With 7 just the auth id is left.
    const std::vector<SendCase> cases = {
        {"game info",
         [](CNetworkLayer& l) { l.Send_GameInfo(); },
         "gameinfo",
         {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}},
         {},
         0},
        {"server info", [](CNetworkLayer& l) { l.Send_ServerInfo(); }, "serverversion", {}, {}, -1},
        {"login",
         [](CNetworkLayer& l) { l.Send_Login(kPlayerId); },
         "login",
         {{"appid", "com.quorvix.mlw"},
          {"authtype", "1"},
          {"gameid", "100000000"},
          {"gamever", "7"},
          {"loginid", kPlayerId},
          {"loginps", "***"},
          {"marketid", "1"}},
         {},
         1},
        {"admin login",
         [](CNetworkLayer& l) { l.Send_AdminLogin(kAdminId); },
         "login",
         {{"appid", "com.quorvix.mlw"},
          {"authtype", "1"},
          {"gameid", "100000000"},
          {"gamever", "7"},
          {"loginid", kAdminId},
          {"loginps", "***"},
          {"marketid", "1"}},
         {},
         1},
        {"device",
         [](CNetworkLayer& l) { l.Send_Device(); },
         "devicedata",
         {{"authid", kAuth}, {"lancode", "en"}, {"model", "Pixel 7"}, {"os", "Android"}, {"osver", "33"}},
         {},
         3},
        {"nickname",
         [](CNetworkLayer& l) { l.Send_UserData(data()->AuthID); },
         "userdata",
         {{"authid", kAuth}, {"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Marlo"}},
         {},
         4},
        {"own user info",
         [](CNetworkLayer& l) { l.Send_UserInfo(data()->AuthID, "ignored", 1); },
         "userinfo",
         {{"authid", kAuth}},
         {{{"category", "1"}, {"name", " "}, {"option", "-1"}}},
         5},
        {"user by nickname",
         [](CNetworkLayer& l) { l.Send_UserInfo(data()->AuthID, "Rival", 3); },
         "userinfo",
         {{"authid", kAuth}},
         {{{"category", "3"}, {"name", "Rival"}, {"option", "-1"}}},
         5},
        {"user info, other kind",
         [](CNetworkLayer& l) { l.Send_UserInfo(data()->AuthID, "Rival", 7); },
         "userinfo",
         {{"authid", kAuth}},
         {},
         5},
        {"rank data",
         [](CNetworkLayer& l) { l.Send_RankData(data()->AuthID, 35, 1234); },
         "ranksdata",
         {{"authid", kAuth}},
         {{{"operator", "0"}, {"rankpoint", "1234"}, {"ranktype", "35"}}},
         7},
        {"rank list",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 2, 0, 0, 20); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "0"}, {"count", "20"}, {"pos", "0"}, {"type", "2"}},
         {},
         8},
        {"previous rank list",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 2, 1, 5, 10); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "100"}, {"count", "10"}, {"pos", "5"}, {"type", "2"}},
         {},
         8},
        {"own rank",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 2, 2, 5, 10); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "3"}, {"type", "2"}},
         {},
         8},
        {"own rank, type 5",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 4, 5, 5, 10); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "3"}, {"type", "4"}},
         {},
         8},
        {"own previous rank",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 2, 3, 5, 10); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "103"}, {"type", "2"}},
         {},
         8},
        {"suggestions",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 35, 99, 0, 5); },
         "ranksinfo",
         {{"authid", kAuth}, {"category", "0"}, {"count", "5"}, {"pos", "0"}, {"type", "35"}},
         {},
         8},
        {"rank, other type",
         [](CNetworkLayer& l) { l.Send_RankInfo(data()->AuthID, 35, 7, 0, 5); },
         "ranksinfo",
         {{"authid", kAuth}},
         {},
         8},
        {"rank extra",
         [](CNetworkLayer& l) { l.Send_RankExtra(data()->AuthID, 4); },
         "rankextra",
         {{"authid", kAuth}, {"category", "1"}, {"option", "4"}},
         {},
         9},
        {"shop list",
         [](CNetworkLayer& l) { l.Send_ShopInfos(); },
         "shopinfos",
         {{"authid", kAuth}, {"category", "0"}},
         {},
         10},
        {"point shop list",
         [](CNetworkLayer& l) { l.Send_PointShopInfo(3); },
         "pointshopinfo",
         {{"authid", kAuth}, {"category", "0"}},
         {},
         12},
        {"point shop buy",
         [](CNetworkLayer& l) { l.Send_PointShopBuy(data()->AuthID, 99); },
         "pointshopresult",
         {{"PRODUCT_ID", "99"}, {"authid", kAuth}},
         {},
         13},
        {"box info",
         [](CNetworkLayer& l) { l.Send_RandomBoxInfo("roulette"); },
         "randomboxinfo",
         {{"authid", kAuth}, {"category", "1"}, {"value", "roulette"}},
         {},
         14},
        {"box draw",
         [](CNetworkLayer& l) { l.Send_RandomBoxResult(0, "BarN", 3); },
         "randomboxresult",
         {{"authid", kAuth}, {"category", "0"}, {"count", "3"}, {"name", "BarN"}},
         {},
         15},
        {"support",
         [](CNetworkLayer& l) { l.Send_CSData("Bug", "it froze", "a@b.example", "555"); },
         "csdata",
         {{"authid", kAuth},
          {"category", "Bug"},
          {"content", "it froze"},
          {"email", "a@b.example"},
          {"phone", "555"}},
         {},
         16},
        {"push key",
         [](CNetworkLayer& l) { l.Send_PushData("push-key"); },
         "pushdata",
         {{"authid", kAuth}, {"pushkey", "push-key"}},
         {},
         17},
        {"push info",
         [](CNetworkLayer& l) { l.Send_PushInfo(); },
         "pushinfo",
         {{"authid", kAuth}, {"platformtype", "1"}},
         {},
         18},
        {"coupon",
         [](CNetworkLayer& l) { l.Send_CouponResult("SPRING24"); },
         "couponresult",
         {{"authid", kAuth}, {"code", "SPRING24"}},
         {},
         19},
        {"events",
         [](CNetworkLayer& l) { l.Send_EventInfos(1); },
         "eventinfos",
         {{"authid", kAuth}, {"category", "1"}},
         {},
         20},
        {"event results",
         [](CNetworkLayer& l) { l.Send_EventResultsInfos(0, 12); },
         "eventresultinfos",
         {{"authid", kAuth}, {"category", "0"}, {"eventidx", "12"}},
         {},
         21},
        {"banners",
         [](CNetworkLayer& l) { l.Send_BannerInfos(); },
         "bannerinfos",
         {{"authid", kAuth}},
         {},
         22},
        {"banner result",
         [](CNetworkLayer& l) { l.Send_BannerResults(1, 5); },
         "bannerresult",
         {{"authid", kAuth}, {"banneridx", "5"}, {"category", "1"}},
         {},
         23},
        {"mail",
         [](CNetworkLayer& l) { l.Send_MessageData("1068", "1000001", 1, 1001, 0, 100); },
         "messagedata",
         {{"attr", "1"},
          {"authid", kAuth},
          {"itemattr", "0"},
          {"itemcnt", "100"},
          {"itemid", "1001"},
          {"itemtype", "1"},
          {"message", "1068"},
          {"toauthseq", "1000001"},
          {"validday", "7"}},
         {},
         24},
        {"mail list",
         [](CNetworkLayer& l) { l.Send_MessageList(); },
         "messageinfos",
         {{"authid", kAuth}, {"category", "0"}, {"count", "50"}, {"expirydays", "30"}, {"pos", "0"}},
         {},
         25},
        {"mail answer",
         [](CNetworkLayer& l) { l.Send_MessageResult("key-1", 3); },
         "messageresults",
         {{"authid", kAuth}},
         {{{"authkey", "key-1"}, {"result", "3"}}},
         26},
        {"mail answers",
         [&](CNetworkLayer& l) {
             // One result for the whole list: each message gets its own row, in list order, and
             // the 2 is repeated in both.
             l.Send_MessageResultList({first, second}, 2);
         },
         "messageresults",
         {{"authid", kAuth}},
         {{{"authkey", "key-1"}, {"result", "2"}}, {{"authkey", "key-2"}, {"result", "2"}}},
         26},
        {"mail push",
         [](CNetworkLayer& l) { l.Send_MessagePush("hello", "1000002"); },
         "messagepush",
         {{"authid", kAuth}, {"message", "hello"}},
         {{{"authseq", "1000002"}}},
         27},
        {"one item",
         [&](CNetworkLayer& l) { l.Send_ItemData(data()->AuthID, gold); },
         "itemsdata",
         {{"authid", kAuth}},
         {{{"itemattr", "0"},
           {"itemcount", "500"},
           {"itemid", "1001"},
           {"itemtype", "1"},
           {"operator", "1"}}},
         28},
        {"items",
         [&](CNetworkLayer& l) {
             // Two items with different operators in one request. The operator travels with the
             // item, so additions and other changes can be mixed in a list.
             l.Send_ItemsData(data()->AuthID, {gold, ticket});
         },
         "itemsdata",
         {{"authid", kAuth}},
         {{{"itemattr", "0"}, {"itemcount", "500"}, {"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}},
          {{"itemattr", "0"}, {"itemcount", "1"}, {"itemid", "1141"}, {"itemtype", "1"}, {"operator", "2"}}},
         29},
        {"admin items",
         [&](CNetworkLayer& l) { l.Send_AdminItemData(data()->AuthID, {ticket}); },
         "itemsdata",
         {{"authid", kAuth}},
         {{{"itemattr", "0"}, {"itemcount", "1"}, {"itemid", "1141"}, {"itemtype", "1"}, {"operator", "2"}}},
         29},
        {"friend items",
         [&](CNetworkLayer& l) { l.Send_FriendItemData(data()->AuthID, {}); },
         "itemsdata",
         {{"authid", kAuth}},
         {},
         29},
        {"item counts",
         [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); },
         "itemsinfo",
         {{"authid", kAuth}, {"category", "0"}, {"value", "0"}},
         {},
         30},
        {"admin item counts",
         [](CNetworkLayer& l) { l.Send_AdminItemsInfo(data()->AuthID, 0, 1014); },
         "itemsinfo",
         {{"authid", kAuth}, {"category", "0"}, {"value", "1014"}},
         {},
         30},
        {"friend item counts",
         [](CNetworkLayer& l) { l.Send_FriendItemsInfo(data()->AuthID, 0, 0); },
         "itemsinfo",
         {{"authid", kAuth}, {"category", "0"}, {"value", "0"}},
         {},
         30},
        {"item effects",
         [](CNetworkLayer& l) { l.Send_ItemsEffect(data()->AuthID, 2, 7); },
         "itemseffect",
         {{"authid", kAuth}, {"category", "2"}, {"value", "7"}},
         {},
         31},
        {"design table",
         [](CNetworkLayer& l) { l.Send_ObjectEffectData(data()->AuthID, 1, 16, "x"); },
         "objecteffect",
         {{"authid", kAuth}, {"category", "1"}, {"value", "16"}},
         {},
         32},
        {"design table by text",
         [](CNetworkLayer& l) { l.Send_ObjectEffectData(data()->AuthID, 2, 16, "x"); },
         "objecteffect",
         {{"authid", kAuth}, {"category", "2"}, {"value", "x"}},
         {},
         32},
        {"design table, other",
         [](CNetworkLayer& l) { l.Send_ObjectEffectData(data()->AuthID, 3, 16, "x"); },
         "objecteffect",
         {{"authid", kAuth}, {"category", "3"}},
         {},
         32},
        {"create object",
         [&](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, quest, 1); },
         "objectdata",
         {{"authid", kAuth}},
         {rowOf(quest, "1", false)},
         32},
        {"replace object",
         [&](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, cats, 3); },
         "objectdata",
         {{"authid", kAuth}},
         {rowOf(cats, "3", true)},
         32},
        {"replace object without index",
         [&](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, quest, 3); },
         "objectdata",
         {{"authid", kAuth}},
         {},
         32},
        {"delete object",
         [&](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, cats, 2); },
         "objectdata",
         {{"authid", kAuth}},
         {{{"IDX", "17"}, {"operator", "2"}}},
         32},
        {"objects",
         [&](CNetworkLayer& l) {
             // Same rules as for a single object, applied to each element: operator 3 sends the
             // whole object with its IDX, in the order of the list.
             l.Send_ObjectDatas(data()->AuthID, {cats, fish}, 3);
         },
         "objectdata",
         {{"authid", kAuth}},
         {rowOf(cats, "3", true), rowOf(fish, "3", true)},
         32},
        {"objects, other operator",
         [&](CNetworkLayer& l) {
             // An operator other than 1, 2 and 3 yields no rows, yet the request is still sent and
             // the step and packet id still change.
             l.Send_ObjectDatas(data()->AuthID, {cats, fish}, 4);
         },
         "objectdata",
         {{"authid", kAuth}},
         {},
         32},
        {"fish list",
         [&](CNetworkLayer& l) {
             // Send_ObjectData2 has no list argument and takes its objects from this member, so it
             // has to be filled before the call. The order is the reverse of the "objects" case,
             // which shows that the rows follow the list and not the index.
             l.FishObjectList = {fish, cats};
             l.Send_ObjectData2(data()->AuthID, 3);
         },
         "objectdata",
         {{"authid", kAuth}},
         {rowOf(fish, "3", true), rowOf(cats, "3", true)},
         32},
        {"one fish",
         [&](CNetworkLayer& l) { l.Send_FishObjectData(data()->AuthID, fish, 1); },
         "objectdata",
         {{"authid", kAuth}},
         {rowOf(fish, "1", false)},
         32},
        {"fish",
         [&](CNetworkLayer& l) { l.Send_FishObjectDatas(data()->AuthID, {fish}, 2); },
         "objectdata",
         {{"authid", kAuth}},
         {{{"IDX", "40"}, {"operator", "2"}}},
         32},
        {"objects of a type",
         [](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, 12, "x"); },
         "objectinfo",
         {{"authid", kAuth}, {"category", "1"}, {"value", "12"}},
         {},
         33},
        {"object by name",
         [](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 0, 12, "Cats"); },
         "objectinfo",
         {{"authid", kAuth}, {"category", "0"}, {"value", "Cats"}},
         {},
         33},
        {"friend objects",
         [](CNetworkLayer& l) { l.Send_FriendObjectInfo(data()->AuthID, 2, 12, "aqua1"); },
         "objectinfo",
         {{"authid", kAuth}, {"category", "2"}, {"value", "aqua1"}},
         {},
         33},
        {"friend objects, other",
         [](CNetworkLayer& l) { l.Send_FriendObjectInfo(data()->AuthID, 4, 12, "x"); },
         "objectinfo",
         {{"authid", kAuth}, {"category", "4"}},
         {},
         33},
        {"friend list",
         [](CNetworkLayer& l) { l.Send_FriendList(data()->AuthID); },
         "userfriendsinfo",
         {{"authid", kAuth}, {"category", "0"}},
         {},
         35},
        {"add friend",
         [](CNetworkLayer& l) { l.Send_FriendData(data()->AuthID, "g42", "Nick", "", 0); },
         "userfriendsdata",
         {{"TYPE", "0"}, {"authid", kAuth}},
         {{{"id", "g42"}, {"name", "Nick"}, {"url", ""}}},
         35},
        {"log out", [](CNetworkLayer& l) { l.Send_LogOut(); }, "logout", {{"authid", kAuth}}, {}, 2},
    };
    // A failed expectation does not stop the loop, so one run reports the failures of several
    // cases, each under its name from the trace.
    for (const SendCase& c : cases) check(c);
}

// The purchase receipt: the auth id followed by the game clock's seconds.
TEST_F(SendsTest, PurchaseResultCarriesTheAuthIdAndTheGameClock) {
    // In milliseconds: 1716197400250 is 1716197400 whole seconds and 250 ms, and the seconds are
    // what the expected result ends in. The 250 ms leave room for about 750 ms to pass before the
    // next second would change the text.
    data()->ServerTimeMs = 1716197400250;
    // Set right beside the server time so that both stamps mean the same moment, and little time
    // has passed on the game clock when the send reads it.
    data()->DeviceTimeMs = CGlobalData::GetCpuTime();
    // "$A1716197400" is the mark followed directly by the seconds, without a separator; resolve()
    // replaces the first two characters and keeps the digits.
    check({"purchase result",
           [](CNetworkLayer& l) { l.Send_ShopResult(9); },
           "shopresult",
           {{"authid", kAuth}, {"billcode", "bill.pearl.100"}, {"result", "$A1716197400"}},
           {},
           11});
}

// Removing the account first leaves no auth id for the second half, which thereby shows that the
// file and text requests go out without one. Those two cannot use check(), because it demands a
// step and they make none.
TEST_F(SendsTest, AccountRemovalAndTheRequestsWithoutAStep) {
    check({"drop out",
           [](CNetworkLayer& l) { l.Send_UserDropOut(); },
           "userdropout",
           {{"authid", kAuth}},
           {},
           6});
    // The frame that check() runs is enough for the reply to be handled, and the reply has emptied
    // the id.
    EXPECT_TRUE(data()->AuthID.empty());

    for (const char* method : {"fileinfo", "textinfo"}) {
        SCOPED_TRACE(method);
        control().requestLog().clear();
        const int step = data()->NetStep;
        const int id = data()->NetPacketID;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        if (std::string(method) == "fileinfo") {
            layer->Send_FileInfo(3, "x");
        } else {
            layer->Send_TextInfos("x", 4);
        }
        frame();
        // Neither counter may move, neither in the send nor through a reply handled in the frame.
        EXPECT_EQ(data()->NetStep, step);
        EXPECT_EQ(data()->NetPacketID, id);
        ASSERT_EQ(requests(method).size(), 1u);
    }
}

// What the account replies change besides the step.
TEST_F(SendsTest, AccountRepliesClearWhatTheyEnd) {
    // A name the server refuses (a blank in it) is no name.
    data()->NickName = "bad name";
    // Sent as usual: the blank is not caught on the client's side, and the refusal comes from the
    // server with the reply.
    layer->Send_UserData(data()->AuthID);
    run(0.1);
    EXPECT_EQ(data()->NetErr, 1);
    EXPECT_EQ(data()->NetErrCode, 10015);
    // The refused name is wiped from the global data too, so later code sees an empty name and not
    // the one the server turned down.
    EXPECT_EQ(data()->NickName, "");

    // The error of the refused name would otherwise still be set, and the check after the log out
    // could not tell it from a new one.
    data()->NetErr = 0;
    const int step = data()->NetStep;
    layer->Send_LogOut();
    run(0.1);
    EXPECT_EQ(data()->NetErr, 0);
    // One step comes from the send, as in check(), and the second from the reply, which has been
    // handled by the end of run().
    EXPECT_EQ(data()->NetStep, step + 2);
    EXPECT_TRUE(data()->AuthID.empty());
}

// Without an auth id a request does not go out: it logs its line and writes the packet id only
// where it writes it before the check.
TEST_F(SendsTest, RequestsWithoutAnAuthIdAreRefused) {
    // The counterpart of SendCase for sends that must not reach the server: in place of parameters
    // and rows it names the line that the log has to contain.
    struct Refusal {
        const char* name;
        std::function<void(CNetworkLayer&)> send;
        const char* method;
        const char* line;
        int packetId;  // -1: left as it was
    };
    // Four of these write their packet id before they look at the auth id, so 19, 13, 29 and 32
    // are expected although nothing is sent; the device and the rank list check first and leave
    // the id untouched. The wording of the line differs too: the item and object sends log it
    // without the "G_Data()->" prefix.
    const std::vector<Refusal> cases = {
        {"device", [](CNetworkLayer& l) { l.Send_Device(); }, "devicedata", "G_Data()->AuthID Error!!", -1},
        {"rank list", [](CNetworkLayer& l) { l.Send_RankInfo("", 2, 0, 0, 5); }, "ranksinfo",
         "G_Data()->AuthID Error!!", -1},
        {"coupon", [](CNetworkLayer& l) { l.Send_CouponResult("X"); }, "couponresult",
         "G_Data()->AuthID Error!!", 19},
        {"point shop buy", [](CNetworkLayer& l) { l.Send_PointShopBuy("", 99); }, "pointshopresult",
         "G_Data()->AuthID Error!!", 13},
        {"items", [](CNetworkLayer& l) { l.Send_ItemsData("", {}); }, "itemsdata", "AuthID Error!!", 29},
        {"friend object", [](CNetworkLayer& l) { l.Send_ObjectData("", Kesto::ObjectInfo(), 1); },
         "objectdata", "AuthID Error!!", 32},
    };
    // Some sends take the auth id as an argument and others have none. With the global id empty
    // here and "" passed in the table, a case is without an id whichever of the two its send looks
    // at.
    data()->AuthID.clear();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same line, so one left over from the case before would hide a
        // send that logs nothing.
        clearLog();
        control().requestLog().clear();
        data()->NetPacketID = -5;
        const int step = data()->NetStep;
        c.send(*layer);
        frame();
        // Looked up only after a frame, so that a request sent by mistake has had the chance to
        // reach the server's log.
        EXPECT_TRUE(requests(c.method).empty());
        // A refused send counts as a step like any other, so the step alone does not tell whether
        // a request went out.
        EXPECT_EQ(data()->NetStep, step + 1);
        EXPECT_EQ(data()->NetPacketID, c.packetId == -1 ? -5 : c.packetId);
        EXPECT_TRUE(logContains(c.line));
    }
    // Checked by the argument: the friend's auth id given is enough.
    control().requestLog().clear();
    // data()->AuthID is still empty from above, so this request can only pass on the id given as
    // its argument.
    layer->Send_FriendItemsInfo("friend-auth", 0, 0);
    frame();
    EXPECT_EQ(requests("itemsinfo").size(), 1u);
}

}  // namespace
}  // namespace network_test
