#pragma once

#include "platform/plugins/PluginFront.h"
#include "platform/plugins/PushListener.h"

namespace platform::plugins {

class PushBackend {
public:
    virtual ~PushBackend() = default;
    virtual void init() = 0;
};

// The push plug-in: after init it reports the user id and push token through onPushIds.
class Push : public PluginFront<Push, PushBackend, PushListener> {
public:
    void init();

    void reset() { resetFront(); }

private:
    friend class PluginFront<Push, PushBackend, PushListener>;
    Push() = default;
};

}  // namespace platform::plugins
