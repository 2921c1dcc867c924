#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server {

// One server method: its name (the root of the inner document and the prefix of the reply element),
// the service path it is posted to and the element name of its rows (empty: any child is a row).
struct MethodInfo {
    std::string name;
    std::string service;
    std::string rowElement;
    // gameinfo, login and serverversion come without an auth id.
    bool needsSession = true;
};

// The 50 methods the client knows (49 dispatched replies plus fileinfo).
const std::vector<MethodInfo>& allMethods();
// Null for an unknown name (names are compared exactly).
const MethodInfo* findMethod(std::string_view name);
bool isKnownService(std::string_view service);

}  // namespace server
