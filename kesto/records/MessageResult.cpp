/*
 * Defines the virtual destructor, so deletion through MessageResult reaches derived classes.
 */
#include "kesto/records/MessageResult.h"

namespace Kesto {

MessageResult::~MessageResult() = default;

}  // namespace Kesto
