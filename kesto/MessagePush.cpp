#include "kesto/MessagePush.h"

namespace Kesto {

MessagePush::~MessagePush() = default;

}  // namespace Kesto
