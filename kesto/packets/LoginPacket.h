#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "login" of the Auth service.
class LoginPacket : public BasePacket {
public:
    LoginPacket();
    ~LoginPacket() override;

    void setGameid(const std::string& id);         // "gameid"
    void setLoginid(const std::string& id);        // "loginid"
    void setLoginps(const std::string& pass);      // "loginps"; never logged
    void setPackageName(const std::string& name);  // "appid"
    void setGamever(int version);                  // "gamever"
    void setAuthtype(int type);                    // "authtype"
    void setMarketId(int id);                      // "marketid"

    std::string getAuthID() const;   // "authid"
    std::string getAuthSeq() const;  // "authseq"
    int getFirstLogin() const;       // "firstlogin"
};

}  // namespace Kesto
