#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

// An injected error or transport fault for one method (tests).
struct FaultRule {
    enum class Calls { Next, EveryKth, NthFromNow, Always };

    std::string method;    // empty: every method
    int64_t account = 0;   // 0: every account
    Calls calls = Calls::Next;
    int count = 1;         // Next: how many calls; EveryKth: k; NthFromNow: n
    int code = 0;          // reply error; 0 leaves the reply as it is (a pure delay or drop)
    // Applied after the request's changes are committed: the state changes, and the client still
    // sees the error (or nothing), as when a reply is lost.
    bool afterCommit = false;
    // With code 10003: the session is really deleted, so the re-login gets a new auth id.
    bool endSession = false;
    int64_t delayMs = 0;
    bool drop = false;
};

class FaultRules {
public:
    int add(FaultRule rule);  // returns an id for remove()
    void remove(int id);
    void clear();
    bool empty();
    // Counts this call against the matching rules of its phase and returns the first that fires.
    std::optional<FaultRule> take(const std::string& method, int64_t account, bool afterCommit);

private:
    struct Entry {
        int id;
        FaultRule rule;
        int seen = 0;
        int fired = 0;
    };
    std::mutex m_mutex;
    int m_nextId = 1;
    std::vector<Entry> m_entries;
};

}  // namespace server
