#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/plugins/VideoAds.h"

namespace platform::plugins {

// Test stand-in: ready as the test sets it; a shown video finishes (next frame) with the finish
// state the test sets, unless finishOnShow is off.
class FakeVideoAds : public VideoAdsBackend {
public:
    void init() override { calls.push_back("init"); }
    bool isReady(const std::string& placement) override {
        calls.push_back("isReady " + placement);
        return ready;
    }
    void show(const std::string& placement) override {
        calls.push_back("show " + placement);
        if (finishOnShow)
            fire([placement, state = finishState](VideoAdsListener& l) { l.onFinished(placement, state); });
    }

    void fire(std::function<void(VideoAdsListener&)> callback) {
        VideoAds::instance().deliver(std::move(callback));
    }

    std::vector<std::string> calls;
    bool ready = false;
    int finishState = VideoAdsListener::kCompleted;
    bool finishOnShow = true;
};

}  // namespace platform::plugins
