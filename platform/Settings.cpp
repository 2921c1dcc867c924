/*
 * Answers a setting by name from layered sources held as text, and converts that text when a
 * caller asks for a number or flag. loadForProgram picks the file from the arguments and hands it
 * to loadFile, which checks the JSON and stores each top-level member as text. The getters all go
 * through lookup, so they share one precedence. Load before the first read, since no getter loads
 * a file on its own.
 */
#include "platform/Settings.h"

#include <json/json.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"

namespace platform {
namespace {

// Upper-casing merges names that differ only in case: "VideoReady" and "videoready" both read
// MARLOWIND_VIDEOREADY. The cast keeps toupper defined for bytes above 127.
std::string environmentName(const std::string& name) {
    std::string env = "MARLOWIND_";
    for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

// A real without a fraction counts as integral, so 8080.0 reads back as "8080" and passes
// number(), while 1.5 goes to the writer. JSON null becomes an empty text that still counts as
// present, so it hides the fallback.
std::string valueText(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isIntegral()) return v.isInt64() ? std::to_string(v.asInt64()) : std::to_string(v.asUInt64());
    if (v.isNull()) return {};
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, v);
}

// A number beyond the 64-bit integers stands for no setting: the reader would keep it as a rounded
// real. Containers are walked without recursion, so that any depth the reader took is fine.
bool numbersInRange(const Json::Value& root) {
    std::vector<const Json::Value*> open{&root};
    while (!open.empty()) {
        const Json::Value& v = *open.back();
        open.pop_back();
        if (v.type() == Json::realValue) {
            const double d = v.asDouble();
            // The bounds are -2^63 inclusive and 2^64 exclusive. The negated form also rejects
            // NaN, for which both comparisons are false.
            if (!(d >= -9223372036854775808.0 && d < 18446744073709551616.0)) return false;
        } else if (v.isArray() || v.isObject()) {
            for (const Json::Value& member : v) open.push_back(&member);
        }
    }
    return true;
}

int lineOf(const std::string& text, std::ptrdiff_t offset) {
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
        if (text[static_cast<std::size_t>(i)] == '\n') ++line;
    return line;
}

}  // namespace

Settings& Settings::instance() {
    // Allocated once and never deleted, so destructors of other statics can still read settings at
    // exit.
    static auto* settings = new Settings();
    return *settings;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::writeLog("settings: cannot read %s", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    Json::Value root;
    Json::Reader reader(Json::Features::all());
    bool parsed = false;
    try {
        parsed = reader.parse(content, root, false);
    } catch (const std::exception&) {
        // The reader gives up on nesting deeper than it allows by throwing.
        engine::writeLog("settings: %s is not valid JSON (nested too deep)", path.c_str());
        return false;
    }
    if (!parsed) {
        // Only the place: the message of the parser can quote the text around it, secrets included.
        const auto errors = reader.getStructuredErrors();
        engine::writeLog("settings: %s is not valid JSON (line %d)", path.c_str(),
                         errors.empty() ? 0 : lineOf(content, errors.front().offset_start));
        return false;
    }
    // Features::all also accepts a list or a bare value at the top, and getMemberNames needs an
    // object.
    if (!root.isObject()) {
        engine::writeLog("settings: %s does not hold an object", path.c_str());
        return false;
    }
    if (!numbersInRange(root)) {
        engine::writeLog("settings: %s is not valid JSON (a number out of range)", path.c_str());
        return false;
    }
    std::map<std::string, std::string> values;
    for (const std::string& name : root.getMemberNames()) values[name] = valueText(root[name]);
    // Replaced as a whole and only after every check passed: a failed load keeps the previous
    // values, a good one drops names the new file lacks. Overrides are untouched.
    m_values = std::move(values);
    engine::writeLog("settings: %zu values from %s", m_values.size(), path.c_str());
    return true;
}

// No result means the option is absent; an empty string means it came without a value, which
// loadForProgram turns into a failure instead of using the default.
std::optional<std::string> Settings::pathFromArguments(int argc, const char* const* argv) {
    static const char kOption[] = "--settings";
    std::optional<std::string> found;  // the last one counts
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string arg = argv[i];
        if (arg == kOption) {
            if (i + 1 < argc && argv[i + 1]) {
                found = std::string(argv[++i]);
                continue;
            }
            return std::string();
        }
        // "--settings" has 10 characters, so "--settings=a.json" is cut at 11 and leaves "a.json".
        if (arg.rfind(std::string(kOption) + "=", 0) == 0) found = arg.substr(std::strlen(kOption) + 1);
    }
    return found;
}

bool Settings::loadForProgram(int argc, const char* const* argv, const std::string& defaultFile) {
    const std::optional<std::string> given = pathFromArguments(argc, argv);
    if (given && given->empty()) {
        engine::writeLog("settings: --settings needs a file name");
        return false;
    }
    return loadFile(given ? *given : defaultFile);
}

std::optional<std::string> Settings::lookup(const std::string& name) const {
    if (auto it = m_overrides.find(name); it != m_overrides.end()) return it->second;
    if (const char* env = std::getenv(environmentName(name).c_str())) return std::string(env);
    if (auto it = m_values.find(name); it != m_values.end()) return it->second;
    return std::nullopt;
}

std::string Settings::text(const std::string& name, const std::string& fallback) const {
    return lookup(name).value_or(fallback);
}

int Settings::number(const std::string& name, int fallback) const {
    const std::optional<std::string> value = lookup(name);
    if (!value) return fallback;
    // strtol does not clear errno, so a stale ERANGE would reject a good value.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(value->c_str(), &end, 10);
    // An empty text needs its own test, as strtol then also ends on the terminator. "80x" stops at
    // x, and "3000000000" fits a 64-bit long but not an int; both give the fallback.
    if (value->empty() || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) {
        engine::writeLog("settings: %s is not an integer", name.c_str());
        return fallback;
    }
    return static_cast<int>(n);
}

bool Settings::flag(const std::string& name, bool fallback) const {
    const std::optional<std::string> value = lookup(name);
    if (!value) return fallback;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    engine::writeLog("settings: %s is not true or false", name.c_str());
    return fallback;
}

bool Settings::has(const std::string& name) const {
    return lookup(name).has_value();
}

void Settings::set(const std::string& name, const std::string& value) {
    m_overrides[name] = value;
}

// Environment variables keep answering after a reset, since lookup reads them afresh.
void Settings::reset() {
    m_values.clear();
    m_overrides.clear();
}

bool Settings::isSecret(const std::string& name) {
    static const char* const secrets[] = {"LoginPassword",   "AdminLoginId", "PayloadKey",
                                          "KestoDefaultKey", "PluginAppKey", "PluginAppSecret"};
    for (const char* s : secrets)
        if (name == s) return true;
    return false;
}

}  // namespace platform
