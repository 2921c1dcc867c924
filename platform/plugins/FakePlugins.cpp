/*
 * Gives the fronts shared ownership of the fakes, so a test inspects the same objects that the
 * game calls.
 */
#include "platform/plugins/FakePlugins.h"

namespace platform::plugins {

void FakePlugins::install() {
    PluginFamily::instance().setBackend(m_family);
    SignIn::instance().setBackend(m_signIn);
    Purchase::instance().setBackend(m_purchase);
    Ads::instance().setBackend(m_ads);
    VideoAds::instance().setBackend(m_video);
    Push::instance().setBackend(m_push);
}

}  // namespace platform::plugins
