/*
 * Push backend that remembers whether it has reported its ids.
 */
#pragma once

#include "platform/plugins/Push.h"

namespace platform::plugins {

class DesktopPush : public PushBackend {
public:
    void init() override;

private:
    bool m_reported = false;
};

}  // namespace platform::plugins
