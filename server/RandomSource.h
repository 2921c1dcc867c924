#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace server {

// Draws, auth ids and keys. Unseeded it reads the kernel's CSPRNG (getrandom); seeded, one
// std::mt19937_64 makes every run repeat exactly (tests).
class RandomSource {
public:
    RandomSource() = default;
    void seed(uint64_t value);
    bool seeded() const { return m_seeded; }
    // n lower-case hex characters.
    std::string hex(size_t n);
    uint64_t next();

private:
    bool m_seeded = false;
    std::mt19937_64 m_engine;
};

}  // namespace server
