// The cloud save against the local server: every fixed slot and row object written, read back
// into a fresh game state and rebuilt equal; the day and week resets on the game clock; damaged
// object data read without harm.

#include <map>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "engine/base/Random.h"
#include "kesto/ObjectDataText.h"
#include "platform/WallClock.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

// The instance is asked for at each call, so nothing here holds a pointer across the resetForTests
// call in freshState. The tests that keep a reference g for their whole length do not call
// freshState.
CGlobalData* data() {
    return CGlobalData::get_Instance();
}

CEncryption& enc() {
    return *data()->Encrypt;
}

// Numbers in _ENUMBER cells are held encrypted, so a check reads them through the state's own
// encryption object instead of comparing the cells.
int value(const _ENUMBER& cell) {
    return enc().GetValue(&cell);
}

// The game clock at a moment written "yyyy-mm-dd hh:mm:ss.mmm".
void setGameClock(const std::string& when) {
    // The server time takes the parsed moment and the device time the real clock at the same
    // instant. The two belong together, which is why freshState carries both over.
    data()->ServerTimeMs = CBasicUtil::GetConvertTime(when);
    data()->DeviceTimeMs = platform::WallClock::nowMs();
}

// Sets no progress and no done mark; a test that needs them sets them afterwards. The callers use
// idx as the key in QuestData too.
tagQuestData quest(int idx, int kind = 1) {
    tagQuestData q;
    q.idx = idx;
    q.kind = kind;
    return q;
}

// An object as the server lists it, its data given as the object data text.
Kesto::ObjectInfo listed(int type, const std::string& name, const std::string& text, int idx = 900) {
    // All four fields go in as text. Objects made without an idx share 900, and the reader stores
    // that index in the state, so the damage test puts ObjectIdx[0] back to 0 after its Cats
    // cases.
    return Kesto::ObjectInfo(Kesto::TextMap{{"IDX", std::to_string(idx)},
                                            {"OBJECT_TYPE", std::to_string(type)},
                                            {"OBJECT_NAME", name},
                                            {"OBJECT_DATA", text}});
}

// The object types the game reads back, each asked for on its own.
const int kReadTypes[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 34, 35, 38, 51, 52, 53, 54, 55, 56};
// These are slot numbers, not object types. 6, 10 and 13 are absent. 2, 5 and 12 are present
// because a full save fills them, although asking for one of them by number rebuilds nothing, as
// WriterSlotsAndQuestTrio checks.
const int kWrittenSlots[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22};

