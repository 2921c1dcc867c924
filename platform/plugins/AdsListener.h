#pragma once

#include <string>

namespace platform::plugins {

// Ad plug-in callbacks for a unit ("bannerad", "fullad"), delivered on the main thread, in this
// order of operations.
class AdsListener {
public:
    // Detaches itself from the plug-in: a callback still queued for it is dropped.
    virtual ~AdsListener();
    virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
        (void)name;
        (void)message;
    }
    virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
    virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillLeaveApplication(const std::string& name) { (void)name; }
    // A rewarded unit paid out.
    virtual void onReward(const std::string& name, const std::string& currency, double amount) {
        (void)name;
        (void)currency;
        (void)amount;
    }
};

}  // namespace platform::plugins
