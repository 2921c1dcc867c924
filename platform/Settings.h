#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

// The game's settings: config/settings.json (development values), replaced by a file given with
// --settings FILE, each value overridable by the environment variable MARLOWIND_<NAME> (the name in
// upper case, e.g. MARLOWIND_PAYLOADKEY). Names are the game's own ("ServerHost", "PayloadKey",
// "LoginPassword", "AdminLoginId", "serviceNamespace", "KestoDefaultKey", ...); docs/settings.md
// lists them. Values of secret settings are never logged or shown.
// A value is looked up in this order: set(), the environment, the file, the fallback. Numbers and
// flags in the file read back as their text ("8080", "true"); a list or object as its JSON text.
class Settings {
public:
    static Settings& instance();

    static constexpr const char* kDefaultFile = "config/settings.json";

    bool loadFile(const std::string& path);  // false and a log line when missing or malformed
    // The file named by "--settings FILE" (or "--settings=FILE") among the arguments (the last one
    // when given more than once), else `defaultFile`. False when the option has no value or the
    // file does not load.
    bool loadForProgram(int argc, const char* const* argv, const std::string& defaultFile = kDefaultFile);
    static std::optional<std::string> pathFromArguments(int argc, const char* const* argv);

    std::string text(const std::string& name, const std::string& fallback = "") const;
    int number(const std::string& name, int fallback = 0) const;  // fallback when not an integer
    bool flag(const std::string& name, bool fallback = false) const;  // true/false, 1/0
    bool has(const std::string& name) const;
    void set(const std::string& name, const std::string& value);  // tests and the command line
    void reset();

    // Passwords, keys and the admin account: their values never reach a log line.
    static bool isSecret(const std::string& name);

private:
    std::optional<std::string> lookup(const std::string& name) const;

    std::map<std::string, std::string> m_values;
    std::map<std::string, std::string> m_overrides;
};

}  // namespace platform
