#include "platform/plugins/DesktopPluginFamily.h"

#include "engine/base/Log.h"

namespace platform::plugins {

void DesktopPluginFamily::init(const std::string& appKey, const std::string& appSecret,
                               const std::string& store, bool) {
    // The key and the secret are secrets: only whether they are there.
    engine::writeLog("plugins: desktop stand-ins for store %s (key %s, secret %s)", store.c_str(),
                     appKey.empty() ? "missing" : "given", appSecret.empty() ? "missing" : "given");
}

}  // namespace platform::plugins
