#include "kesto/TeamRank.h"

namespace Kesto {

TeamRank::~TeamRank() = default;

}  // namespace Kesto
