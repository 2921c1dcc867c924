/*
 * Converts between seconds, calendar fields and date text. The constructor and GetTime use the
 * local time zone, while Get_TimeToDate finds the separators, cuts the text between them and
 * overwrites the fields. GetTime reads the six fields only, never millisecondTotal.
 */
#include "kesto/CTime.h"

#include <ctime>

#include "kesto/records/TextMap.h"

namespace Kesto {
namespace {

// Index of the n-th (from 0) occurrence of c, or npos when there are fewer.
std::size_t nth(char c, const std::string& text, int n) {
    // Here npos also means that no search has been made yet, so the loop must break on a miss or
    // it would start again from the beginning.
    std::size_t at = std::string::npos;
    for (int k = 0; k <= n; ++k) {
        at = text.find(c, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) break;
    }
    return at;
}

// The number between two separators. A missing start separator gives 0; a missing end separator
// lets the piece run to the end of the text.
int piece(const std::string& text, std::size_t begin, std::size_t end) {
    if (begin == std::string::npos) return 0;
    // Separators out of order are treated like a missing end, which keeps the length below from
    // wrapping around.
    if (end == std::string::npos || end < begin) end = text.size();
    return atoiText(text.substr(begin, end - begin));
}

}  // namespace

CTime::CTime(long t) {
    // Since 0 stands for now, the first second of 1970 cannot be asked for.
    std::time_t when = t != 0 ? static_cast<std::time_t>(t) : std::time(nullptr);
    std::tm tm{};
    localtime_r(&when, &tm);
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    day = tm.tm_mday;
    hour = tm.tm_hour;
    minute = tm.tm_min;
    second = tm.tm_sec;
}

CTime::CTime(int year_, int month_, int day_, int hour_, int minute_, int second_)
    : year(year_), month(month_), day(day_), hour(hour_), minute(minute_), second(second_) {}

long CTime::GetTime() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // mktime may normalise its argument, but it works on this local copy and the object's fields
    // stay as they were.
    tm.tm_isdst = 0;
    return static_cast<long>(std::mktime(&tm));
}

long long CTime::Get_TimeToDate(const std::string& text) {
    std::size_t dash1 = nth('-', text, 0), dash2 = nth('-', text, 1), blank = nth(' ', text, 0);
    std::size_t colon1 = nth(':', text, 0), colon2 = nth(':', text, 1), dot = nth('.', text, 0);
    // Keeps npos as it is, because npos + 1 would wrap to 0 and a missing separator would read
    // from the start of the text.
    auto after = [](std::size_t at) { return at == std::string::npos ? at : at + 1; };
    year = piece(text, 0, dash1);
    month = piece(text, after(dash1), dash2);
    day = piece(text, after(dash2), blank);
    hour = piece(text, after(blank), colon1);
    minute = piece(text, after(colon1), colon2);
    second = piece(text, after(colon2), dot);
    // "2020-01-02 03:04:05.6" gives 172800000 + 10800000 + 240000 + 5000 = 183845000; the fraction
    // is dropped.
    millisecondTotal = day * 86400000LL + hour * 3600000LL + minute * 60000LL + second * 1000LL;
    return millisecondTotal;
}

}  // namespace Kesto
