// Reply handlers of items, shops, mail and saved objects: what each reply writes into the game
// state. Every handler starts with the shared preamble (ReplyOk): an error reply changes only
// NetErr and NetErrCode; a good one is applied and moves the job to its next step.

#include <cstdlib>
#include <set>

#include "core/CBasicUtil.h"
#include "kesto/packets/BasePacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/records/EventResult.h"
#include "kesto/records/ItemResult.h"
#include "kesto/records/Message.h"
#include "kesto/records/ObjectEffect.h"
#include "kesto/records/ObjectInfo.h"
#include "kesto/records/ObjectResult.h"
#include "kesto/records/PointShop.h"
#include "kesto/records/PointShopResult.h"
#include "kesto/records/Shop.h"
#include "kesto/records/ShopResult.h"
#include "network/CNetworkLayer.h"

namespace {

// These ids serve twice: as items the player holds and as the currency (POINT_ITEMID) in which a
// store price is given.
constexpr int kGold = 1001;
constexpr int kPearls = 1002;
constexpr int kCredits = 4000;
// A mail older than this is filed with the old mails (exactly seven days is still recent).
constexpr std::int64_t kRecentMailMs = 604800000;
// The quest object's slot among the fixed saved objects.
constexpr int kQuestSlot = 3;

// Calls `apply` for every row of the reply that has keys, in reply order.
template <class Apply>
void eachRow(const Kesto::BasePacket& packet, Apply apply) {
    // A return inside `apply` ends only its own row; the handlers use it where a plain loop would
    // say continue.
    for (const Kesto::TextMap& row : packet.rows) {
        if (!row.empty()) apply(row);
    }
}

// A missing key and an empty value look the same to the caller.
std::string rowText(const Kesto::TextMap& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() ? it->second : std::string();
}

// An object name read as a decimal number (atoi rules), as the fish rows are named.
int nameNumber(const std::string& name) {
    // A name that does not start with a number gives 0, so it is looked up as entry 0; "12abc"
    // gives 12.
    return std::atoi(name.c_str());
}

}  // namespace

// ---- Items -------------------------------------------------------------------------------------

void CNetworkLayer::Recv_ItemData(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // The counts are totals: each row replaces the held count, and items the reply does not name
    // keep theirs.
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ItemResult item(row);
        data->SetHoldItem(item.ITEM_ID, item.ITEM_CNT);
    });
    // Advances once per reply, not per row, and also when the reply had no usable row, so an empty
    // list does not hold up the job.
    data->NetStep += 1;
}

void CNetworkLayer::Recv_ItemsData(engine::Object* reply) {
    // Even a refused items request restarts the reply clock: its error box comes from the reply.
    LastSendMs = CGlobalData::GetCpuTime();
    Recv_ItemData(reply);
}

void CNetworkLayer::Recv_ItemsInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    std::set<int> seen;
    eachRow(*packet, [data, &seen](const Kesto::TextMap& row) {
        Kesto::ItemResult item(row);
        data->SetHoldItem(item.ITEM_ID, item.ITEM_CNT);
        // An item listed with count 0 is entered too, so "missing" below means that the server has
        // no row for it, not that the player has none left.
        seen.insert(item.ITEM_ID);
    });
    auto missing = [&seen](int id) { return seen.count(id) == 0; };
    // Of the first five, only the first missing one in this order is granted at a time.
    static constexpr int kChained[5] = {1026, 1033, 1061, 2008, 1109};
    static constexpr int kSingle[6] = {4000, 1113, 4001, 1131, 1132, 1149};
    bool before = false;
    // With 1026 and 1061 both missing and no flag set, only flag 0 is set; 1061 has to wait for a
    // later reply that finds flag 0 cleared and 1026 present. A flag still set from an earlier
    // reply also blocks the ones after it, because `before` reads the flag and not the list.
    for (int i = 0; i < 5; ++i) {
        if (!before && missing(kChained[i])) MissingItemFlags[i] = 1;
        before = before || MissingItemFlags[i] == 1;
    }
    // These six do not wait for each other and use flags 5 to 10: a missing 1131, at index 3, sets
    // flag 8. Flags are set here but not cleared.
    for (int i = 0; i < 6; ++i) {
        if (missing(kSingle[i])) MissingItemFlags[5 + i] = 1;
    }
    data->NetStep += 1;
}

