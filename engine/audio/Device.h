#pragma once

#include <vector>

namespace engine {

// Vibrates for `seconds`. Headless: recorded (and logged), nothing shakes.
void vibrate(float seconds);
// Every vibrate() since the start or the last clear, in order.
const std::vector<float>& vibrations();
void clearVibrations();

}  // namespace engine
