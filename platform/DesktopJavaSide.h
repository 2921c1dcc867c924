#pragma once

#include <memory>
#include <string>

#include "platform/JavaBridge.h"
#include "platform/Launcher.h"

namespace platform {

// The Java side of the desktop game: the activity class's static methods (see JavaClasses.h) and
// the server library's cipher class.
// - "openURL": an "http://" or "https://" address is handed to xdg-open as its one argument; any
//   other address is refused with a log line.
// - "ShowToast", "ShowAlarm": log lines.
// - "registerGcm", "UnregisterGcm", "ShowUnityAds": present, do nothing.
// - "CallKesto_Encrypt", "CallKesto_decrypt" (key, text): Aes128Cipher.
class DesktopJavaSide {
public:
    // A null launcher means a SpawnLauncher.
    static void install(JavaBridge& bridge = JavaBridge::instance(),
                        std::shared_ptr<Launcher> launcher = nullptr);
    static bool openUrl(Launcher& launcher, const std::string& address);
};

}  // namespace platform
