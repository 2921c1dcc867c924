/*
 * Writes integers into _ENUMBER cells through CEncryption and checks the coded digits, the sign,
 * the plain copy and the value read back. Two parameterised suites run tables of cases, one for
 * the round trip and one for arithmetic; the other tests fill cells by hand or look at the digit
 * table. The cell holds the state between calls, so a later call works on what an earlier one left
 * there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/CEncryption.h"

namespace {

// Stops at the first zero byte, or at ten because a full cell has no zero to end it. This works
// only while no digit code is zero, which a test below checks.
int digitCount(const _ENUMBER& cell) {
    int n = 0;
    while (n < 10 && cell.digits[n] != 0) ++n;
    return n;
}

struct RoundTrip {
    int value;
    int digits;
};

class CEncryptionRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CEncryptionRoundTrip, ValueDigitsSignAndPlainCopy) {
    const RoundTrip& c = GetParam();
    CEncryption coder;
    _ENUMBER cell;
    EXPECT_EQ(coder.SetValue(&cell, c.value), c.digits);
    EXPECT_EQ(digitCount(cell), c.digits);
    EXPECT_EQ(cell.sign, c.value < 0 ? 1 : 0);
    EXPECT_EQ(cell.plain, c.value);
    EXPECT_EQ(coder.GetValue(&cell), c.value);
}

// INT_MIN matters because its magnitude, 2147483648, does not fit in an int, so a plain negation
// would overflow. The sign is not counted as a digit: -35 gives 2.
INSTANTIATE_TEST_SUITE_P(SignsAndLimits, CEncryptionRoundTrip,
                         ::testing::Values(RoundTrip{0, 1}, RoundTrip{1, 1}, RoundTrip{-1, 1},
                                           RoundTrip{9, 1}, RoundTrip{10, 2}, RoundTrip{-35, 2},
                                           RoundTrip{1000000000, 10}, RoundTrip{123456789, 9},
                                           RoundTrip{INT_MAX, 10}, RoundTrip{INT_MIN, 10},
                                           RoundTrip{INT_MIN + 1, 10}));

TEST(CEncryption, DigitsAreStoredThroughTheTableNotAsText) {
    CEncryption coder;
    _ENUMBER cell;
    coder.SetValue(&cell, 0);
    const char* table = CEncryption::DigitTable();
    EXPECT_EQ(cell.digits[0], table[0]);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(cell.digits[i], 0);

    coder.SetValue(&cell, 2147483647);
    const char expected[] = "2147483647";
    // The highest digit comes first: '2' - '0' is 2, so slot 0 must hold table[2].
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cell.digits[i], table[expected[i] - '0']);
        EXPECT_NE(cell.digits[i], expected[i]);
    }
}

TEST(CEncryption, TableCodesAreDistinctAndNonZero) {
    const char* table = CEncryption::DigitTable();
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(table[i], 0);
        for (int j = i + 1; j < 10; ++j) EXPECT_NE(table[i], table[j]);
    }
}

TEST(CEncryption, SameValueGivesSameBytesWhateverTheCellHeldBefore) {
    CEncryption coder;
    _ENUMBER a;
    _ENUMBER b;
    coder.SetValue(&a, -2000000000);  // ten digits and a sign left behind
    // 42 must clear the eight slots behind its two digits as well as the sign, since memcmp
    // compares the whole array.
    coder.SetValue(&a, 42);
    coder.SetValue(&b, 42);
    EXPECT_EQ(std::memcmp(a.digits, b.digits, sizeof(a.digits)), 0);
    EXPECT_EQ(a.sign, b.sign);
}

TEST(CEncryption, FreshCellReadsZero) {
    CEncryption coder;
    _ENUMBER cell;
    EXPECT_EQ(coder.GetValue(&cell), 0);
}

TEST(CEncryption, UnknownCharacterIsSkippedWithoutAdvancingThePlace) {
    CEncryption coder;
    const char* table = CEncryption::DigitTable();
    _ENUMBER cell;
    // Were the unknown byte to take a place, the result would be 102.
    cell.digits[0] = table[1];
    cell.digits[1] = '\x01';  // not in the table
    cell.digits[2] = table[2];
    EXPECT_EQ(coder.GetValue(&cell), 12);
    cell.sign = 5;  // any non-zero sign reads as negative
    EXPECT_EQ(coder.GetValue(&cell), -12);
}

TEST(CEncryption, TenNinesWrapInsteadOfOverflowing) {
    CEncryption coder;
    _ENUMBER cell;
    for (char& d : cell.digits) d = CEncryption::DigitTable()[9];
    // 9999999999 modulo 2^32.
    EXPECT_EQ(coder.GetValue(&cell), 1410065407);
}

struct Arithmetic {
    const char* name;
    int start;
    int n;
    int expected;
};

class CEncryptionArithmetic : public ::testing::TestWithParam<Arithmetic> {};

// Runs the operation twice, once with an int operand and once with cells only. Cell a is both
// target and first operand, so writing the result must not disturb the reading of the operands.
TEST_P(CEncryptionArithmetic, WrapsAndNeverClamps) {
    const Arithmetic& c = GetParam();
    CEncryption coder;
    _ENUMBER cell;
    _ENUMBER a;
    _ENUMBER b;
    coder.SetValue(&cell, c.start);
    coder.SetValue(&a, c.start);
    coder.SetValue(&b, c.n);
    std::string op = c.name;
    if (op == "add") {
        coder._ADD(&cell, c.n);
        coder.eADD(&a, &a, &b);
    } else if (op == "min") {
        coder._MIN(&cell, c.n);
        coder.eMIN(&a, &a, &b);
    } else if (op == "mul") {
        coder._MUL(&cell, c.n);
        coder.eMUL(&a, &a, &b);
    } else {
        coder._DIV(&cell, c.n);
        coder.eDIV(&a, &a, &b);
    }
    EXPECT_EQ(coder.GetValue(&cell), c.expected);
    EXPECT_EQ(coder.GetValue(&a), c.expected);
}

// 65536 x 65536 is 2^32 and wraps to 0, -7 / 2 truncates towards zero to -3, and dividing by 0
// leaves the 9 in place.
INSTANTIATE_TEST_SUITE_P(
    Limits, CEncryptionArithmetic,
    ::testing::Values(Arithmetic{"add", 3, -5, -2}, Arithmetic{"add", INT_MAX, 1, INT_MIN},
                      Arithmetic{"add", INT_MIN, -1, INT_MAX}, Arithmetic{"add", -1, 1, 0},
                      Arithmetic{"min", INT_MIN, 1, INT_MAX}, Arithmetic{"min", 0, INT_MIN, INT_MIN},
                      Arithmetic{"min", 5, 8, -3}, Arithmetic{"mul", 65536, 65536, 0},
                      Arithmetic{"mul", -7, 3, -21}, Arithmetic{"mul", INT_MIN, -1, INT_MIN},
                      Arithmetic{"div", -7, 2, -3}, Arithmetic{"div", INT_MIN, -1, INT_MIN},
                      Arithmetic{"div", 9, 0, 9}));

TEST(CEncryption, AddReturnsTheDigitCountOfTheNewValue) {
    CEncryption coder;
    _ENUMBER cell;
    coder.SetValue(&cell, 99);
    EXPECT_EQ(coder._ADD(&cell, 1), 3);
    // Division by zero returns 0 instead of a digit count and leaves the 100 stored.
    EXPECT_EQ(coder._DIV(&cell, 0), 0);
    EXPECT_EQ(coder.GetValue(&cell), 100);
}

}  // namespace
