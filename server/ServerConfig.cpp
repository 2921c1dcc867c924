/*
 * Fills the server's configuration from names and text values. loadSettingsFile and
 * applyEnvironment walk the same list of names and hand each value to set, which picks the field;
 * a later value overwrites an earlier one, so the environment wins when it is applied after the
 * file. Package names are the exception, as they add up. servedAddresses uses the finished
 * configuration to rewrite the addresses in a text.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "server/JsonFile.h"

namespace server {

namespace {

// A name here needs its branch in set too: the file and the environment are read by this list
// alone, and set knows just the names it compares.
const char* const kSettingNames[] = {"serviceNamespace", "LoginPassword", "PayloadKey", "KestoDefaultKey",
                                     "AdminLoginId",     "PackageName",   "GM_VER",     "GM_DOWNURL",
                                     "VERSION",          "IP",            "ServerUtcOffset"};

std::string upper(std::string text) {
    // toupper needs the value of an unsigned char; a negative char would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::string ServerConfig::servedAddresses(std::string text) const {
    if (publicBase.empty() || shippedWebBase.empty() || publicBase == shippedWebBase) return text;
    // Only whole addresses: "http://127.0.0.1:8080/..." moves, "http://127.0.0.1:80801/" does not.
    const std::string from = shippedWebBase + "/";
    const std::string to = publicBase + "/";
    // The search goes on after the inserted address, so a publicBase that itself contains the
    // shipped one is not replaced again without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> ServerConfig::settingNames() {
    return std::vector<std::string>(std::begin(kSettingNames), std::end(kSettingNames));
}

bool ServerConfig::set(const std::string& name, const std::string& value) {
    if (name == "serviceNamespace") {
        serviceNamespace = value;
    } else if (name == "LoginPassword") {
        loginPassword = value;
    } else if (name == "PayloadKey") {
        payloadKey = value;
    } else if (name == "KestoDefaultKey") {
        defaultKey = value;
    } else if (name == "AdminLoginId") {
        adminLoginId = value;
    } else if (name == "PackageName") {
        // Adds to the built-in package name rather than replacing it; an empty or known value
        // changes nothing and still counts as set.
        if (!value.empty() && std::find(packageNames.begin(), packageNames.end(), value) == packageNames.end()) {
            packageNames.push_back(value);
        }
    } else if (name == "GM_VER") {
        gmVersion = value;
    } else if (name == "GM_DOWNURL") {
        gmDownloadUrl = value;
    } else if (name == "VERSION") {
        serverVersion = value;
    } else if (name == "IP") {
        serverIp = value;
    } else if (name == "ServerUtcOffset") {
        return parseUtcOffset(value, utcOffsetMs);
    } else {
        return false;
    }
    return true;
}

// ms is written just on success. "-05:30" gives 5 * 60 + 30 = 330 minutes and so -19800000 ms;
// "+14:30" is 870 minutes, beyond the 840 allowed, and fails.
bool ServerConfig::parseUtcOffset(const std::string& text, int64_t& ms) {
    if (text == "0") {
        ms = 0;
        return true;
    }
    // The length is checked first, so that the indexing below stays inside the text.
    if (text.size() != 3 && text.size() != 6) return false;
    if ((text[0] != '+' && text[0] != '-') || !std::isdigit(static_cast<unsigned char>(text[1])) ||
        !std::isdigit(static_cast<unsigned char>(text[2]))) {
        return false;
    }
    int hours = (text[1] - '0') * 10 + (text[2] - '0');
    int minutes = 0;
    if (text.size() == 6) {
        if (text[3] != ':' || !std::isdigit(static_cast<unsigned char>(text[4])) ||
            !std::isdigit(static_cast<unsigned char>(text[5]))) {
            return false;
        }
        minutes = (text[4] - '0') * 10 + (text[5] - '0');
    }
    if (minutes > 59 || hours * 60 + minutes > 14 * 60) return false;
    ms = (text[0] == '-' ? -1 : 1) * (hours * 60LL + minutes) * 60000;
    return true;
}

bool ServerConfig::parseStrictMode(const std::string& text, StrictMode& mode) {
    if (text == "off") {
        mode = StrictMode::Off;
    } else if (text == "log") {
        mode = StrictMode::Log;
    } else if (text == "reject") {
        mode = StrictMode::Reject;
    } else {
        return false;
    }
    return true;
}

// Values go in as they are read, so on false the settings ahead of the refused one may already
// have changed.
bool ServerConfig::loadSettingsFile(const std::string& path, std::string& error) {
    Json::Value root;
    if (!readJsonFile(path, root, error)) return false;
    if (!root.isObject()) {
        error = path + " is not a JSON object of settings";
        return false;
    }
    // The game's own settings share the file: only the names the server knows are its business.
    for (const char* name : kSettingNames) {
        const Json::Value& value = jsonMember(root, name);
        if (value.isNull()) continue;
        std::string text;
        if (!jsonScalarText(value, text)) {
            error = path + ": " + name + " is not text or a whole number within 64 bits";
            return false;
        }
        set(name, text);
    }
    // The one setting with a format of its own: a wrong offset would shift every day boundary.
    const Json::Value& offset = jsonMember(root, "ServerUtcOffset");
    std::string offsetText;
    if (!offset.isNull() && !(jsonScalarText(offset, offsetText) && parseUtcOffset(offsetText, utcOffsetMs))) {
        error = path + ": ServerUtcOffset is not +HH:MM or -HH:MM";
        return false;
    }
    return true;
}

void ServerConfig::applyEnvironment() {
    for (const char* name : kSettingNames) {
        std::string variable = "MARLOWIND_" + upper(name);
        // A variable set to empty text still counts and blanks a text setting; an unset one leaves
        // the value alone.
        if (const char* value = std::getenv(variable.c_str())) set(name, value);
    }
}

}  // namespace server
