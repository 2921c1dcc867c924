#pragma once

namespace platform::testing {

// Puts every platform singleton back into its start state (between tests): no Java methods, no
// settings, empty native values, plug-ins without backend or listener.
void resetAll();

}  // namespace platform::testing
