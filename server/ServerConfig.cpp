#include "server/ServerConfig.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string parseError;
    std::istringstream stream(text.str());
    if (!Json::parseFromStream(builder, stream, &root, &parseError) || !root.isObject()) {
        error = path + " is not a JSON object of settings";
        return false;
    }
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& value = root[name];
        if (value.isString()) {
            set(name, value.asString());
        } else if (value.isIntegral()) {
            set(name, std::to_string(value.asInt64()));
        }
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
