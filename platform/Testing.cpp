#include "platform/Testing.h"

#include "platform/JavaBridge.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"

namespace platform::testing {

void resetAll() {
    JavaBridge::instance().unregisterAll();
    Settings::instance().reset();
    resetNativeValues();
}

}  // namespace platform::testing
