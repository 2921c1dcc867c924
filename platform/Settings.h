#pragma once

#include <map>
#include <string>

namespace platform {

// The game's settings: config/settings.json (development values), replaced by a file given with
// --settings FILE, each value overridable by the environment variable MARLOWIND_<NAME> (the name in
// upper case, e.g. MARLOWIND_PAYLOADKEY). Names are the game's own ("ServerHost", "PayloadKey",
// "LoginPassword", "AdminLoginId", "serviceNamespace", "KestoDefaultKey", ...).
// Values of secret settings are never logged or shown.
class Settings {
public:
    static Settings& instance();

    bool loadFile(const std::string& path);  // false and a log line when missing or malformed
    std::string text(const std::string& name, const std::string& fallback = "") const;
    int number(const std::string& name, int fallback = 0) const;
    bool has(const std::string& name) const;
    void set(const std::string& name, const std::string& value);  // tests and the command line
    void reset();

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace platform
