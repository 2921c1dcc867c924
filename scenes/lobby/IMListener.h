#pragma once

#include <string>

#include "platform/plugins/AdsListener.h"

// The lobby's ear on the ad plug-in: it logs what the plug-in reports and caches a banner or a
// full-screen ad again as it is dismissed, so the next one is ready. The lobby owns it; going, it
// detaches itself from the plug-in.
class IMListener : public platform::plugins::AdsListener {
public:
    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
};
