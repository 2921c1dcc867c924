// kesto-cli: the team's tool for looking at the game server's wire format.
//
//   kesto-cli encode [options] METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...
//       Builds the request the library sends for METHOD with those parameters and rows and prints
//       its body; with --http the URL and the three header lines first.
//       --level 0|1|2     payload level (default 1, the game's)
//       --http            print the URL, the header lines, a blank line, then the body
//       --namespace NS    service namespace (default: the setting "serviceNamespace")
//       --host H --port P the server (default: the settings "ServerHost", "ServerPort")
//       --game-id ID      the game id of level-2 payloads made with the payload key (default 100000000)
//       --payload-key     level 2 under the setting "PayloadKey" ("S128*") instead of the default key
//       --settings FILE   the settings file (default config/settings.json)
//   kesto-cli decode [--settings FILE] [--payload-key] [--game-id ID] < reply-body
//       Reads a reply body, undoes its payload form and prints the method, the parameters and the
//       rows the library reads from it. Exit status 1 when the reply has no method element.
//   kesto-cli post [options] URL METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...
//       Sends one request through the library (numbered, posted over HTTP, its reply dispatched to
//       a handler) to the server at URL ("http://HOST:PORT") and prints the reply as decode does.
//       Options as for encode (without --http, --host, --port), and:
//       --limit SECONDS   how long to wait for the reply (default 20)
//       --debug           the library's own log lines on standard output
//       --login-password  "loginps" from the setting "LoginPassword" (never printed)
//       Exit status 1 when no reply is delivered (a failed transfer, a method whose replies the
//       library does not deliver, or the limit passed) or the reply has no method element.
//
// Parameters keep their first value, as in the library. encode adds no "pkcount": give it as a
// parameter; post numbers the packet as the library does. Keys and the login password are never
// printed by this tool.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Runtime.h"
#include "kesto/packets/BasePacket.h"
#include "kesto/KestoConfig.h"
#include "kesto/KestoManager.h"
#include "kesto/PacketFactory.h"
#include "kesto/ReplyReader.h"
#include "kesto/RequestWriter.h"
#include "platform/DesktopJavaSide.h"
#include "platform/Settings.h"

namespace {

// The game's id on the server, which level-2 payloads made with the payload key carry.
const char kGameId[] = "100000000";

int usage() {
    std::fprintf(stderr,
                 "usage: kesto-cli encode [--level 0|1|2] [--http] [--namespace NS] [--host H] [--port P]\n"
                 "                        [--game-id ID] [--payload-key] [--settings FILE]\n"
                 "                        METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...\n"
                 "       kesto-cli decode [--settings FILE] [--payload-key] [--game-id ID] < reply-body\n"
                 "       kesto-cli post [--level 0|1|2] [--namespace NS] [--game-id ID] [--payload-key]\n"
                 "                      [--settings FILE] [--limit SECONDS] [--debug] [--login-password]\n"
                 "                      URL METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...\n");
    return 2;
}

struct Options {
    int level = 1;
    bool http = false;
    bool payloadKey = false;
    bool debug = false;
    bool loginPassword = false;
    double limit = 20;
    std::string ns, host, port, gameId = kGameId;
    std::vector<std::string> words;  // what is left: method, pairs and "--row"
};

// Reads the options; false on a malformed one.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string level, limit;
        if (a == "--http") {
            o.http = true;
        } else if (a == "--payload-key") {
            o.payloadKey = true;
        } else if (a == "--level") {
            if (!value(level) || (level != "0" && level != "1" && level != "2")) return false;
            o.level = level[0] - '0';
        } else if (a == "--namespace") {
            if (!value(o.ns)) return false;
        } else if (a == "--host") {
            if (!value(o.host)) return false;
        } else if (a == "--port") {
            if (!value(o.port)) return false;
        } else if (a == "--game-id") {
            if (!value(o.gameId)) return false;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--login-password") {
            o.loginPassword = true;
        } else if (a == "--limit") {
            char* end = nullptr;
            if (!value(limit)) return false;
            o.limit = std::strtod(limit.c_str(), &end);
            if (end == limit.c_str() || *end != '\0' || !(o.limit > 0) || o.limit > 3600) return false;
        } else if (a == "--settings") {
            ++i;  // read by Settings::loadForProgram
        } else if (a.rfind("--settings=", 0) == 0) {
        } else {
            o.words.push_back(a);
        }
    }
    return true;
}