// Each test starts logged in to the local server. The helpers combine into a round trip: fillState
// gives the state known values, rebuildAll turns it into slot texts, await sends them, freshState
// drops the state, and readAll followed by rebuildAll yields texts to compare with the first ones.
class CloudSaveTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        // The dates expected later match this moment: 20170305, a Sunday, as today, and 09:05:00
        // as the time in the point log.
        setGameClock("2017-03-05 09:05:00.000");
        open(121);  // a layer without a job: the test makes the job's sends
        layer->Send_Login(kPlayerId);
        // AuthID is empty until the login reply fills it. Later sends pass it on, so a failed
        // login stops the test here and not at some later request.
        ASSERT_TRUE(runUntil([] { return !data()->AuthID.empty(); }, 1));
    }

    // One send and its reply; false when it failed or never came.
    bool await(const std::function<void(CNetworkLayer&)>& send) {
        // Clears what an earlier send may have left, since an old NetErr would end the wait below
        // at once and count as a failure of this send.
        data()->NetErr = 0;
        layer->StopFlag = 0;
        // Taken before the send, because the count may already move during it. With NetStep at 6
        // the wait ends at 8, or earlier as soon as NetErr is set.
        const int step = data()->NetStep;
        send(*layer);
        const bool done = runUntil([step] { return data()->NetStep >= step + 2 || data()->NetErr != 0; }, 5);
        return done && data()->NetErr == 0;
    }

    void readAll() {
        // The types are asked for one after another, each waiting for its reply. ASSERT_TRUE
        // returns from the function it stands in, so this helper has to be void, and a failure
        // ends the helper, not the calling test.
        for (int type : kReadTypes)
            ASSERT_TRUE(await([type](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, type, ""); }))
                << "type " << type;
    }
    // Both ends are included: readRows(13, 13) asks for one type and readRows(1000, 1009) for ten,
    // one for each tank.
    void readRows(int first, int last) {
        for (int type = first; type <= last; ++type)
            ASSERT_TRUE(await([type](CNetworkLayer& l) { l.Send_ObjectInfo(data()->AuthID, 1, type, ""); }));
    }

    // A fresh game state that keeps only the login.
    void freshState() {
        // These have to be copies taken before the reset, which wipes the members they come from.
        // The clock pair is kept as well, otherwise the dates read back would be judged against
        // another day.
        const std::string auth = data()->AuthID;
        const std::int64_t server = data()->ServerTimeMs;
        const std::int64_t device = data()->DeviceTimeMs;
        CGlobalData::resetForTests();
        data()->PlayerID = kPlayerId;
        data()->AuthID = auth;
        data()->ServerTimeMs = server;
        data()->DeviceTimeMs = device;
    }

    // Every member the fixed slots carry, set to values of its own.
    static void fillState() {
        // The values differ between neighbours where they can, so that two members swapped on the
        // way show up in the comparison. It must run after a read, since a read would overwrite
        // what is set here.
        CGlobalData& g = *data();
        g.MyCats->lv = 12;
        g.MyCats->exp = 345;
        g.MyCats->maxexp = 600;
        g.MyCats->levelupcheck = 1;
        for (int i = 0; i < 5; ++i) g.MapOpen[i] = i % 2;
        for (int i = 0; i < 7; ++i) g.FishBookDone[i] = i % 3 == 0 ? 1 : 0;
        for (int i = 0; i < 10; ++i) g.AquaOpen[i] = i < 3 ? 1 : 0;
        // List 0 holds the plain quests, list 1 those of the day and list 2 those of the week. One
        // quest of list 0 is done, which gives the QuestComplete of 1 expected after the read,
        // although quest 7 of list 2 is marked done too.
        g.QuestData[0] = {{1, quest(1)}, {2, quest(2)}};
        g.QuestData[0][1].progress = 4;
        g.QuestData[0][2].done = 1;
        g.QuestData[1] = {{5, quest(5)}};
        g.QuestData[1][5].progress = 3;
        g.QuestData[2] = {{7, quest(7)}};
        g.QuestData[2][7].progress = 9;
        g.QuestData[2][7].done = 2;
        // The day and week must be the current ones. With older dates the reader would take the
        // saved progress as belonging to a past day or week and set it to 0.
        g.DayQuestDate = 20170305;
        g.WeekQuestDate = CBasicUtil().GetWeek();
        g.AttendCount = 3;
        g.AttendTime = 20170304;
        g.FirstGiftCount = 2;
        g.FirstGiftTime = 20170301;
        g.GiveawayCount = 5;
        g.GiveawayTime = 20170302;
        g.CouponInitTime = 20170201;
        // Greater than 2147483647, so a signed 32-bit step anywhere between writer and reader
        // would change it.
        g.ShrimpChargeTime = 2200000000;  // past January 2038
        g.TutoCheck = 1;
        for (int i = 0; i < 13; ++i) g.TutoDone[i] = i % 2;
        // Index i corresponds to the key numbered i + 1: BasicValues[4] is "value05" and
        // BasicValues[9] is "value10". Those two hold days, not counters, and are overwritten
        // below.
        for (int i = 0; i < 50; ++i) g.BasicValues[i] = 100 + i;
        g.BasicValues[4] = 20170305;  // today: the day counters stay
        g.AquaResetTime = 2200000001;
        g.BasicValues[9] = 20170305;
        // The writer takes "value03" from this member and not from BasicValues[2]. The value is
        // therefore the one the loop gave that index, 100 + 2; KeptValue08 likewise matches index
        // 7.
        g.KeptValue03 = 102;
        g.KeptValue08 = 107;
        g.DeviceBound = 1;
        g.BoundUuid = "uuid-0042";
        g.FriendAccept[1].NickName = "Ann";
        g.FriendAccept[2].NickName = "Bo";
        g.FriendRequest[1].NickName = "Cid";
        g.FriendGift[1].NickName = "Dee";
        g.FriendGift[1].GiftTime = 20170303;
        g.FriendGift[1].ViewTime = 20170304;
        for (int* counter : {&g.RecommendCount, &g.RecordGold, &g.RecordPearl, &g.TicketsUsed,
                             &g.PRouletteCount, &g.RecordHoldFish, &g.RecordFishery1, &g.RecordFishery6})
            *counter = 10 + static_cast<int>(counter - &g.RecommendCount) % 7;
        // Gives 20 to 26, above the counters set just before, which end at 16 at most. The friend
        // test can thus recognise the 20 of CapCount[0] in RecordCounters[12].
        for (int i = 0; i < 7; ++i) g.CapCount[i] = 20 + i;
        for (int j = 0; j < 4; ++j) g.Traps[j] = {1, j + 1, j % 2, 1488000000 + j};
        g.Recommend.userid = "g0000000077";
        g.Recommend.nickname = "Ref";
        enc().SetValue(&g.Recommend.Tier1Cash, 500);
        enc().SetValue(&g.Recommend.Tier2GiftPer, 7);
        // Makes the users g000000011 to g000000013 with 100, 200 and 300 as Cash, each under its
        // own userid as the map key.
        for (int i = 1; i <= 3; ++i) {
            tagRecommendUser u;
            u.userid = "g00000001" + std::to_string(i);
            u.nickname = "U" + std::to_string(i);
            enc().SetValue(&u.Cash, 100 * i);
            enc().SetValue(&u.GiftPer, i);
            g.Recommend.Users[u.userid] = u;
        }
        // Newest entry first, the order in which GPGetLog keeps the list.
        g.GetPointList = {{9999, 50, "2017/03/05", "09:05:00"}, {1001, 3, "2017/03/04", "23:59:59"}};
        g.UsePointList = {{3, 20, "2017/03/05", "09:04:00"}};
        g.RankRewardDate = 20170227;
        g.TouchDayDate = 20170305;
        for (int i = 0; i < 13; ++i) enc().SetValue(&g.TouchCounters[i], 30 + i);
    }

    std::map<int, Kesto::TextMap> rebuildAll() {
        // Without a number the writer builds all the slots and also puts the quest trio into
        // ObjectList, which the round trip sends from there.
        layer->SaveObjectData();
        std::map<int, Kesto::TextMap> slots;
        // Copies the texts, so a later save into SaveSlots leaves the returned map as it was.
        for (int k : kWrittenSlots) slots[k] = layer->SaveSlots[static_cast<std::size_t>(k)].data;
        return slots;
    }
};

