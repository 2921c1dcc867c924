#pragma once

#include <string>

namespace platform::plugins {

// Push plug-in callbacks, delivered on the main thread. The game uses only onPushIds.
class PushListener {
public:
    // Detaches itself from the plug-in: a callback still queued for it is dropped.
    virtual ~PushListener();
    virtual void onPushIds(const std::string& userId, const std::string& token) {
        (void)userId;
        (void)token;
    }
    virtual void onNotificationReceived(const std::string& payload) { (void)payload; }
    virtual void onNotificationOpened(const std::string& payload) { (void)payload; }
    virtual void onPermissionChanged(bool granted) { (void)granted; }
    virtual void onSubscriptionChanged(bool subscribed) { (void)subscribed; }
};

}  // namespace platform::plugins
