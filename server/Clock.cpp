/*
 * Supplies the server's time and converts between epoch milliseconds and calendar fields.
 * Conversions split an instant into whole days and the milliseconds within the day, rounding down
 * so that instants before 1970 work, and leave the date part to one pair of day-count helpers. The
 * settable clock has two modes: following the system clock plus a shift, or standing at a stored
 * instant. Its mutex guards the mode, the instant and the shift together, so a reader does not see
 * a half-made switch.
 */
#include "server/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace server {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // The year is counted from March, which puts the leap day at its end. 1970-01-01 thus belongs
    // to year 1969: era 4, year 369 of the era, day 306, which makes 719468 days before the final
    // subtraction and 0 after it.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365; the last term keeps day 146096, the final
    // day of an era, in year 399 instead of 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthPart = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthPart + 2) / 5 + 1;
    month = monthPart + (monthPart < 10 ? 3 : -9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

int64_t floorDiv(int64_t a, int64_t b) {
    // Plain division rounds toward zero, so -1 ms would land on day 0; the correction gives day
    // -1, with 86399999 ms left in that day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int64_t withinRange(int64_t ms) {
    return std::clamp(ms, kEarliestMs, kLatestMs);
}

// a + b for a clock within its range and a step of any size, without overflow.
int64_t movedBy(int64_t a, int64_t b) {
    // Compares before adding: kLatestMs - b cannot overflow for a positive b, while a + b could.
    if (b > 0 && a > kLatestMs - b) return kLatestMs;
    if (b < 0 && a < kEarliestMs - b) return kEarliestMs;
    return withinRange(a + b);
}

int64_t daysInMonth(int64_t year, int64_t month) {
    static constexpr int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + m_offsetMs;
}

int64_t ManualClock::nowMs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nowMs;
}

void ManualClock::set(int64_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowMs = withinRange(ms);
}

void ManualClock::advance(int64_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowMs = movedBy(m_nowMs, ms);
}

int64_t SettableClock::nowMs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The system time is clamped before the shift, because movedBy expects a clock already in
    // range.
    return m_manual ? m_nowMs : movedBy(withinRange(m_system.nowMs()), m_shiftMs);
}

void SettableClock::set(int64_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_manual = true;
    m_nowMs = withinRange(ms);
}

void SettableClock::advance(int64_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_manual) {
        m_nowMs = movedBy(m_nowMs, ms);
    } else {
        // A shift beyond the whole range would only stand at an edge.
        const int64_t span = kLatestMs - kEarliestMs;
        // Both the step and the sum are clamped, so repeated large steps cannot overflow the
        // shift.
        m_shiftMs = std::clamp(m_shiftMs + std::clamp(ms, -span, span), -span, span);
    }
}

void SettableClock::follow() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_manual = false;
    // Clears the shift too, so steps made earlier do not come back.
    m_shiftMs = 0;
}

std::string formatTimestamp(int64_t ms) {
    const int64_t days = floorDiv(ms, 86400000);
    const int64_t inDay = ms - days * 86400000;
    int64_t year = 0, month = 0, day = 0;
    civilFromDays(days, year, month, day);
    if (year >= 0 && year <= 9999) {
        // Every reply row carries a time: fixed digit positions, without a format string to read.
        char fixed[] = "0000-00-00 00:00:00.000";
        auto put = [&fixed](size_t at, int64_t value, int width) {
            // Writes digits from the right and pads with zeros: 7 with width 3 becomes 007.
            for (int i = width - 1; i >= 0; --i, value /= 10)
                fixed[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        };
        put(0, year, 4);
        put(5, month, 2);
        put(8, day, 2);
        put(11, inDay / 3600000, 2);
        put(14, inDay / 60000 % 60, 2);
        put(17, inDay / 1000 % 60, 2);
        put(20, inDay % 1000, 3);
        return std::string(fixed, sizeof fixed - 1);
    }
    char text[96];  // room for any int64 fields, though a real clock gives 23 characters
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld.%03lld",
                  static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(inDay / 3600000), static_cast<long long>(inDay / 60000 % 60),
                  static_cast<long long>(inDay / 1000 % 60), static_cast<long long>(inDay % 1000));
    return text;
}

CivilDate civilDateOf(int64_t ms) {
    CivilDate date;
    civilFromDays(floorDiv(ms, 86400000), date.year, date.month, date.day);
    return date;
}

int64_t startOfDay(const CivilDate& date) {
    return daysFromCivil(date.year, date.month, date.day) * 86400000;
}

int weekdayOf(int64_t ms) {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    int64_t weekday = (floorDiv(ms, 86400000) + 3) % 7;
    // Days before 1969-12-29 can give a negative remainder: 1969-12-28 is day -4, remainder -1,
    // hence 6, a Sunday.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

bool parseTimestamp(const std::string& text, int64_t& ms) {
    if (text.size() != 19 && text.size() != 23) return false;
    const char* pattern = "dddd-dd-dd dd:dd:dd.ddd";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (pattern[i] == 'd' ? c < '0' || c > '9' : c != pattern[i]) return false;
    }
    auto field = [&text](size_t at, size_t width) {
        int64_t value = 0;
        for (size_t i = at; i < at + width; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int64_t year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int64_t hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    const int64_t milli = text.size() == 23 ? field(20, 3) : 0;
    // The month test comes before daysInMonth, which uses the month as a table index. ms is
    // written after these checks, so a rejected text leaves it alone.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return false;
    }
    ms = daysFromCivil(year, month, day) * 86400000 + hour * 3600000 + minute * 60000 + second * 1000 + milli;
    return true;
}

}  // namespace server
