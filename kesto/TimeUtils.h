#pragma once

#include <string>

#include "kesto/CTime.h"

namespace Kesto {

class TimeUtils {
public:
    // Index of the n-th (from 0) occurrence of c; of the last one when there are fewer; 0 when none.
    static int FindCharFromString(char c, const std::string& text, int n);
    // The six fields of "year-month-day hour:minute:second.fraction"; the millisecond total stays 0.
    static CTime Get_TimeToDate(const std::string& text);
};

// "days hh:mm:ss" of a span in milliseconds, and of one in seconds.
std::string getMillsToTime(long ms);
std::string getSecondToTime(long s);

}  // namespace Kesto
