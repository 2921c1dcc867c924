#include "kesto/records/TeamRank.h"

namespace Kesto {

TeamRank::~TeamRank() = default;

}  // namespace Kesto
