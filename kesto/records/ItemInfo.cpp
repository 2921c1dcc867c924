#include "kesto/records/ItemInfo.h"

namespace Kesto {

ItemInfo::~ItemInfo() = default;

}  // namespace Kesto
