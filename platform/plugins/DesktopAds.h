/*
 * Ad backend for the desktop: it has nothing to set up and answers through the Ads front.
 */
#pragma once

#include <string>

#include "platform/plugins/Ads.h"

namespace platform::plugins {

class DesktopAds : public AdsBackend {
public:
    void init() override {}
    void cache(const std::string& unit) override;
    void show(const std::string& unit) override;
    void hide(const std::string& unit) override;
};

}  // namespace platform::plugins
