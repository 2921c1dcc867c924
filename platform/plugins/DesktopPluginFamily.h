/*
 * Desktop backend of the plug-in family, whose init writes a log line and keeps no argument.
 */
#pragma once

#include "platform/plugins/PluginFamily.h"

namespace platform::plugins {

class DesktopPluginFamily : public PluginFamily::Backend {
public:
    void init(const std::string& appKey, const std::string& appSecret, const std::string& store,
              bool flag) override;
};

}  // namespace platform::plugins
