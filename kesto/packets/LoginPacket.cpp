/*
 * Carries the login credentials and client details out as parameters, and reads the account's
 * identifiers back from the reply. Each setter keeps its first value, so a changed login needs a
 * new packet.
 */
#include "kesto/packets/LoginPacket.h"

namespace Kesto {

LoginPacket::LoginPacket() : BasePacket("login", "default", "Auth") {}

LoginPacket::~LoginPacket() = default;

void LoginPacket::setGameid(const std::string& id) {
    setParam("gameid", id);
}
void LoginPacket::setLoginid(const std::string& id) {
    setParam("loginid", id);
}
void LoginPacket::setLoginps(const std::string& pass) {
    setParam("loginps", pass);
}
void LoginPacket::setPackageName(const std::string& name) {
    setParam("appid", name);
}
void LoginPacket::setGamever(int version) {
    setParam("gamever", version);
}
void LoginPacket::setAuthtype(int type) {
    setParam("authtype", type);
}
void LoginPacket::setMarketId(int id) {
    setParam("marketid", id);
}

std::string LoginPacket::getAuthID() const {
    return paramText("authid");
}
std::string LoginPacket::getAuthSeq() const {
    return paramText("authseq");
}
// A 0 may mean that the reply had no "firstlogin" at all.
int LoginPacket::getFirstLogin() const {
    return paramInt("firstlogin");
}

}  // namespace Kesto
