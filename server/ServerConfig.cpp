#include "server/ServerConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "server/JsonFile.h"

namespace server {

namespace {

const char* const kSettingNames[] = {"serviceNamespace", "LoginPassword", "PayloadKey", "KestoDefaultKey",
                                     "AdminLoginId",     "PackageName",   "GM_VER",     "GM_DOWNURL",
                                     "VERSION",          "IP"};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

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
    } else {
        return false;
    }
    return true;
}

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
    return true;
}

void ServerConfig::applyEnvironment() {
    for (const char* name : kSettingNames) {
        std::string variable = "MARLOWIND_" + upper(name);
        if (const char* value = std::getenv(variable.c_str())) set(name, value);
    }
}

}  // namespace server
