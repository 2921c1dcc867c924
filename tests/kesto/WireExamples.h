#pragma once

#include <cstdlib>
#include <string>

#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "tests/support/WireExamples.h"

// The worked examples of the wire format, and the packets and generator state that give them.
namespace kesto_test {

using namespace wire_examples;

// The C library's generator as a process finds it that never seeded it: the first logins draw
// "pkcount" 1, then 535.
inline void seedLikeAFreshProcess() {
    unsigned short state[3] = {0, 0, 0};
    ::seed48(state);
}

// The packets of the worked requests, without their "pkcount".
inline Kesto::GameInfoPacket exampleGameInfo() {
    Kesto::GameInfoPacket p;
    p.setParam("gameid", "100000000");
    p.setParam("appid", "com.quorvix.mlw");
    p.setParam("marketid", 1);
    return p;
}

inline Kesto::LoginPacket exampleLogin() {
    Kesto::LoginPacket p;
    p.setGameid("100000000");
    p.setLoginid("g0123456789");
    p.setLoginps("TEST_PASSWORD_16");
    p.setPackageName("com.quorvix.mlw");
    p.setGamever(7);
    p.setAuthtype(1);
    p.setMarketId(1);
    return p;
}

}  // namespace kesto_test
