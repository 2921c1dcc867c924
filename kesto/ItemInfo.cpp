#include "kesto/ItemInfo.h"

namespace Kesto {

ItemInfo::~ItemInfo() = default;

}  // namespace Kesto
