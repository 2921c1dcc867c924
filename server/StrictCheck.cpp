#include "server/StrictCheck.h"

#include <algorithm>
#include <cctype>

#include "server/ObjectData.h"
#include "server/PayloadCoding.h"
#include "server/Provisioning.h"

namespace server {

namespace {

constexpr size_t kMaxFindings = 16;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

size_t firstDifference(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return i;
    }
    return n;
}

std::string excerpt(const std::string& text, size_t at) {
    std::string part = text.substr(at, 24);
    for (char& c : part) {
        if (static_cast<unsigned char>(c) < 0x20) c = '.';
    }
    return "\"" + part + "\"";
}

void checkHeaders(const HttpRequest& request, const MethodInfo& method, const std::string& serviceNamespace,
                  std::vector<std::string>& findings) {
    struct Line {
        const char* name;
        std::string expected;
        bool blankAllowed;  // the client writes "Content-Type: " with a blank, the others without
    };
    const Line lines[] = {{"Content-Type", "text/xml; charset=utf-8", true},
                          {"SOAPAction", serviceNamespace + "/" + method.service, false},
                          {"Content-Length", std::to_string(request.body.size()), false}};
    size_t lastPosition = 0;
    for (const Line& line : lines) {
        size_t position = 0;
        const std::pair<std::string, std::string>* found = nullptr;
        for (size_t i = 0; i < request.headers.size() && !found; ++i) {
            if (lower(request.headers[i].first) == lower(line.name)) {
                found = &request.headers[i];
                position = i + 1;
            }
        }
        if (!found) {
            findings.push_back(std::string("header ") + line.name + " missing");
            continue;
        }
        if (found->first != line.name)
            findings.push_back("header " + found->first + " not spelt " + line.name);
        std::string value = found->second;
        if (line.blankAllowed && !value.empty() && value[0] == ' ') value.erase(0, 1);
        if (!line.blankAllowed && !value.empty() && value[0] == ' ') {
            findings.push_back(std::string("header ") + line.name + ": a blank after the colon");
            value.erase(0, value.find_first_not_of(' '));
        }
        if (value != line.expected) {
            findings.push_back(std::string("header ") + line.name + " is \"" + value.substr(0, 80) +
                               "\", the client writes \"" + line.expected + "\"");
        }
        // The HTTP library keeps its headers sorted by name: only the in-process front end sees the order.
        if (position < lastPosition && request.frontEnd != "http") {
            findings.push_back(std::string("header ") + line.name + " out of order");
        }
        lastPosition = position;
    }
}

void checkShapes(const Document& document, std::vector<std::string>& findings) {
    for (size_t i = 0; i < document.rows.size(); ++i) {
        const Attributes& row = document.rows[i];
        auto op = row.find("operator");
        auto type = row.find("OBJECT_TYPE");
        auto name = row.find("OBJECT_NAME");
        auto data = row.find("OBJECT_DATA");
        if (op == row.end() || (op->second != "1" && op->second != "3") || type == row.end() ||
            name == row.end() || data == row.end()) {
            continue;
        }
        std::vector<std::string> expected = writerKeySet(std::atoi(type->second.c_str()), name->second);
        if (expected.empty()) continue;
        std::vector<std::string> keys;
        for (const auto& piece : readObjectData(data->second)) keys.push_back(piece.first);
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        if (keys != expected) {
            findings.push_back("objectdata row " + std::to_string(i) + ": the keys of " + name->second +
                               " are not the writer's " + std::to_string(expected.size()) + " keys");
        }
    }
}

}  // namespace

std::vector<std::string> writerKeySet(int type, const std::string& name) {
    std::vector<std::string> keys;
    if (type >= 101 && type <= 109)
        return {"code", "count", "lv", "maxcount", "regtime", "size", "totalcount"};
    if (type >= 1000 && type <= 1010) {
        keys = {"c_aquaidx",   "c_exp",  "c_food",   "c_friendly", "c_grade",
                "c_salemoney", "c_size", "c_weight", "code"};
        for (int i = 1; i <= 9; ++i) keys.push_back("c_extra" + std::to_string(i));
        return keys;
    }
    // The fixed objects whose keys never change; the quest, friend, referral and point objects
    // carry as many keys as they hold entries.
    static const int kFixedTypes[] = {1, 2, 3, 5, 9, 10, 11, 12, 13, 34, 35, 38};
    if (std::find(std::begin(kFixedTypes), std::end(kFixedTypes), type) == std::end(kFixedTypes)) return keys;
    for (const TemplateObject& object : Provisioning::defaultObjects()) {
        if (object.type != type || object.name != name) continue;
        for (const auto& piece : readObjectData(object.data)) keys.push_back(piece.first);
    }
    return keys;
}

std::vector<std::string> strictFindings(const HttpRequest& request, const MethodInfo& method,
                                        const std::string& serviceNamespace, PayloadForm form,
                                        const PayloadKeys& keys, const Document& document) {
    std::vector<std::string> findings;
    checkHeaders(request, method, serviceNamespace, findings);
    const std::string inner = buildRequestDocument(method.name, method.rowElement, document.params,
                                                   document.rows, form == PayloadForm::Plain);
    std::string payload;
    switch (form) {
        case PayloadForm::Plain:
            payload = inner;
            break;
        case PayloadForm::Base64:
            payload = "S064/" + base64Encode(inner);
            break;
        case PayloadForm::AesDefaultKey:
        case PayloadForm::AesGameKey: {
            const bool gameKey = form == PayloadForm::AesGameKey;
            auto cipher = aesEncryptHex(inner, gameKey ? keys.gameKey : keys.defaultKey);
            payload = (gameKey ? "S128*" + keys.gameId : std::string("S128/")) + cipher.value_or("");
            break;
        }
    }
    const std::string rebuilt = buildRequestEnvelope(method.name, serviceNamespace, payload);
    if (rebuilt != request.body) {
        size_t at = firstDifference(rebuilt, request.body);
        // A login carries the password: its bytes are never quoted.
        findings.push_back("body differs from the client's at byte " + std::to_string(at) +
                           (method.name == "login" ? std::string()
                                                   : ": " + excerpt(request.body, at) +
                                                         " where the client writes " + excerpt(rebuilt, at)));
    }
    if (!document.params.count("pkcount")) findings.push_back("no pkcount");
    if (method.name == "objectdata") checkShapes(document, findings);
    // A request of a thousand bad rows is told by its first findings and their number.
    if (findings.size() > kMaxFindings) {
        const size_t more = findings.size() - kMaxFindings;
        findings.resize(kMaxFindings);
        findings.push_back("and " + std::to_string(more) + " more");
    }
    return findings;
}

}  // namespace server
