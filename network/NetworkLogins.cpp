// Logins, the game-info check and the account requests of the network layer.

#include <cstdlib>

#include "core/CBasicUtil.h"
#include "engine/scene/Runtime.h"
#include "kesto/KestoConfig.h"
#include "kesto/KestoManager.h"
#include "kesto/packets/DevicePacket.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/packets/LogoutPacket.h"
#include "kesto/packets/ServerVersionPacket.h"
#include "kesto/packets/UserDataPacket.h"
#include "kesto/packets/UserDropOutPacket.h"
#include "network/CNetworkLayer.h"
#include "platform/JavaBridge.h"
#include "platform/JavaClasses.h"
#include "platform/Settings.h"

namespace {

// The peer's identifiers of this game (not secrets).
const char kGameId[] = "100000000";
const char kAppId[] = "com.quorvix.mlw";
constexpr int kMarketId = 1;
constexpr int kAuthType = 1;
// The first server version this build is too old for.
constexpr int kNewerVersion = 8;

// These values go into LoginKind with each job login and pick the id and sequence pair that
// ApplyLogin fills, so the sender, its reply handler and that switch must agree on them.
enum Account { kOwn = 0, kAdmin = 1, kFriend = 2 };

}  // namespace

// ---- Logins ------------------------------------------------------------------------------------

void CNetworkLayer::SendLogin(const std::string& loginId, void (CNetworkLayer::*handler)(engine::Object*)) {
    // All six login senders end here and differ only in the login id, the reply handler and the
    // counter they raise beforehand. The password is read from the settings at send time, so the
    // own, admin and friend logins send the same stored "LoginPassword".
    Kesto::LoginPacket packet;
    packet.setGameid(Kesto::KestoConfig::gameID);
    packet.setGamever(kGameVersion);
    packet.setAuthtype(kAuthType);
    packet.setLoginid(loginId);
    packet.setLoginps(platform::Settings::instance().text("LoginPassword"));
    packet.setPackageName(G_Data()->PackageName);
    packet.setMarketId(kMarketId);
    Dispatch(packet, handler);
}

namespace {

// Stamps, steps and records the account of a job step's login.
void noteLogin(CNetworkLayer& layer, int account, const std::string& loginId) {
    // Must run before SendLogin, so that the step is already odd while the reply is awaited: a
    // login sent at NetStep 4 waits on 5, and its handler moves on to 6.
    CGlobalData* data = CNetworkLayer::G_Data();
    layer.LastSendMs = CGlobalData::GetCpuTime();
    data->NetStep += 1;
    // The account and login id stay recorded after the reply. The silent logins don't overwrite
    // them, so they keep describing the job's own last login.
    data->LoginKind = account;
    data->LastLoginId = loginId;
    data->NetPacketID = 1;
}

// Counts on NetLoginStep instead of NetStep: a silent login in the middle of a job leaves the
// job's step where it was. The matching Recv_Auth handler adds the second 1.
void noteRelogin(CNetworkLayer& layer) {
    layer.LastSendMs = CGlobalData::GetCpuTime();
    CNetworkLayer::G_Data()->NetLoginStep += 1;
}

}  // namespace

void CNetworkLayer::Send_Login(const std::string& loginId) {
    noteLogin(*this, kOwn, loginId);
    SendLogin(loginId, &CNetworkLayer::Recv_Login);
}

void CNetworkLayer::Send_AdminLogin(const std::string& loginId) {
    noteLogin(*this, kAdmin, loginId);
    SendLogin(loginId, &CNetworkLayer::Recv_AdminLogin);
}

void CNetworkLayer::Send_FriendLogin(const std::string& loginId) {
    noteLogin(*this, kFriend, loginId);
    SendLogin(loginId, &CNetworkLayer::Recv_FriendLogin);
}

// The three Auth variants repeat a login outside the job's step sequence. Each must be paired with
// its own Recv_Auth handler, because the plain handlers would advance NetStep and skip a job step.
void CNetworkLayer::Send_AuthLogin(const std::string& loginId) {
    noteRelogin(*this);
    SendLogin(loginId, &CNetworkLayer::Recv_AuthLogin);
}

void CNetworkLayer::Send_AuthAdminLogin(const std::string& loginId) {
    noteRelogin(*this);
    SendLogin(loginId, &CNetworkLayer::Recv_AuthAdminLogin);
}

void CNetworkLayer::Send_AuthFriendLogin(const std::string& loginId) {
    noteRelogin(*this);
    SendLogin(loginId, &CNetworkLayer::Recv_AuthFriendLogin);
}