TEST_F(CloudSaveTest, EverySlotRoundTripsThroughTheServer) {
    // Comes first because the replies give the objects their indexes, which the later replacing
    // sends need.
    readAll();
    // "Quest" is the one fixed object the game creates itself; the reply gives it its index.
    EXPECT_EQ(data()->ObjectIdx[3], 0);
    layer->SaveObjectData(3);
    const Kesto::ObjectInfo created = layer->SaveSlots[3];
    // The last argument chooses the action: 1 creates a row and 3 replaces one that exists. The
    // reply to the creation fills ObjectIdx[3], so from here on each written slot has an index.
    ASSERT_TRUE(await([&created](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, created, 1); }));
    for (int k : kWrittenSlots) EXPECT_GT(data()->ObjectIdx[k], 0) << "slot " << k;
    fillState();
    const std::map<int, Kesto::TextMap> written = rebuildAll();
    for (int k : kWrittenSlots) {
        // These are the three quest slots. They are skipped here because they go out together, in
        // one request, from ObjectList.
        if (k == 3 || k == 8 || k == 9) continue;
        const Kesto::ObjectInfo slot = layer->SaveSlots[static_cast<std::size_t>(k)];
        ASSERT_TRUE(await([&slot](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, slot, 3); })) << k;
    }
    // The trio is built by the full save inside rebuildAll; sending single slots in the loop must
    // not have changed it.
    ASSERT_EQ(layer->ObjectList.size(), 3u);
    const std::vector<Kesto::ObjectInfo> trio = layer->ObjectList;
    ASSERT_TRUE(await([&trio](CNetworkLayer& l) { l.Send_ObjectDatas(data()->AuthID, trio, 3); }));
    // Covers each objectdata request so far. Comparing with an empty list, not just its size,
    // makes a failure print the findings.
    for (const auto& entry : requests("objectdata"))
        EXPECT_EQ(entry.strictFindings, std::vector<std::string>{});

    freshState();
    // The read-back lists need the same quests (the design tables give lists 1 and 2).
    data()->QuestData[0] = {{1, quest(1)}, {2, quest(2)}};
    // quest() sets no progress, so the counts checked below have to come from the replies.
    data()->QuestData[1] = {{5, quest(5)}};
    data()->QuestData[2] = {{7, quest(7)}};
    readAll();
    const std::map<int, Kesto::TextMap> read = rebuildAll();
    // Compares the texts made from the state before the reset with those made from the state read
    // back. A loss on either side shows, but not an error that writer and reader share, hence the
    // checks on members that follow.
    for (int k : kWrittenSlots) {
        SCOPED_TRACE("slot " + std::to_string(k));
        EXPECT_EQ(read.at(k), written.at(k));
    }
    // Spot checks on the members themselves, not only on what the writer makes of them.
    EXPECT_EQ(data()->MyCats->lv, 12);
    // fillState does not set this: it follows from the level. Level 12 gives 21, just as level 1
    // gives 10 and level 51 gives 60 in the damage cases.
    EXPECT_EQ(data()->MyCats->shrimpMax, 21);
    EXPECT_EQ(data()->QuestData[0][1].progress, 4);
    EXPECT_EQ(data()->QuestComplete, 1);
    EXPECT_EQ(data()->QuestData[2][7].done, 2);
    EXPECT_EQ(data()->FriendAccept.size(), 2u);
    EXPECT_EQ(data()->FriendAccept[2].NickName, "Bo");
    EXPECT_EQ(data()->Recommend.Users.size(), 3u);
    EXPECT_EQ(value(data()->Recommend.Users["g000000012"].Cash), 200);
    ASSERT_EQ(data()->UsePointList.size(), 1u);
    EXPECT_EQ(data()->UsePointList[0].kind, 3);
    EXPECT_EQ(data()->UsePointList[0].amount, 20);
    EXPECT_EQ(value(data()->TouchCounters[12]), 42);
    EXPECT_EQ(data()->BoundUuid, "uuid-0042");
    EXPECT_EQ(data()->ShrimpChargeTime, 2200000000);
    EXPECT_EQ(data()->AquaResetTime, 2200000001);
}

