#include "server/RandomSource.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace server {

namespace {

// The kernel's CSPRNG, read straight: one system call, where libcrypto's generator costs several
// times more for a few bytes. libcrypto serves if the call is missing.
void systemRandom(void* out, size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < size) {
        ssize_t n = getrandom(bytes + done, size - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (done == size) return;
    if (RAND_bytes(bytes + done, static_cast<int>(size - done)) != 1) {
        // The CSPRNG failing is not something to carry on past: an auth id must not be guessable.
        std::abort();
    }
}

}  // namespace

void RandomSource::seed(uint64_t value) {
    m_engine.seed(value);
    m_seeded = true;
}

uint64_t RandomSource::next() {
    if (m_seeded) return m_engine();
    uint64_t value = 0;
    systemRandom(&value, sizeof value);
    return value;
}

std::string RandomSource::hex(size_t n) {
    static const char digits[] = "0123456789abcdef";
    // One draw for the whole id rather than one per 16 digits; seeded, the same sequence as next().
    std::vector<uint64_t> words((n + 15) / 16);
    if (m_seeded) {
        for (uint64_t& word : words) word = m_engine();
    } else if (!words.empty()) {
        systemRandom(words.data(), words.size() * sizeof(uint64_t));
    }
    std::string out;
    out.reserve(n);
    for (uint64_t bits : words) {
        for (int i = 0; i < 16 && out.size() < n; ++i, bits >>= 4) out.push_back(digits[bits & 15]);
    }
    return out;
}

}  // namespace server
