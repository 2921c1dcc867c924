#pragma once

namespace Kesto::testing {

// Puts the library's process-wide state back to its start (between tests): packet numbering from
// 0, reply tags from 0, no registrations. The settings are the caller's.
void resetAll();

}  // namespace Kesto::testing
