#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

namespace server {

// One JSON fixture file and its typed reads. Every read checks the shape before it takes a value,
// so a bad file ends in an error that names the file and the place, never in an exception.
class FixtureFile {
public:
    // Reads DIR/NAME; a missing file is not an error (missing() tells).
    FixtureFile(const std::string& dir, const std::string& name);

    bool ok() const { return m_ok; }
    bool missing() const { return m_missing; }
    const Json::Value& root() const { return m_root; }
    const std::string& error() const { return m_error; }

    // Records the first problem: "PATH: PLACE: PROBLEM". Returns false for use in conditions.
    bool fail(const std::string& place, const std::string& problem);

    // The array under key of an object (an absent key is an empty list).
    bool list(const Json::Value& object, const std::string& place, const char* key, const Json::Value*& out);
    bool object(const Json::Value& value, const std::string& place);
    // An integer within [min, max]; an absent key takes the fallback when one is allowed.
    bool integer(const Json::Value& object, const std::string& place, const char* key, int64_t min,
                 int64_t max, int64_t& out, bool required = true, int64_t fallback = 0);
    // A string, or an integer written as its decimal text; at most maxBytes.
    bool text(const Json::Value& object, const std::string& place, const char* key, std::string& out,
              bool required = true, size_t maxBytes = 4096);
    bool flag(const Json::Value& object, const std::string& place, const char* key, bool& out, bool fallback);

private:
    std::string m_path;
    Json::Value m_root;
    std::string m_error;
    bool m_ok = true;
    bool m_missing = false;
};

}  // namespace server
