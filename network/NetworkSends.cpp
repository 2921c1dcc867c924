// The request operations of the network layer: one send per server request, each with the
// shared preamble (stamp, step, packet id, auth check) and the parameters and rows of its method.

#include <cstdint>

#include "engine/base/Log.h"
#include "kesto/KestoManager.h"
#include "kesto/ServerManager.h"
#include "kesto/packets/BannerInfosPacket.h"
#include "kesto/packets/BannerResultPacket.h"
#include "kesto/packets/CSDataPacket.h"
#include "kesto/packets/CouponResultPacket.h"
#include "kesto/packets/EventInfosPacket.h"
#include "kesto/packets/EventResultPacket.h"
#include "kesto/packets/FileInfoPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/packets/ItemsEffectPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/packets/MessageDataPacket.h"
#include "kesto/packets/MessageInfosPacket.h"
#include "kesto/packets/MessagePushPacket.h"
#include "kesto/packets/MessageResultsPacket.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/ObjectEffectPacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/packets/PointShopInfoPacket.h"
#include "kesto/packets/PointShopResultPacket.h"
#include "kesto/packets/PushDataPacket.h"
#include "kesto/packets/PushInfoPacket.h"
#include "kesto/packets/RandomBoxInfoPacket.h"
#include "kesto/packets/RandomBoxResultPacket.h"
#include "kesto/packets/RankDataPacket.h"
#include "kesto/packets/RankExtraPacket.h"
#include "kesto/packets/RankInfoPacket.h"
#include "kesto/packets/ShopInfosPacket.h"
#include "kesto/packets/ShopResultPacket.h"
#include "kesto/packets/TextInfoPacket.h"
#include "kesto/packets/UserFriendsDataPacket.h"
#include "kesto/packets/UserFriendsInfoPacket.h"
#include "kesto/packets/UserInfoPacket.h"
#include "network/CNetworkLayer.h"

namespace {

// Log texts for a refused send, one for each kind of auth check in Preamble.
const char kOwnRefused[] = "G_Data()->AuthID Error!!";
const char kArgumentRefused[] = "AuthID Error!!";

// One object row by the operator: 1 create, 3 replace by IDX, 2 delete by IDX; others add none.
void addObjectRow(Kesto::ObjectDataPacket& packet, const Kesto::ObjectInfo& object, int op) {
    switch (op) {
        case 1:
            packet.addObjectNew(object);
            break;
        case 2:
            packet.addObjectDel(object);
            break;
        case 3:
            packet.addObjectSet(object);
            break;
        // An unknown operator adds no row, but the caller still sends the request, so the server
        // gets a packet without objects.
        default:
            break;
    }
}

// Each item carries its own operator, so one request can mix operations; the object sends below
// use a single operator for all their rows. An empty list adds nothing.
void addItemRows(Kesto::ItemsDataPacket& packet, const std::vector<tagItemList>& items) {
    for (const tagItemList& item : items)
        packet.addItem(item.op, item.itemtype, item.itemid, item.itemattr, item.count);
}

}  // namespace

// Stamps the send time, moves the job to its waiting step, records the packet id and checks the
// auth id. False means the caller must return without dispatching. Check::Own looks at the id in
// the game data and ignores authId; Check::Argument looks at authId alone; Check::None cannot
// refuse.
bool CNetworkLayer::Preamble(int packetId, IdWhen when, Check check, const std::string& authId,
                             const char* refusedLine) {
    CGlobalData* data = G_Data();
    LastSendMs = CGlobalData::GetCpuTime();
    // Half of the advance: the reply handler adds the other 1. A job that sends at step 4 waits at
    // 5 and goes on at 6 after a good reply. This line runs before the auth check, so a refused
    // send waits as well.
    data->NetStep += 1;
    // The moment matters only on a refusal. With Before, NetPacketID already names the refused
    // request; with Sent, it still names the one before it.
    if (when == IdWhen::Before) data->NetPacketID = packetId;
    const char* refused = nullptr;
    if (check == Check::Own && data->AuthID.empty()) refused = kOwnRefused;
    if (check == Check::Argument && authId.empty()) refused = kArgumentRefused;
    // A refusedLine given by the caller replaces the check's own text in the log; it has no
    // influence on whether the send is refused.
    if (refused) {
        // Nothing goes out: the job waits for its time-out, and the error box runs the step again.
        engine::writeLogText(refusedLine ? refusedLine : refused);
        Kesto::g_ServerManager.forgetPosted(this);
        return false;
    }
    if (when == IdWhen::Sent) data->NetPacketID = packetId;
    return true;
}