TEST_F(CloudSaveTest, FishRecordsKeptFishAndTanksRoundTrip) {
    // Brings in the ten tanks with their indexes; without them there would be no tank 3 to change
    // and replace further down.
    readRows(13, 13);
    ASSERT_EQ(data()->AquaData.size(), 10u);
    // Records: created, then one updated by a catch and replaced.
    const int created = layer->SetInsertNewScore();
    // Returns how many records still lack an index and lists them as rows to create. At first that
    // is all of them; once the reply has handed out the indexes it is 0.
    EXPECT_EQ(created, static_cast<int>(data()->FishRecord.size()));
    ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_ObjectData2(data()->AuthID, 1); }));
    EXPECT_EQ(layer->SetInsertNewScore(), 0) << "every record got its index from the reply";
    tagFishData caught = data()->FishData.at(2005);
    // Sizes are stored in whole tenths, cut and not rounded: 23.47 becomes 234, and a fish read
    // back has 23.4.
    caught.size = 23.47f;
    data()->RunCatch = {{1, caught}};
    layer->SetTotalScore();
    ASSERT_EQ(layer->FishObjectList.size(), 1u);
    EXPECT_EQ(layer->FishObjectList[0].OBJECT_TYPE, 102);
    EXPECT_EQ(layer->FishObjectList[0].OBJECT_NAME, "2005");
    // Send_ObjectData2 is given no rows. It sends those the preceding call has built in the layer,
    // so the two calls must stay next to each other.
    ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_ObjectData2(data()->AuthID, 3); }));

    // A kept fish in tank 2 and a changed tank.
    tagFishData kept = data()->FishData.at(1003);
    kept.aquaidx = 2;
    kept.size = 23.47f;
    kept.weight = 310;
    // A full fish, on purpose: the reader sets the extras of a kept fish to 0 when its food is
    // below 10, and the two extra values below would then not come back.
    enc().SetValue(&kept.food, 10);
    enc().SetValue(&kept.expvalue, 25);
    enc().SetValue(&kept.salevalue, 120);
    enc().SetValue(&kept.extra1, 1011);
    enc().SetValue(&kept.extra2, 5);
    const Kesto::ObjectInfo keptRow = layer->SetFishData(kept);
    // The row type is 1000 plus the tank, here tank 2.
    EXPECT_EQ(keptRow.OBJECT_TYPE, 1002);
    EXPECT_EQ(keptRow.getDataToString("c_size"), "234");
    ASSERT_TRUE(await([&keptRow](CNetworkLayer& l) { l.Send_FishObjectData(data()->AuthID, keptRow, 1); }));
    data()->AquaData[3].bg = 4;
    data()->AquaData[3].object[9] = 77;
    data()->AquaData[3].extra[0] = 5;
    layer->SaveAquaDataObject();
    ASSERT_TRUE(await([](CNetworkLayer& l) { l.Send_ObjectData2(data()->AuthID, 3); }));
    // A copy, because freshState throws away the map it comes from.
    const tagNewScore record = data()->FishRecord.at(2005);

    freshState();
    readRows(13, 13);
    readRows(101, 109);
    readRows(1000, 1009);
    const tagNewScore back = data()->FishRecord.at(2005);
    // The same index as before shows that the catch replaced the existing row and did not add a
    // second one.
    EXPECT_EQ(back.idx, record.idx);
    EXPECT_EQ(back.size, 234);
    EXPECT_EQ(back.regtime, 20170305);
    EXPECT_EQ(back.totalcount, 1);
    ASSERT_EQ(data()->AquaFish[2].size(), 1u);
    const tagFishData& fish = data()->AquaFish[2].front();
    EXPECT_EQ(fish.code, 1003);
    EXPECT_GT(fish.idx, 0);
    EXPECT_FLOAT_EQ(fish.size, 23.4f);
    EXPECT_EQ(fish.weight, 310);
    EXPECT_EQ(value(fish.food), 10);
    EXPECT_EQ(value(fish.expvalue), 25);
    EXPECT_EQ(value(fish.salevalue), 120);
    EXPECT_EQ(value(fish.extra1), 1011);
    EXPECT_EQ(value(fish.extra2), 5);
    EXPECT_EQ(fish.cgrade, fish.grade);
    EXPECT_EQ(data()->AquaData[3].bg, 4);
    EXPECT_EQ(data()->AquaData[3].object[9], 77);
    EXPECT_EQ(data()->AquaData[3].extra[0], 5);

    // The reader appends exactly what it reads: a second read adds the same fish once more (the
    // job empties the tanks before it asks), and rebuilt lists do not grow.
    readRows(1000, 1009);
    EXPECT_EQ(data()->AquaFish[2].size(), 2u);
    // Unlike the tanks, this list is emptied by its reader. The entry exists only in memory, so it
    // must be gone after the read, and the second read must add nothing.
    data()->FriendAccept[9].NickName = "stale";
    readRows(51, 51);
    readRows(51, 51);
    EXPECT_EQ(data()->FriendAccept.size(), 0u);
}

TEST_F(CloudSaveTest, FriendObjectsFillTheChosenFriendAndWriteBack) {
    // The player's own objects stand in for a friend's: same account, read as a friend's.
    readAll();
    fillState();
    layer->SaveObjectData();
    // Only these four slots are sent, so the other objects on the server keep their own content.
    // That is why the friend's cat is expected at level 1 and not at the 12 of fillState.
    for (int k : {14, 15, 17, 19}) {
        const Kesto::ObjectInfo slot = layer->SaveSlots[static_cast<std::size_t>(k)];
        ASSERT_TRUE(await([&slot](CNetworkLayer& l) { l.Send_ObjectData(data()->AuthID, slot, 3); }));
    }
    tagFriendInfo& pal = data()->FriendWork[1];
    // Friend replies are written to the entry ListNode points at, so it has to be set before the
    // first of these sends.
    layer->ListNode = &pal;
    for (int type : {1, 10, 13, 34, 51, 52, 54, 1002})
        ASSERT_TRUE(
            await([type](CNetworkLayer& l) { l.Send_FriendObjectInfo(data()->AuthID, 1, type, ""); }));
    EXPECT_EQ(pal.MyCats.lv, 1) << "the server's own Cats, never written here";
    EXPECT_EQ(pal.AcceptNames, (std::map<int, std::string>{{1, "Ann"}, {2, "Bo"}}));
    EXPECT_EQ(pal.RequestNames, (std::map<int, std::string>{{1, "Cid"}}));
    EXPECT_EQ(pal.RecordCounters[12], 20);
    EXPECT_EQ(pal.Recommend.Users.size(), 3u);
    EXPECT_EQ(pal.AquaData.size(), 10u);
    EXPECT_EQ(pal.ObjectIdx[14], data()->ObjectIdx[14]);

    for (int k : {14, 15, 17, 19}) {
        // Builds the slot from the friend's entry. As both sides stem from the same account, it
        // must equal the player's own slot in text and index.
        layer->FriendSaveObjectData(k);
        EXPECT_EQ(layer->FriendSlots[static_cast<std::size_t>(k)].data,
                  layer->SaveSlots[static_cast<std::size_t>(k)].data)
            << "slot " << k;
        EXPECT_EQ(layer->FriendSlots[static_cast<std::size_t>(k)].IDX, data()->ObjectIdx[k]);
    }
    // Slot 16 is not among those written for a friend, so the call leaves it empty.
    layer->FriendSaveObjectData(16);
    EXPECT_TRUE(layer->FriendSlots[16].data.empty());
}

