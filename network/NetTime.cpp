/*
 * Checks a server time text at fixed character positions and turns it into milliseconds with plain
 * calendar arithmetic, without any time zone. The check must come first: numberAt tests neither
 * its range nor its characters, so ConvertServerTime reads fields only after IsFullServerTime has
 * accepted the text.
 */
#include "network/NetTime.h"

namespace {

bool digitsAt(const std::string& text, std::size_t start, std::size_t count) {
    for (std::size_t i = start; i < start + count; ++i) {
        // The size test stands before the character reads, so a field reaching past the end fails
        // instead of being read.
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

int numberAt(const std::string& text, std::size_t start, std::size_t count) {
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first of the year.
std::int64_t daysBeforeYear(int year) {
    std::int64_t days = 0;
    if (year >= 1970) {
        for (int y = 1970; y < year; ++y) days += leapYear(y) ? 366 : 365;
    } else {
        for (int y = year; y < 1970; ++y) days -= leapYear(y) ? 366 : 365;
    }
    return days;
}

}  // namespace

bool IsFullServerTime(const std::string& text) {
    if (text.size() != 19 && text.size() != 23) return false;
    if (!digitsAt(text, 0, 4) || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' ||
        !digitsAt(text, 8, 2) || text[10] != ' ' || !digitsAt(text, 11, 2) || text[13] != ':' ||
        !digitsAt(text, 14, 2) || text[16] != ':' || !digitsAt(text, 17, 2)) {
        return false;
    }
    if (text.size() == 23 && (text[19] != '.' || !digitsAt(text, 20, 3))) return false;
    const int month = numberAt(text, 5, 2);
    const int day = numberAt(text, 8, 2);
    // Second 60 passes, since a leap second is written that way.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && numberAt(text, 11, 2) < 24 &&
           numberAt(text, 14, 2) < 60 && numberAt(text, 17, 2) < 61;
}

std::int64_t ConvertServerTime(const std::string& text) {
    if (!IsFullServerTime(text)) return 0;
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = numberAt(text, 0, 4);
    const int month = numberAt(text, 5, 2);
    std::int64_t days = daysBeforeYear(year);
    // Adds the whole months before the given one: for 2024-03-01 that is 31 + 29 = 60 days.
    for (int m = 1; m < month; ++m) days += kMonthDays[m - 1] + (m == 2 && leapYear(year) ? 1 : 0);
    // For "1970-01-01 00:00:00" this makes 0 + 1 = 1 day, so the result is 86400000.
    days += numberAt(text, 8, 2);
    const int ms = text.size() == 23 ? numberAt(text, 20, 3) : 0;
    return days * 86400000LL + numberAt(text, 11, 2) * 3600000LL + numberAt(text, 14, 2) * 60000LL +
           numberAt(text, 17, 2) * 1000LL + ms;
}
