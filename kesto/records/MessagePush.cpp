/*
 * Defines the virtual destructor, so deletion through MessagePush reaches derived classes.
 */
#include "kesto/records/MessagePush.h"

namespace Kesto {

MessagePush::~MessagePush() = default;

}  // namespace Kesto
