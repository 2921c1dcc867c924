/*
 * Loads JSON text and gives checked access to its values, reporting failures by return value and
 * message. Files pass from readJsonFile to parseJsonText, which scans the nesting before jsoncpp
 * parses; readJsonObjectFile adds the test for a top-level object. The small accessors test a
 * value's type before making a jsoncpp call that could throw on it.
 */
#include "server/JsonFile.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace server {

namespace {

// Finds nesting beyond the limit before the reader sees it (the reader's own limit throws).
bool nestingWithin(const std::string& text, int limit, int& line) {
    int depth = 0;
    bool inString = false;
    line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        // Brackets inside a string are text and must not count as nesting.
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 65th open level fails, and line is then the line of that
            // bracket.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// jsoncpp writes "* Line 3, Column 2\n  Missing ..." per error: one line, "line 3, column 2: ...".
std::string oneLine(const std::string& message) {
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        char c = message[i];
        if (c == '*' && (i == 0 || message[i - 1] == '\n') && i + 1 < message.size() &&
            message[i + 1] == ' ') {
            ++i;
            continue;
        }
        if (c == '\n') {
            while (i + 1 < message.size() && message[i + 1] == ' ') ++i;
            // A line break and its indentation become ": " between parts, but a break at the very
            // end adds nothing.
            if (i + 1 < message.size()) out += ": ";
            continue;
        }
        out += c;
    }
    // Only the first position is put in lower case; further errors in the same message keep "Line"
    // and "Column".
    if (out.rfind("Line ", 0) == 0) out[0] = 'l';
    size_t column = out.find(", Column ");
    if (column != std::string::npos) out[column + 2] = 'c';
    return out;
}

}  // namespace

bool readJsonFile(const std::string& path, Json::Value& root, std::string& error, bool* missing) {
    root = Json::Value();
    std::ifstream in(path, std::ios::binary);
    if (missing) *missing = !in;
    if (!in) {
        // The caller asked about absence, so it is no error: root stays null and error is
        // untouched.
        if (missing) return true;
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    return parseJsonText(text.str(), path, root, error);
}

bool parseJsonText(const std::string& content, const std::string& name, Json::Value& root, std::string& error) {
    root = Json::Value();
    int line = 0;
    if (!nestingWithin(content, kMaxJsonDepth, line)) {
        error = name + ": line " + std::to_string(line) + ": nested deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    Json::CharReaderBuilder builder;
    // Set above the scan's limit, so that text nested too deep gets the scan's message with its
    // line number first.
    builder["stackLimit"] = kMaxJsonDepth + 8;
    std::string parseError;
    std::istringstream stream(content);
    try {
        if (!Json::parseFromStream(builder, stream, &root, &parseError)) {
            error = name + ": " + oneLine(parseError);
            return false;
        }
    } catch (const std::exception& failure) {
        // The reader's own limits; the scan above should have caught them first.
        error = name + ": " + failure.what();
        return false;
    }
    return true;
}

bool readJsonObjectFile(const std::string& path, Json::Value& root, bool& missing, std::string& error) {
    if (!readJsonFile(path, root, error, &missing)) return false;
    // A missing file left root null, so it has to pass before the type test counts.
    if (missing || root.isObject()) return true;
    error = path + " is not an object";
    return false;
}

bool jsonWholeNumber(const Json::Value& value, int64_t min, int64_t max, int64_t& out) {
    // A real with a whole value, such as 5.0, passes as 5. On any failure out keeps its old value.
    if (!value.isInt64()) return false;  // also false for fractions and for numbers beyond int64
    int64_t number = value.asInt64();
    if (number < min || number > max) return false;
    out = number;
    return true;
}

bool jsonScalarText(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out = value.asString();
        return true;
    }
    int64_t number = 0;
    // The full int64 range makes this a pure type test: 7 gives "7", while true, null and 1.5 give
    // false.
    if (jsonWholeNumber(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                        number)) {
        out = std::to_string(number);
        return true;
    }
    return false;
}

const Json::Value& jsonMember(const Json::Value& object, const char* name) {
    // Static, so the returned reference stays valid after the call; a found member's reference
    // lives only as long as the object holds it.
    static const Json::Value null;
    if (!object.isObject()) return null;
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : null;
}

}  // namespace server
