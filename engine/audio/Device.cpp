/*
 * Appends each vibration request to one process-wide list and logs it; vibrations() returns that
 * list itself, so a later clear empties it for holders too.
 */
#include "engine/audio/Device.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<float>& recorded() {
    static auto* v = new std::vector<float>();
    return *v;
}

}  // namespace

void vibrate(float seconds) {
    recorded().push_back(seconds);
    writeLog("device: vibrate %g s", static_cast<double>(seconds));
}

const std::vector<float>& vibrations() {
    return recorded();
}

void clearVibrations() {
    recorded().clear();
}

}  // namespace engine
