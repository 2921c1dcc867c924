/*
 * Delivers the configured push ids once per backend object; later init calls return before reading
 * the settings, so changed ids are not reported.
 */
#include "platform/plugins/DesktopPush.h"

#include <string>

#include "platform/Settings.h"

namespace platform::plugins {

void DesktopPush::init() {
    if (m_reported) return;
    m_reported = true;
    const std::string user = Settings::instance().text("PushUserId");
    const std::string token = Settings::instance().text("PushToken");
    Push::instance().deliver([user, token](PushListener& l) { l.onPushIds(user, token); });
}

}  // namespace platform::plugins