// Binds the reply handler to this layer and queues the request. The packet is a local of the
// calling send, so the pointer handed to addRequest is good only until that send returns.
void CNetworkLayer::Dispatch(Kesto::BasePacket& packet, void (CNetworkLayer::*handler)(engine::Object*)) {
    // Target and selector must be set before addRequest, because they tell where the reply is to
    // be delivered.
    packet.target = this;
    packet.selector = engine::handler(handler);
    Kesto::KestoManager::getInstance()->addRequest(&packet);
}

// ---- Users and ranks ---------------------------------------------------------------------------

void CNetworkLayer::Send_UserInfo(const std::string& authId, const std::string& name, int kind) {
    if (!Preamble(5, IdWhen::Sent, Check::Own)) return;
    // Recv_UserInfo reads this to choose between the player's own name (0) and the friend fields
    // (anything else). It is set after the check, so a refused send leaves the earlier kind in
    // place.
    LookupKind = kind;
    Kesto::UserInfoPacket packet;
    packet.setAuthId(authId);
    // Kinds 0 and 1 need no name and send a blank in its place; kinds 2 to 4 search by the given
    // name. Any other kind adds no value, yet the request still goes out.
    if (kind == 0 || kind == 1) {
        packet.addValue(kind, " ", "-1");
    } else if (kind >= 2 && kind <= 4) {
        packet.addValue(kind, name, "-1");
    }
    Dispatch(packet, &CNetworkLayer::Recv_UserInfo);
}

// Reports one score. When a job repeats the step, Recv_RankData leads back here until RepeatTotal
// replies have come in.
void CNetworkLayer::Send_RankData(const std::string& authId, int rankType, long point) {
    if (!Preamble(7, IdWhen::Sent, Check::Own)) return;
    Kesto::RankDataPacket packet;
    packet.setAuthId(authId);
    packet.addRank(rankType, point);
    Dispatch(packet, &CNetworkLayer::Recv_RankData);
}

void CNetworkLayer::Send_RankInfo(const std::string& authId, int rankId, int type, int pos, int count) {
    if (!Preamble(8, IdWhen::Sent, Check::Own)) return;
    // Kept for Recv_RankInfo, which picks the slot from the id and the target from the type. Both
    // have to stay unchanged until the reply is in.
    G_Data()->RankReqID = rankId;
    G_Data()->RankReqType = type;
    Kesto::RankInfoPacket packet;
    packet.setAuthId(authId);
    // List requests carry a window of position and count. The own-entry requests below leave both
    // out, so pos and count have no effect for types 2, 3 and 5.
    auto list = [&](int category) {
        packet.setCategory(category);
        packet.setRankID(rankId);
        packet.setPos(pos);
        packet.setCount(count);
    };
    auto own = [&](int category) {
        packet.setCategory(category);
        packet.setRankID(rankId);
    };
    // Maps the type to the server's category, where the old ranking is the current one plus 100:
    // lists use 0 and 100, own entries 3 and 103. Types 0 and 99 send the same request, as do 2
    // and 5; they differ only in how the reply is stored.
    switch (type) {
        case 0:
        case 99:
            list(0);
            break;
        case 1:
            list(100);
            break;
        case 2:
        case 5:
            own(3);
            break;
        case 3:
            own(103);
            break;
        default:
            break;
    }
    Dispatch(packet, &CNetworkLayer::Recv_RankInfo);
}