// ---- The writer on its own --------------------------------------------------------------------

TEST_F(CloudSaveTest, WriterSlotsAndQuestTrio) {
    data()->QuestData[0] = {{1, quest(1)}};
    // Zero stands for day quests not yet loaded. In that state slot 3 can be built alone, while
    // slot 8 and ObjectList are left as they are.
    data()->DayQuestDate = 0;
    // A marker entry: its survival shows that the single save did not touch the list. The full
    // save further down drops it, giving three entries and not four.
    layer->ObjectList = {Kesto::ObjectInfo(99, "keep")};
    layer->SaveObjectData(3);
    EXPECT_EQ(layer->ObjectList.size(), 1u);
    EXPECT_TRUE(layer->SaveSlots[8].OBJECT_NAME.empty());
    data()->DayQuestDate = 20170305;
    layer->SaveObjectData();
    ASSERT_EQ(layer->ObjectList.size(), 3u);
    EXPECT_EQ(layer->ObjectList[0].OBJECT_NAME, "Quest");
    EXPECT_EQ(layer->ObjectList[1].OBJECT_NAME, "DayQuestResult");
    EXPECT_EQ(layer->ObjectList[2].OBJECT_NAME, "WeekQuestResult");

    // None of these numbers is written on its own; some belong to the full save, others, such as
    // -1 and 99, to no slot at all.
    for (int k : {2, 5, 6, 10, 12, 13, 23, -1, 99}) {
        const auto before = layer->SaveSlots;
        // This and the next change would show up in a slot if the call did rebuild it; without a
        // change in the state, an unwanted save could pass unseen.
        data()->AquaOpen[4] = 1;
        data()->DeviceBound = 7;
        layer->SaveObjectData(k);
        for (std::size_t s = 0; s < before.size(); ++s)
            EXPECT_EQ(layer->SaveSlots[s].data, before[s].data) << k;
    }
    // Two different values for one key: the 7 in the slot proves that the writer prefers the kept
    // value to the 9.
    data()->BasicValues[2] = 9;
    data()->KeptValue03 = 7;
    layer->SaveObjectData(11);
    EXPECT_EQ(layer->SaveSlots[11].getDataToString("value03"), "7");
    data()->FriendAccept.clear();
    layer->SaveObjectData(14);
    // An empty list still writes its count. Comparing the whole map also proves that no names of
    // an earlier save remain.
    EXPECT_EQ(layer->SaveSlots[14].data, (Kesto::TextMap{{"00_count", "0"}}));
    layer->SaveObjectData(22);
    EXPECT_TRUE(layer->SaveSlots[22].data.count("12_DBigHitCoun"));
}

// ---- Day and week resets ----------------------------------------------------------------------

TEST_F(CloudSaveTest, DayAndWeekResetsAtTheirBoundaries) {
    struct Case {
        const char* clock;  // the game clock when the objects are read
        int savedDay;       // "DayDate" and the fifth and tenth basic values
        int savedWeek;      // "WeekDate" (a Monday)
        bool dayKept;
        bool weekKept;
    };
    // Weeks begin on Monday, so day and week can end apart. 1 April 2017 is a Saturday: the day
    // changes, but the week of Monday 27 March goes on. 1 January 2017 is a Sunday and still
    // belongs to the week of 26 December.
    const Case cases[] = {
        {"2017-03-05 23:59:59.999", 20170305, 20170227, true, true},    // Sunday, the last moment
        {"2017-03-06 00:00:00.000", 20170305, 20170227, false, false},  // Monday: a new day and week
        {"2017-03-06 00:00:01.000", 20170306, 20170306, true, true},
        {"2017-03-31 12:00:00.000", 20170331, 20170327, true, true},
        {"2017-04-01 00:00:00.000", 20170331, 20170327, false, true},  // a month boundary mid-week
        {"2017-01-01 00:00:00.000", 20161231, 20161226, false, true},  // a year boundary on a Sunday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        setGameClock(c.clock);
        CGlobalData& g = *data();
        // Set anew for each case, so that progress read in the case before cannot pass for a
        // result of this one.
        g.QuestData[1] = {{5, quest(5)}};
        g.QuestData[2] = {{7, quest(7)}};
        const std::string day = std::to_string(c.savedDay);
        // The number in a key is the quest's index: getcount5 is read as the progress of quest 5
        // and success5 as its done mark.
        layer->SetObjectInfo(listed(6, "DayQuestResult", "{DayDate=" + day + ", getcount5=3, success5=1}"));
        layer->SetObjectInfo(listed(
            7, "WeekQuestResult", "{WeekDate=" + std::to_string(c.savedWeek) + ", getcount7=4, success7=0}"));
        layer->SetObjectInfo(
            listed(9, "basicdata", "{value05=" + day + ", value06=2, value07=1, value10=" + day + "}"));
        // Both dates end up current whether or not a reset took place; the counters alone tell the
        // two outcomes apart.
        const int today = CBasicUtil().GetDay();
        EXPECT_EQ(g.DayQuestDate, today);
        EXPECT_EQ(g.WeekQuestDate, CBasicUtil().GetWeek());
        EXPECT_EQ(g.QuestData[1][5].progress, c.dayKept ? 3 : 0);
        EXPECT_EQ(g.QuestData[1][5].done, c.dayKept ? 1 : 0);
        EXPECT_EQ(g.QuestData[2][7].progress, c.weekKept ? 4 : 0);
        EXPECT_EQ(g.BasicValues[5], c.dayKept ? 2 : 0);
        EXPECT_EQ(g.BasicValues[6], c.dayKept ? 1 : 0);
        // On a new day this one goes to 0, whereas DayQuestDate moves on to today.
        EXPECT_EQ(g.BasicValues[9], c.dayKept ? c.savedDay : 0);
    }
}

