/*
 * Names the "gameinfo" call to Auth and reads the download address, empty when absent.
 */
#include "kesto/packets/GameInfoPacket.h"

namespace Kesto {

GameInfoPacket::GameInfoPacket() : BasePacket("gameinfo", "default", "Auth") {}

GameInfoPacket::~GameInfoPacket() = default;

std::string GameInfoPacket::getDownUrl() const {
    return paramText("GM_DOWNURL");
}

}  // namespace Kesto
