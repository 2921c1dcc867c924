#pragma once

#include <json/value.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Reads our own resource files (layouts, particle files): JSON with comments, without trailing
// commas, each key once, at most kJsonDepth levels deep. False with the reason in `error` otherwise.
inline constexpr int kJsonDepth = 200;
bool parseJson(const std::string& text, Json::Value& root, std::string& error);
// The same for a resource found through Files; a missing file, or one above kJsonFileBytes, fails.
inline constexpr long kJsonFileBytes = 16L << 20;
bool readJsonFile(const std::string& name, Json::Value& root, std::string& error);

// Typed reads of one JSON object's members, each checked for its type and range. The first
// problem is kept in `error` ("<path>.<key>: <what is wrong>") and every later read fails, so a
// reader can read everything and check once. A member that is absent leaves the value as it was.
// finish() reports members nobody asked for (a misspelt key).
class JsonFields {
public:
    JsonFields(const Json::Value& object, std::string path, std::string& error);

    bool ok() const { return m_error.empty(); }
    const std::string& path() const { return m_path; }
    bool has(const char* key) const;
    // The member, marked as known (null when absent).
    const Json::Value* member(const char* key);
    void fail(const std::string& what);
    void failAt(const char* key, const std::string& what);

    void number(const char* key, float& out, float lo, float hi);
    void integer(const char* key, int& out, int lo, int hi);
    void boolean(const char* key, bool& out);
    void text(const char* key, std::string& out, bool nonEmpty = false);
    // [x, y], each within lo..hi.
    void pair(const char* key, Vec2& out, float lo, float hi);
    // The same, or one number for both.
    void pairOrNumber(const char* key, Vec2& out, float lo, float hi);
    void size(const char* key, Size& out, float hi);
    // [r, g, b] (and a), each 0..255.
    void color(const char* key, Rgb& out);
    void color(const char* key, Color4B& out);

    // Fails on a member that no read asked for.
    bool finish();

private:
    bool numberAt(const Json::Value& v, const std::string& where, float& out, float lo, float hi);
    bool channels(const char* key, unsigned count, const char* names, std::uint8_t* out);

    const Json::Value& m_object;
    std::string m_path;
    std::string& m_error;
    std::set<std::string> m_known;
};

}  // namespace engine
