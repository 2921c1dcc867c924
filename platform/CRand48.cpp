/*
 * Draws and seeding share the C library's process-wide state, so a seed affects later draws made
 * anywhere.
 */
#include "platform/CRand48.h"

#include <cstdlib>

namespace platform {

long cRand48() {
    return ::lrand48();
}

void seedCRand48(long seed) {
    ::srand48(seed);
}

}  // namespace platform
