/*
 * Passes the launch settings to the installed backend through one lazily created, never deleted
 * instance; without a backend, init does nothing.
 */
#include "platform/plugins/PluginFamily.h"

namespace platform::plugins {

PluginFamily& PluginFamily::instance() {
    static auto* family = new PluginFamily();
    return *family;
}

void PluginFamily::init(const std::string& appKey, const std::string& appSecret, const std::string& store,
                        bool flag) {
    if (m_backend) m_backend->init(appKey, appSecret, store, flag);
}

}  // namespace platform::plugins
