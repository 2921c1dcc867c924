/*
 * Checks the parsing, list, log, sorting, byte, hex and time helpers against fixed expected
 * values, mostly through tables of cases run in a loop. Where a helper reports through the log,
 * the test captures standard output around the call and compares the whole text, so a missing line
 * and an extra one both fail. Debug mode decides whether there is any such output, and the tests
 * that expect messages turn it on first. The calendar test has a fixture of its own that fixes the
 * time zone, because its expected fields hold in UTC only.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "kesto/ByteUtils.h"
#include "kesto/CTime.h"
#include "kesto/KestoConfig.h"
#include "kesto/Log.h"
#include "kesto/TimeUtils.h"
#include "kesto/Utils.h"
#include "tests/kesto/KestoFixture.h"

namespace {

using UtilsTest = kesto_test::KestoFixture;

TEST_F(UtilsTest, ParseIntNeedsTheWholeTextToBeOneNumber) {
    struct Case {
        const char* text;
        int value;
        bool error;
    };
    // Leading blanks and a sign are accepted, but anything after the digits is an error, even one
    // blank. A value too large for an int, such as 99999999999, is an error too and is not cut
    // down.
    const Case cases[] = {
        {"12", 12, false},        {" 12", 12, false}, {"-12", -12, false},
        {"+7", 7, false},         {"12 ", 0, true},   {"", 0, true},
        {"1.5", 0, true},         {"12abc", 0, true}, {"-", 0, true},
        {"99999999999", 0, true},
    };
    // Parse errors are printed in debug mode only. Failures return 0, so the printed line is what
    // tells an unreadable text from a real zero.
    Kesto::KestoConfig::isDebugMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(Kesto::Utils::parseInt(c.text), c.value);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.error ? "Kesto: Utils::parseInt : Parse Error!\n" : "");
    }
    ::testing::internal::CaptureStdout();
    // This value does not fit 32 bits. One capture spans both calls, so the single expected
    // message also proves that the good number printed nothing.
    EXPECT_EQ(Kesto::Utils::parseLong("2000000000000"), 2000000000000L);
    EXPECT_EQ(Kesto::Utils::parseLong("x"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Kesto: Utils::parseLong : Parse Error!\n");
}

TEST_F(UtilsTest, CommaListsReadEveryPiece) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    // The result has one value more than the text has commas: "" gives {0} and "," gives {0, 0}.
    // An empty or unreadable piece becomes 0 and keeps its place, so later values do not shift.
    const Case cases[] = {
        {"1,,3", {1, 0, 3}}, {"1001, 1002", {1001, 1002}}, {"", {0}}, {",", {0, 0}},
        {"5", {5}},          {"1,x,-2", {1, 0, -2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Kesto::Utils::parseCommaString(c.text), c.values) << c.text;
}

TEST_F(UtilsTest, LogWritesOnlyInDebugModeAndCutsLongLines) {
    ::testing::internal::CaptureStdout();
    // Nothing here switches debug mode off first, so this half depends on the flag being off when
    // a test starts.
    Kesto::Log::LogMessage("hidden %d", 1);
    Kesto::Utils::parseInt("bad");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    Kesto::KestoConfig::isDebugMode = true;
    std::string longText(20000, 'x');
    ::testing::internal::CaptureStdout();
    Kesto::Log::LogMessage("%s", longText.c_str());
    // The cut applies to the formatted text alone: 16383 of the 20000 characters remain, and the
    // prefix and line end are added to them.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Kesto: " + std::string(16383, 'x') + "\n");
}

std::vector<int> ranksOf(const std::vector<Kesto::Rank>& list) {
    std::vector<int> out;
    for (const Kesto::Rank& r : list) out.push_back(r.RANK);
    return out;
}

TEST_F(UtilsTest, MergeSortOrdersByRankAndTakesTheSecondHalfFirstOnTies) {
    auto make = [](std::vector<std::pair<int, const char*>> entries) {
        std::vector<Kesto::Rank> list;
        for (auto [rank, name] : entries) {
            Kesto::Rank r;
            r.RANK = rank;
            r.NICK_NAME = name;
            list.push_back(r);
        }
        return list;
    };
    auto ascending = make({{3, "a"}, {1, "b"}, {2, "c"}});
    Kesto::Utils::sort(ascending, 0);
    EXPECT_EQ(ranksOf(ascending), (std::vector<int>{1, 2, 3}));
    auto descending = make({{3, "a"}, {1, "b"}, {2, "c"}});
    Kesto::Utils::sort(descending, 1);
    EXPECT_EQ(ranksOf(descending), (std::vector<int>{3, 2, 1}));

    // The merge takes from the second half when ranks are equal, so two tied entries come out
    // reversed. That holds for flag 0 and also for 7, a flag other than the two used above.
    for (int flag : {0, 7}) {
        auto ties = make({{5, "first"}, {5, "second"}});
        Kesto::Utils::sort(ties, flag);
        EXPECT_EQ(ties[0].NICK_NAME, "second");
        EXPECT_EQ(ties[1].NICK_NAME, "first");
    }
    std::vector<Kesto::Rank> none;
    Kesto::Utils::sort(none, 0);
    EXPECT_TRUE(none.empty());

    // An odd length makes the halves uneven. Only the keys are compared, so the order of the two
    // teams with 9 is left open.
    std::vector<Kesto::TeamRank> teams(5);
    const int keys[] = {4, 9, 1, 9, 0};
    for (std::size_t i = 0; i < teams.size(); ++i) teams[i].RANK = keys[i];
    Kesto::Utils::teamSort(teams, 1);
    std::vector<int> sorted;
    for (const auto& t : teams) sorted.push_back(t.RANK);
    EXPECT_EQ(sorted, (std::vector<int>{9, 9, 4, 1, 0}));
}

TEST_F(UtilsTest, BytesInPlatformOrderAndHexText) {
    unsigned char buffer[16] = {};
    // The return value is the number of bytes written, not the next free index: writing at offset
    // 4 below still returns 4. The three writes use bytes 0-3, 4-7 and 8-15 of the buffer.
    EXPECT_EQ(Kesto::ByteUtils::toByte(-2, buffer), 4);
    EXPECT_EQ(Kesto::ByteUtils::toInt(buffer), -2);
    EXPECT_EQ(Kesto::ByteUtils::toUInt(buffer), 0xFFFFFFFEu);
    EXPECT_EQ(Kesto::ByteUtils::toByte(0x01020304u, buffer, 4), 4);
    EXPECT_EQ(buffer[4], 0x04);  // little-endian
    EXPECT_EQ(Kesto::ByteUtils::toInt(buffer, 4), 0x01020304);
    EXPECT_EQ(Kesto::ByteUtils::toByte(-5000000000LL, buffer, 8), 8);
    EXPECT_EQ(Kesto::ByteUtils::toInt64(buffer, 8), -5000000000LL);

    const unsigned char bytes[] = {0x0A, 0xFF};
    EXPECT_EQ(Kesto::ByteUtils::toHexString(bytes, 2), "0aff");
    // The second argument is the count and the third the start, so this reads one byte from index
    // 1.
    EXPECT_EQ(Kesto::ByteUtils::toHexString(bytes, 1, 1), "ff");
    EXPECT_EQ(Kesto::ByteUtils::toHexString(static_cast<unsigned char>(0x5)), "05");

    struct Case {
        const char* hex;
        std::size_t length;
        std::vector<unsigned char> out;
    };
    // The length counts hex digits, not bytes. With 3 digits only the full pair "0a" is written
    // and the odd digit is dropped.
    const Case cases[] = {
        {"0aff", 4, {0x0A, 0xFF, 0xEE}}, {"0aff", 3, {0x0A, 0xEE, 0xEE}},
        {"0AFF", 4, {0x0A, 0xFF, 0xEE}}, {"0aff", 40, {0x0A, 0xFF, 0xEE}},  // never past the end of the text
        {"1g", 2, {0x01, 0xEE, 0xEE}},
    };
    for (const Case& c : cases) {
        // Filling with 0xEE makes bytes the call left alone visible in the comparison.
        std::vector<unsigned char> out(3, 0xEE);
        Kesto::ByteUtils::toBytesFromHexByte(c.hex, out.data(), c.length);
        EXPECT_EQ(out, c.out) << c.hex << " " << c.length;
    }

    const char* text = "abc";
    // An array has its own address, so comparing it with text proves that the contents are
    // compared and not just the pointers.
    char same[] = "abc";
    EXPECT_TRUE(Kesto::ByteUtils::equals(text, text));
    EXPECT_TRUE(Kesto::ByteUtils::equals(nullptr, nullptr));
    EXPECT_TRUE(Kesto::ByteUtils::equals(text, same));
    EXPECT_FALSE(Kesto::ByteUtils::equals(text, nullptr));
    EXPECT_FALSE(Kesto::ByteUtils::equals(nullptr, text));
    EXPECT_FALSE(Kesto::ByteUtils::equals("abc", "abcd"));
}

TEST_F(UtilsTest, TimeTexts) {
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. The day count is not padded.
    EXPECT_EQ(Kesto::getMillsToTime(90061000), "1 01:01:01");
    EXPECT_EQ(Kesto::getMillsToTime(0), "0 00:00:00");
    EXPECT_EQ(Kesto::getSecondToTime(59), "0 00:00:59");
    EXPECT_EQ(Kesto::getSecondToTime(3 * 86400 + 23 * 3600 + 59 * 60 + 58), "3 23:59:58");

    EXPECT_EQ(Kesto::TimeUtils::FindCharFromString('-', "2017-03-05", 0), 4);
    EXPECT_EQ(Kesto::TimeUtils::FindCharFromString('-', "2017-03-05", 1), 7);
    // The search starts at index 5, but the result still counts from the beginning of the text. A
    // character that does not occur gives 0.
    EXPECT_EQ(Kesto::TimeUtils::FindCharFromString('-', "2017-03-05", 5), 7);
    EXPECT_EQ(Kesto::TimeUtils::FindCharFromString(':', "2017-03-05", 0), 0);
}

TEST_F(UtilsTest, DateTextsReadIntoSixFields) {
    struct Case {
        const char* text;
        int fields[6];
        long long total;
    };
    // The total is the day of the month and the time of day in milliseconds, without year, month
    // or fraction. For the first row, 5 days are 432000000, 10 hours 36000000, 20 minutes 1200000
    // and 30 seconds 30000, together 469230000.
    const Case cases[] = {
        {"2017-03-05 10:20:30.0", {2017, 3, 5, 10, 20, 30}, 469230000LL},
        {"2024-05-20 09:30:00.250", {2024, 5, 20, 9, 30, 0}, 1762200000LL},
        {"2024-12-31 23:59:59.999", {2024, 12, 31, 23, 59, 59}, 2764799000LL},  // past an int from day 25
        {"2024-05-20 09:30:00", {2024, 5, 20, 9, 30, 0}, 1762200000LL},         // no fraction
        {"2024-05-20", {2024, 5, 20, 0, 0, 0}, 1728000000LL},
        {"", {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Kesto::CTime time(0, 0, 0, 0, 0, 0);
        EXPECT_EQ(time.Get_TimeToDate(c.text), c.total);
        EXPECT_EQ(time.millisecondTotal, c.total);
        const int got[6] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
        EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(c.fields)));
        // The TimeUtils function returns a new CTime with the same fields but leaves its total at
        // 0, unlike the member function above.
        Kesto::CTime parsed = Kesto::TimeUtils::Get_TimeToDate(c.text);
        EXPECT_EQ(parsed.day, c.fields[2]);
        EXPECT_EQ(parsed.second, c.fields[5]);
        EXPECT_EQ(parsed.millisecondTotal, 0);
    }
}

// Runs its tests in UTC and afterwards puts back the zone it found. The environment belongs to the
// whole process, so a leftover setting would reach later tests.
class LocalTimeTest : public UtilsTest {
protected:
    void SetUp() override {
        UtilsTest::SetUp();
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        // The text is copied because the setenv call below may invalidate the pointer from getenv.
        if (tz) m_tz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            ::setenv("TZ", m_tz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        UtilsTest::TearDown();
    }

private:
    // Separates a TZ that was unset from one set to an empty text, since the two are restored
    // differently.
    bool m_hadTz = false;
    std::string m_tz;
};

TEST_F(LocalTimeTest, CalendarTimeBothWays) {
    // 1488709230 seconds after the epoch is 2017-03-05 10:20:30 in UTC. Months count from 1 and
    // the year is the full number.
    Kesto::CTime time(1488709230L);
    EXPECT_EQ(time.year, 2017);
    EXPECT_EQ(time.month, 3);
    EXPECT_EQ(time.day, 5);
    EXPECT_EQ(time.hour, 10);
    EXPECT_EQ(time.minute, 20);
    EXPECT_EQ(time.second, 30);
    EXPECT_EQ(time.millisecondTotal, 0);
    EXPECT_EQ(Kesto::CTime(2017, 3, 5, 10, 20, 30).GetTime(), 1488709230L);
}

}  // namespace
