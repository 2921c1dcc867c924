#pragma once

namespace platform::testing {

// Puts every platform singleton back into its start state (between tests): no Java methods, no
// settings, empty native values.
void resetAll();

}  // namespace platform::testing