void CNetworkLayer::Send_RankExtra(const std::string& authId, int option) {
    if (!Preamble(9, IdWhen::Sent, Check::Own)) return;
    // Shares the field with Send_RankInfo, so this overwrites the last rank id. Recv_RankExtra
    // uses it as the key for the remaining time.
    G_Data()->RankReqID = option;
    Kesto::RankExtraPacket packet;
    packet.setAuthId(authId);
    packet.setParam("category", 1);
    packet.setParam("option", option);
    Dispatch(packet, &CNetworkLayer::Recv_RankExtra);
}

// ---- Shops and boxes ---------------------------------------------------------------------------

void CNetworkLayer::Send_ShopInfos() {
    // With IdWhen::Before, NetPacketID is 10 even if the auth check then refuses the send.
    if (!Preamble(10, IdWhen::Before, Check::Own)) return;
    Kesto::ShopInfosPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", 0);
    Dispatch(packet, &CNetworkLayer::Recv_ShopInfos);
}

// The argument is not used: the product comes from BillCode in the game data, which must be set
// before this send.
void CNetworkLayer::Send_ShopResult(int) {
    if (!Preamble(11, IdWhen::Before, Check::Own)) return;
    const CGlobalData* data = G_Data();
    Kesto::ShopResultPacket packet;
    packet.setAuthId(data->AuthID);
    packet.setParam("billcode", data->BillCode);
    // The receipt: the auth id and the game clock's seconds, low 32 bits as a signed number; made
    // once a job, so that a repeat after a new login is still the same purchase.
    if (Receipt.empty()) {
        // The unsigned step keeps the low 32 bits and the signed step may turn them negative:
        // 1700000000 stays as it is, while 3000000000 becomes -1294967296. The text is appended to
        // the auth id with no separator.
        const auto seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(data->GetNowSecondTime()));
        Receipt = data->AuthID + std::to_string(seconds);
    }
    packet.setParam("result", Receipt);
    Dispatch(packet, &CNetworkLayer::Recv_ShopResult);
}

void CNetworkLayer::Send_PointShopInfo(int) {
    if (!Preamble(12, IdWhen::Before, Check::Own)) return;
    Kesto::PointShopInfoPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", 0);
    Dispatch(packet, &CNetworkLayer::Recv_PointShopInfo);
}

// The argument is what gets checked, but a refusal is logged with the text of the own-id check.
// That log line therefore does not prove that the id in the game data was empty.
void CNetworkLayer::Send_PointShopBuy(const std::string& authId, int productId) {
    if (!Preamble(13, IdWhen::Before, Check::Argument, authId, kOwnRefused)) return;
    Kesto::PointShopResultPacket packet;
    packet.setAuthId(authId);
    packet.setParam("PRODUCT_ID", productId);
    Dispatch(packet, &CNetworkLayer::Recv_PointShopBuy);
}

// The reply is only confirmed; no box contents are stored from it.
void CNetworkLayer::Send_RandomBoxInfo(const std::string& value) {
    if (!Preamble(14, IdWhen::Before, Check::Own)) return;
    Kesto::RandomBoxInfoPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", 1);
    packet.setParam("value", value);
    Dispatch(packet, &CNetworkLayer::Recv_RandomBoxInfo);
}

// The arguments go to the server and are not kept here. Recv_RandomBoxResult works from
// BoxReplyMode and BoxDrawCount in the game data, so both must match this request before the reply
// arrives.
void CNetworkLayer::Send_RandomBoxResult(int category, const std::string& name, int count) {
    if (!Preamble(15, IdWhen::Before, Check::Own)) return;
    Kesto::RandomBoxResultPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    packet.setParam("name", name);
    packet.setParam("count", count);
    Dispatch(packet, &CNetworkLayer::Recv_RandomBoxResult);
}