// Stores the id and sequence of one account and leaves the other two accounts untouched. It moves
// no step; the calling handler does that, since only the handler knows which counter its sender
// raised.
void CNetworkLayer::ApplyLogin(Kesto::BasePacket& reply, int account, bool silent) {
    CGlobalData* data = G_Data();
    // The cast is unchecked here, so a caller has to pass a reply that is known to be a
    // LoginPacket. The handlers below get theirs from loginReply, which tests the class.
    auto* login = static_cast<Kesto::LoginPacket*>(&reply);
    switch (account) {
        case kOwn:
            data->AuthID = login->getAuthID();
            data->AuthSeq = login->getAuthSeq();
            // A silent login stands in for the one the job made: whether this is the account's first
            // login is what that one said (the first-login rows are still to be made).
            if (!silent) data->FirstLogin = login->getFirstLogin();
            break;
        case kAdmin:
            data->AdminAuthID = login->getAuthID();
            data->AdminAuthSeq = login->getAuthSeq();
            break;
        // Takes kFriend and any value other than kOwn and kAdmin.
        default:
            data->FriendAuthID = login->getAuthID();
            data->FriendAuthSeq = login->getAuthSeq();
            break;
    }
}

namespace {

// The reply as a login packet; the dispatch builds "login" replies of that class.
Kesto::BasePacket* loginReply(CNetworkLayer& layer, engine::Object* reply) {
    // ReplyOk comes first, so a failed reply is dealt with before its class matters. The cast of a
    // null stays null, and a reply of another class also gives null; in both cases the login
    // handlers store nothing and move no step.
    Kesto::BasePacket* packet = layer.ReplyOk(reply);
    return dynamic_cast<Kesto::LoginPacket*>(packet);
}

}  // namespace

void CNetworkLayer::Recv_Login(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        ApplyLogin(*packet, kOwn);
        // Raised after ApplyLogin, so the job's next step already finds the new AuthID and
        // AuthSeq.
        G_Data()->NetStep += 1;
    }
}

void CNetworkLayer::Recv_AdminLogin(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        ApplyLogin(*packet, kAdmin);
        G_Data()->NetStep += 1;
    }
}

void CNetworkLayer::Recv_FriendLogin(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        ApplyLogin(*packet, kFriend);
        G_Data()->NetStep += 1;
    }
}

void CNetworkLayer::Recv_AuthLogin(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        // The true keeps FirstLogin as it was. In the admin and friend versions below it changes
        // nothing, because ApplyLogin looks at it only for the own account.
        ApplyLogin(*packet, kOwn, true);
        G_Data()->NetLoginStep += 1;
    }
}

void CNetworkLayer::Recv_AuthAdminLogin(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        ApplyLogin(*packet, kAdmin, true);
        G_Data()->NetLoginStep += 1;
    }
}

void CNetworkLayer::Recv_AuthFriendLogin(engine::Object* reply) {
    if (Kesto::BasePacket* packet = loginReply(*this, reply)) {
        ApplyLogin(*packet, kFriend, true);
        G_Data()->NetLoginStep += 1;
    }
}

// ---- Game info ---------------------------------------------------------------------------------

void CNetworkLayer::Send_GameInfo() {
    CGlobalData* data = G_Data();
    LastSendMs = CGlobalData::GetCpuTime();
    data->NetStep += 1;
    // Cleared with each new check, so that a result of 1 can only come from the reply to this
    // request.
    UpdateRequired = 0;
    data->NetPacketID = 0;
    Kesto::GameInfoPacket packet;
    packet.setParam("gameid", kGameId);
    packet.setParam("appid", kAppId);
    packet.setParam("marketid", kMarketId);
    Dispatch(packet, &CNetworkLayer::Recv_GameInfo);
}

