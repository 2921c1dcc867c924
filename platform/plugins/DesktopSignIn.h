#pragma once

#include <string>

#include "platform/plugins/SignIn.h"

namespace platform::plugins {

class DesktopSignIn : public SignInBackend {
public:
    // Reported when no player id is configured: anything but connected.
    static constexpr int kNotConnected = 2;

    void init() override {}
    bool isSignedIn() override { return m_signedIn; }
    void signIn() override;
    std::string playerId() override { return m_signedIn ? m_playerId : std::string(); }

private:
    bool m_signedIn = false;
    std::string m_playerId;
};

}  // namespace platform::plugins
