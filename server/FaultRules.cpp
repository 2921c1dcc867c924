/*
 * Keeps a list of fault rules under one mutex and decides which of them, if any, hits a given
 * call. Rules are tried in the order they were added, and take() returns a copy of the first that
 * fires, updating its counters and dropping it once used up. A fixed table translates reply kinds
 * to names and back.
 */
#include "server/FaultRules.h"

#include <algorithm>

namespace server {

namespace {

struct ReplyName {
    FaultRule::Reply reply;
    const char* name;
};
constexpr ReplyName kReplyNames[] = {
    {FaultRule::Reply::AsBuilt, "asbuilt"},
    {FaultRule::Reply::Duplicated, "duplicated"},
    {FaultRule::Reply::Status500, "status500"},
    {FaultRule::Reply::Status404, "status404"},
    {FaultRule::Reply::EmptyBody, "emptybody"},
    {FaultRule::Reply::SoapFault, "soapfault"},
    {FaultRule::Reply::MalformedXml, "malformed"},
    {FaultRule::Reply::TruncatedXml, "truncated"},
    {FaultRule::Reply::LengthMismatch, "lengthmismatch"},
    {FaultRule::Reply::NoError, "noerror"},
    {FaultRule::Reply::NoTime, "notime"},
    {FaultRule::Reply::WrongPrefix, "wrongprefix"},
    {FaultRule::Reply::WrongRowElement, "wrongrow"},
    {FaultRule::Reply::ManyRootAttributes, "manyattributes"},
    {FaultRule::Reply::RowsWithoutAttributes, "emptyrows"},
    {FaultRule::Reply::GuardOffCollision, "guardoff"},
    {FaultRule::Reply::Closed, "closed"},
};

}  // namespace

const char* replyFaultName(FaultRule::Reply reply) {
    for (const ReplyName& entry : kReplyNames) {
        if (entry.reply == reply) return entry.name;
    }
    return "?";
}

// The match is exact, including case; an unknown name leaves out untouched.
bool parseReplyFault(const std::string& name, FaultRule::Reply& out) {
    for (const ReplyName& entry : kReplyNames) {
        if (name == entry.name) {
            out = entry.reply;
            return true;
        }
    }
    return false;
}

int FaultRules::add(FaultRule rule) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // EveryKth divides by the count, so zero must not get in; a count below 1 acts as 1.
    rule.count = std::max(rule.count, 1);
    m_entries.push_back({m_nextId, std::move(rule)});
    // The number moves on under the same lock, and clear() does not set it back, so an old id
    // cannot remove a later rule.
    return m_nextId++;
}

void FaultRules::remove(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; }),
                    m_entries.end());
}

void FaultRules::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

// The answer holds only for the moment of the call; another thread may add or take a rule right
// after.
bool FaultRules::empty() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.empty();
}

std::optional<FaultRule> FaultRules::take(const std::string& method, int64_t account, bool afterCommit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<FaultRule> fired;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const FaultRule& rule = it->rule;
        // An empty method or account 0 matches everything, but the commit phase must be equal.
        // Calls that do not match leave the rule's counters alone.
        bool matches = rule.afterCommit == afterCommit && (rule.method.empty() || rule.method == method) &&
                       (rule.account == 0 || rule.account == account);
        if (!matches) {
            ++it;
            continue;
        }
        ++it->seen;
        bool fires = false;
        bool spent = false;
        switch (rule.calls) {
            case FaultRule::Calls::Next:
                fires = true;
                // With count 2 the rule fires on two matching calls and goes with the second.
                spent = ++it->fired >= rule.count;
                break;
            // With count 3 it fires on matching calls 3, 6, 9 and so on, and stays in the list.
            case FaultRule::Calls::EveryKth: fires = it->seen % rule.count == 0; break;
            case FaultRule::Calls::NthFromNow:
                // With count 3 the first two matching calls pass, the third fires and the rule
                // goes.
                fires = it->seen == rule.count;
                spent = fires;
                break;
            case FaultRule::Calls::Always: fires = true; break;
        }
        // The copy must come before the erase below, since rule refers into the entry being
        // erased.
        if (fires && !fired) fired = rule;
        it = spent ? m_entries.erase(it) : it + 1;
        // Later rules do not count this call; earlier ones that matched without firing already
        // have.
        if (fired) break;
    }
    return fired;
}

}  // namespace server
