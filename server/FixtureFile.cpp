/*
 * Loads one JSON fixture file and hands out checked values from its tree. The constructor parses
 * the file; each read then takes a node together with a place string saying where that node sits,
 * which goes into the error text. Failed reads go through fail(), which keeps the first problem
 * and leaves m_ok false for good, so a caller can chain reads and ask ok() and error() once at the
 * end.
 */
#include "server/FixtureFile.h"

#include "server/JsonFile.h"

namespace server {

FixtureFile::FixtureFile(const std::string& dir, const std::string& name) : m_path(dir + "/" + name) {
    std::string error;
    if (!readJsonObjectFile(m_path, m_root, m_missing, error)) {
        m_error = error;
        m_ok = false;
    }
}

bool FixtureFile::fail(const std::string& place, const std::string& problem) {
    if (m_ok) m_error = m_path + ": " + place + ": " + problem;
    m_ok = false;
    return false;
}

bool FixtureFile::object(const Json::Value& value, const std::string& place) {
    return value.isObject() || fail(place, "not an object");
}

bool FixtureFile::list(const Json::Value& object, const std::string& place, const char* key,
                       const Json::Value*& out) {
    // The shared empty array keeps out iterable even when the read fails. Otherwise out points
    // into the caller's tree and is valid only as long as that tree is unchanged.
    static const Json::Value empty(Json::arrayValue);
    out = &empty;
    if (!object.isObject()) return fail(place, "not an object");
    if (!object.isMember(key)) return true;
    const Json::Value& value = object[key];
    if (!value.isArray()) return fail(place + "." + key, "not a list");
    out = &value;
    return true;
}

bool FixtureFile::integer(const Json::Value& object, const std::string& place, const char* key, int64_t min,
                          int64_t max, int64_t& out, bool required, int64_t fallback) {
    if (!object.isObject()) return fail(place, "not an object");
    if (!object.isMember(key)) {
        out = fallback;
        return !required || fail(place, std::string("no \"") + key + "\"");
    }
    const Json::Value& value = object[key];
    // Reading over the whole int64 range first separates the two problems: with bounds 1..10, "x"
    // is "not an integer" and 11 is "out of range 1..10".
    if (!jsonWholeNumber(value, INT64_MIN, INT64_MAX, out)) return fail(place + "." + key, "not an integer");
    if (out < min || out > max) {
        return fail(place + "." + key, "out of range " + std::to_string(min) + ".." + std::to_string(max));
    }
    return true;
}

bool FixtureFile::text(const Json::Value& object, const std::string& place, const char* key, std::string& out,
                       bool required, size_t maxBytes) {
    if (!object.isObject()) return fail(place, "not an object");
    out.clear();
    if (!object.isMember(key)) return !required || fail(place, std::string("no \"") + key + "\"");
    if (!jsonScalarText(object[key], out)) return fail(place + "." + key, "not a text");
    if (out.size() > maxBytes)
        return fail(place + "." + key, "longer than " + std::to_string(maxBytes) + " bytes");
    if (out.find('\0') != std::string::npos) return fail(place + "." + key, "holds a NUL byte");
    return true;
}

bool FixtureFile::flag(const Json::Value& object, const std::string& place, const char* key, bool& out,
                       bool fallback) {
    if (!object.isObject()) return fail(place, "not an object");
    out = fallback;
    if (!object.isMember(key)) return true;
    if (!object[key].isBool()) return fail(place + "." + key, "not true or false");
    out = object[key].asBool();
    return true;
}

}  // namespace server
