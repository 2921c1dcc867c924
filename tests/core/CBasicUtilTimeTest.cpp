/*
 * Pins down the game clock and the small calendar, number and text helpers. A server timestamp
 * converts to milliseconds that lie one whole day ahead of the real time, and the calendar
 * functions take that day off again, so both halves must change together. SyncTo stores such a
 * converted time beside the device time, and the clock then runs on with the device. The remaining
 * tests call static helpers that need no synchronised clock.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "tests/support/GameHarness.h"

namespace {

class BasicUtilTime : public game::testing::GameHarness {
protected:
    // The game clock as the game-info reply sets it: the converted server time now.
    void SyncTo(const std::string& timestamp) {
        CGlobalData* g = G_Data();
        // The two values form a pair: the server time and the device time at the same moment. The
        // present is the first plus what the device clock has gained since the second, so they
        // must be set together.
        g->ServerTimeMs = CBasicUtil::GetConvertTime(timestamp);
        g->DeviceTimeMs = CBasicUtil::GetCpuTime();
    }

    CBasicUtil util;
};

// The day of the month is added without taking one off, so the first instant of 1970 gives
// 86,400,000 and not 0.
TEST_F(BasicUtilTime, ServerTimestampsConvertWithTheDayOfTheMonthCountedWhole) {
    struct Case {
        const char* text;
        std::int64_t ms;
    } cases[] = {
        {"1970-01-01 00:00:00.000", 86400000LL},
        {"2000-03-01 00:00:00.000", 951955200000LL},  // 951,868,800,000 plus one day
        {"2017-03-09 14:05:09.120", 1489068309120LL + 86400000LL},
        {"2024-02-29 10:00:00.000", 1709200800000LL + 86400000LL},
        {"2024-12-31 23:59:59.999", 1735689599999LL + 86400000LL},
        {"2100-03-01 00:00:00.000", 4107542400000LL + 86400000LL},  // 2100 is no leap year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CBasicUtil::GetConvertTime(c.text), c.ms);
        EXPECT_TRUE(CBasicUtil::IsTimeText(c.text));
    }
}

// A text that is not a full timestamp is read only where it has characters and never sets the
// clock.
TEST_F(BasicUtilTime, TextsThatAreNoTimestampsAreReadSafelyAndRecognised) {
    // Besides texts that are too short, the list has month 13, day 0 and slashes as separators, so
    // both the ranges and the punctuation are checked. A missing millisecond part alone is enough
    // to be refused.
    for (const char* text :
         {"", "2024", "2024-02-29", "2024-02-29 10:00:00", "error", "2024-13-01 00:00:00.000",
          "2024-02-00 00:00:00.000", "2024/02/29 10:00:00.000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CBasicUtil::IsTimeText(text));
        (void)CBasicUtil::GetConvertTime(text);  // no read outside the text (ASan)
    }
    // A date without a time reads as midnight of that day.
    EXPECT_EQ(CBasicUtil::GetConvertTime("2024-02-29"),
              CBasicUtil::GetConvertTime("2024-02-29 00:00:00.000"));
}

// The date, the Monday of the week and the time of day of a clock set from a timestamp.
TEST_F(BasicUtilTime, TheGameClockGivesTheServersDateAndItsWeeksMonday) {
    struct Case {
        const char* now;
        int day;
        int monday;
        int hour, minute, second;
    } cases[] = {
        {"2024-02-29 10:00:00.000", 20240229, 20240226, 10, 0, 0},
        {"2025-01-01 10:00:00.000", 20250101, 20241230, 10, 0, 0},    // a Wednesday
        {"2024-03-10 08:30:15.000", 20240310, 20240304, 8, 30, 15},   // a Sunday
        {"2024-03-04 23:59:59.999", 20240304, 20240304, 23, 59, 59},  // a Monday
        {"2024-03-01 00:00:00.000", 20240301, 20240226, 0, 0, 0},     // back over a leap February
        {"2023-03-01 12:00:00.000", 20230301, 20230227, 12, 0, 0},
        {"2021-01-03 07:00:00.000", 20210103, 20201228, 7, 0, 0},  // a Sunday back into December
        {"1970-01-01 00:00:00.000", 19700101, 19691229, 0, 0, 0},
        {"2024-12-31 18:00:00.000", 20241231, 20241230, 18, 0, 0},
    };
    // Weeks run from Monday to Sunday, so Sunday 2024-03-10 goes back six days to 20240304, and a
    // Monday gives itself. The 1970 row goes back three days from a Thursday to 19691229, before
    // the epoch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        SyncTo(c.now);
        EXPECT_EQ(util.GetDay(), c.day);
        EXPECT_EQ(util.GetWeek(), c.monday);
        // The time parts start at -1 because 0 is a valid result; otherwise the midnight rows
        // would pass even if nothing were written.
        int y = 0, m = 0, d = 0, h = -1, mi = -1, s = -1;
        util.GetToDate(&y, &m, &d, &h, &mi, &s);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.day);
        EXPECT_EQ(h, c.hour);
        EXPECT_EQ(mi, c.minute);
        EXPECT_EQ(s, c.second);
    }
}

TEST_F(BasicUtilTime, GetToDaySkipsNullPointersAndRunsWithTheDeviceClock) {
    SyncTo("2024-02-29 10:00:00.000");
    int month = 0;
    util.GetToDay(nullptr, &month, nullptr);
    EXPECT_EQ(month, 2);
    // One variable stands in for three outputs here; the call just has to get past the null
    // pointers.
    util.GetToDate(nullptr, nullptr, nullptr, &month, &month, &month);
    advance(90.0);
    // 2024-02-29 10:01:30 UTC plus the game's whole day.
    EXPECT_EQ(util.GetNowTime(), 1709287290000LL);
    // The same moment in whole seconds, the milliseconds divided by 1000.
    EXPECT_EQ(util.GetNowSecondTime(), 1709287290LL);
}

// Before the first synchronisation the clock is the plain device time, which the calendar reads
// as the day before.
TEST_F(BasicUtilTime, AnUnsynchronisedClockReadsTheDayBefore) {
    // The calendar takes off a day that the plain device time never had added, so 2025-01-01 reads
    // as 20241231. The second case steps from 1 March back onto a leap day.
    wallClock().setNowMs(1735689600000LL + 10 * 3600000LL);  // 2025-01-01 10:00 on the device
    CGlobalData::resetForTests();
    EXPECT_EQ(util.GetDay(), 20241231);
    wallClock().setNowMs(1709251200000LL);  // 2024-03-01 00:00
    CGlobalData::resetForTests();
    EXPECT_EQ(util.GetDay(), 20240229);
}

TEST_F(BasicUtilTime, TheGameStateAndTheHelpersShareOneClock) {
    CGlobalData* g = G_Data();
    SyncTo("2024-02-29 10:00:00.000");
    // The half second makes sure that both versions cut to whole seconds in the same way.
    advance(2.5);
    EXPECT_EQ(CGlobalData::GetCpuTime(), CBasicUtil::GetCpuTime());
    EXPECT_EQ(g->GetNowSecondTime(), util.GetNowSecondTime());
}

TEST_F(BasicUtilTime, WeekdaysAndCalendar) {
    struct Day {
        int y, m, d, weekday;
    } days[] = {
        {2024, 2, 29, 4}, {2025, 1, 1, 3},  {2024, 3, 10, 0}, {2024, 3, 4, 1},
        {2000, 1, 1, 6},  {2000, 2, 29, 2}, {1970, 1, 1, 4},  {2023, 12, 31, 0},
    };
    // Weekdays count from Sunday as 0, so Thursday 2024-02-29 is 4.
    for (const Day& c : days) {
        SCOPED_TRACE(c.y * 10000 + c.m * 100 + c.d);
        EXPECT_EQ(CBasicUtil::GetWeekDay(c.y, c.m, c.d), c.weekday);
    }
    struct Year {
        int year, leap;
    } years[] = {{1900, 0}, {2000, 1}, {2023, 0}, {2024, 1}, {2100, 0}, {2400, 1}};
    for (const Year& c : years) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(CBasicUtil::IsYunYear(c.year), c.leap);
        EXPECT_EQ(CBasicUtil::GetNumberOfDaysByMonth(c.year, 2), 28 + c.leap);
        // GetTotalDayByYear counts the days from year 1 to the end of the given year, so the
        // difference of two neighbours is one year's length. Four years give 4 * 365 + 1 = 1461.
        EXPECT_EQ(CBasicUtil::GetTotalDayByYear(c.year) - CBasicUtil::GetTotalDayByYear(c.year - 1),
                  365 + c.leap);
    }
    int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(CBasicUtil::GetNumberOfDaysByMonth(2023, m), lengths[m - 1]) << m;
    // Months outside 1 to 12 give 0 days.
    EXPECT_EQ(CBasicUtil::GetNumberOfDaysByMonth(2023, 0), 0);
    EXPECT_EQ(CBasicUtil::GetNumberOfDaysByMonth(2023, 13), 0);
    EXPECT_EQ(CBasicUtil::GetTotalDayByYear(1), 365);
    EXPECT_EQ(CBasicUtil::GetTotalDayByYear(4), 1461);
}

// ---- Text and geometry --------------------------------------------------------------------------

TEST_F(BasicUtilTime, MoneyTextGroupsDigitsByThree) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {INT_MAX, "2,147,483,647"},
        {-1, "-1"},
        {-123, "-123"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {INT_MIN, "-2,147,483,648"},
    };
    // The sign is no digit of a group, so -123 gets no comma. INT_MIN has no positive counterpart
    // in an int, so its digits cannot be had by negating the value as an int.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The old content shows that the text is replaced and not added to. The result is the
        // length with commas and sign: 1234567 gives 9.
        std::string text = "old";
        EXPECT_EQ(CBasicUtil::GetTextMoney(c.value, text), static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(BasicUtilTime, CheckRectIsStrictlyInside) {
    // Only the vertical bounds are cut to whole numbers: 20.7 becomes 20 and 70.7 becomes 70. So y
    // 20.5 counts as inside and 70.5 as outside. The horizontal bounds stay 10 and 110, and a
    // point on an edge is outside.
    engine::Rect r(10, 20.7f, 100, 50);  // vertical bounds read 20 and 70
    struct Case {
        float x, y;
        int inside;
    } cases[] = {
        {50, 40, 1}, {10, 40, 0},    {110, 40, 0},   {10.01f, 40, 1},
        {50, 20, 0}, {50, 20.5f, 1},  // above the truncated bottom edge
        {50, 70, 0}, {50, 70.5f, 0}, {50, 69.9f, 1}, {-5, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(CBasicUtil::CheckRect(r, c.x, c.y), c.inside);
    }
}

TEST_F(BasicUtilTime, TableTextsGetTheirOnePlaceholderFilled) {
    struct Case {
        const char* format;
        const char* value;
        const char* text;
    } cases[] = {
        {"You received %d pearls.", "30", "You received 30 pearls."},
        {"%s sent you a gift", "Mia", "Mia sent you a gift"},
        {"100%% sure: %5d", "7", "100% sure: 7"},
        {"no placeholder", "7", "no placeholder"},
        {"%d and %d", "1", "1 and "},
        {"%n %x", "1", "%n 1"},
        {"trailing %", "1", "trailing %"},
        {"", "1", ""},
    };
    // The first placeholder takes the value as text, and its width is ignored: "%5d" with 7 gives
    // "7" unpadded. A second placeholder is dropped, "%%" becomes one percent sign, and "%n" or a
    // lone percent at the end is copied as it stands.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CBasicUtil::FillText(c.format, c.value), c.text);
    }
    // The form for numbers takes a long long and keeps the sign.
    EXPECT_EQ(CBasicUtil::FillText("%ld pearls", -5LL), "-5 pearls");
}

}  // namespace
