/*
 * Bundles one fake backend per plug-in, so that a test can install them in one step and then
 * script or inspect each through its accessor.
 */
#pragma once

#include <memory>

#include "platform/plugins/FakeAds.h"
#include "platform/plugins/FakePluginFamily.h"
#include "platform/plugins/FakePurchase.h"
#include "platform/plugins/FakePush.h"
#include "platform/plugins/FakeSignIn.h"
#include "platform/plugins/FakeVideoAds.h"

namespace platform::plugins {

// Every plug-in's test stand-in, installed together.
class FakePlugins {
public:
    // Needed again after testing::resetAll, which removes the backends. The same fakes go back in,
    // with their earlier recordings.
    void install();

    FakePluginFamily& family() { return *m_family; }
    FakeSignIn& signIn() { return *m_signIn; }
    FakePurchase& purchase() { return *m_purchase; }
    FakeAds& ads() { return *m_ads; }
    FakeVideoAds& video() { return *m_video; }
    FakePush& push() { return *m_push; }

private:
    // Created with the bundle, so the accessors work even before install().
    std::shared_ptr<FakePluginFamily> m_family = std::make_shared<FakePluginFamily>();
    std::shared_ptr<FakeSignIn> m_signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<FakePurchase> m_purchase = std::make_shared<FakePurchase>();
    std::shared_ptr<FakeAds> m_ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeVideoAds> m_video = std::make_shared<FakeVideoAds>();
    std::shared_ptr<FakePush> m_push = std::make_shared<FakePush>();
};

}  // namespace platform::plugins
