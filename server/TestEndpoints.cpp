#include "server/TestEndpoints.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

#include "server/JsonFile.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr size_t kMaxRequestBytes = 64 * 1024;

HttpReply jsonReply(int status, const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    HttpReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = Json::writeString(builder, value) + "\n";
    return reply;
}

HttpReply failure(int status, const std::string& text) {
    Json::Value value;
    value["error"] = text;
    return jsonReply(status, value);
}

bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name[0] != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
           });
}

// Reads the optional members of a request, checking each type; the first bad one is kept.
class Fields {
public:
    explicit Fields(const Json::Value& root) : m_root(root) {}
    bool has(const char* name) const { return m_root.isMember(name); }
    int64_t number(const char* name, int64_t fallback, int64_t min = INT32_MIN, int64_t max = INT32_MAX) {
        if (!has(name)) return fallback;
        int64_t out = 0;
        if (!jsonWholeNumber(m_root[name], min, max, out)) fail(name);
        return out;
    }
    bool flag(const char* name, bool fallback) {
        if (!has(name)) return fallback;
        if (!m_root[name].isBool()) fail(name);
        return m_root[name].isBool() ? m_root[name].asBool() : fallback;
    }
    std::string text(const char* name, const std::string& fallback = "") {
        if (!has(name)) return fallback;
        if (!m_root[name].isString()) fail(name);
        return m_root[name].isString() ? m_root[name].asString() : fallback;
    }
    void fail(const std::string& name) {
        if (m_bad.empty()) m_bad = name;
    }
    const std::string& bad() const { return m_bad; }

private:
    const Json::Value& m_root;
    std::string m_bad;
};

bool readFault(Fields& in, FaultRule& rule) {
    rule.method = in.text("method");
    rule.account = in.number("account", 0, 0, INT64_MAX);
    const std::string calls = in.text("calls", "next");
    static const std::map<std::string, FaultRule::Calls> kCalls = {{"next", FaultRule::Calls::Next},
                                                                   {"every", FaultRule::Calls::EveryKth},
                                                                   {"nth", FaultRule::Calls::NthFromNow},
                                                                   {"always", FaultRule::Calls::Always}};
    auto found = kCalls.find(calls);
    if (found == kCalls.end())
        in.fail("calls");
    else
        rule.calls = found->second;
    rule.count = static_cast<int>(in.number("count", 1, 1, 1000000));
    rule.code = static_cast<int>(in.number("code", 0, 0, INT32_MAX));
    rule.afterCommit = in.flag("afterCommit", false);
    rule.endSession = in.flag("endSession", false);
    rule.delayMs = in.number("delayMs", 0, 0, 24LL * 3600 * 1000);
    rule.drop = in.flag("drop", false);
    if (in.has("reply") && !parseReplyFault(in.text("reply"), rule.reply)) in.fail("reply");
    if (in.has("form")) {
        static const std::map<std::string, PayloadForm> kForms = {{"plain", PayloadForm::Plain},
                                                                  {"S064", PayloadForm::Base64},
                                                                  {"S128", PayloadForm::AesDefaultKey},
                                                                  {"S128*", PayloadForm::AesGameKey}};
        auto form = kForms.find(in.text("form"));
        if (form == kForms.end())
            in.fail("form");
        else
            rule.form = form->second;
    }
    rule.lineLength = static_cast<int>(in.number("lineLength", -1, -1, 1 << 20));
    rule.rowError = static_cast<int>(in.number("rowError", 0, 0, INT32_MAX));
    rule.row = static_cast<int>(in.number("row", -1, -1, 1000));
    return in.bad().empty();
}

// A time as the wire writes it, or milliseconds.
bool readTime(const Json::Value& value, int64_t& ms) {
    if (value.isString()) return parseTimestamp(value.asString(), ms);
    return jsonWholeNumber(value, kEarliestMs, kLatestMs, ms);
}

}  // namespace

