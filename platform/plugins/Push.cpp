/*
 * Starts the installed push backend and detaches listeners as they are destroyed.
 */
#include "platform/plugins/Push.h"

namespace platform::plugins {

PushListener::~PushListener() {
    Push::instance().forget(this);
}

void Push::init() {
    if (backend()) backend()->init();
}

}  // namespace platform::plugins
