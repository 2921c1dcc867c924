#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/plugins/SignIn.h"

namespace platform::plugins {

// Test stand-in: signIn() only counts; the test sets the signed-in flag and the id, and fires any
// status (or any other callback), which arrives on the next frame.
class FakeSignIn : public SignInBackend {
public:
    void init() override { calls.push_back("init"); }
    bool isSignedIn() override { return signedIn; }
    void signIn() override {
        calls.push_back("signIn");
        ++signInCalls;
    }
    std::string playerId() override { return id; }

    void fireStatus(int status) {
        fire([status](SignInListener& l) { l.onConnectionStatusChanged(status); });
    }
    void fire(std::function<void(SignInListener&)> callback) {
        SignIn::instance().deliver(std::move(callback));
    }

    std::vector<std::string> calls;
    int signInCalls = 0;
    bool signedIn = false;
    std::string id;
};

}  // namespace platform::plugins
