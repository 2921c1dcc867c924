/*
 * Signs in without a dialog: the configured player id decides between connected and not connected,
 * and the listener hears either result.
 */
#include "platform/plugins/DesktopSignIn.h"

#include "engine/base/Log.h"
#include "platform/Settings.h"

namespace platform::plugins {

void DesktopSignIn::signIn() {
    const std::string id = Settings::instance().text("SignInPlayerId");
    if (id.empty()) {
        engine::writeLog("sign-in: no SignInPlayerId configured");
        SignIn::instance().deliver([](SignInListener& l) { l.onConnectionStatusChanged(kNotConnected); });
        return;
    }
    // Stored before the delivery, so a listener that asks for playerId() in its callback gets the
    // new id.
    m_signedIn = true;
    m_playerId = id;
    engine::writeLog("sign-in: signed in as %s", id.c_str());
    SignIn::instance().deliver(
        [](SignInListener& l) { l.onConnectionStatusChanged(SignInListener::kConnected); });
}

}  // namespace platform::plugins
