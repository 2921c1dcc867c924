#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>
#include <vector>

#include "engine/base/Object.h"
#include "kesto/packets/BasePacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/KestoManager.h"
#include "tests/kesto/WireExamples.h"

namespace kesto_test {

// A reply handler's target: keeps a copy of every packet delivered to it and what class it was.
class Receiver : public engine::RefCounted {
public:
    void onReply(engine::Object* object) {
        auto* packet = dynamic_cast<Kesto::BasePacket*>(object);
        ASSERT_NE(packet, nullptr);
        replies.push_back(*packet);
        classes.emplace_back(typeid(*packet));
        if (then) then(*packet);
    }

    // Names this receiver as the packet's reply handler and sends it through the library.
    void send(Kesto::BasePacket& packet) {
        packet.target = this;
        packet.selector = engine::handler(&Receiver::onReply);
        Kesto::KestoManager::getInstance()->addRequest(&packet);
    }

    std::vector<Kesto::BasePacket> replies;
    std::vector<std::type_index> classes;
    // Runs inside the handler, after the copy was taken.
    std::function<void(Kesto::BasePacket&)> then;
};

// The worked requests: the first game-info and the first login of a fresh process at the game's
// level 1, both answered to the receiver.
inline void sendWorkedRequests(Receiver& receiver) {
    seedLikeAFreshProcess();
    Kesto::KestoConfig::secretLevel = 1;
    Kesto::GameInfoPacket info = exampleGameInfo();
    Kesto::LoginPacket login = exampleLogin();
    receiver.send(info);
    receiver.send(login);
}

}  // namespace kesto_test
