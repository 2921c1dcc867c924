#pragma once

#include <string>

#include "engine/scene/App.h"

// The application the engine runs: the launch steps, and the pause and resume of the loop and the
// music when the app goes to the background and comes back.
class AppDelegate : public engine::App {
public:
    // letterbox: keep the picture's proportions (a desktop setting); the game asks for exact fit.
    explicit AppDelegate(bool letterbox = false) : m_letterbox(letterbox) {}
    ~AppDelegate() override = default;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    bool m_letterbox;
};

// The native entry the platform calls once when the game's library is loaded: a log line and the
// one application delegate of the process (never deleted).
AppDelegate* AppNativeEntry(bool letterbox = false);

// The device data the phone's Java side hands over at start, on the desktop: the machine's name
// and system, the settings' package, language and country, and a device id kept in the writable
// folder so that it stays the same across starts (a new one would look like another device).
void DesktopStartSetup();
// The kept device id, made (and written) on first use; empty when the folder cannot be written.
std::string DesktopDeviceId();
