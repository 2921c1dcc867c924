/*
 * Simulates a rewarded video that ends as soon as it starts, with readiness and final state taken
 * from the settings. A video that is not ready is logged and causes no callback.
 */
#include "platform/plugins/DesktopVideoAds.h"

#include "engine/base/Log.h"
#include "engine/scene/MainThreadQueue.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"

namespace platform::plugins {

bool DesktopVideoAds::isReady(const std::string&) {
    return Settings::instance().flag("VideoReady", true);
}

void DesktopVideoAds::show(const std::string& placement) {
    if (!isReady(placement)) {
        engine::writeLog("video: %s is not ready", placement.c_str());
        return;
    }
    // Read once, so EndUnityAds and onFinished get the same state; a value that is not an integer
    // counts as completed.
    const int state = Settings::instance().number("VideoFinishState", VideoAdsListener::kCompleted);
    engine::writeLog("video: %s plays and finishes with state %d", placement.c_str(), state);
    VideoAds::instance().deliver([placement](VideoAdsListener& l) { l.onStart(placement); });
    // The activity tells the native side as well when a video ends.
    engine::postToMainThread([state] { EndUnityAds(state); });
    VideoAds::instance().deliver([placement, state](VideoAdsListener& l) { l.onFinished(placement, state); });
}

}  // namespace platform::plugins
