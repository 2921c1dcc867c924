/*
 * Codes a 32-bit integer as substituted decimal digits, most significant first, with the sign
 * beside them, and decodes it again. Every arithmetic method decodes its operands, works on the
 * plain integers and hands the result to SetValue, so what it returns is the number of digits
 * written and not the result. The coder keeps no state; a value lives in its cell alone.
 */
#include "core/CEncryption.h"

#include <cstring>

namespace {

// Ten distinct, non-zero codes, one per decimal digit 0..9.
constexpr char kDigitCode[10] = {'q', '7', 'M', '#', 'b', 'X', '2', 'k', '@', 'Z'};

std::int32_t wrap(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

int divide(int a, int b) {
    // INT_MIN / -1 does not fit; with wrap-around it stays INT_MIN.
    if (b == -1) return wrap(0u - static_cast<std::uint32_t>(a));
    // C++ division drops the fraction towards zero, so -7 / 2 gives -3.
    return a / b;
}

}  // namespace

const char* CEncryption::DigitTable() {
    return kDigitCode;
}

int CEncryption::GetValue(const _ENUMBER* cell) const {
    std::size_t count = 0;
    while (count < sizeof(cell->digits) && cell->digits[count] != 0) ++count;
    // The digits are read from the last one up, so place starts at 1 and grows tenfold with each
    // digit recognised. A byte that is not in the table adds nothing and does not move place.
    std::uint32_t result = 0;
    std::uint32_t place = 1;
    for (std::size_t i = count; i-- > 0;) {
        for (std::uint32_t d = 0; d < 10; ++d) {
            if (kDigitCode[d] == cell->digits[i]) {
                result += d * place;
                place *= 10;
                break;
            }
        }
    }
    return cell->sign != 0 ? wrap(0u - result) : wrap(result);
}

int CEncryption::SetValue(_ENUMBER* cell, int value) const {
    cell->plain = value;
    // Old digits must go first: writing 7 over 100 would otherwise leave two zeros behind and read
    // back as 700.
    std::memset(cell->digits, 0, sizeof(cell->digits));
    // The magnitude in unsigned form: INT_MIN's 2147483648 still has ten digits.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        cell->sign = 1;
        magnitude = 0u - magnitude;
    } else {
        cell->sign = 0;
    }
    char reversed[10];
    int count = 0;
    // The loop runs at least once, so 0 is stored as one digit. For -305 it collects 5, 0, 3; the
    // next loop turns them round, and 3 is returned with sign 1.
    do {
        reversed[count++] = static_cast<char>(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = 0; i < count; ++i) cell->digits[i] = kDigitCode[static_cast<int>(reversed[count - 1 - i])];
    return count;
}

int CEncryption::_ADD(_ENUMBER* cell, int n) const {
    return SetValue(cell, wrap(static_cast<std::uint32_t>(GetValue(cell)) + static_cast<std::uint32_t>(n)));
}

int CEncryption::_MIN(_ENUMBER* cell, int n) const {
    return SetValue(cell, wrap(static_cast<std::uint32_t>(GetValue(cell)) - static_cast<std::uint32_t>(n)));
}

int CEncryption::_MUL(_ENUMBER* cell, int n) const {
    return SetValue(cell, wrap(static_cast<std::uint32_t>(GetValue(cell)) * static_cast<std::uint32_t>(n)));
}

int CEncryption::_DIV(_ENUMBER* cell, int n) const {
    if (n == 0) return 0;
    return SetValue(cell, divide(GetValue(cell), n));
}

// Both operands are decoded before the target is written, so the target may be the same cell as a
// or b. The other three-cell methods work the same way.
int CEncryption::eADD(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const {
    return SetValue(target,
                    wrap(static_cast<std::uint32_t>(GetValue(a)) + static_cast<std::uint32_t>(GetValue(b))));
}

int CEncryption::eMIN(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const {
    return SetValue(target,
                    wrap(static_cast<std::uint32_t>(GetValue(a)) - static_cast<std::uint32_t>(GetValue(b))));
}

int CEncryption::eMUL(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const {
    return SetValue(target,
                    wrap(static_cast<std::uint32_t>(GetValue(a)) * static_cast<std::uint32_t>(GetValue(b))));
}

int CEncryption::eDIV(_ENUMBER* target, const _ENUMBER* a, const _ENUMBER* b) const {
    int divisor = GetValue(b);
    if (divisor == 0) return 0;
    return SetValue(target, divide(GetValue(a), divisor));
}
