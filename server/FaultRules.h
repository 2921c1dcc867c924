#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Wire.h"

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

    // What becomes of the reply on its way out: each is a way a real server or network has failed the
    // client. The method runs (or not) as above either way.
    enum class Reply {
        AsBuilt,
        Duplicated,             // in process: the completion comes twice
        Status500,              // HTTP 500 with an empty text body
        Status404,
        EmptyBody,              // 200 and no body at all
        SoapFault,              // 200 with a SOAP fault envelope
        MalformedXml,           // the envelope with a broken tag
        TruncatedXml,           // the body cut in half
        LengthMismatch,         // Content-Length announces more than the body holds
        NoError,                // the inner document without its error attribute
        NoTime,                 // ... without its time attribute
        WrongPrefix,            // "nx:" where the envelope says "ns:"
        WrongRowElement,        // rows under another element name
        ManyRootAttributes,     // 300 attributes on the inner root
        RowsWithoutAttributes,  // every row, but empty
        GuardOffCollision,      // a Base64 payload holding "S128/", unguarded
        Closed,                 // the connection closes without a byte of the reply (in process: dropped)
    };
    Reply reply = Reply::AsBuilt;
    // A payload form other than the request's; the AES forms need their key set.
    std::optional<PayloadForm> form;
    // A Base64 payload's line breaks after every this many characters (0: none); -1 keeps libb64's.
    int lineLength = -1;
    // Row-level errors: the error of the reply's rows ("error", "ERROR" for messageresults) becomes
    // this code, on row `row` (0-based) or on every row (-1). The method's changes stand.
    int rowError = 0;
    int row = -1;

    // The rule's reply shaping does something beyond the error code.
    bool shapesReply() const { return reply != Reply::AsBuilt || form || lineLength >= 0 || rowError != 0; }
};
// The names the test endpoints use for the reply faults ("duplicated", "status500", ...).
const char* replyFaultName(FaultRule::Reply reply);
bool parseReplyFault(const std::string& name, FaultRule::Reply& out);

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