void CNetworkLayer::Recv_AdminItemsInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ItemResult item(row);
        // Only the items the admin account stocks; the player's own counts stay.
        if (int* stock = data->GetAdminStock(item.ITEM_ID)) *stock = item.ITEM_CNT;
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_FriendItemsInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ItemResult item(row);
        // Other items of the friend are ignored, and the player's own counts are not touched.
        // Without a credits row, FriendCredit keeps the value it had.
        if (item.ITEM_ID == kCredits) data->Encrypt->SetValue(&data->FriendCredit, item.ITEM_CNT);
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_AdminItemData(engine::Object* reply) {
    // This handler reads no rows itself; the whole reply is left to ReplyConfirmed.
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendItemData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

// ---- Purchases and coupons ---------------------------------------------------------------------

void CNetworkLayer::Recv_ShopResult(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ShopResult item(row);
        // A failed row is passed over alone; the other rows of the same purchase are still
        // applied.
        if (item.error != 0) return;
        // The row's count is the new total: the pearl record grows by what the purchase added.
        if (item.ITEM_ID == kPearls)
            CBasicUtil::AddClamped(data->RecordPearl,
                                   std::int64_t{item.ITEM_CNT} - data->GetHoldItem(kPearls));
        // Has to come after the pearl record, which needs the old total that this line replaces.
        // With 120 pearls held and 200 in the row, the record grows by 80 and the held count
        // becomes 200.
        data->SetHoldItem(item.ITEM_ID, item.ITEM_CNT);
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_PointShopBuy(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::PointShopResult item(row);
        // The count is taken as the new total. Pearls bought this way are not added to
        // RecordPearl, unlike in Recv_ShopResult.
        data->SetHoldItem(item.ITEM_ID, item.ITEM_CNT);
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_CouponResult(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    data->CouponRewards.clear();
    int n = 0;
    for (const Kesto::TextMap& row : packet->rows) {
        if (row.empty()) continue;
        // Counts rows with an error as well, so the key is the position among the non-empty rows:
        // good, failed, good gives keys 1 and 3.
        ++n;
        const Kesto::EventResult item(row);
        if (item.error != 0) continue;
        // The reply's counts are totals: the list keeps what the coupon added.
        const int added =
            CBasicUtil::ClampToInt(std::int64_t{item.ITEM_CNT} - data->GetHoldItem(item.ITEM_ID));
        // A row without an item and without a gain would only put an empty line into the reward
        // list.
        if (item.ITEM_ID == 0 && added == 0) continue;
        data->CouponRewards.emplace(n, tagCouponReward{item.ITEM_ID, added});
        // Brings the held count to the total in the reply: 50 held and 80 reported adds 30. A
        // second row for the same item is then measured against 80, so nothing is counted twice.
        data->AddHoldItemClamped(item.ITEM_ID, added);
    }
    data->NetStep += 1;
}

// ---- Shop lists --------------------------------------------------------------------------------

void CNetworkLayer::Recv_ShopInfos(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // Cleared only after ReplyOk has accepted the reply, so an error leaves the old list in place.
    data->ShopList.clear();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::Shop shop(row);
        tagShop entry;
        entry.idx = shop.IDX;
        entry.shoptype = shop.SHOP_TYPE;
        entry.price = shop.ITEM_PRICE;
        entry.description = shop.ITEM_DESC;
        entry.billcode = shop.BILL_CODE;
        entry.itemname = shop.ITEM_NAME;
        entry.imageurl = shop.IMG_URL;
        entry.option = shop.ITEM_OPTION1;
        // The bill code is the key; if two rows share one, the first stays.
        data->ShopList.emplace(entry.billcode, entry);
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_PointShopInfo(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::PointShop product(row);
        // The catalogue has kinds 0..9; type 9 is not the server's to change, and type 10 has no
        // section of its own here.
        const int kind = product.PRODUCT_TYPE;
        if (kind < 0 || kind > 8) return;
        auto it = data->StoreItems[kind].find(product.PRODUCT_ID);
        // The server can only change products that the local catalogue already has; an unknown id
        // adds nothing.
        if (it == data->StoreItems[kind].end()) return;
        tagStoreItem& entry = it->second;
        // The currency decides which price field is written and which buykind goes with it: gold
        // sets price and 0, pearls set price2 and 1. The other price field keeps its value.
        switch (product.POINT_ITEMID) {
            case kGold:
                entry.price = product.PRODUCT_PRICE;
                entry.buykind = 0;
                break;
            case kPearls:
                entry.price2 = product.PRODUCT_PRICE;
                entry.buykind = 1;
                break;
            case 1005:
                entry.price2 = product.PRODUCT_PRICE;
                entry.buykind = 3;
                break;
            case 1061:
                entry.price = product.PRODUCT_PRICE;
                entry.buykind = 2;
                break;
            case kCredits:
                entry.price = product.PRODUCT_PRICE;
                entry.buykind = 4;
                break;
            default:
                break;
        }
        // Also written for a currency the switch does not know, whose price and buykind stay as
        // they were.
        entry.percent = product.PRODUCT_SALE_PRICE;
    });
    data->NetStep += 1;
}

// ---- Mail --------------------------------------------------------------------------------------

void CNetworkLayer::Recv_MessageList(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    data->MailRecent.clear();
    data->MailOld.clear();
    // Read once, so that all mails of the reply are measured against the same moment.
    const std::int64_t now = Util.GetNowTime();
    eachRow(*packet, [data, now](const Kesto::TextMap& row) {
        const Kesto::Message message(row);
        tagMESSAGE mail;
        mail.authkey = message.AUTH_KEY;
        mail.sender = message.REQUEST_AUTH_SEQ;
        mail.active = message.ACTIVE;
        mail.itemtype = message.item.ITEM_TYPE;
        mail.itemid = message.item.ITEM_ID;
        mail.itemattr = message.item.ITEM_ATTR;
        mail.itemcount = message.item.ITEM_CNT;
        mail.text = message.MSG_TEXT;
        mail.type = message.MSG_TYPE;
        mail.attribute = message.MSG_ATTR;
        mail.sendtime = message.REG_TIME;
        mail.endtime = message.END_TIME;
        // Works from mail.sendtime, so it has to stand before the move below, which empties the
        // mail.
        const std::int64_t age = now - CBasicUtil::GetConvertTime(mail.sendtime);
        (age > kRecentMailMs ? data->MailOld : data->MailRecent).push_back(std::move(mail));
    });
    // Only raised here: an empty recent list leaves NewMail as it was, and Recv_MessageResult is
    // where it can drop back to 0.
    if (!data->MailRecent.empty()) data->NewMail = 1;
    data->NetStep += 1;
}

void CNetworkLayer::Recv_MessageResult(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        // The reply only names the mail; item and count come from the copy in MailRecent. A row
        // naming a mail that is not there, or is no longer there, therefore grants nothing, so a
        // repeated key pays once.
        const std::string key = rowText(row, "AUTHKEY");
        for (auto it = data->MailRecent.begin(); it != data->MailRecent.end(); ++it) {
            if (it->authkey != key) continue;
            if (it->itemid == kPearls) CBasicUtil::AddClamped(data->RecordPearl, it->itemcount);
            data->AddHoldItemClamped(it->itemid, it->itemcount);
            // Item and count are read before this, as erase makes the iterator invalid; the break
            // keeps the loop from stepping on with it.
            data->MailRecent.erase(it);
            break;
        }
    });
    data->NewMail = data->MailRecent.empty() ? 0 : 1;
    data->NetStep += 1;
}

