#pragma once

#include <string>

namespace platform::plugins {

// Sign-in plug-in callbacks, delivered on the main thread. The game acts only on the connection
// status (1000 = connected); the others do nothing unless overridden.
class SignInListener {
public:
    static constexpr int kConnected = 1000;

    // Detaches itself from the plug-in: a callback still queued for it is dropped.
    virtual ~SignInListener();
    virtual void onConnectionStatusChanged(int status) { (void)status; }
    virtual void onSignedOut() {}
    virtual void onPlayerLoaded(const std::string& playerId) { (void)playerId; }
    virtual void onScoreSubmitted(const std::string& board, long score, bool ok) {
        (void)board;
        (void)score;
        (void)ok;
    }
    virtual void onAchievementUnlocked(const std::string& name, bool ok) {
        (void)name;
        (void)ok;
    }
};

}  // namespace platform::plugins