// ---- Damaged object data ----------------------------------------------------------------------

TEST_F(CloudSaveTest, DamagedObjectsReadWithoutHarm) {
    CGlobalData& g = *data();
    // Starts away from 0, so the record case can show that "abc" is really stored as 0 and not
    // skipped.
    g.RecordGold = 55;
    g.AquaFish[0].clear();
    struct Case {
        const char* what;
        int type;
        const char* name;
        const char* text;
        std::function<void()> check;
    };
    // The cases run in order on one game state with no reset between them. A case that changes
    // something the final checks look at has to put it back itself.
    const std::vector<Case> cases = {
        {"attend with one key", 2, "Attend", "{AttendCount=3}",
         [&] {
             EXPECT_EQ(g.AttendCount, 3);
             // Each absent key has its own default: this one reads as -9999, the two below as 0.
             EXPECT_EQ(g.AttendTime, -9999);
             EXPECT_EQ(g.GiveawayCount, 0);
             EXPECT_EQ(g.CouponInitTime, 0);
         }},
        {"aqua open out of range", 10, "AquaOpen", "{slot1=1, slot2=5, slot3=x}",
         [&] {
             EXPECT_EQ(g.AquaOpen[0], 1);
             EXPECT_EQ(g.AquaOpen[1], 0);
             EXPECT_EQ(g.AquaOpen[2], 0);
         }},
        {"record with blanks and non-numbers", 34, "record", "{Gold=abc, Pearl=, HoldFishCount=99999999999}",
         [&] {
             EXPECT_EQ(g.RecordGold, 0);
             EXPECT_EQ(g.RecordPearl, 0) << "an empty value reads as 0";
             // A number too large for an int is taken at the upper limit and does not wrap round.
             EXPECT_EQ(g.RecordHoldFish, 2147483647);
             EXPECT_EQ(g.RecommendCount, 0);
             EXPECT_EQ(g.CapCount[6], 0);
         }},
        {"friend accept without its count", 51, "friendaccept", "{01_name=Ann, 02_name=Bo}",
         [&] { EXPECT_EQ(g.FriendAccept.size(), 1u); }},
        {"duplicated keys keep the first", 51, "friendaccept", "{00_count=1, 01_name=Ann, 01_name=Evil}",
         [&] {
             ASSERT_EQ(g.FriendAccept.size(), 1u);
             EXPECT_EQ(g.FriendAccept[1].NickName, "Ann");
         }},
        {"recommend with a huge count", 54, "recommend",
         "{00_Count=2000000000, 00_UserID=me, 00_00001_UserId=a, 00001_UserId=a, 00001_NickName=n}",
         [&] { EXPECT_EQ(g.Recommend.Users.size(), 0u) << "not even one whole user"; }},
        {"recommend with a huge count and one user", 54, "recommend",
         "{00_1TierCash=1, 00_1TierCashPer=1, 00_1TierGift=1, 00_1TierGiftPer=1, 00_2TierCash=1, "
         "00_2TierCashPer=1, 00_2TierCount=1, 00_2TierGift=1, 00_2TierGiftPer=1, 00_Count=2000000000, "
         "00_NickName=me, 00_UserID=g1, 00001_Cash=4, 00001_CashPer=1, 00001_Gift=1, 00001_GiftPer=1, "
         "00001_NickName=n, 00001_UserId=u1}",
         [&] {
             // The keys present bound the loop, not the stated count. Twelve keys belong to the
             // header and six to a user, so these 18 make one whole user, while the five keys of
             // the case before make none.
             ASSERT_EQ(g.Recommend.Users.size(), 1u);
             EXPECT_EQ(value(g.Recommend.Users["u1"].Cash), 4);
             EXPECT_EQ(value(g.Recommend.Count), 2000000000) << "the count itself is kept as read";
         }},
        {"recommend with a negative count", 54, "recommend", "{00_Count=-5}",
         [&] { EXPECT_TRUE(g.Recommend.Users.empty()); }},
        {"a trap object of many keys", 35, "trap",
         "{01_Open=1, 02_Open=1, 03_Open=1, 04_Open=1, 05_Open=1, 06_Open=1, 07_Open=1, 08_Open=1, "
         "09_Open=1, "
         "10_Open=1, 11_Open=1, 12_Open=1, 13_Open=1, 14_Open=1, 15_Open=1, 16_Open=1, 17_Open=1, 18_Open=1, "
         "19_Open=1, 20_Open=1}",
         [&] { EXPECT_EQ(g.Traps[3].Open, 1); }},
        {"a kept fish of an unknown code", 1000, "5", "{code=5, c_aquaidx=0}",
         [&] { EXPECT_TRUE(g.AquaFish[0].empty()); }},
        {"a kept fish in tank 40", 1000, "1001", "{code=1001, c_aquaidx=40}",
         [&] {
             for (const auto& tank : g.AquaFish) EXPECT_TRUE(tank.empty());
         }},
        {"a hungry kept fish loses its extras", 1000, "1001",
         "{code=1001, c_aquaidx=0, c_food=9, c_extra1=1011, c_extra2=5, c_size=123}",
         [&] {
             // Food 9 is below full, so the fish itself is kept but the saved 1011 is dropped. Its
             // size of 123 tenths reads as 12.3.
             ASSERT_EQ(g.AquaFish[0].size(), 1u);
             EXPECT_EQ(value(g.AquaFish[0].front().extra1), 0);
             EXPECT_FLOAT_EQ(g.AquaFish[0].front().size, 12.3f);
         }},
        {"a record of an unknown fish", 101, "77", "{code=77, size=5}",
         [&] { EXPECT_EQ(g.FishRecord.count(77), 0u); }},
        {"tank names", 13, "aqu", "{01_bg=3}", [&] { EXPECT_TRUE(g.AquaData.empty()); }},
        {"tank beyond ten", 13, "aqua11", "{01_bg=3}", [&] { EXPECT_TRUE(g.AquaData.empty()); }},
        {"point log of forty keys", 55, "GetPointList", nullptr,
         [&] { EXPECT_EQ(g.GetPointList.size(), 10u); }},
        {"no data at all", 38, "TouchObject", "",
         [&] {
             EXPECT_EQ(value(g.TouchCounters[1]), -9999);
             EXPECT_EQ(value(g.TouchCounters[11]), 0);
         }},
        {"not an object text", 53, "friendgift", "garbage", [&] { EXPECT_TRUE(g.FriendGift.size() <= 1u); }},
        // A level outside the level table (1 to 51) is taken at its nearest end.
        {"a cat below level one", 1, "Cats", "{lv=-2147483648, exp=0, maxexp=40}",
         [&] {
             EXPECT_EQ(g.MyCats->lv, 1);
             EXPECT_EQ(g.MyCats->GetMaxDistance(), 122);
             EXPECT_EQ(g.MyCats->shrimpMax, 10);
         }},
        {"a cat past the table", 1, "Cats", "{lv=99999999999, exp=0, maxexp=40}",
         [&] {
             EXPECT_EQ(g.MyCats->lv, 51);
             EXPECT_EQ(g.MyCats->GetMaxDistance(), 220);
             EXPECT_EQ(g.MyCats->shrimpMax, 60);
             // Undoes this case: the checks after the loop expect level 1 and an index of 0.
             g.MyCats->SetInit();
             g.ObjectIdx[0] = 0;
         }},
        {"a friend's cat past the table", 1, "Cats", "{lv=99999999999}",
         [&] {
             tagFriendInfo pal;
             layer->ListNode = &pal;
             layer->FriendSetObjectInfo(listed(1, "Cats", "{lv=99999999999}"));
             // pal lives only as long as this check, so the layer must not keep pointing at it.
             // The loop has also read the same text into the player's own cat, which is why that
             // is put back below.
             layer->ListNode = nullptr;
             EXPECT_EQ(pal.MyCats.lv, 51);
             g.MyCats->SetInit();
             g.ObjectIdx[0] = 0;
         }},
    };
    // Text for the one case whose text is nullptr: 001_code=1 to 040_code=40. The reader is
    // expected to stop at ten entries.
    std::string manyPoints = "{";
    for (int i = 1; i <= 40; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%03d_code=%d, ", i, i);
        manyPoints += key;
    }
    manyPoints += "}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->SetObjectInfo(listed(c.type, c.name, c.text ? c.text : manyPoints));
        c.check();
    }
    // A tank takes ten fish, whatever a save lists.
    for (int i = 0; i < 12; ++i)
        layer->SetObjectInfo(listed(1000, "1001", "{code=1001, c_aquaidx=4}", 2000 + i));
    // Indexes 2000 to 2011 are offered; the first ten stay and the last two are dropped. The tank
    // comes from c_aquaidx, as the row type 1000 alone would mean tank 0.
    EXPECT_EQ(g.AquaFish[4].size(), 10u);
    EXPECT_EQ(g.AquaFish[4].back().idx, 2009);
    g.AquaFish[4].clear();
    // Nothing else was touched by any of them.
    EXPECT_EQ(g.MyCats->lv, 1);
    EXPECT_EQ(g.BasicValues[0], 0);
    EXPECT_EQ(g.ObjectIdx[0], 0);
}

