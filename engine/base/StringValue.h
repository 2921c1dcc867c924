#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {

// A text payload for notifications: the game's decimal result codes ("0", "1", "50", ...).
class StringValue : public RefCounted {
public:
    static StringValue* create(const std::string& text);
    static StringValue* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    bool init() { return true; }
    const std::string& text() const { return m_text; }
    // atoi rules: leading blanks, optional sign, digits; anything else ends the number; none gives 0.
    int toInt() const;

private:
    explicit StringValue(std::string text) : m_text(std::move(text)) {}
    template <class T, class... Args>
    friend T* createObject(Args&&...);

    std::string m_text;
};

}  // namespace engine
