#pragma once

namespace platform {

// The C library's generator, as the server library draws its login counter from it
// (lrand48() % 1024 + 1). Tests seed it for a known sequence.
long cRand48();
void seedCRand48(long seed);

}  // namespace platform
