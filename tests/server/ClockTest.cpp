/*
 * Checks the server's time handling: text to milliseconds and back, the UTC offset setting,
 * calendar arithmetic and the clocks built on them. Times are signed milliseconds since 1970, so
 * many cases sit before the epoch or at the ends of the four-digit years, where rounding and
 * overflow go wrong first. The readers return a bool and write their result through a reference,
 * and the tests look at both. No server is started; only the settings test touches the disk,
 * through a temporary file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "server/Clock.h"
#include "server/ServerConfig.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

TEST(ServerTime, TimestampsKeepTheirDigitPositions) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01 00:00:00.000"},
        {1716197400250, "2024-05-20 09:30:00.250"},
        {-1, "1969-12-31 23:59:59.999"},
        {253402300799999, "9999-12-31 23:59:59.999"},
        {-62167219200000, "0000-01-01 00:00:00.000"},
        // Past four-digit years the fields widen rather than wrap.
        {253402300800000, "10000-01-01 00:00:00.000"},
        {-62167219200001, "-001-12-31 23:59:59.999"},
    };
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(server::formatTimestamp(ms), text) << ms;
        int64_t back = 0;
        // Only times from the epoch to the end of 9999 are read back; the wider and negative years
        // are tested for formatting alone.
        if (ms >= 0 && ms <= 253402300799999) {
            ASSERT_TRUE(server::parseTimestamp(text, back)) << text;
            EXPECT_EQ(back, ms) << text;
        }
    }
}

TEST(ServerTime, TheOperatorsOffsetIsReadStrictly) {
    const std::pair<const char*, int64_t> good[] = {{"0", 0},
                                                    {"+09:00", 9 * 3600000},
                                                    {"-05:30", -(5 * 3600000 + 30 * 60000)},
                                                    {"+14:00", 14 * 3600000},
                                                    {"+01", 3600000}};
    for (const auto& [text, ms] : good) {
        // Starting from -1 proves that "0" really writes a zero.
        int64_t out = -1;
        EXPECT_TRUE(server::ServerConfig::parseUtcOffset(text, out)) << text;
        EXPECT_EQ(out, ms) << text;
    }
    // +14:30 has valid digits but lies beyond the largest accepted offset, +14:00.
    for (const char* text :
         {"", "9", "+9:00", "+09:60", "+14:30", "+15:00", "09:00", "+09:00x", "UTC+9", " +09:00"}) {
        int64_t out = 0;
        EXPECT_FALSE(server::ServerConfig::parseUtcOffset(text, out)) << text;
    }
    // The system clock adds it: the operator's day starts at the operator's midnight.
    const int64_t utc = server::SystemClock(0).nowMs();
    // Read after utc, so the difference is at least nine hours; the minute of slack allows for a
    // slow run between the two calls.
    const int64_t tokyo = server::SystemClock(9 * 3600000).nowMs();
    EXPECT_GE(tokyo - utc, 9 * 3600000);
    EXPECT_LT(tokyo - utc, 9 * 3600000 + 60000);
}

TEST(ServerTime, ASettingsFileWithABadOffsetIsRefused) {
    // mkstemp fills in the X characters in place, so this must be a writable array, and path may
    // be copied only afterwards.
    char pattern[] = "/tmp/server-offset-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string path = pattern;
    auto load = [&](const std::string& text, server::ServerConfig& config) {
        // Each load replaces the file's content. The temporary stream is closed at the end of the
        // statement, so the text is on file before loadSettingsFile opens it.
        std::ofstream(path, std::ios::trunc) << text;
        std::string error;
        bool ok = config.loadSettingsFile(path, error);
        if (!ok) {
            // The message has to name the setting, so that an operator can find the bad entry.
            EXPECT_NE(error.find("ServerUtcOffset"), std::string::npos) << error;
        }
        return ok;
    };
    server::ServerConfig config;
    EXPECT_TRUE(load(R"({"ServerUtcOffset": "+02:00"})", config));
    EXPECT_EQ(config.utcOffsetMs, 2 * 3600000);
    EXPECT_FALSE(load(R"({"ServerUtcOffset": "two hours"})", config));
    // A bare number is refused as well; the offset must be a string.
    EXPECT_FALSE(load(R"({"ServerUtcOffset": 2})", config));
    std::remove(path.c_str());
}

TEST(ServerTime, DaysAndWeeksFollowTheCalendar) {
    int64_t ms = 0;
    ASSERT_TRUE(server::parseTimestamp("2024-02-29 23:59:59.999", ms));
    server::CivilDate date = server::civilDateOf(ms);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(server::formatTimestamp(server::startOfDay(date)), "2024-02-29 00:00:00.000");
    EXPECT_EQ(server::weekdayOf(ms), 3);  // a Thursday
    ASSERT_TRUE(server::parseTimestamp("1969-12-29 12:00:00", ms));
    // Weekdays count from Monday as 0. Noon on this day is 2.5 days before the epoch, a Thursday
    // (3). Rounding down gives day -3 and 3 - 3 = 0; cutting towards zero would give Tuesday.
    EXPECT_EQ(server::weekdayOf(ms), 0);  // a Monday before the epoch
}

// The reader takes a real instant only: digits where digits go, and a day its month has.
TEST(ServerTime, TheTimestampReaderRefusesFieldsNoCalendarHas) {
    // Milliseconds may be left out. The year 2000 is a leap year because 400 divides it, while
    // 1900 below is not.
    for (const char* good : {"2024-02-29 12:00:00", "2000-02-29 00:00:00.000", "2023-12-31 23:59:59.999"}) {
        int64_t ms = 0;
        EXPECT_TRUE(server::parseTimestamp(good, ms)) << good;
    }
    // The signs and spaces stand where a digit belongs and keep the field widths right, so a
    // reader that checks only lengths and uses a lenient number parser would let them through.
    for (const char* bad :
         {"2024-02-30 00:00:00", "2023-02-29 00:00:00", "1900-02-29 00:00:00", "2024-04-31 00:00:00",
          "2024-01-01 -1:00:00", "2024-01-01 00:-5:00", "2024-01-01 00:00:-1", "2024-01-01 00:00:00.-01",
          "+024-01-01 00:00:00", " 024-01-01 00:00:00", "2024-01-01T00:00:00", "2024-01-01 00:00:00.0 1"}) {
        int64_t ms = 0;
        EXPECT_FALSE(server::parseTimestamp(bad, ms)) << bad;
    }
}

// However often the test hooks move it, the clock stays within its four-digit years.
TEST(ServerTime, TheTestClockStopsAtTheEdgesOfItsYears) {
    server::SettableClock clock;
    clock.set(0);
    // One step is about 35,700 years, so the first already hits the edge. Unbounded, 10000 steps
    // would add up to about 1.13e19 and overflow int64_t.
    for (int i = 0; i < 10000; ++i) clock.advance(int64_t{1} << 50);
    EXPECT_EQ(server::formatTimestamp(clock.nowMs()), "9999-12-31 23:59:59.999");
    // The overshoot is not remembered: one second back from the edge is exactly one second
    // earlier.
    clock.advance(-1000);
    EXPECT_EQ(server::formatTimestamp(clock.nowMs()), "9999-12-31 23:59:58.999");
    for (int i = 0; i < 10000; ++i) clock.advance(-(int64_t{1} << 50));
    EXPECT_EQ(server::formatTimestamp(clock.nowMs()), "0000-01-01 00:00:00.000");
    // Following the system clock, the shift is bounded too.
    clock.follow();
    for (int i = 0; i < 10000; ++i) clock.advance(int64_t{1} << 50);
    EXPECT_EQ(server::formatTimestamp(clock.nowMs()), "9999-12-31 23:59:59.999");
}

}  // namespace
}  // namespace servertest