// ---- Support, push, coupons, events ------------------------------------------------------------

void CNetworkLayer::Send_CSData(const std::string& category, const std::string& content,
                                const std::string& email, const std::string& phone) {
    // The four texts are passed on as given; an empty email or phone does not stop the request.
    if (!Preamble(16, IdWhen::Before, Check::Own)) return;
    Kesto::CSDataPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    packet.setParam("content", content);
    packet.setParam("email", email);
    packet.setParam("phone", phone);
    Dispatch(packet, &CNetworkLayer::Recv_CSData);
}

void CNetworkLayer::Send_PushData(const std::string& pushKey) {
    if (!Preamble(17, IdWhen::Before, Check::Own)) return;
    Kesto::PushDataPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("pushkey", pushKey);
    Dispatch(packet, &CNetworkLayer::Recv_PushData);
}

// Always asks with platform type 1. A reply saying that no push data exists is treated by
// Recv_PushInfo as a success.
void CNetworkLayer::Send_PushInfo() {
    if (!Preamble(18, IdWhen::Before, Check::Own)) return;
    Kesto::PushInfoPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("platformtype", 1);
    Dispatch(packet, &CNetworkLayer::Recv_PushInfo);
}

void CNetworkLayer::Send_CouponResult(const std::string& code) {
    if (!Preamble(19, IdWhen::Before, Check::Own)) return;
    Kesto::CouponResultPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("code", code);
    Dispatch(packet, &CNetworkLayer::Recv_CouponResult);
}

void CNetworkLayer::Send_EventInfos(int category) {
    if (!Preamble(20, IdWhen::Before, Check::Own)) return;
    // Recv_EventInfos files the rows by this value, as it does not look for a category in the
    // reply. A second event request before the reply would change where the rows land.
    EventCategory = category;
    Kesto::EventInfosPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    Dispatch(packet, &CNetworkLayer::Recv_EventInfos);
}

// The reply is only confirmed, so its rows are not available to the game afterwards.
void CNetworkLayer::Send_EventResultsInfos(int category, int eventIdx) {
    if (!Preamble(21, IdWhen::Before, Check::Own)) return;
    Kesto::EventResultPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    packet.setParam("eventidx", eventIdx);
    Dispatch(packet, &CNetworkLayer::Recv_EventResultsInfos);
}

void CNetworkLayer::Send_BannerInfos() {
    if (!Preamble(22, IdWhen::Before, Check::Own)) return;
    Kesto::BannerInfosPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    Dispatch(packet, &CNetworkLayer::Recv_BannerInfos);
}

void CNetworkLayer::Send_BannerResults(int category, int bannerIdx) {
    if (!Preamble(23, IdWhen::Before, Check::Own)) return;
    Kesto::BannerResultPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    packet.setParam("banneridx", bannerIdx);
    Dispatch(packet, &CNetworkLayer::Recv_BannerResults);
}

// ---- Mail --------------------------------------------------------------------------------------

void CNetworkLayer::Send_MessageData(const std::string& message, const std::string& toAuthSeq, int itemType,
                                     int itemId, int itemAttr, long count) {
    // The receiver is named by auth sequence, not by login id or nickname. The attribute (1) and
    // the validity (7) are the same for every mail sent from here; only the text and the attached
    // item vary.
    if (!Preamble(24, IdWhen::Before, Check::Own)) return;
    Kesto::MessageDataPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("toauthseq", toAuthSeq);
    packet.setParam("message", message);
    packet.setParam("attr", 1);
    packet.setItem(itemType, itemId, itemAttr, count);
    packet.setParam("validday", 7);
    Dispatch(packet, &CNetworkLayer::Recv_MessageData);
}

// Asks for a single window of 50 mails from position 0. There is no paging, so mails beyond those
// 50 are not requested by this send.
void CNetworkLayer::Send_MessageList() {
    if (!Preamble(25, IdWhen::Before, Check::Own)) return;
    Kesto::MessageInfosPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", 0);
    packet.setParam("expirydays", 30);
    packet.setParam("pos", 0);
    packet.setParam("count", 50);
    Dispatch(packet, &CNetworkLayer::Recv_MessageList);
}

