#include "core/CGlobalData.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

// Screen shot and sharing: kept for a sharing feature the game never calls.

void CGlobalData::SetScreenShot() {
    const std::string path = engine::Files::instance().writableDir() + "screenshot.png";
    if (!ScreenCapture || !ScreenCapture(path)) {
        engine::writeLog("screen shot: no screen to capture");
        return;
    }
    engine::writeLog("screen shot%s", path.c_str());
    ScreenShotPath = path;
}

void CGlobalData::PutTwitter() {
    engine::writeLog("PutTwitter Start");
}
