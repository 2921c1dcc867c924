/*
 * Posts packets to the game server and routes each reply to the handler that asked for it, with a
 * tag as the link. Connect_Params() registers the handler under a fresh tag and posts;
 * CallFuncND_WebResult() undoes the payload coding, Recv_DataPacket() builds a packet from the
 * method named in the tag, and PostNotification() delivers it once. notiList ties tags to targets,
 * notiCount keeps tags apart, and m_posted holds the last request of a target for Resend(). The
 * handler must be registered before the request goes out, because the tag travels with it.
 */
#include "kesto/ServerManager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Notifications.h"
#include "kesto/Log.h"
#include "kesto/PacketFactory.h"
#include "kesto/ReplyReader.h"
#include "kesto/RequestWriter.h"
#include "platform/Settings.h"

namespace Kesto {

// A static object made by the default constructor, so neither create() nor init() is involved in
// making it.
ServerManager g_ServerManager;

ServerManager* ServerManager::create() {
    return engine::createObject<ServerManager>();
}

ServerManager::ServerManager() = default;

ServerManager::~ServerManager() {
    // Our own registrations die with us; the targets' observers are theirs to keep or drop.
    notiList.clear();
}

bool ServerManager::init() {
    if (!Layer::init()) return false;
    Setup();
    return true;
}

void ServerManager::Setup() {
    Create_Map();
}

void ServerManager::Create_Map() {
    setPosition(0, 0);
    setSize(200, 100);
}

void ServerManager::Connect_Params(BasePacket* packet) {
    if (!packet) return;
    const std::string& name = RequestWriter::methodName(*packet);
    std::string problem;
    // An empty `problem` means that the request can still be made; a failure does not return here,
    // because the handler has yet to be registered to hear of it.
    const std::string serviceNamespace = RequestWriter::serviceNamespace(problem);

    const std::string url = RequestWriter::url(packet->service);
    const std::string document = RequestWriter::innerDocument(*packet);
    if (packet->secretLevel == 1) {
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : BASE64)");
    } else if (packet->secretLevel == 2) {
        // The logged figure is worked out from the document, 300 for one of 100 bytes, and is not
        // measured on the cipher text.
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : AES128) ==> EncryptBuffer Len : %d",
                        static_cast<int>(3 * document.size()));
    } else {
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : none)");
    }
    std::optional<std::string> payload;
    // Skipped when the namespace is missing, so that the first reason is the one reported.
    if (problem.empty()) {
        payload = RequestWriter::payload(packet->secretLevel, document);
        if (!payload) problem = RequestWriter::kCipherFailure;
    }

    // Registered ahead of the failure branch, since that branch needs the tag to reach the
    // handler. Without a callback this only makes a tag.
    const std::string tag =
        registerReply(name, packet->hasCallback() ? packet->target : nullptr, packet->selector);

    // The transport reports nothing to the sender, so a request that cannot be made reaches its
    // handler as a reply that has no method element (a failure), a frame later like any reply.
    if (!problem.empty()) {
        // Otherwise Resend() would post the target's previous request as if it were this one.
        if (packet->hasCallback()) forgetPosted(packet->target);
        engine::writeLog("kesto: %s request not sent: %s", name.c_str(), problem.c_str());
        Log::LogMessage("ServerManager::Connect_Params(Tag : %s) ==> Not sent: %s", tag.c_str(),
                        problem.c_str());
        // Holds the transport until the queued call has run; the tag is captured by value because
        // this function has returned by then.
        engine::Retained<ServerManager> self(this);
        engine::postToMainThread([self, tag] { self->Recv_DataPacket(std::string(), nullptr, tag); });
        return;
    }

    Posted request;
    request.method = name;
    request.url = url;
    request.body = RequestWriter::body(name, *payload, serviceNamespace);
    request.headers = RequestWriter::headers(packet->service, serviceNamespace, request.body);
    request.selector = packet->selector;
    // A login carries the password: its body never reaches the log.
    request.secret = packet->params.count("loginps") != 0;
    // Posting comes before the move below, which empties `request`. Storing it replaces the
    // target's earlier request.
    post(request, tag);
    if (packet->hasCallback()) m_posted[packet->target] = std::move(request);
}

// Only the tag is new; URL, headers and body are the stored ones. The earlier registration is not
// taken back here, so if the first reply does arrive late, it is still delivered under its own
// tag. A caller that wants one answer calls withdraw() first.
bool ServerManager::Resend(engine::RefCounted* target) {
    auto found = m_posted.find(target);
    if (found == m_posted.end()) return false;
    const Posted& request = found->second;
    const std::string tag = registerReply(request.method, target, request.selector);
    Log::LogMessage("ServerManager::Resend(Tag : %s)", tag.c_str());
    post(request, tag);
    return true;
}

// The map holds the target as a plain pointer and does not keep it alive. An entry left behind
// could be found by a new object at the same address, so it has to go when the target goes.
void ServerManager::forgetPosted(engine::RefCounted* target) {
    m_posted.erase(target);
}