// Shares packet id 26 with the list version below. NetPacketID cannot tell the two apart; the
// handler given to Dispatch does.
void CNetworkLayer::Send_MessageResult(const std::string& authKey, int result) {
    if (!Preamble(26, IdWhen::Before, Check::Own)) return;
    Kesto::MessageResultsPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.addResult(authKey, result);
    Dispatch(packet, &CNetworkLayer::Recv_MessageResult);
}

void CNetworkLayer::Send_MessageResultList(const std::vector<tagMESSAGE>& mails, int result) {
    if (!Preamble(26, IdWhen::Before, Check::Own)) return;
    Kesto::MessageResultsPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    // One result applies to all the mails, and only their authkey is read. An empty list still
    // sends a request, with no results in it.
    for (const tagMESSAGE& mail : mails) packet.addResult(mail.authkey, result);
    Dispatch(packet, &CNetworkLayer::Recv_MessageResultList);
}

void CNetworkLayer::Send_MessagePush(const std::string& message, const std::string& authSeq) {
    if (!Preamble(27, IdWhen::Before, Check::Own)) return;
    Kesto::MessagePushPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("message", message);
    // The receiver travels as a row, not as a parameter like the text, and this send adds exactly
    // one.
    packet.rows.push_back({{"authseq", authSeq}});
    Dispatch(packet, &CNetworkLayer::Recv_MessagePush);
}

// ---- Items -------------------------------------------------------------------------------------

void CNetworkLayer::Send_ItemData(const std::string& authId, const tagItemList& item) {
    if (!Preamble(28, IdWhen::Before, Check::Own)) return;
    Kesto::ItemsDataPacket packet;
    packet.setAuthId(authId);
    // The braces build a one-element list, so a single item takes the same path as many.
    addItemRows(packet, {item});
    Dispatch(packet, &CNetworkLayer::Recv_ItemData);
}

// Here the passed id is checked, unlike in Send_ItemData. Packet id 29 is shared by the three list
// sends, which build the same packet and differ in their check and their reply handler.
void CNetworkLayer::Send_ItemsData(const std::string& authId, const std::vector<tagItemList>& items) {
    if (!Preamble(29, IdWhen::Before, Check::Argument, authId)) return;
    Kesto::ItemsDataPacket packet;
    packet.setAuthId(authId);
    addItemRows(packet, items);
    Dispatch(packet, &CNetworkLayer::Recv_ItemsData);
}

void CNetworkLayer::Send_AdminItemData(const std::string& authId, const std::vector<tagItemList>& items) {
    // The check covers the id in the game data, while the packet carries authId. The caller has to
    // make sure that authId is filled.
    if (!Preamble(29, IdWhen::Before, Check::Own)) return;
    Kesto::ItemsDataPacket packet;
    packet.setAuthId(authId);
    addItemRows(packet, items);
    Dispatch(packet, &CNetworkLayer::Recv_AdminItemData);
}

// The rows go to the account named by authId, so that id is the one checked; an empty one stops
// the send before a packet is built.
void CNetworkLayer::Send_FriendItemData(const std::string& authId, const std::vector<tagItemList>& items) {
    if (!Preamble(29, IdWhen::Before, Check::Argument, authId)) return;
    Kesto::ItemsDataPacket packet;
    packet.setAuthId(authId);
    addItemRows(packet, items);
    Dispatch(packet, &CNetworkLayer::Recv_FriendItemData);
}

// Category and value are passed through unchanged. The three item queries share packet id 30 and
// the same packet; the handler alone decides where the items are stored.
void CNetworkLayer::Send_ItemsInfo(const std::string& authId, int category, int value) {
    if (!Preamble(30, IdWhen::Before, Check::Own)) return;
    Kesto::ItemsInfoPacket packet;
    packet.setAuthId(authId);
    packet.setCategory(category);
    packet.setValue(value);
    Dispatch(packet, &CNetworkLayer::Recv_ItemsInfo);
}

