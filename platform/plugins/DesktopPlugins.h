#pragma once

namespace platform::plugins {

// The plug-ins of the desktop game, configured from the settings (docs/settings.md):
// - family: a log line (never the key or the secret);
// - sign-in: signIn() reports 1000 on the next frame with "SignInPlayerId" (no id configured:
//   status 2);
// - purchases: init reports onInitialized(true); refreshProducts() delivers "PurchaseProducts";
//   purchase(name) succeeds, fails or is cancelled as "PurchaseOutcome" says;
// - ads: a cached unit is received on the next frame; showing "fullad" presents and dismisses it;
// - rewarded video: ready as "VideoReady" says; a shown video finishes with "VideoFinishState"
//   (2, completed), and the Java side's EndUnityAds is called with it;
// - push: the first init reports "PushUserId" and "PushToken".
class DesktopPlugins {
public:
    static void install();
};

}  // namespace platform::plugins