// With notiCount at 4, "pushinfo" gets the tag "pushinfo:NotiCenter_4" and the count moves to 5.
// If a callback is given and that tag already has observers, it gets 5 instead and the count ends
// at 6. Recv_DataPacket() reads the method back from the part before the colon, so that layout
// must stay.
std::string ServerManager::registerReply(const std::string& method, engine::RefCounted* target,
                                         engine::Handler selector) {
    const std::string prefix = method + ":NotiCenter_";
    std::string tag = prefix + std::to_string(notiCount);
    if (target && selector) {
        // Done at each registration, so entries of dead targets do not pile up in the list.
        dropStaleEntries();
        engine::Notifications& centre = engine::Notifications::instance();
        while (centre.hasObservers(tag)) tag = prefix + std::to_string(++notiCount);
        // The observer and the list entry belong together: delivery needs both, and an entry
        // without its observer counts as stale.
        centre.observe(target, selector, tag);
        notiList.push_back({target, tag});
    }
    // Advances without a callback too, so that no later registration takes this request's tag.
    ++notiCount;
    return tag;
}

void ServerManager::post(const Posted& posted, const std::string& tag) {
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::Post);
    request->setUrl(posted.url);
    request->setHeaders(posted.headers);
    request->setBody(posted.body.data(), posted.body.size());
    request->setTag(tag);
    // The completion keeps the transport alive until it has run.
    engine::Retained<ServerManager> self(this);
    request->onComplete([self](engine::HttpClient* client, engine::HttpResponse* response) {
        self->CallFuncND_WebResult(client, response);
    });
    engine::HttpClient::instance().send(request);
    // Gives up the reference held since `new`. The request must not be touched after this, which
    // is why the log line reads from `posted`.
    request->release();
    Log::LogMessage("ServerManager::Connect_Params(Tag : %s) ==> \nRequest Msg : %s \n", tag.c_str(),
                    posted.secret ? "" : posted.body.c_str());
}

void ServerManager::CallFuncND_WebResult(engine::HttpClient* client, engine::HttpResponse* response) {
    (void)client;
    // Without a response there is no tag either, so no handler can be found and told.
    if (!response) {
        Log::LogMessage("ServerManager::CallFuncND_WebResult()-Http Response Error!");
        return;
    }
    engine::HttpRequest* request = response->request();
    const std::string tag = request ? request->tag() : std::string();
    if (!tag.empty())
        Log::LogMessage("ServerManager::CallFuncND_WebResult()-Http Response Commpleted : %s \n",
                        tag.c_str());
    if (!response->succeeded()) {
        Log::LogMessage(
            "ServerManager::CallFuncND_WebResult()-pHttpResponse->isSucceed() ==> Error Buffer : %s \n",
            response->errorText().c_str());
        return;
    }
    // The body is read as a zero-terminated text.
    const std::vector<char>& bytes = response->body();
    const std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    // The payload form has to be undone first, because the packet is filled from plain XML.
    Recv_DataPacket(ReplyReader::unwrap(text), request ? request->userPointer() : nullptr, tag);
}

void ServerManager::Recv_DataPacket(const std::string& data, void* userData, const std::string& tag) {
    (void)userData;
    // The method comes from our own tag and not from the reply text, so the packet class is the
    // one that fits the request. "pushinfo:NotiCenter_4" gives "pushinfo"; a tag without a colon
    // is taken whole.
    const std::string method = tag.substr(0, tag.find(':'));
    Log::LogMessage("ServerManager::Recv_DataPacket(Tag : %s, Method : %s) ==>\nRecv Data : %s", tag.c_str(),
                    method.c_str(), data.c_str());
    // "fileinfo" has a packet class, but its replies are never delivered.
    if (method == "fileinfo") return;
    std::unique_ptr<BasePacket> packet = createPacket(method);
    // The registration stays in the list in this case, as it does for "fileinfo".
    if (!packet) return;
    packet->SetData(data);
    // The packet is destroyed when this function returns, so a handler must copy what it wants to
    // keep.
    PostNotification(tag, packet.get());
}

void ServerManager::PostNotification(const std::string& tag, BasePacket* packet) {
    auto it = std::find_if(notiList.begin(), notiList.end(),
                           [&](const NotiCenterInfo& entry) { return entry.tag == tag; });
    // The normal end for a request sent without a callback, whose tag was never listed.
    if (it == notiList.end()) {
        Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Not found!", tag.c_str());
        return;
    }
    // Erased before the handler runs: the handler may send requests, which add entries.
    const NotiCenterInfo entry = *it;
    // The entry was copied first because erasing invalidates the iterator.
    notiList.erase(it);
    engine::Notifications& centre = engine::Notifications::instance();
    // The entry's pointer may belong to a dead target, so it is not followed here, just handed to
    // the centre for the look-up.
    if (!centre.isObserving(entry.target, tag)) {
        // The target died (or withdrew) while its request was out: the reply is dropped.
        Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Target gone!", tag.c_str());
        return;
    }
    // The handler runs inside this call. The observer is removed afterwards, so a tag serves one
    // reply.
    centre.post(tag, packet);
    centre.unobserve(entry.target, tag);
    Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Success!", tag.c_str());
}

void ServerManager::withdraw(engine::RefCounted* target) {
    engine::Notifications& centre = engine::Notifications::instance();
    // The observer and the list entry go in the same pass, which keeps the two in step. m_posted
    // is left alone, so Resend() still works for this target afterwards.
    std::erase_if(notiList, [&](const NotiCenterInfo& entry) {
        if (entry.target != target) return false;
        centre.unobserve(target, entry.tag);
        return true;
    });
}

void ServerManager::dropStaleEntries() {
    const engine::Notifications& centre = engine::Notifications::instance();
    // Target and tag are checked together, so a live target loses just the entries whose tags it
    // no longer observes.
    std::erase_if(notiList,
                  [&](const NotiCenterInfo& entry) { return !centre.isObserving(entry.target, entry.tag); });
}

}  // namespace Kesto
