/*
 * Picks the packet's number by its runtime type, then stores it in the packet and its parameters
 * before Connect_Params gets it. A null packet uses up no number.
 */
#include "kesto/KestoManager.h"

#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "kesto/ServerManager.h"
#include "kesto/packets/ServerVersionPacket.h"
#include "platform/CRand48.h"

namespace Kesto {

KestoManager* KestoManager::getInstance() {
    static auto* manager = new KestoManager();  // never destroyed: senders may run at exit
    return manager;
}

void KestoManager::addRequest(BasePacket* packet) {
    if (!packet) return;
    if (dynamic_cast<LoginPacket*>(packet)) {
        packetCount = static_cast<int>(platform::cRand48() % 1024) + 1;
    } else if (!dynamic_cast<ServerVersionPacket*>(packet) && !dynamic_cast<GameInfoPacket*>(packet)) {
        // After a login drew 500, a game-info packet repeats 500 and the next ordinary packet gets
        // 501.
        ++packetCount;
    }
    packet->packetNo = packetCount;
    packet->setParam("pkcount", packetCount);
    g_ServerManager.Connect_Params(packet);
}

}  // namespace Kesto
