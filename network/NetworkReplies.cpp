// The reply preamble every handler shares, and the handlers that only confirm their request: the
// plain confirmations, and the lists that nothing in the game asks for (banners, event results,
// item effects, files, texts, box contents, push results), which are not decoded.

#include "kesto/packets/BasePacket.h"
#include "network/CNetworkLayer.h"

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

void CNetworkLayer::Recv_RandomBoxInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_CSData(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_PushData(engine::Object* reply) {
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

void CNetworkLayer::Recv_MessagePush(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_ItemsEffect(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_FileInfo(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Recv_TextInfos(engine::Object* reply) {
    ReplyConfirmed(reply);
}