// Settings, the Java side for level 2 and the library's configuration.
void configure(int argc, char** argv, const Options& o) {
    platform::Settings& settings = platform::Settings::instance();
    if (!settings.loadForProgram(argc, argv))
        std::fprintf(stderr, "kesto-cli: no settings file loaded; using built-in values\n");
    if (!o.ns.empty()) settings.set("serviceNamespace", o.ns);
    platform::DesktopJavaSide::install();
    Kesto::KestoConfig::serverHost = o.host.empty() ? settings.text("ServerHost", "127.0.0.1") : o.host;
    Kesto::KestoConfig::serverPort =
        o.port.empty() ? settings.number("ServerPort", 8080) : std::atoi(o.port.c_str());
    Kesto::KestoConfig::gameID = o.gameId;
    Kesto::KestoConfig::secretKey = o.payloadKey ? settings.text("PayloadKey") : std::string();
    Kesto::KestoConfig::secretLevel = o.level;
    Kesto::KestoConfig::isDebugMode = o.debug;
}

bool splitPair(const std::string& word, std::string& key, std::string& value) {
    std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

// The packet of words[first] with the parameters and rows that follow it; null (and a message) on
// an unknown method or a malformed pair.
std::unique_ptr<Kesto::BasePacket> buildPacket(const std::vector<std::string>& words, std::size_t first) {
    if (first >= words.size()) return nullptr;
    std::unique_ptr<Kesto::BasePacket> packet = Kesto::createPacket(words[first]);
    if (!packet) {
        std::fprintf(stderr, "kesto-cli: no packet class serves \"%s\"\n", words[first].c_str());
        return nullptr;
    }
    Kesto::TextMap* row = nullptr;
    for (std::size_t i = first + 1; i < words.size(); ++i) {
        if (words[i] == "--row") {
            packet->rows.emplace_back();
            row = &packet->rows.back();
            continue;
        }
        std::string key, value;
        if (!splitPair(words[i], key, value)) {
            std::fprintf(stderr, "kesto-cli: expected KEY=VALUE, got \"%s\"\n", words[i].c_str());
            return nullptr;
        }
        if (row)
            row->emplace(key, value);
        else
            packet->setParam(key, value);
    }
    if (platform::Settings::instance().text("serviceNamespace").empty())
        std::fprintf(stderr, "kesto-cli: warning: no service namespace (give --namespace)\n");
    return packet;
}

int encode(const Options& o) {
    if (o.words.empty()) return usage();
    std::unique_ptr<Kesto::BasePacket> packet = buildPacket(o.words, 0);
    if (!packet) return 2;

    Kesto::WireRequest request = Kesto::RequestWriter::build(*packet);
    if (o.http) {
        std::cout << "POST " << request.url << "\n";
        for (const std::string& line : request.headers) std::cout << line << "\n";
        std::cout << "\n";
    }
    std::cout << request.body << "\n";
    return 0;
}

void printMap(const Kesto::TextMap& map, const char* indent) {
    for (const auto& [key, value] : map) std::cout << indent << key << " = " << value << "\n";
}

// Prints what the library read into a reply packet; false when it has no method element.
bool printReply(const Kesto::BasePacket& packet) {
    if (!packet.hasMethodElement()) {
        std::cout << "no \"" << packet.method << "\" element in the reply\n";
        return false;
    }
    std::cout << "params (" << packet.params.size() << "):\n";
    printMap(packet.params, "  ");
    std::cout << "rows (" << packet.rows.size() << ")"
              << (packet.rowElement.empty() ? "" : " of <" + packet.rowElement + ">") << ":\n";
    for (std::size_t i = 0; i < packet.rows.size(); ++i) {
        std::cout << "  row " << i << ":\n";
        printMap(packet.rows[i], "    ");
    }
    return true;
}

int decode(const Options& o) {
    if (!o.words.empty()) return usage();
    std::string body((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string data = Kesto::ReplyReader::unwrap(body);
    std::string method = Kesto::ReplyReader::replyMethod(data);
    if (method.empty()) {
        std::cout << "method: (none: not a reply envelope)\n";
        return 1;
    }
    std::unique_ptr<Kesto::BasePacket> packet = Kesto::createPacket(method);
    if (!packet) {
        // A method without a class: the library would drop the reply; show what it holds anyway.
        packet = std::make_unique<Kesto::BasePacket>();
        packet->method = method;
        std::cout << "method: " << method << " (no packet class: the game drops this reply)\n";
    } else {
        std::cout << "method: " << method << (method == "fileinfo" ? " (never delivered to the game)" : "")
                  << "\n";
    }
    packet->SetData(data);
    return printReply(*packet) ? 0 : 1;
}

// Receives the reply packet the library delivers; keeps a copy of it.
class Receiver : public engine::RefCounted {
public:
    void onReply(engine::Object* object) {
        auto* packet = dynamic_cast<Kesto::BasePacket*>(object);
        if (!packet) return;
        reply = std::make_unique<Kesto::BasePacket>(*packet);
    }
    std::unique_ptr<Kesto::BasePacket> reply;
};

// "http://HOST[:PORT][/]" into host and port (80 when not given); false for anything else.
bool splitServerUrl(const std::string& url, std::string& host, std::string& port) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    std::string rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.find('/') != std::string::npos) return false;
    const std::size_t colon = rest.rfind(':');
    host = rest.substr(0, colon);
    port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
    if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::strtol(port.c_str(), nullptr, 10);
    return number > 0 && number < 65536;
}

int post(const Options& o) {
    if (o.words.size() < 2) return usage();
    std::unique_ptr<Kesto::BasePacket> packet = buildPacket(o.words, 1);
    if (!packet) return 2;
    if (o.loginPassword) {
        const std::string password = platform::Settings::instance().text("LoginPassword");
        if (password.empty()) {
            std::fprintf(stderr, "kesto-cli: the setting \"LoginPassword\" is empty\n");
            return 2;
        }
        packet->setParam("loginps", password);
    }
    engine::Retained<Receiver> receiver(new Receiver());
    receiver->release();  // the handle keeps the one reference
    packet->target = receiver.get();
    packet->selector = engine::handler(&Receiver::onReply);

    engine::HttpClient& http = engine::HttpClient::instance();
    Kesto::KestoManager::getInstance()->addRequest(packet.get());
    std::cerr << "kesto-cli: " << packet->method << " sent as pkcount " << packet->packetNo << "\n";
    packet.reset();

    // The engine's loop, until the reply is delivered, the transfer ended without one, or the limit.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.limit));
    while (!receiver->reply && http.inFlight() > 0 && Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        http.waitForCompletion(std::min(left, std::chrono::milliseconds(100)));
        engine::Runtime::instance().tick(1.0f / 60.0f);
    }
    const bool transferEnded = http.inFlight() == 0;
    http.shutdown();
    if (!receiver->reply) {
        if (transferEnded)
            std::cout << "no reply delivered: the transfer failed or the library does not deliver \""
                      << o.words[1] << "\" replies (--debug shows why)\n";
        else
            std::cout << "no reply within " << o.limit << " s\n";
        return 1;
    }
    std::cout << "method: " << receiver->reply->method << "\n";
    return printReply(*receiver->reply) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    Options o;
    if ((command != "encode" && command != "decode" && command != "post") || !parseOptions(argc, argv, o))
        return usage();
    if (command == "post") {
        if (o.words.empty() || !splitServerUrl(o.words[0], o.host, o.port)) {
            std::fprintf(stderr, "kesto-cli: the server is given as http://HOST:PORT\n");
            return usage();
        }
    }
    configure(argc, argv, o);
    if (command == "post") return post(o);
    return command == "encode" ? encode(o) : decode(o);
}
