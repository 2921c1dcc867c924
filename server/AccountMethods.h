#pragma once

#include <string>

#include "server/Call.h"

namespace server {

// gameinfo, serverversion, login (with the provisioning of a new account), devicedata, userdata,
// userinfo, logout and userdropout.
class AccountMethods {
public:
    explicit AccountMethods(ServerContext& context) : m_context(context) {}

    int gameInfo(Call& call);
    int serverVersion(Call& call);
    int login(Call& call);
    int deviceData(Call& call);
    int userData(Call& call);
    int userInfo(Call& call);
    int logout(Call& call);
    int userDropOut(Call& call);

    // A nickname other players can store safely: 2-12 UTF-8 code points, none of blank , = { } %,
    // control or markup characters, not a reserved name. The client's object reader splits at blanks
    // and commas and keeps the first of a repeated key, so such a name would plant keys in the
    // objects of the players who store it.
    static bool acceptableNickname(const std::string& nickname);

private:
    bool gameMatches(const Call& call) const;

    ServerContext& m_context;
};

}  // namespace server