HttpReply TestEndpoints::handle(const HttpRequest& request) {
    if (!request.loopbackPeer) return failure(403, "test hooks answer loopback peers only");
    if (request.method != "POST") return failure(405, "POST a JSON object");
    if (request.body.size() > kMaxRequestBytes) return failure(413, "body too large");
    Json::Value root(Json::objectValue);
    std::string error;
    if (!request.body.empty() && !parseJsonText(request.body, "request", root, error))
        return failure(400, error);
    if (!root.isObject()) return failure(400, "the body is not a JSON object");
    const std::string name = request.path.substr(7);
    Fields in(root);
    TestControl& control = m_server.testControl();
    Json::Value out(Json::objectValue);
    out["ok"] = true;

    if (name == "faults") {
        if (in.flag("clear", false)) {
            control.clearFaults();
        } else if (in.has("remove")) {
            control.removeFault(static_cast<int>(in.number("remove", 0)));
        } else {
            FaultRule rule;
            if (!readFault(in, rule)) return failure(400, "bad field " + in.bad());
            out["id"] = control.addFault(rule);
        }
    } else if (name == "clock") {
        if (!m_options.clock) return failure(404, "no settable clock");
        if (in.flag("system", false)) m_options.clock->follow();
        if (in.has("set")) {
            int64_t ms = 0;
            if (!readTime(root["set"], ms)) return failure(400, "bad field set");
            m_options.clock->set(ms);
        }
        const int64_t advance = in.number("advance", 0, -(1LL << 50), 1LL << 50);
        if (!in.bad().empty()) return failure(400, "bad field " + in.bad());
        if (advance != 0) m_options.clock->advance(advance);
        out["now"] = formatTimestamp(m_options.clock->nowMs());
    } else if (name == "sessions/expire") {
        if (in.flag("all", false))
            control.expireAllSessions();
        else if (in.has("account"))
            control.expireSessionsOf(in.number("account", 0, 0, INT64_MAX));
        else if (in.has("authid"))
            control.expireSession(in.text("authid"));
        else
            return failure(400, "name all, account or authid");
        if (!in.bad().empty()) return failure(400, "bad field " + in.bad());
    } else if (name == "rank/roll") {
        const int category = static_cast<int>(in.number("category", 0, 0, 1000));
        if (!in.bad().empty()) return failure(400, "bad field " + in.bad());
        if (!control.rollRankPeriod(category)) return failure(500, "the roll failed");
    } else if (name == "fixtures/load" || name == "fixtures/reset") {
        if (m_options.fixturesDirectory.empty()) return failure(404, "started without --fixtures");
        std::string directory = m_options.fixturesDirectory;
        if (in.has("set")) {
            const std::string set = in.text("set");
            if (!plainName(set)) return failure(400, "a set is a plain folder name of the fixtures");
            directory += "/" + set;
        }
        std::error_code failed;
        if (!std::filesystem::is_directory(directory, failed)) return failure(404, "no such fixture set");
        const bool ok = name == "fixtures/reset" ? control.reset(directory, error)
                                                 : m_server.loadFixtures(directory, error);
        if (!ok) return failure(500, error);
    } else if (name == "accounts/inspect") {
        int64_t seq = in.number("account", 0, 0, INT64_MAX);
        if (in.has("loginid")) seq = control.accountOf(in.text("loginid"));
        if (!in.bad().empty()) return failure(400, "bad field " + in.bad());
        if (!control.inspect(seq, out["account"])) return failure(404, "no such account");
    } else if (name == "switches") {
        if (in.has("ban")) {
            if (!control.setBanned(in.number("ban", 0, 0, INT64_MAX), in.flag("banned", true)))
                return failure(404, "no such account");
        }
        if (in.has("maintenance"))
            control.setSetting("maintenance", in.flag("maintenance", false) ? "1" : "0");
        if (in.has("purchases")) control.setSetting("purchases", in.flag("purchases", true) ? "1" : "0");
        for (const char* key : {"GM_VER", "GM_DOWNURL", "VERSION", "IP"}) {
            std::string value;
            if (!in.has(key)) continue;
            if (!jsonScalarText(root[key], value))
                in.fail(key);
            else
                control.setSetting(key, value);
        }
        if (!in.bad().empty()) return failure(400, "bad field " + in.bad());
    } else {
        return failure(404, "no test hook " + name.substr(0, 64));
    }
    serverLog("test hook: " + name);
    return jsonReply(200, out);
}

}  // namespace server
