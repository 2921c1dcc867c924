/*
 * Defines the virtual destructor out of line; no row is read here.
 */
#include "kesto/records/RankExtra.h"

namespace Kesto {

RankExtra::~RankExtra() = default;

}  // namespace Kesto
