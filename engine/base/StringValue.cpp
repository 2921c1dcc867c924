/*
 * Builds text objects from a string or a printf pattern and reads them back as integers.
 */
#include "engine/base/StringValue.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

StringValue* StringValue::create(const std::string& text) { return createObject<StringValue>(text); }

StringValue* StringValue::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // The measuring pass uses up the copy, leaving args fresh for the second pass; an error gives
    // a negative n and so an empty text.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        text.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return create(text);
}

int StringValue::toInt() const { return std::atoi(m_text.c_str()); }

}  // namespace engine
