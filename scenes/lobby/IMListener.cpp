/*
 * Writes each report of the ad plug-in to the log under the ad's name; only the report of a coming
 * dismissal leads to more, a new request to the plug-in's cache.
 */
#include "scenes/lobby/IMListener.h"

#include "engine/base/Log.h"
#include "platform/plugins/Ads.h"

using platform::plugins::Ads;

void IMListener::adViewDidReceiveAd(const std::string& name) {
    engine::writeLog("adViewDidReceiveAd = %s", name.c_str());
}

void IMListener::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
    engine::writeLog("adViewDidFailToReceiveAdWithError name = %s, msg = %s", name.c_str(), message.c_str());
}

void IMListener::adViewWillPresentScreen(const std::string& name) {
    engine::writeLog("adViewWillPresentScreen = %s", name.c_str());
}

void IMListener::adViewDidDismissScreen(const std::string& name) {
    engine::writeLog("adViewDidDismissScreen = %s", name.c_str());
}

void IMListener::adViewWillDismissScreen(const std::string& name) {
    engine::writeLog("adViewWillDismissScreen = %s", name.c_str());
    // Caching hangs on this report alone, so adViewDidDismissScreen() must not ask again for the
    // same ad. Other names are only logged.
    if (name == Ads::kBanner || name == Ads::kFullScreen) Ads::instance().cache(name);
}

void IMListener::adViewWillLeaveApplication(const std::string& name) {
    engine::writeLog("adViewWillLeaveApplication = %s", name.c_str());
}
