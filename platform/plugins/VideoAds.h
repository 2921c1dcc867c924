/*
 * Separates the video calls the game makes from the backend that carries them out, so that a test
 * fake can take the backend's place. isReady answers directly, while the end of a shown video
 * comes back to the listener through the main-thread queue.
 */
#pragma once

#include <string>

#include "platform/plugins/PluginFront.h"
#include "platform/plugins/VideoAdsListener.h"

namespace platform::plugins {

class VideoAdsBackend {
public:
    virtual ~VideoAdsBackend() = default;
    virtual void init() = 0;
    virtual bool isReady(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
};

// The rewarded-video plug-in: placement "rewardedVideo"; a shown video ends with onFinished.
class VideoAds : public PluginFront<VideoAds, VideoAdsBackend, VideoAdsListener> {
public:
    static constexpr const char* kRewarded = "rewardedVideo";

    void init();
    bool isReady(const std::string& placement);
    void show(const std::string& placement);

    void reset() { resetFront(); }

private:
    friend class PluginFront<VideoAds, VideoAdsBackend, VideoAdsListener>;
    VideoAds() = default;
};

}  // namespace platform::plugins
