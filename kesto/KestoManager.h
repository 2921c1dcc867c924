#pragma once

#include "kesto/packets/BasePacket.h"

namespace Kesto {

// The library's one entry point: numbers every packet ("pkcount") and sends it at once.
class KestoManager {
public:
    // Created on first use, never destroyed.
    static KestoManager* getInstance();

    // A login restarts the numbering from a fresh draw of the C library's generator (1 to 1024);
    // the server-version and game-info packets take the number as it is; any other packet the next
    // one. The packet must not be null and may be destroyed when this returns.
    void addRequest(BasePacket* packet);

    int packetCount = 0;  // the last number given

private:
    KestoManager() = default;
};

}  // namespace Kesto
