/*
 * Forwards ad calls to the installed backend and ignores them when there is none; a dying listener
 * has the front forget it.
 */
#include "platform/plugins/Ads.h"

namespace platform::plugins {

AdsListener::~AdsListener() {
    Ads::instance().forget(this);
}

void Ads::init() {
    if (backend()) backend()->init();
}

void Ads::cache(const std::string& unit) {
    if (backend()) backend()->cache(unit);
}

void Ads::show(const std::string& unit) {
    if (backend()) backend()->show(unit);
}

void Ads::hide(const std::string& unit) {
    if (backend()) backend()->hide(unit);
}

}  // namespace platform::plugins
