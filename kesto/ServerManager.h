#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"
#include "kesto/packets/BasePacket.h"
#include "kesto/records/NotiCenterInfo.h"

namespace Kesto {

// The SOAP transport: turns a packet into one POST to the game server and hands the reply, parsed
// into a fresh packet of the method's class, to the handler the request named. Everything runs on
// the main thread; the HTTP client does the transfer on its worker.
//
// Each request with a callback registers its handler in the notification centre under a reply tag
// of its own (method + ":NotiCenter_" + a number). The registration ends when its reply is
// delivered, and never outlives its target: a target's death withdraws its observers (the engine
// does that), entries whose observer has gone are dropped, and withdraw() takes a target's
// registrations back at once. A late reply for a gone target is dropped.
class ServerManager : public engine::Layer {
public:
    static ServerManager* create();
    ServerManager();
    ~ServerManager() override;

    // The layer's init, then Setup().
    bool init() override;
    virtual void Setup();
    // At 0,0, 200 x 100.
    void Create_Map();

    // Builds the request (URL, inner document, payload by the packet's level, envelope, header
    // lines), registers the reply handler when the packet has one and posts the request. The packet
    // can be destroyed when it returns. A request that cannot be made (no service namespace, a
    // level-2 payload that cannot be encrypted) is not sent: its handler hears, a frame later, a
    // reply without the method element, which is a failure.
    void Connect_Params(BasePacket* packet);

    // The completion of every request posted by Connect_Params: undoes the payload form and
    // dispatches. A transfer failure is only logged; its registration stays.
    void CallFuncND_WebResult(engine::HttpClient* client, engine::HttpResponse* response);
    // Builds a packet of the class of the tag's method, fills it and delivers it. A method without a
    // class (and "fileinfo") delivers nothing.
    void Recv_DataPacket(const std::string& data, void* userData, const std::string& tag);
    // Runs the handler registered under the tag now, with the packet, and withdraws it.
    void PostNotification(const std::string& tag, BasePacket* packet);

    // Takes back every registration of the target (its handlers get no reply any more).
    void withdraw(engine::RefCounted* target);

    // The last request posted for a target (with its handler) is kept until the target's next one:
    // Resend posts it again byte for byte (the same packet number) under a new reply tag, for a reply
    // that was lost. False, sending nothing, when there is none (nothing was posted, or forgotten).
    bool Resend(engine::RefCounted* target);
    // Forgets the target's last request (a send refused before it went out, or the target going).
    void forgetPosted(engine::RefCounted* target);
    void forgetAllPosted() { m_posted.clear(); }  // tests

    int notiCount = 0;  // makes reply tags unique; only grows
    std::vector<NotiCenterInfo> notiList;

private:
    struct Posted {
        std::string method;
        std::string url;
        std::vector<std::string> headers;
        std::string body;
        engine::Handler selector = nullptr;
        bool secret = false;  // a login: its body never reaches the log
    };

    // Drops the entries whose target no longer observes their tag (the target died or withdrew).
    void dropStaleEntries();
    // A reply tag of the method's, registered for the handler on the target when it has one.
    std::string registerReply(const std::string& method, engine::RefCounted* target,
                              engine::Handler selector);
    void post(const Posted& request, const std::string& tag);

    std::map<engine::RefCounted*, Posted> m_posted;
};

// The transport the library sends through: lives for the whole process and joins no scene.
extern ServerManager g_ServerManager;

}  // namespace Kesto
