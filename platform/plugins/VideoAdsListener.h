#pragma once

#include <string>

namespace platform::plugins {

// Rewarded-video plug-in callbacks for a placement ("rewardedVideo"), delivered on the main
// thread, in this order of operations. The game uses only onFinished.
class VideoAdsListener {
public:
    // Finish state of a video watched to the end.
    static constexpr int kCompleted = 2;

    // Detaches itself from the plug-in: a callback still queued for it is dropped.
    virtual ~VideoAdsListener();
    virtual void onClick(const std::string& placement) { (void)placement; }
    virtual void onPlacementStateChanged(const std::string& placement, int oldState, int newState) {
        (void)placement;
        (void)oldState;
        (void)newState;
    }
    virtual void onReady(const std::string& placement) { (void)placement; }
    virtual void onError(int code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void onStart(const std::string& placement) { (void)placement; }
    virtual void onFinished(const std::string& placement, int state) {
        (void)placement;
        (void)state;
    }
};

}  // namespace platform::plugins
