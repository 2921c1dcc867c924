#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

namespace server {

// Deeper than this, a file of ours is refused: none of them nests more than a few levels.
constexpr int kMaxJsonDepth = 64;

// Reads a JSON file of ours (settings, fixtures). Nothing in the file makes the reader throw: text
// that does not parse or nests deeper than kMaxJsonDepth gives false and "PATH: line N: reason".
// A file that does not exist sets *missing (when given) and returns true with a null root; without
// `missing` it is an error.
bool readJsonFile(const std::string& path, Json::Value& root, std::string& error, bool* missing = nullptr);
// The same for a text in memory; `name` heads its error messages.
bool parseJsonText(const std::string& text, const std::string& name, Json::Value& root, std::string& error);
// An optional fixture file whose top level must be an object: false with "PATH is not an object"
// otherwise; a missing file sets `missing` and returns true.
bool readJsonObjectFile(const std::string& path, Json::Value& root, bool& missing, std::string& error);

// Checks that never throw, whatever the value holds (jsoncpp's own accessors throw on a wrong type
// or a number out of range).
// A whole number within [min, max].
bool jsonWholeNumber(const Json::Value& value, int64_t min, int64_t max, int64_t& out);
// A string as it stands, or a whole number as decimal text: what a setting or a data value holds.
bool jsonScalarText(const Json::Value& value, std::string& out);
// The member of an object, or null when the value is no object or lacks it.
const Json::Value& jsonMember(const Json::Value& object, const char* name);

}  // namespace server
