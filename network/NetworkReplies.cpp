// The reply preamble every handler shares, and the handlers that so far only confirm their
// request (what each reply writes into the game state comes with the jobs that read it).

#include "kesto/packets/BasePacket.h"
#include "network/CNetworkLayer.h"

namespace {

// The push-info request answers "no data" with this code; it is no failure.
constexpr int kNoPushData = 20004;

}  // namespace

Kesto::BasePacket* CNetworkLayer::ReplyOk(engine::Object* reply) {
    CGlobalData* data = G_Data();
    auto* packet = dynamic_cast<Kesto::BasePacket*>(reply);
    // A reply that is not the method's answer (a SOAP fault, an empty or foreign body) is no
    // success: it is handled as a reply that never came.
    if (!packet || !packet->hasMethodElement()) {
        data->NetErr = 1;
        data->NetErrCode = kTimeoutCode;
        return nullptr;
    }
    if (const int error = packet->getError(); error != 0) {
        data->NetErr = 1;
        data->NetErrCode = error;
        return nullptr;
    }
    return packet;
}

void CNetworkLayer::ReplyConfirmed(engine::Object* reply) {
    if (ReplyOk(reply)) G_Data()->NetStep += 1;
}

void CNetworkLayer::Recv_PushInfo(engine::Object* reply) {
    auto* packet = dynamic_cast<Kesto::BasePacket*>(reply);
    if (packet && packet->hasMethodElement() && packet->getError() == kNoPushData) {
        G_Data()->NetStep += 1;
        return;
    }
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_UserInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_RankData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_RankInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_RankExtra(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ShopInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ShopResult(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_PointShopInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_PointShopBuy(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_RandomBoxInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_RandomBoxResult(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_CSData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_PushData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_CouponResult(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_EventInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_EventResultsInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_BannerInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_BannerResults(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_MessageData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_MessageList(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_MessageResult(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_MessageResultList(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_MessagePush(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ItemData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ItemsData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_AdminItemData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendItemData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ItemsInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_AdminItemsInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendItemsInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ItemsEffect(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ObjectEffectData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ObjectData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ObjectData2(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FishObjectData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FishObjectDatas(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ObjectInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendObjectInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendList(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FriendData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FileInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_TextInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}
