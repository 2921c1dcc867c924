#pragma once

#include <string>

namespace Kesto {

// A calendar time as six fields, plus the millisecond total that Get_TimeToDate computes.
class CTime {
public:
    // Local calendar time of t seconds since 1970; of now when t is 0.
    explicit CTime(long t);
    CTime(int year, int month, int day, int hour, int minute, int second);

    // mktime of the six fields, daylight saving taken as not in effect.
    long GetTime() const;
    // Reads "year-month-day hour:minute:second.fraction" into the six fields and sets the
    // millisecond total of day, hour, minute and second (year and month do not count), which it
    // returns. 64 bits: an int overflows from day 25 on.
    long long Get_TimeToDate(const std::string& text);

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    long long millisecondTotal = 0;
};

}  // namespace Kesto