void CNetworkLayer::Recv_MessageResultList(engine::Object* reply) {
    // A list reply has the same rows as a single one, and the shared handler already takes any
    // number of them.
    Recv_MessageResult(reply);
}

// ---- Saved objects -----------------------------------------------------------------------------

void CNetworkLayer::Recv_ObjectData(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ObjectResult result(row);
        // The id is kept under the quest slot so that later saves can refer to the row; rows with
        // another name or operator are ignored.
        if (result.operator_ == 1 && result.OBJECT_NAME == "Quest") data->ObjectIdx[kQuestSlot] = result.IDX;
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_ObjectDatas(engine::Object* reply) {
    Recv_ObjectData(reply);
}

void CNetworkLayer::Recv_ObjectData2(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [data](const Kesto::TextMap& row) {
        const Kesto::ObjectResult result(row);
        // Only an existing record gets its row id: the fish must be in FishRecord before the reply
        // arrives, or the id is dropped.
        auto it = data->FishRecord.find(nameNumber(result.OBJECT_NAME));
        if (it != data->FishRecord.end()) it->second.idx = result.IDX;
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_FishObjectData(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    eachRow(*packet, [this, data](const Kesto::TextMap& row) {
        const Kesto::ObjectResult result(row);
        // FishSource tells which local fish the reply belongs to, so it must not change between
        // request and reply. With any other value the id is stored nowhere, and if several rows
        // come, the last one counts.
        if (FishSource == 0) data->CatchFish.idx = result.IDX;
        if (FishSource == 1) data->AquaFishWork.idx = result.IDX;
    });
    data->NetStep += 1;
}

void CNetworkLayer::Recv_FishObjectDatas(engine::Object* reply) {
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    CGlobalData* data = G_Data();
    // Ids are matched to the kept catches by fish number for source 0 only; for other sources the
    // rows are ignored and the job still moves on.
    if (FishSource == 0) {
        eachRow(*packet, [data](const Kesto::TextMap& row) {
            const Kesto::ObjectResult result(row);
            auto it = data->CatchKeepList.find(nameNumber(result.OBJECT_NAME));
            if (it != data->CatchKeepList.end()) it->second.idx = result.IDX;
        });
    }
    data->NetStep += 1;
}

void CNetworkLayer::Recv_ObjectInfo(engine::Object* reply) {
    // The jobs take the server's date from this reply, even from an error reply.
    if (auto* packet = dynamic_cast<Kesto::BasePacket*>(reply)) G_Data()->ServerDateText = packet->getTime();
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    // The record type selects the SetObjectInfo overload: ObjectInfo here, ObjectEffect in
    // Recv_ObjectEffectData.
    eachRow(*packet, [this](const Kesto::TextMap& row) { SetObjectInfo(Kesto::ObjectInfo(row)); });
    G_Data()->NetStep += 1;
}

void CNetworkLayer::Recv_FriendObjectInfo(engine::Object* reply) {
    // Stands before ReplyOk because that gives null for an error reply, after which the handler
    // returns. The cast gives null for a null or foreign object, and the date then stays.
    if (auto* packet = dynamic_cast<Kesto::BasePacket*>(reply)) G_Data()->ServerDateText = packet->getTime();
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    // Rows have the same form as the player's own, so only this separate function keeps the
    // friend's objects apart from them.
    eachRow(*packet, [this](const Kesto::TextMap& row) { FriendSetObjectInfo(Kesto::ObjectInfo(row)); });
    G_Data()->NetStep += 1;
}

void CNetworkLayer::Recv_ObjectEffectData(engine::Object* reply) {
    if (auto* packet = dynamic_cast<Kesto::BasePacket*>(reply)) G_Data()->ServerDateText = packet->getTime();
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    eachRow(*packet, [this](const Kesto::TextMap& row) { SetObjectInfo(Kesto::ObjectEffect(row)); });
    G_Data()->NetStep += 1;
}

void CNetworkLayer::ObjectData_Finish(engine::Node*, Kesto::ObjectInfoPacket* reply) {
    // A null reply is accepted and the step advances all the same, so a job waiting on this
    // callback goes on without the data.
    if (reply) eachRow(*reply, [this](const Kesto::TextMap& row) { SetObjectInfo(Kesto::ObjectInfo(row)); });
    G_Data()->NetStep += 1;
}
