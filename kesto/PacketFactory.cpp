#include "kesto/PacketFactory.h"

#include <unordered_map>

#include "kesto/BannerInfosPacket.h"
#include "kesto/BannerResultPacket.h"
#include "kesto/CSDataPacket.h"
#include "kesto/CouponResultPacket.h"
#include "kesto/DevicePacket.h"
#include "kesto/EventInfosPacket.h"
#include "kesto/EventResultPacket.h"
#include "kesto/FileInfoPacket.h"
#include "kesto/GameInfoPacket.h"
#include "kesto/ItemObjectDataPacket.h"
#include "kesto/ItemsDataPacket.h"
#include "kesto/ItemsEffectPacket.h"
#include "kesto/ItemsInfoPacket.h"
#include "kesto/LoginPacket.h"
#include "kesto/LogoutPacket.h"
#include "kesto/MessageDataPacket.h"
#include "kesto/MessageInfosPacket.h"
#include "kesto/MessagePushPacket.h"
#include "kesto/MessageResultsPacket.h"
#include "kesto/ObjectDataPacket.h"
#include "kesto/ObjectEffectPacket.h"
#include "kesto/ObjectInfoPacket.h"
#include "kesto/ObjectToItemPacket.h"
#include "kesto/PointShopInfoPacket.h"
#include "kesto/PointShopResultPacket.h"
#include "kesto/PushDataPacket.h"
#include "kesto/PushInfoPacket.h"
#include "kesto/RandomBoxInfoPacket.h"
#include "kesto/RandomBoxResultPacket.h"
#include "kesto/RankDataPacket.h"
#include "kesto/RankExtraPacket.h"
#include "kesto/RankInfoPacket.h"
#include "kesto/ServerVersionPacket.h"
#include "kesto/ShopInfosPacket.h"
#include "kesto/ShopLogInfosPacket.h"
#include "kesto/ShopResultPacket.h"
#include "kesto/TeamDataPacket.h"
#include "kesto/TeamEventInfosPacket.h"
#include "kesto/TeamInfosPacket.h"
#include "kesto/TeamMemberInfosPacket.h"
#include "kesto/TeamRankInfosPacket.h"
#include "kesto/TeamResultsPacket.h"
#include "kesto/TextInfoPacket.h"
#include "kesto/UserDataPacket.h"
#include "kesto/UserDropOutPacket.h"
#include "kesto/UserFriendsDataPacket.h"
#include "kesto/UserFriendsInfoPacket.h"
#include "kesto/UserInfoPacket.h"
#include "kesto/UserLogDataPacket.h"
#include "kesto/UserLogInfoPacket.h"

namespace Kesto {
namespace {

using Maker = std::unique_ptr<BasePacket> (*)();

template <class T>
std::unique_ptr<BasePacket> make() {
    return std::make_unique<T>();
}

}  // namespace

std::unique_ptr<BasePacket> createPacket(const std::string& method) {
    static const std::unordered_map<std::string, Maker> makers = {
        {"serverversion", make<ServerVersionPacket>},
        {"gameinfo", make<GameInfoPacket>},
        {"login", make<LoginPacket>},
        {"logout", make<LogoutPacket>},
        {"devicedata", make<DevicePacket>},
        {"userdata", make<UserDataPacket>},
        {"userinfo", make<UserInfoPacket>},
        {"userdropout", make<UserDropOutPacket>},
        {"userlogdata", make<UserLogDataPacket>},
        {"userloginfo", make<UserLogInfoPacket>},
        {"userfriendsdata", make<UserFriendsDataPacket>},
        {"userfriendsinfo", make<UserFriendsInfoPacket>},
        {"ranksdata", make<RankDataPacket>},
        {"ranksinfo", make<RankInfoPacket>},
        {"rankextra", make<RankExtraPacket>},
        {"eventinfos", make<EventInfosPacket>},
        {"eventresultinfos", make<EventResultPacket>},
        {"bannerinfos", make<BannerInfosPacket>},
        {"bannerresult", make<BannerResultPacket>},
        {"messagedata", make<MessageDataPacket>},
        {"messageinfos", make<MessageInfosPacket>},
        {"messageresults", make<MessageResultsPacket>},
        {"messagepush", make<MessagePushPacket>},
        {"itemseffect", make<ItemsEffectPacket>},
        {"itemsdata", make<ItemsDataPacket>},
        {"itemsinfo", make<ItemsInfoPacket>},
        {"objecteffect", make<ObjectEffectPacket>},
        {"objectdata", make<ObjectDataPacket>},
        {"objectinfo", make<ObjectInfoPacket>},
        {"textinfo", make<TextInfoPacket>},
        {"objecttoitem", make<ObjectToItemPacket>},
        {"itemobjectdata", make<ItemObjectDataPacket>},
        {"couponresult", make<CouponResultPacket>},
        {"shopinfos", make<ShopInfosPacket>},
        {"shopresult", make<ShopResultPacket>},
        {"shoploginfos", make<ShopLogInfosPacket>},
        {"pointshopinfo", make<PointShopInfoPacket>},
        {"pointshopresult", make<PointShopResultPacket>},
        {"randomboxinfo", make<RandomBoxInfoPacket>},
        {"randomboxresult", make<RandomBoxResultPacket>},
        {"teameventinfos", make<TeamEventInfosPacket>},
        {"teamdata", make<TeamDataPacket>},
        {"teaminfos", make<TeamInfosPacket>},
        {"teamresults", make<TeamResultsPacket>},
        {"teamrankinfos", make<TeamRankInfosPacket>},
        {"teammemberinfos", make<TeamMemberInfosPacket>},
        {"csdata", make<CSDataPacket>},
        {"pushdata", make<PushDataPacket>},
        {"pushinfo", make<PushInfoPacket>},
        {"fileinfo", make<FileInfoPacket>},
    };
    auto it = makers.find(method);
    return it == makers.end() ? nullptr : it->second();
}

}  // namespace Kesto
