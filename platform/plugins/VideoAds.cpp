/*
 * Passes video requests to the installed backend; show does not check isReady first, and without a
 * backend it leads to no onFinished.
 */
#include "platform/plugins/VideoAds.h"

namespace platform::plugins {

VideoAdsListener::~VideoAdsListener() {
    VideoAds::instance().forget(this);
}

void VideoAds::init() {
    if (backend()) backend()->init();
}

bool VideoAds::isReady(const std::string& placement) {
    return backend() && backend()->isReady(placement);
}

void VideoAds::show(const std::string& placement) {
    if (backend()) backend()->show(placement);
}

}  // namespace platform::plugins
