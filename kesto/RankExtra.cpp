#include "kesto/RankExtra.h"

namespace Kesto {

RankExtra::~RankExtra() = default;

}  // namespace Kesto
