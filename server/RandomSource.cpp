#include "server/RandomSource.h"

#include <openssl/rand.h>

#include <cstdlib>

namespace server {

void RandomSource::seed(uint64_t value) {
    m_engine.seed(value);
    m_seeded = true;
}

uint64_t RandomSource::next() {
    if (m_seeded) return m_engine();
    uint64_t value = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
        // The CSPRNG failing is not something to carry on past: an auth id must not be guessable.
        std::abort();
    }
    return value;
}

std::string RandomSource::hex(size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n);
    while (out.size() < n) {
        uint64_t bits = next();
        for (int i = 0; i < 16 && out.size() < n; ++i, bits >>= 4) out.push_back(digits[bits & 15]);
    }
    return out;
}

}  // namespace server
