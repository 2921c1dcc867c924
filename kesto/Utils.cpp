/*
 * Parses decimal text strictly and sorts rank records by RANK. Both number parsers share readWhole
 * and turn its failure into a logged 0, so callers cannot tell bad text from a real 0; the list
 * parser builds on parseInt. Both sorts run the same merge template.
 */
#include "kesto/Utils.h"

#include <locale>
#include <sstream>

#include "kesto/Log.h"

namespace Kesto {
namespace {

template <class T>
bool readWhole(const std::string& text, T& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // An overflowing number fails the extraction, and "12 " fails the peek because a blank is left
    // over.
    return static_cast<bool>(in >> value) && in.peek() == std::char_traits<char>::eof();
}

template <class T>
void mergeSort(std::vector<T>& list, bool descending) {
    if (list.size() < 2) return;
    std::size_t half = list.size() / 2;
    std::vector<T> left(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(half));
    std::vector<T> right(list.begin() + static_cast<std::ptrdiff_t>(half), list.end());
    mergeSort(left, descending);
    mergeSort(right, descending);
    std::size_t l = 0, r = 0, out = 0;
    // Both comparisons are strict, so a tie takes the right half's element: the sort is not
    // stable.
    while (l < left.size() && r < right.size()) {
        bool takeLeft = descending ? right[r].RANK < left[l].RANK : left[l].RANK < right[r].RANK;
        list[out++] = takeLeft ? left[l++] : right[r++];
    }
    while (l < left.size()) list[out++] = left[l++];
    while (r < right.size()) list[out++] = right[r++];
}

}  // namespace

int Utils::parseInt(const std::string& text) {
    int value = 0;
    if (readWhole(text, value)) return value;
    Log::LogMessage("Utils::parseInt : Parse Error!");
    return 0;
}

long Utils::parseLong(const std::string& text) {
    long value = 0;
    if (readWhole(text, value)) return value;
    Log::LogMessage("Utils::parseLong : Parse Error!");
    return 0;
}

std::vector<int> Utils::parseCommaString(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        // "1,,3" gives [1, 0, 3] with one logged error; a trailing comma adds a last 0.
        std::size_t comma = text.find(',', start);
        values.push_back(
            parseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

void Utils::sort(std::vector<Rank>& list, int flag) {
    mergeSort(list, flag != 0);
}

void Utils::teamSort(std::vector<TeamRank>& list, int flag) {
    mergeSort(list, flag != 0);
}

}  // namespace Kesto