// ---- Rows, feeding, the quest reset and the point logs -----------------------------------------

TEST_F(CloudSaveTest, FeedingArithmetic) {
    CGlobalData& g = *data();
    struct Case {
        int food, sale, exp;
        float size;
        int foodAfter, saleAfter, expAfter;
        float sizeAfter;
    };
    // One unit of food raises the other values as well, in whole numbers: a sale value of 100 goes
    // to 120, while 4 stays 4.
    const Case cases[] = {
        {9, 100, 9, 12.5f, 10, 120, 10, 13.0f},
        {0, 4, 25, 20.0f, 1, 4, 27, 21.0f},
        {10, 100, 9, 12.5f, 10, 100, 9, 12.5f},  // full: no unit, no row
    };
    for (const Case& c : cases) {
        tagFishData f = g.FishData.at(1001);
        enc().SetValue(&f.food, c.food);
        enc().SetValue(&f.salevalue, c.sale);
        enc().SetValue(&f.expvalue, c.exp);
        f.size = c.size;
        g.AquaFish[0] = {f};
        layer->SaveAquaFishObject();
        const tagFishData& fed = g.AquaFish[0].front();
        EXPECT_EQ(value(fed.food), c.foodAfter);
        EXPECT_EQ(value(fed.salevalue), c.saleAfter);
        EXPECT_EQ(value(fed.expvalue), c.expAfter);
        EXPECT_FLOAT_EQ(fed.size, c.sizeAfter);
        // The list is built anew by each call, so the full fish leaves it empty although the case
        // before had put a row in it.
        EXPECT_EQ(layer->FishObjectList.size(), c.food < 10 ? 1u : 0u);
    }

    // Feed-all: 8 units over fish with food 3 and 8; the bonus draw comes on the first only.
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // One value is enough because one fish becomes full: the first takes 7 of the 8 units to go
    // from 3 to 10 and draws, the second gets the last unit, goes from 8 to 9 and does not draw.
    // The script must be filled before the move below hands it over.
    scripted->pushInt(5);
    engine::setRandomSource(std::move(scripted));
    tagFishData a = g.FishData.at(1001);
    enc().SetValue(&a.food, 3);
    tagFishData b = a;
    enc().SetValue(&b.food, 8);
    g.AquaFish[0] = {a, b};
    enc().SetValue(&g.AllFeedCount, 8);
    layer->SaveAquaFishAllFoodObject();
    EXPECT_EQ(layer->FoodUse, 8);
    EXPECT_EQ(value(g.AllFeedCount), 0);
    EXPECT_EQ(value(g.AquaFish[0].front().food), 10);
    EXPECT_EQ(value(g.AquaFish[0].front().extra1), 1001);
    EXPECT_EQ(value(g.AquaFish[0].front().extra2), 100);
    EXPECT_EQ(value(g.AquaFish[0].back().food), 9);
    EXPECT_EQ(layer->FishObjectList.size(), 2u);

    // A closed tank sells nothing, and the call still clears the two rows left by the feeding.
    g.AquaOpen[4] = 0;
    EXPECT_EQ(layer->SaveIndexAquaFishAllSellObject(4), 0);
    EXPECT_TRUE(layer->FishObjectList.empty());
    EXPECT_EQ(layer->SaveIndexAquaFishAllSellObject(0), 2);
    // Tanks run from 0 to 9; a number outside them, on either side, counts as nothing to sell.
    EXPECT_EQ(layer->SaveIndexAquaFishAllSellObject(-3), 0);
    EXPECT_EQ(layer->SaveIndexAquaFishAllSellObject(10), 0);
}