void CNetworkLayer::Recv_GameInfo(engine::Object* reply) {
    CGlobalData* data = G_Data();
    // The game clock restarts from the server's time, error or not, but only from a whole time
    // text: a reply without one leaves the clock as it was.
    if (auto* packet = dynamic_cast<Kesto::BasePacket*>(reply)) {
        // Read before ReplyOk, which returns null for a failed reply and would hide the time it
        // carries.
        const std::string time = packet->getTime();
        if (CBasicUtil::IsTimeText(time)) {
            // The two values form a pair: the local clock reading and the server time taken at the
            // same moment. Update them together, or the distance between the clocks is lost.
            data->DeviceTimeMs = CGlobalData::GetCpuTime();
            data->ServerTimeMs = CBasicUtil::GetConvertTime(time);
        }
    }
    Kesto::BasePacket* packet = ReplyOk(reply);
    if (!packet) return;
    const auto found = packet->params.find("GM_VER");
    // A missing GM_VER counts as 0, and atoi also gives 0 for text that doesn't start with a
    // number, so both pass the check. "7" passes too, while "8" leads to the download page.
    const int version = found == packet->params.end() ? 0 : std::atoi(found->second.c_str());
    if (version < kNewerVersion) {
        data->NetStep += 1;
        return;
    }
    // Too old for the server: the download page, then the application ends; no report.
    UpdateRequired = 1;
    // NetStep is not raised on this path: it stays on the odd waiting value, where no job step
    // acts.
    StopFlag = 1;
    // Relies on the reply to a game-info request being built as a GameInfoPacket, the class that
    // holds the download address.
    const std::string url = static_cast<Kesto::GameInfoPacket*>(packet)->getDownUrl();
    platform::JavaBridge::instance().callVoid(platform::kActivityClass, platform::kOpenUrl,
                                              platform::kSignatureText, {url});
    // Comes after the call that opens the page, which needs the application still running.
    CGlobalData::GameEnd();
}

void CNetworkLayer::Send_ServerInfo() {
    LastSendMs = CGlobalData::GetCpuTime();
    G_Data()->NetStep += 1;
    Kesto::ServerVersionPacket packet;
    Dispatch(packet, &CNetworkLayer::Recv_ServerInfo);
}

void CNetworkLayer::Recv_ServerInfo(engine::Object* reply) {
    // "VERSION" and "IP" are read and not kept; an error is handled like every other reply's.
    ReplyConfirmed(reply);
}

// ---- Account requests --------------------------------------------------------------------------

void CNetworkLayer::Send_Device() {
    // When Preamble returns false, no packet is built or dispatched. The other account requests
    // below start with the same guard.
    if (!Preamble(3, IdWhen::Sent, Check::Own)) return;
    const CGlobalData* data = G_Data();
    Kesto::DevicePacket packet;
    packet.setAuthId(data->AuthID);
    packet.setParam("model", data->Model);
    packet.setParam("osver", data->Platform);
    packet.setParam("os", "Android");
    packet.setParam("lancode", data->LanguageCode);
    Dispatch(packet, &CNetworkLayer::Recv_Device);
}

void CNetworkLayer::Recv_Device(engine::Object* reply) {
    ReplyConfirmed(reply);
}

void CNetworkLayer::Send_UserData(const std::string& authId) {
    if (!Preamble(4, IdWhen::Sent, Check::Own)) return;
    const CGlobalData* data = G_Data();
    Kesto::UserDataPacket packet;
    // The id comes from the caller, but the name and picture come from the global data, so
    // NickName and ImageUrl must be filled in before the call.
    packet.setAuthId(authId);
    packet.setParam("nickname", data->NickName);
    packet.setParam("imageurl", data->ImageUrl);
    packet.setParam("duplicate", 1);
    Dispatch(packet, &CNetworkLayer::Recv_UserData);
}

void CNetworkLayer::Recv_UserData(engine::Object* reply) {
    if (!ReplyOk(reply)) {
        // A refused name is no name.
        G_Data()->NickName.clear();
        return;
    }
    // NickName stays as it is on success; only the failure branch changes it.
    G_Data()->NetStep += 1;
}

void CNetworkLayer::Send_LogOut() {
    if (!Preamble(2, IdWhen::Sent, Check::Own)) return;
    Kesto::LogoutPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    Dispatch(packet, &CNetworkLayer::Recv_LogOut);
}

void CNetworkLayer::Recv_LogOut(engine::Object* reply) {
    if (!ReplyOk(reply)) return;
    // Cleared only once the server has accepted the logout. After a failed reply the id is still
    // there for sending the request again. AuthSeq is not touched.
    G_Data()->AuthID.clear();
    G_Data()->NetStep += 1;
}

void CNetworkLayer::Send_UserDropOut() {
    if (!Preamble(6, IdWhen::Sent, Check::Own)) return;
    Kesto::UserDropOutPacket packet;
    packet.setAuthId(G_Data()->AuthID);
    Dispatch(packet, &CNetworkLayer::Recv_UserDropOut);
}

void CNetworkLayer::Recv_UserDropOut(engine::Object* reply) {
    if (!ReplyOk(reply)) return;
    // As with the logout, the id is given up only after an accepted reply, and before the step
    // moves, so the next step sees an empty AuthID.
    G_Data()->AuthID.clear();
    G_Data()->NetStep += 1;
}
