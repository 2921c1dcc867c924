/*
 * Runs HTTP requests side by side on one libcurl multi handle. start() sets up a Transfer and
 * returns without waiting; run() moves the transfers along, waits for at most the given time and
 * hands finished replies to the callback. Requests that fail during setup wait in m_early, so
 * their outcome also comes through run(). A Transfer owns its easy handle and the buffers libcurl
 * points into, so it has to stay in m_transfers until the handle has left the multi handle.
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Takes what stands before the colon, without trailing spaces and in lower case, because header
// names ignore case: "Content-Type : text/plain" gives "content-type".
std::string headerName(const std::string& line) {
    std::string name = line.substr(0, line.find(':'));
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool hasHeader(const std::vector<std::string>& lines, const char* lowerName) {
    for (const std::string& line : lines)
        if (line.find(':') != std::string::npos && headerName(line) == lowerName) return true;
    return false;
}

// Owns the header lines for a transfer. libcurl copies each string but not the list, which must
// therefore live as long as the handle uses it.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    bool append(const std::string& line) {
        // On failure libcurl returns null and leaves the old list intact, so `list` is replaced
        // only on success and is still freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) return false;
        list = grown;
        return true;
    }
};

}  // namespace

// One transfer: its easy handle and every buffer the handle points into, for as long as it runs.
struct CurlHttpTransport::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    HeaderList headers;
    std::vector<char> requestBody;
    std::size_t handedOut = 0;  // bytes of the request body given to libcurl
    std::vector<char> replyBody;
    std::size_t maxReplyBytes = 0;
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {0};

    // Runs before the members are destroyed, so the handle is gone before its headers, bodies and
    // error buffer. The handle must already be out of the multi handle.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // A limit of 0 means none. With a limit of 1000 and 900 bytes stored, a chunk of 100 still
        // fits, while one of 200 is refused whole. The flag lets run() tell this case from other
        // write errors.
        if (t->maxReplyBytes && t->replyBody.size() + n > t->maxReplyBytes) {
            t->overCap = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        t->replyBody.insert(t->replyBody.end(), data, data + n);
        return n;
    }

    static std::size_t supply(char* buffer, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        // Gives what fits and remembers the position: a body of 20000 bytes read through a
        // 16384-byte buffer goes out as 16384, then 3616, then 0, which libcurl takes as the end.
        const std::size_t n = std::min(size * count, t->requestBody.size() - t->handedOut);
        if (n > 0) std::memcpy(buffer, t->requestBody.data() + t->handedOut, n);
        t->handedOut += n;
        return n;
    }

    // libcurl sends a request again by itself when a kept connection closes before any answer. Once
    // a byte of the body has gone out the server may have it, and a POST is not safe to repeat
    // unasked: the rewind fails, and with it the transfer. The caller decides whether to retry.
    static int rewind(void* self, curl_off_t offset, int origin) {
        auto* t = static_cast<Transfer*>(self);
        return t->handedOut == 0 && offset == 0 && origin == SEEK_SET ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
    }
};

CurlHttpTransport::CurlHttpTransport() {
    // The global setup belongs to the process, so several transports share a single call.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    // libcurl wants easy handles removed from the multi handle before they are cleaned up, and the
    // multi handle cleaned up last.
    for (auto& [id, t] : m_transfers) curl_multi_remove_handle(m_multi, t->easy);
    m_transfers.clear();
    if (m_multi) curl_multi_cleanup(m_multi);
}

void CurlHttpTransport::start(const HttpRequestRecord& request) {
    auto t = std::make_unique<Transfer>();
    t->id = request.id;
    t->maxReplyBytes = request.maxReplyBytes;
    // A copy, because the body is read during later run() calls, when the caller's request may be
    // gone.
    t->requestBody = request.body;
    t->easy = m_multi ? curl_easy_init() : nullptr;
    if (!t->easy) {
        // Queued instead of reported here, so the caller does not get its callback from inside
        // start().
        m_early.emplace_back(request.id, HttpReply::failure("libcurl could not start"));
        return;
    }
    CURL* easy = t->easy;
    for (const std::string& line : request.headers)
        if (!t->headers.append(line)) {
            m_early.emplace_back(request.id, HttpReply::failure("out of memory for the header lines"));
            return;
        }
    // "Name:" with nothing after it stops libcurl from sending its own header of that name.
    for (const char* name : {"Accept", "Expect", "Content-Type"}) {
        // Skipped when the caller set the header itself. Otherwise libcurl would add its own
        // Accept, a form content type on a POST and, for larger bodies, an Expect that can hold
        // the body back while it waits for an answer.
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!hasHeader(request.headers, lower.c_str()) && !t->headers.append(std::string(name) + ":")) {
            m_early.emplace_back(request.id, HttpReply::failure("out of memory for the header lines"));
            return;
        }
    }

    // Lets run() get from a finished handle back to its Transfer. The address stays good when the
    // unique_ptr moves into the map, since the object itself does not move.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    // A redirect is not followed; it comes back as an ordinary reply with its 3xx status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    // Without a positive limit the transfer as a whole may take any time, though connecting is
    // still limited to 10 seconds.
    if (request.timeLimit.count() > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    // Ends a transfer early when the server announces too large a size. collect() covers replies
    // whose size is not known beforehand.
    if (request.maxReplyBytes)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers.list);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be given because the body comes from a read callback, and libcurl could
        // not otherwise announce its length.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
        // The body through our own reader, so that libcurl cannot send it twice without asking.
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::supply);
        curl_easy_setopt(easy, CURLOPT_READDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfer::rewind);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, t.get());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        m_early.emplace_back(request.id, HttpReply::failure("libcurl could not start the transfer"));
        return;
    }
    m_transfers.emplace(request.id, std::move(t));
}

void CurlHttpTransport::cancel(std::uint64_t id) {
    auto it = m_transfers.find(id);
    if (it != m_transfers.end()) {
        // The handle leaves the multi handle first, because erasing the entry destroys the
        // Transfer and cleans the handle up.
        curl_multi_remove_handle(m_multi, it->second->easy);
        m_transfers.erase(it);
    }
    std::erase_if(m_early, [id](const auto& e) { return e.first == id; });
}

void CurlHttpTransport::run(std::chrono::milliseconds limit, const Done& done) {
    std::vector<std::pair<std::uint64_t, HttpReply>> early;
    // Swapped out first, since `done` may call start() and queue another failure; that one waits
    // for the next run() and does not disturb this loop.
    early.swap(m_early);
    for (auto& [id, reply] : early) done(id, std::move(reply));
    if (m_transfers.empty()) return;

    int running = 0;
    curl_multi_perform(m_multi, &running);
    // Waits only while something is still running, until there is network activity, the limit
    // passes or wake() is called. The second perform then handles what arrived.
    if (running > 0) {
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
        curl_multi_perform(m_multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied now, because the message does not outlive the removal of its handle from the
        // multi handle below.
        const CURLcode code = msg->data.result;
        if (!t) continue;
        auto it = m_transfers.find(t->id);
        if (it == m_transfers.end()) continue;
        // Taken out of the map before `done` is called, so the callback may start or cancel
        // transfers while `owned` keeps this one's data.
        std::unique_ptr<Transfer> owned = std::move(it->second);
        m_transfers.erase(it);
        curl_multi_remove_handle(m_multi, owned->easy);

        HttpReply reply;
        // Both ways of passing the limit give the same text. This test comes first because a
        // refusal by collect() would otherwise show up as a plain write error.
        if (owned->overCap || code == CURLE_FILESIZE_EXCEEDED) {
            reply = HttpReply::failure(replyTooLargeText(owned->maxReplyBytes));
        } else if (code != CURLE_OK) {
            // Prefers the detailed message libcurl wrote for this transfer and falls back to the
            // general text for the code.
            reply = HttpReply::failure(owned->error[0] ? owned->error : curl_easy_strerror(code));
        } else {
            long status = 0;
            curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
            // Means that an HTTP answer arrived, whatever it says: a 404 also counts as
            // transferred, and judging the status is left to the caller.
            reply.transferred = true;
            reply.status = static_cast<int>(status);
            reply.body = std::move(owned->replyBody);
        }
        done(owned->id, std::move(reply));
    }
}

void CurlHttpTransport::wake() {
    // libcurl allows this call from another thread. It ends a wait in run() early, or makes the
    // next one return at once.
    if (m_multi) curl_multi_wakeup(m_multi);
}

}  // namespace engine
