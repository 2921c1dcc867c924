/*
 * Copies two optional limits from the settings singleton to the HTTP client singleton, each
 * checked independently, so a bad one is logged without holding back the other.
 */
#include "platform/HttpSettings.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "platform/Settings.h"

namespace platform {

void applyHttpSettings() {
    const Settings& settings = Settings::instance();
    engine::HttpClient& http = engine::HttpClient::instance();
    if (settings.has("HttpTimeLimit")) {
        // The fallback 0 lies outside the accepted range, so it ends in the log branch.
        const int seconds = settings.number("HttpTimeLimit", 0);
        if (seconds > 0)
            http.setTimeLimit(seconds);
        else
            engine::writeLog("settings: HttpTimeLimit must be a positive number of seconds");
    }
    if (settings.has("HttpMaxReplyBytes")) {
        const int bytes = settings.number("HttpMaxReplyBytes", 0);
        // Checked before the cast, which would turn a negative number into a huge limit.
        if (bytes > 0)
            http.setMaxReplyBytes(static_cast<std::size_t>(bytes));
        else
            engine::writeLog("settings: HttpMaxReplyBytes must be a positive number of bytes");
    }
}

}  // namespace platform
