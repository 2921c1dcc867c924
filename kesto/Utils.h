#pragma once

#include <string>
#include <vector>

#include "kesto/records/Rank.h"
#include "kesto/records/TeamRank.h"

namespace Kesto {

class Utils {
public:
    // One decimal number read by a classic-locale stream (leading blanks, optional sign). Unless a
    // number was read and the whole text used, gives 0 and logs a parse error.
    static int parseInt(const std::string& text);
    static long parseLong(const std::string& text);
    // Cut at every ","; each piece, empty ones included, through parseInt. "" gives [0].
    static std::vector<int> parseCommaString(const std::string& text);

    // Merge sort on RANK: flag 0 ascending, any other flag descending; on equal keys the element
    // of the second half comes first.
    static void sort(std::vector<Rank>& list, int flag);
    static void teamSort(std::vector<TeamRank>& list, int flag);
};

}  // namespace Kesto
