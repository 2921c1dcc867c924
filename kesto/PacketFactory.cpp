/*
 * Turns a method name into a new packet object of the matching class, so that code holding only
 * the name can go on through BasePacket. The choice rests on a single table from name to maker
 * function, and the makers are instances of one template. createPacket looks the name up, runs the
 * maker it finds and hands the new object to the caller. BannerInfosPacket, EventResultPacket and
 * LogoutPacket pass the text of their key here to BasePacket as well, so a renamed method must
 * change in both places.
 */
#include "kesto/PacketFactory.h"

#include <unordered_map>

#include "kesto/packets/BannerInfosPacket.h"
#include "kesto/packets/BannerResultPacket.h"
#include "kesto/packets/CSDataPacket.h"
#include "kesto/packets/CouponResultPacket.h"
#include "kesto/packets/DevicePacket.h"
#include "kesto/packets/EventInfosPacket.h"
#include "kesto/packets/EventResultPacket.h"
#include "kesto/packets/FileInfoPacket.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemObjectDataPacket.h"
#include "kesto/packets/ItemsDataPacket.h"
#include "kesto/packets/ItemsEffectPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/LogoutPacket.h"
#include "kesto/packets/MessageDataPacket.h"
#include "kesto/packets/MessageInfosPacket.h"
#include "kesto/packets/MessagePushPacket.h"
#include "kesto/packets/MessageResultsPacket.h"
#include "kesto/packets/ObjectDataPacket.h"
#include "kesto/packets/ObjectEffectPacket.h"
#include "kesto/packets/ObjectInfoPacket.h"
#include "kesto/packets/ObjectToItemPacket.h"
#include "kesto/packets/PointShopInfoPacket.h"
#include "kesto/packets/PointShopResultPacket.h"
#include "kesto/packets/PushDataPacket.h"
#include "kesto/packets/PushInfoPacket.h"
#include "kesto/packets/RandomBoxInfoPacket.h"
#include "kesto/packets/RandomBoxResultPacket.h"
#include "kesto/packets/RankDataPacket.h"
#include "kesto/packets/RankExtraPacket.h"
#include "kesto/packets/RankInfoPacket.h"
#include "kesto/packets/ServerVersionPacket.h"
#include "kesto/packets/ShopInfosPacket.h"
#include "kesto/packets/ShopLogInfosPacket.h"
#include "kesto/packets/ShopResultPacket.h"
#include "kesto/packets/TeamDataPacket.h"
#include "kesto/packets/TeamEventInfosPacket.h"
#include "kesto/packets/TeamInfosPacket.h"
#include "kesto/packets/TeamMemberInfosPacket.h"
#include "kesto/packets/TeamRankInfosPacket.h"
#include "kesto/packets/TeamResultsPacket.h"
#include "kesto/packets/TextInfoPacket.h"
#include "kesto/packets/UserDataPacket.h"
#include "kesto/packets/UserDropOutPacket.h"
#include "kesto/packets/UserFriendsDataPacket.h"
#include "kesto/packets/UserFriendsInfoPacket.h"
#include "kesto/packets/UserInfoPacket.h"
#include "kesto/packets/UserLogDataPacket.h"
#include "kesto/packets/UserLogInfoPacket.h"

namespace Kesto {
namespace {

using Maker = std::unique_ptr<BasePacket> (*)();

// Each instance has exactly the signature of Maker, so the table can hold plain function pointers,
// and no packet is built until one is called. T must derive from BasePacket and be constructible
// without arguments, or its table row does not compile. The result is later deleted through the
// base type, which relies on a virtual destructor in BasePacket.
template <class T>
std::unique_ptr<BasePacket> make() {
    return std::make_unique<T>();
}

}  // namespace

// The caller owns the result and must test it for null, which is the answer to a name outside the
// table. The match is exact, including case: "login" gives a LoginPacket, "Login" gives null. Two
// calls with the same name give two separate objects.
std::unique_ptr<BasePacket> createPacket(const std::string& method) {
    // Built once, on the first call, and only read afterwards; the language makes this first
    // initialisation safe across threads. A new packet class needs its include and a row here. A
    // key entered twice compiles without an error but leaves only one of its rows in the map, so
    // check that a new key is not taken.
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
    // find leaves the table unchanged on a miss, and being const it could not be read with
    // operator[] anyway.
    auto it = makers.find(method);
    return it == makers.end() ? nullptr : it->second();
}

}  // namespace Kesto
