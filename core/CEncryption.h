#pragma once

#include <cstdint>

// One scrambled integer. Counters that matter (currencies, item counts, run figures) are kept this way
// so that a memory search for a known value finds nothing: the decimal digits are stored through a
// substitution table, the sign apart. The plain copy is written on every set and never read back.
// A value-initialised cell (all digit bytes zero) reads as 0.
struct _ENUMBER {
    char digits[10] = {};
    std::int8_t sign = 0;
    std::int32_t plain = 0;
};
static_assert(sizeof(_ENUMBER) == 16, "a scrambled cell is 16 bytes");

// Stateless coder of _ENUMBER cells. Arithmetic is 32-bit with wrap-around (done unsigned, so
// overflow is defined); nothing is clamped. Reads and writes use no heap memory.
class CEncryption {
public:
    CEncryption() {}
    ~CEncryption() {}

    int GetValue(const _ENUMBER* cell) const;
    // Returns the number of digit characters written (1 to 10).
    int SetValue(_ENUMBER* cell, int value) const;

    int _ADD(_ENUMBER* cell, int n) const;
    int _MIN(_ENUMBER* cell, int n) const;
    int _MUL(_ENUMBER* cell, int n) const;
    // Division by 0 leaves the cell as it is and returns 0.
    int _DIV(_ENUMBER* cell, int n) const;

    int eADD(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const;
    int eMIN(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const;
    int eMUL(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const;
    int eDIV(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const;

    // The digit codes, exposed for tests that look at the raw bytes.
    static const char* DigitTable();
};
