/*
 * Simulates ads by logging and by delivering the callbacks a real ad would cause, without drawing
 * anything. A banner gets no callback from show.
 */
#include "platform/plugins/DesktopAds.h"

#include "engine/base/Log.h"

namespace platform::plugins {

void DesktopAds::cache(const std::string& unit) {
    // The unit is captured by value, because the callback can run after the caller's string is
    // gone.
    Ads::instance().deliver([unit](AdsListener& l) { l.adViewDidReceiveAd(unit); });
}

void DesktopAds::show(const std::string& unit) {
    engine::writeLog("ads: show %s", unit.c_str());
    if (unit != Ads::kFullScreen) return;
    // A full-screen ad on the desktop is presented and closed at once.
    Ads::instance().deliver([unit](AdsListener& l) { l.adViewWillPresentScreen(unit); });
    Ads::instance().deliver([unit](AdsListener& l) { l.adViewWillDismissScreen(unit); });
    Ads::instance().deliver([unit](AdsListener& l) { l.adViewDidDismissScreen(unit); });
}

void DesktopAds::hide(const std::string& unit) {
    engine::writeLog("ads: hide %s", unit.c_str());
}

}  // namespace platform::plugins
