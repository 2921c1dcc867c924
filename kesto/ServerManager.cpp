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
    const std::string serviceNamespace = RequestWriter::serviceNamespace(problem);

    const std::string url = RequestWriter::url(packet->service);
    const std::string document = RequestWriter::innerDocument(*packet);
    if (packet->secretLevel == 1) {
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : BASE64)");
    } else if (packet->secretLevel == 2) {
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : AES128) ==> EncryptBuffer Len : %d",
                        static_cast<int>(3 * document.size()));
    } else {
        Log::LogMessage("ServerManager::Connect_Params(SecretMode : none)");
    }
    std::optional<std::string> payload;
    if (problem.empty()) {
        payload = RequestWriter::payload(packet->secretLevel, document);
        if (!payload) problem = RequestWriter::kCipherFailure;
    }

    const std::string prefix = name + ":NotiCenter_";
    std::string tag = prefix + std::to_string(notiCount);
    if (packet->hasCallback()) {
        dropStaleEntries();
        engine::Notifications& centre = engine::Notifications::instance();
        while (centre.hasObservers(tag)) tag = prefix + std::to_string(++notiCount);
        centre.observe(packet->target, packet->selector, tag);
        notiList.push_back({packet->target, tag});
    }
    // Advances without a callback too, so that no later registration takes this request's tag.
    ++notiCount;

    // The transport reports nothing to the sender, so a request that cannot be made reaches its
    // handler as a reply that has no method element (a failure), a frame later like any reply.
    if (!problem.empty()) {
        engine::writeLog("kesto: %s request not sent: %s", name.c_str(), problem.c_str());
        Log::LogMessage("ServerManager::Connect_Params(Tag : %s) ==> Not sent: %s", tag.c_str(),
                        problem.c_str());
        engine::Retained<ServerManager> self(this);
        engine::postToMainThread([self, tag] { self->Recv_DataPacket(std::string(), nullptr, tag); });
        return;
    }

    const std::string body = RequestWriter::body(name, *payload, serviceNamespace);
    const std::vector<std::string> headers = RequestWriter::headers(packet->service, serviceNamespace, body);
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::Post);
    request->setUrl(url);
    request->setHeaders(headers);
    request->setBody(body.data(), body.size());
    request->setTag(tag);
    // The completion keeps the transport alive until it has run.
    engine::Retained<ServerManager> self(this);
    request->onComplete([self](engine::HttpClient* client, engine::HttpResponse* response) {
        self->CallFuncND_WebResult(client, response);
    });
    engine::HttpClient::instance().send(request);
    request->release();

    // A login carries the password: its body never reaches the log.
    const bool secret = packet->params.count("loginps") != 0;
    Log::LogMessage("ServerManager::Connect_Params(Tag : %s) ==> \nRequest Msg : %s \n", tag.c_str(),
                    secret ? "" : body.c_str());
}

void ServerManager::CallFuncND_WebResult(engine::HttpClient* client, engine::HttpResponse* response) {
    (void)client;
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
    Recv_DataPacket(ReplyReader::unwrap(text), request ? request->userPointer() : nullptr, tag);
}

void ServerManager::Recv_DataPacket(const std::string& data, void* userData, const std::string& tag) {
    (void)userData;
    const std::string method = tag.substr(0, tag.find(':'));
    Log::LogMessage("ServerManager::Recv_DataPacket(Tag : %s, Method : %s) ==>\nRecv Data : %s", tag.c_str(),
                    method.c_str(), data.c_str());
    // "fileinfo" has a packet class, but its replies are never delivered.
    if (method == "fileinfo") return;
    std::unique_ptr<BasePacket> packet = createPacket(method);
    if (!packet) return;
    packet->SetData(data);
    PostNotification(tag, packet.get());
}

void ServerManager::PostNotification(const std::string& tag, BasePacket* packet) {
    auto it = std::find_if(notiList.begin(), notiList.end(),
                           [&](const NotiCenterInfo& entry) { return entry.tag == tag; });
    if (it == notiList.end()) {
        Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Not found!", tag.c_str());
        return;
    }
    // Erased before the handler runs: the handler may send requests, which add entries.
    const NotiCenterInfo entry = *it;
    notiList.erase(it);
    engine::Notifications& centre = engine::Notifications::instance();
    if (!centre.isObserving(entry.target, tag)) {
        // The target died (or withdrew) while its request was out: the reply is dropped.
        Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Target gone!", tag.c_str());
        return;
    }
    centre.post(tag, packet);
    centre.unobserve(entry.target, tag);
    Log::LogMessage("ServerManager::PostNotification(Tag : %s) ==> Success!", tag.c_str());
}

void ServerManager::withdraw(engine::RefCounted* target) {
    engine::Notifications& centre = engine::Notifications::instance();
    std::erase_if(notiList, [&](const NotiCenterInfo& entry) {
        if (entry.target != target) return false;
        centre.unobserve(target, entry.tag);
        return true;
    });
}

void ServerManager::dropStaleEntries() {
    const engine::Notifications& centre = engine::Notifications::instance();
    std::erase_if(notiList,
                  [&](const NotiCenterInfo& entry) { return !centre.isObserving(entry.target, entry.tag); });
}

}  // namespace Kesto