void CNetworkLayer::Send_AdminItemsInfo(const std::string& authId, int category, int value) {
    if (!Preamble(30, IdWhen::Before, Check::Own)) return;
    Kesto::ItemsInfoPacket packet;
    packet.setAuthId(authId);
    packet.setCategory(category);
    packet.setValue(value);
    Dispatch(packet, &CNetworkLayer::Recv_AdminItemsInfo);
}

void CNetworkLayer::Send_FriendItemsInfo(const std::string& authId, int category, int value) {
    // Checks authId and not the id in the game data, as the items asked for are those of the
    // passed account.
    if (!Preamble(30, IdWhen::Before, Check::Argument, authId)) return;
    Kesto::ItemsInfoPacket packet;
    packet.setAuthId(authId);
    packet.setCategory(category);
    packet.setValue(value);
    Dispatch(packet, &CNetworkLayer::Recv_FriendItemsInfo);
}

// The reply is only confirmed, so whatever it carries is not stored.
void CNetworkLayer::Send_ItemsEffect(const std::string& authId, int category, int value) {
    if (!Preamble(31, IdWhen::Before, Check::Own)) return;
    Kesto::ItemsEffectPacket packet;
    packet.setAuthId(authId);
    packet.setParam("category", category);
    packet.setParam("value", value);
    Dispatch(packet, &CNetworkLayer::Recv_ItemsEffect);
}

// ---- Saved objects and design tables -----------------------------------------------------------

