#pragma once

#include <cstdint>
#include <string>

// The server's time texts, "YYYY-MM-DD HH:MM:SS" with an optional ".mmm".

// True for a text in that whole form (digits and separators where they belong); anything shorter
// or different (an error reply without a time) is not a time.
bool IsFullServerTime(const std::string& text);

// Game-clock milliseconds of a whole time text. The day of the month counts as whole days, so the
// result is one day ahead of the milliseconds since 1970, the scale every game-clock value uses.
// 0 for a text that is not a whole time.
std::int64_t ConvertServerTime(const std::string& text);
