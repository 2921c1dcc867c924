// The web fetch: one notice page or picture at a time, polled by the screens through HttpState.
#include <algorithm>

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {

// Every fetch goes through here because the completions capture a raw this, and only the owner set
// below ties them to its lifetime. The url doubles as the tag, so the result handlers can name the
// page or picture in their log lines.
void sendGet(CGlobalData* owner, const std::string& url, engine::HttpRequest::Completion completion) {
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::Get);
    request->setUrl(url);
    request->setTag(url);
    // Bound to the game state: a reply that comes after it is gone is dropped.
    request->setOwner(owner);
    request->onComplete(std::move(completion));
    engine::HttpClient::instance().send(request);
    // Gives up the reference that came with new; the client's own hold decides how long the
    // request lives from here on.
    request->release();
}

// Callers hand over the response unchecked, so it may be null.
void logFailure(const char* what, engine::HttpResponse* response) {
    engine::writeLogText(std::string("web fetch: ") + what + " failed: " +
                     (response ? response->errorText() : std::string("no response")));
}

}  // namespace

std::string CGlobalData::GetHtml(std::string url) {
    HttpHtml.clear();
    // HttpState runs from 0 (waiting) to 1 for a page, 2 for a picture or file, or 99 for a
    // failure. The text is cleared first, so no old page is read as the new one.
    HttpState = 0;
    sendGet(this, url, [this](engine::HttpClient* c, engine::HttpResponse* r) { CallFuncND_GetHtmlResult(c, r); });
    return HttpHtml;
}

// The previous HttpTexture stays in place until a successful reply arrives, so state 0 does not
// mean that there is no picture.
void CGlobalData::GetHttpImage(std::string url) {
    HttpState = 0;
    sendGet(this, url, [this](engine::HttpClient* c, engine::HttpResponse* r) { CallFuncND_GetHttpImageResult(c, r); });
}

void CGlobalData::GetHttpFile(std::string url) {
    HttpState = 0;
    // The body is not kept: a file fetch reports only whether it succeeded.
    sendGet(this, url, [this](engine::HttpClient*, engine::HttpResponse* response) {
        if (response && response->succeeded()) {
            HttpState = 2;
        } else {
            logFailure("file", response);
            HttpState = 99;
        }
    });
}

void CGlobalData::CallFuncND_GetHtmlResult(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->succeeded()) {
        logFailure("page", response);
        HttpState = 99;
        return;
    }
    const std::vector<char>& body = response->body();
    auto end = std::find(body.begin(), body.end(), '\0');
    if (end != body.end())
        engine::writeLogText("web fetch: page " + response->request()->tag() + " holds a zero byte; its text ends there");
    HttpHtml.assign(body.begin(), end);
    // Set after the text is stored, so a poller that sees 1 finds HttpHtml filled.
    HttpState = 1;
}

void CGlobalData::CallFuncND_GetHttpImageResult(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->succeeded()) {
        logFailure("picture", response);
        HttpState = 99;
        return;
    }
    // A picture left by an earlier fetch goes: only the newest one is kept.
    if (HttpTexture) std::exchange(HttpTexture, nullptr)->release();
    engine::Image image;
    const std::vector<char>& body = response->body();
    // The old picture is already released here, so a body that does not decode leaves HttpTexture
    // null, whereas a failed request leaves the old one.
    if (!image.decode(body.data(), body.size())) {
        engine::writeLogText("web fetch: picture " + response->request()->tag() + " does not decode");
        HttpState = 99;
        return;
    }
    HttpTexture = engine::Texture::fromImage(image);
    // This reference belongs to the game state and is given back by the release above when the
    // next picture arrives.
    HttpTexture->retain();
    HttpState = 2;
}
