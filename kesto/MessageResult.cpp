/*
 * Defines the destructor of MessageResult, which does nothing beyond destroying the members.
 */
#include "kesto/MessageResult.h"

namespace Kesto {

MessageResult::~MessageResult() = default;

}  // namespace Kesto
