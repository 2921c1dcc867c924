#pragma once

namespace platform {

// Hands the HTTP limits of the settings to the engine's client: `HttpTimeLimit` (seconds a
// request may take in all) and `HttpMaxReplyBytes` (the largest reply body). A missing or bad
// value leaves the client's default.
void applyHttpSettings();

}  // namespace platform
