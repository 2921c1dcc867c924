#pragma once

#include <string>

#include "platform/plugins/PluginFront.h"
#include "platform/plugins/SignInListener.h"

namespace platform::plugins {

class SignInBackend {
public:
    virtual ~SignInBackend() = default;
    virtual void init() = 0;
    virtual bool isSignedIn() = 0;
    virtual void signIn() = 0;
    virtual std::string playerId() = 0;
};

// The sign-in plug-in. Without a backend every call does nothing (not signed in, no id).
class SignIn : public PluginFront<SignIn, SignInBackend, SignInListener> {
public:
    // A repeated init is harmless.
    void init();
    bool isSignedIn();
    // The outcome arrives later as onConnectionStatusChanged (1000 = connected).
    void signIn();
    std::string playerId();

    void reset() { resetFront(); }

private:
    friend class PluginFront<SignIn, SignInBackend, SignInListener>;
    SignIn() = default;
};

}  // namespace platform::plugins