void CNetworkLayer::Send_ObjectEffectData(const std::string& authId, int category, int value,
                                          const std::string& text) {
    if (!Preamble(32, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectEffectPacket packet;
    packet.setAuthId(authId);
    packet.setParam("category", category);
    // The value is always sent as text: category 1 with value 25 sends "25", and category 2 sends
    // text itself. Other categories send no value, category 0 included, which differs from
    // fillObjectInfo.
    if (category == 1) packet.setValue(std::to_string(value));
    if (category == 2) packet.setValue(text);
    Dispatch(packet, &CNetworkLayer::Recv_ObjectEffectData);
}

// Sends one object after checking authId. Packet id 32 is shared by all the object sends in this
// group and by the effect request above, so it does not identify which of them is waiting.
void CNetworkLayer::Send_ObjectData(const std::string& authId, const Kesto::ObjectInfo& object, int op) {
    if (!Preamble(32, IdWhen::Before, Check::Argument, authId)) return;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId(authId);
    addObjectRow(packet, object, op);
    Dispatch(packet, &CNetworkLayer::Recv_ObjectData);
}

void CNetworkLayer::Send_ObjectDatas(const std::string& authId, const std::vector<Kesto::ObjectInfo>& objects,
                                     int op) {
    if (!Preamble(32, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId(authId);
    // The one operator applies to every object, so creating and deleting need separate requests.
    // The reply goes to the same handler as that of a single object.
    for (const Kesto::ObjectInfo& object : objects) addObjectRow(packet, object, op);
    Dispatch(packet, &CNetworkLayer::Recv_ObjectData);
}

// Takes its rows from the member FishObjectList, which must be filled first. The list is read at
// the moment of sending, so a repeated step sends what it holds by then.
void CNetworkLayer::Send_ObjectData2(const std::string& authId, int op) {
    if (!Preamble(32, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId(authId);
    for (const Kesto::ObjectInfo& object : FishObjectList) addObjectRow(packet, object, op);
    Dispatch(packet, &CNetworkLayer::Recv_ObjectData2);
}

// Builds the same packet as Send_ObjectData but answers to its own handler and checks the id in
// the game data instead of authId.
void CNetworkLayer::Send_FishObjectData(const std::string& authId, const Kesto::ObjectInfo& object, int op) {
    if (!Preamble(32, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId(authId);
    addObjectRow(packet, object, op);
    Dispatch(packet, &CNetworkLayer::Recv_FishObjectData);
}

void CNetworkLayer::Send_FishObjectDatas(const std::string& authId,
                                         const std::vector<Kesto::ObjectInfo>& objects, int op) {
    if (!Preamble(32, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectDataPacket packet;
    packet.setAuthId(authId);
    // An empty list still leads to a request, and the job waits for its reply as usual.
    for (const Kesto::ObjectInfo& object : objects) addObjectRow(packet, object, op);
    Dispatch(packet, &CNetworkLayer::Recv_FishObjectDatas);
}

namespace {

// "category", and "value" by category: 1 the number, 0 and 2 the text, any other none.
void fillObjectInfo(Kesto::ObjectInfoPacket& packet, int category, int value, const std::string& text) {
    packet.setCategory(category);
    if (category == 1) packet.setValue(value);
    if (category == 0 || category == 2) packet.setValue(text);
}

}  // namespace

// Differs from Send_FriendObjectInfo only in the reply handler. Mixing up the two handlers would
// send one account's objects down the other's path.
void CNetworkLayer::Send_ObjectInfo(const std::string& authId, int category, int value,
                                    const std::string& text) {
    if (!Preamble(33, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectInfoPacket packet;
    packet.setAuthId(authId);
    fillObjectInfo(packet, category, value, text);
    Dispatch(packet, &CNetworkLayer::Recv_ObjectInfo);
}

void CNetworkLayer::Send_FriendObjectInfo(const std::string& authId, int category, int value,
                                          const std::string& text) {
    if (!Preamble(33, IdWhen::Before, Check::Own)) return;
    Kesto::ObjectInfoPacket packet;
    packet.setAuthId(authId);
    fillObjectInfo(packet, category, value, text);
    Dispatch(packet, &CNetworkLayer::Recv_FriendObjectInfo);
}

// ---- Friends -----------------------------------------------------------------------------------

void CNetworkLayer::Send_FriendList(const std::string& authId) {
    // The result can be ignored because Check::None never refuses; with any other check this line
    // would need the early return that the sends above have.
    Preamble(35, IdWhen::Sent, Check::None);
    Kesto::UserFriendsInfoPacket packet;
    packet.setAuthId(authId);
    packet.setParam("category", 0);
    Dispatch(packet, &CNetworkLayer::Recv_FriendList);
}

// Shares packet id 35 with the list request. The reply is only confirmed and changes no friend
// map, so the list has to be requested again to show the result.
void CNetworkLayer::Send_FriendData(const std::string& authId, const std::string& id, const std::string& name,
                                    const std::string& url, int type) {
    Preamble(35, IdWhen::Sent, Check::None);
    Kesto::UserFriendsDataPacket packet;
    packet.setAuthId(authId);
    packet.setParam("TYPE", type);
    packet.addFriend(id, name, url);
    Dispatch(packet, &CNetworkLayer::Recv_FriendData);
}

// ---- Requests without a step of their own ------------------------------------------------------

void CNetworkLayer::Send_FileInfo(int, const std::string&) {
    // Without Preamble there is no auth check, and the send time, NetStep and NetPacketID stay as
    // they were. The reply is still confirmed the usual way, so a success adds 1 to NetStep and a
    // failure sets NetErr. Both arguments are unused.
    Kesto::FileInfoPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", 0);
    Dispatch(packet, &CNetworkLayer::Recv_FileInfo);
}

// Like Send_FileInfo, this skips Preamble while its reply can still move NetStep. The first
// argument is not used; the packet carries the id from the game data.
void CNetworkLayer::Send_TextInfos(const std::string&, int category) {
    Kesto::TextInfoPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    packet.setParam("category", category);
    Dispatch(packet, &CNetworkLayer::Recv_TextInfos);
}
