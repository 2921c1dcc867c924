#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string>

namespace engine {
namespace {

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

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    auto* body = static_cast<std::vector<char>*>(out);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    bool append(const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) return false;
        list = grown;
        return true;
    }
};

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpTransport::~CurlHttpTransport() {
    if (m_easy) curl_easy_cleanup(m_easy);
}

int CurlHttpTransport::progress(void* self, long long, long long, long long, long long) {
    return static_cast<CurlHttpTransport*>(self)->m_abort ? 1 : 0;
}

HttpReply CurlHttpTransport::perform(const HttpRequestRecord& request) {
    if (m_abort) return HttpReply::failure("the HTTP client is shutting down");
    if (!m_easy)
        m_easy = curl_easy_init();
    else
        curl_easy_reset(m_easy);
    if (!m_easy) return HttpReply::failure("libcurl could not start");
    CURL* easy = m_easy;

    HeaderList headers;
    for (const std::string& line : request.headers)
        if (!headers.append(line)) return HttpReply::failure("out of memory for the header lines");
    // "Name:" with nothing after it stops libcurl from sending its own header of that name.
    for (const char* name : {"Accept", "Expect", "Content-Type"}) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!hasHeader(request.headers, lower.c_str()) && !headers.append(std::string(name) + ":"))
            return HttpReply::failure("out of memory for the header lines");
    }

    HttpReply reply;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlHttpTransport::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.empty() ? "" : request.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(easy);
    // The handle keeps pointers to this call's buffers: forget them before they go.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    if (code != CURLE_OK) return HttpReply::failure(error[0] ? error : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.transferred = true;
    reply.status = static_cast<int>(status);
    return reply;
}

}  // namespace engine
