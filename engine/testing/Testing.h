#pragma once

namespace engine::testing {

// Puts every engine singleton back into its start state (between tests).
void resetAll();

}  // namespace engine::testing
