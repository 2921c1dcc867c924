/*
 * Rewarded video backend for the desktop, which keeps no state and asks the settings on each call.
 */
#pragma once

#include <string>

#include "platform/plugins/VideoAds.h"

namespace platform::plugins {

class DesktopVideoAds : public VideoAdsBackend {
public:
    void init() override {}
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override;
};

}  // namespace platform::plugins
