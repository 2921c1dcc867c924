#pragma once

#include <string>

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// "gameinfo" of the Auth service. Request: "gameid", "appid", "marketid".
class GameInfoPacket : public BasePacket {
public:
    GameInfoPacket();
    ~GameInfoPacket() override;

    std::string getDownUrl() const;  // "GM_DOWNURL"
};

}  // namespace Kesto
