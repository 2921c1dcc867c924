/*
 * Finds separators in text, reads a date through CTime and formats time spans as days and clock
 * time.
 */
#include "kesto/TimeUtils.h"

#include <cstdio>

namespace Kesto {
namespace {

std::string spanText(long days, long hours, long minutes, long seconds) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%ld %02ld:%02ld:%02ld", days, hours, minutes, seconds);
    return buffer;
}

}  // namespace

// A result of 0 can also be a match at index 0. For "a-b-c", '-' and n = 1, found reaches 1 at
// index 3.
int TimeUtils::FindCharFromString(char c, const std::string& text, int n) {
    int found = -1;
    int last = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != c) continue;
        last = static_cast<int>(i);
        if (++found == n) break;
    }
    return last;
}

CTime TimeUtils::Get_TimeToDate(const std::string& text) {
    CTime time(0, 0, 0, 0, 0, 0);
    time.Get_TimeToDate(text);
    time.millisecondTotal = 0;
    return time;
}

// Integer division drops the odd milliseconds: 90061000 gives "1 01:01:01".
std::string getMillsToTime(long ms) {
    return spanText(ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60);
}

std::string getSecondToTime(long s) {
    return spanText(s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}

}  // namespace Kesto
