#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/WeakRef.h"

namespace engine {

class HttpClient;
class HttpResponse;

enum class HttpMethod { Get, Post };

// One request for the shared HttpClient. send() retains it until its completion has run, so the
// caller may release it right after sending.
class HttpRequest : public RefCounted {
public:
    using Completion = std::function<void(HttpClient*, HttpResponse*)>;

    void setMethod(HttpMethod method) { m_method = method; }
    void setUrl(const std::string& url) { m_url = url; }
    // Whole header lines, sent as written ("SOAPAction:ns/Auth"). A line replaces the client's own
    // header of that name.
    void setHeaders(const std::vector<std::string>& lines) { m_headers = lines; }
    void setBody(const char* data, std::size_t length);
    void setTag(const std::string& tag) { m_tag = tag; }
    void setUserPointer(void* pointer) { m_userPointer = pointer; }
    void onComplete(Completion completion) { m_completion = std::move(completion); }
    // The object the completion calls into. Once it is gone the completion is dropped, and
    // HttpClient::cancel(owner) withdraws every request it owns.
    void setOwner(RefCounted* owner) {
        m_owner = owner;
        m_ownerKey = owner;
    }

    HttpMethod method() const { return m_method; }
    const std::string& url() const { return m_url; }
    const std::vector<std::string>& headers() const { return m_headers; }
    const std::vector<char>& body() const { return m_body; }
    const std::string& tag() const { return m_tag; }
    void* userPointer() const { return m_userPointer; }
    const Completion& completion() const { return m_completion; }
    RefCounted* owner() const { return m_owner.get(); }
    // Had an owner and it is gone.
    bool ownerGone() const { return m_owner.expired(); }
    // Compared by cancel(owner), also after the owner went.
    const void* ownerKey() const { return m_ownerKey; }

private:
    HttpMethod m_method = HttpMethod::Get;
    std::string m_url;
    std::vector<std::string> m_headers;
    std::vector<char> m_body;
    std::string m_tag;
    void* m_userPointer = nullptr;
    Completion m_completion;
    WeakRef<RefCounted> m_owner;
    const void* m_ownerKey = nullptr;
};

}  // namespace engine
