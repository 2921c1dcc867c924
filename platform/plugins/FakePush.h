/*
 * Lets a test drive the push front: whatever is fired goes through Push::deliver and runs from the
 * main-thread queue, so the listener hears nothing until that queue is processed.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/plugins/Push.h"

namespace platform::plugins {

// Test stand-in: records init; the test fires the ids.
class FakePush : public PushBackend {
public:
    void init() override { calls.push_back("init"); }

    void fireIds(const std::string& userId, const std::string& token) {
        fire([userId, token](PushListener& l) { l.onPushIds(userId, token); });
    }
    void fire(std::function<void(PushListener&)> callback) { Push::instance().deliver(std::move(callback)); }

    std::vector<std::string> calls;
};

}  // namespace platform::plugins
