/*
 * Splits advertising into a front the game calls and a backend that does the platform's work.
 * Calls go from Ads to AdsBackend, and results come back to the AdsListener through the front's
 * deliver.
 */
#pragma once

#include <string>

#include "platform/plugins/AdsListener.h"
#include "platform/plugins/PluginFront.h"

namespace platform::plugins {

class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    virtual void init() = 0;
    virtual void cache(const std::string& unit) = 0;
    virtual void show(const std::string& unit) = 0;
    virtual void hide(const std::string& unit) = 0;
};

// The ad plug-in: units "bannerad" (banner) and "fullad" (full screen).
class Ads : public PluginFront<Ads, AdsBackend, AdsListener> {
public:
    static constexpr const char* kBanner = "bannerad";
    static constexpr const char* kFullScreen = "fullad";

    void init();
    void cache(const std::string& unit);
    void show(const std::string& unit);
    void hide(const std::string& unit);

    void reset() { resetFront(); }

private:
    // The constructor is private, so the front base needs friendship to create the instance.
    friend class PluginFront<Ads, AdsBackend, AdsListener>;
    Ads() = default;
};

}  // namespace platform::plugins