TEST_F(CloudSaveTest, RecordUpdatesQuestResetAndPointLogs) {
    CGlobalData& g = *data();
    tagNewScore& r = g.FishRecord.at(1001);
    r.size = 120;
    r.regtime = 20160101;
    r.lv = 4;
    tagFishData f = g.FishData.at(1001);
    f.size = 12.0f;
    tagFishData unknown = f;
    unknown.code = 3;
    // The first catch equals the record of 120 tenths and leaves its date, as the first row shows.
    // The second has a code without a record and gives no row, yet counts towards RecordHoldFish.
    // The third, 12.05, is larger but is cut to 120 again, so the date changes while the stored
    // size does not.
    g.RunCatch = {{1, f}, {2, unknown}, {3, f}};
    g.RunCatch[3].size = 12.05f;
    const int held = g.RecordHoldFish;
    layer->SetTotalScore();
    EXPECT_EQ(layer->FishObjectList.size(), 2u);
    EXPECT_EQ(g.RecordHoldFish, held + 3);
    EXPECT_EQ(r.size, 120);
    EXPECT_EQ(r.regtime, 20170305);
    EXPECT_EQ(r.totalcount, 2);
    EXPECT_EQ(r.lv, 0);
    EXPECT_EQ(layer->FishObjectList[0].getDataToString("regtime"), "20160101") << "the first row as it stood";

    g.QuestData[0] = {{1, quest(1)}};
    g.QuestData[0][1].progress = 5;
    g.QuestData[1] = {{2, quest(2)}};
    g.QuestData[1][2].progress = 5;
    // With no day loaded, the reset clears list 0 alone and builds nothing to send. Once the date
    // is set, the same call clears the day quests too and fills ObjectList with the trio.
    g.DayQuestDate = 0;
    layer->ObjectList.clear();
    layer->SetQuestInit();
    EXPECT_EQ(g.QuestData[0][1].progress, 0);
    EXPECT_EQ(g.QuestData[1][2].progress, 5);
    EXPECT_TRUE(layer->ObjectList.empty());
    g.DayQuestDate = 20170305;
    layer->SetQuestInit();
    EXPECT_EQ(g.QuestData[1][2].progress, 0);
    ASSERT_EQ(layer->ObjectList.size(), 3u);
    EXPECT_EQ(layer->ObjectList[1].getDataToString("getcount2"), "0");

    // Eleven entries for a log of ten: new ones go to the front, so 11 leads, 2 is last and the
    // entry of kind 1 has dropped out.
    for (int i = 1; i <= 11; ++i) layer->GPGetLog(i, 10 * i);
    ASSERT_EQ(g.GetPointList.size(), 10u);
    EXPECT_EQ(g.GetPointList.front().kind, 11);
    EXPECT_EQ(g.GetPointList.back().kind, 2);
    EXPECT_EQ(g.GetPointList.front().date, "2017/03/05");
    EXPECT_EQ(g.GetPointList.front().time, "09:05:00");
    layer->GPUseLog(3, 20);
    // Slot 21 carries the log of points used, numbered from 001, so the entry just added is found
    // under that number.
    layer->SaveObjectData(21);
    EXPECT_EQ(layer->SaveSlots[21].getDataToString("001_code"), "3");
    EXPECT_EQ(layer->SaveSlots[21].getDataToString("001_gppoint"), "20");
}

}  // namespace
}  // namespace network_test
