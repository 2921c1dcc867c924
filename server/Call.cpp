/*
 * Looks up request parameters and turns decimal text into integers; both parsers leave the output
 * untouched when they return false.
 */
#include "server/Call.h"

namespace server {

const std::string& Call::param(const std::string& key) const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    auto found = request.params.find(key);
    return found == request.params.end() ? empty : found->second;
}

bool parseInt64(const std::string& text, int64_t& value) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Nineteen digits are at most 9999999999999999999, which still fits uint64, so the loop below
    // cannot wrap.
    if (text.size() == start || text.size() - start > 19) return false;
    uint64_t number = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    // A minus allows one more, so "-9223372036854775808" passes and its positive form fails.
    if (number > static_cast<uint64_t>(INT64_MAX) + (start ? 1 : 0)) return false;
    value = start ? static_cast<int64_t>(0 - number) : static_cast<int64_t>(number);
    return true;
}

bool parseInt32(const std::string& text, int32_t& value) {
    int64_t number = 0;
    const size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits > 10 || !parseInt64(text, number) || number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace server
