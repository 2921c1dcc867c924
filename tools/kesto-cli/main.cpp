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
//   kesto-cli help (or --help)
//       Prints the usage.
//
// Parameters keep their first value, as in the library. encode adds no "pkcount": give it as a
// parameter; post numbers the packet as the library does. Keys and the login password are never
// printed by this tool.
//
// Exit status 2 for a mistake on the command line: an unknown option or one the command does not
// take, an option without its value or with a bad one, a settings file (--settings, or
// config/settings.json when it is there) that cannot be read, no service namespace for encode and
// post, --payload-key with an empty "PayloadKey". A level-2 reply that does not decrypt is said
// to be one: the key may be wrong.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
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

const char kUsage[] =
    "usage: kesto-cli encode [--level 0|1|2] [--http] [--namespace NS] [--host H] [--port P]\n"
    "                        [--game-id ID] [--payload-key] [--settings FILE]\n"
    "                        METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...\n"
    "       kesto-cli decode [--settings FILE] [--payload-key] [--game-id ID] < reply-body\n"
    "       kesto-cli post [--level 0|1|2] [--namespace NS] [--game-id ID] [--payload-key]\n"
    "                      [--settings FILE] [--limit SECONDS] [--debug] [--login-password]\n"
    "                      URL METHOD [KEY=VALUE ...] [--row [KEY=VALUE ...]] ...\n"
    "       kesto-cli help | --help\n";

int usage(std::FILE* to, int status) {
    std::fputs(kUsage, to);
    return status;
}

// A command-line mistake: says what is wrong; exit status 2.
int badUsage(const std::string& problem) {
    std::fprintf(stderr, "kesto-cli: %s (kesto-cli --help shows the usage)\n", problem.c_str());
    return 2;
}

struct Options {
    int level = 1;
    bool http = false;
    bool payloadKey = false;
    bool debug = false;
    bool loginPassword = false;
    bool help = false;
    double limit = 20;
    std::string ns, host, port, gameId = kGameId;
    std::optional<std::string> settings;  // --settings FILE
    std::vector<std::string> words;       // what is left: method, pairs and "--row"
};

// The options each command takes.
bool takes(const std::string& command, const std::string& option) {
    static const char* const encode[] = {"--level", "--http",    "--namespace",   "--host",
                                         "--port",  "--game-id", "--payload-key", "--settings"};
    static const char* const decode[] = {"--settings", "--payload-key", "--game-id"};
    static const char* const post[] = {"--level",    "--namespace", "--game-id", "--payload-key",
                                       "--settings", "--limit",     "--debug",   "--login-password"};
    auto in = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), option) != std::end(list);
    };
    if (command == "encode") return in(encode);
    if (command == "decode") return in(decode);
    return in(post);
}

bool isPort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return number > 0 && number < 65536;
}

// Reads the options of the command; the problem (empty when none) names what is wrong.
std::string parseOptions(const std::string& command, int argc, char** argv, Options& o) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> inline_value;
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos && a != "--row") {
            // "--settings=FILE" and the like; a pair never starts with "--".
            inline_value = a.substr(a.find('=') + 1);
            a = a.substr(0, a.find('='));
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            return {};
        }
        if (a.rfind("-", 0) != 0 || a == "--row") {
            if (inline_value) return a + " takes no value";
            o.words.push_back(a);
            continue;
        }
        if (!takes(command, a)) {
            const bool known = takes("encode", a) || takes("decode", a) || takes("post", a);
            return known ? command + " does not take " + a : "unknown option " + a;
        }
        const bool flag = a == "--http" || a == "--payload-key" || a == "--debug" || a == "--login-password";
        if (flag) {
            if (inline_value) return a + " takes no value";
            if (a == "--http") o.http = true;
            if (a == "--payload-key") o.payloadKey = true;
            if (a == "--debug") o.debug = true;
            if (a == "--login-password") o.loginPassword = true;
            continue;
        }
        // A value of its own, never the next option.
        std::string value;
        if (inline_value) {
            value = *inline_value;
        } else if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
            value = argv[++i];
        }
        if (value.empty()) return a + " needs a value";
        if (a == "--level") {
            if (value != "0" && value != "1" && value != "2")
                return "--level takes 0, 1 or 2, not \"" + value + "\"";
            o.level = value[0] - '0';
        } else if (a == "--port") {
            if (!isPort(value)) return "--port takes a port number (1-65535), not \"" + value + "\"";
            o.port = value;
        } else if (a == "--limit") {
            char* end = nullptr;
            o.limit = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !(o.limit > 0) || o.limit > 3600)
                return "--limit takes a number of seconds above 0 and at most 3600, not \"" + value + "\"";
        } else if (a == "--namespace") {
            o.ns = value;
        } else if (a == "--host") {
            o.host = value;
        } else if (a == "--game-id") {
            o.gameId = value;
        } else if (a == "--settings") {
            o.settings = value;
        }
    }
    return {};
}

// The settings file: the one --settings names must load; without the option config/settings.json
// is read when it is there. False (and a message) when the settings cannot be used.
bool loadSettings(const Options& o) {
    platform::Settings& settings = platform::Settings::instance();
    if (o.settings) {
        if (settings.loadFile(*o.settings)) return true;
        std::fprintf(stderr, "kesto-cli: the settings file %s cannot be read\n", o.settings->c_str());
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(platform::Settings::kDefaultFile, error)) {
        std::fprintf(stderr, "kesto-cli: no %s here; using built-in values\n",
                     platform::Settings::kDefaultFile);
        return true;
    }
    if (settings.loadFile(platform::Settings::kDefaultFile)) return true;
    std::fprintf(stderr, "kesto-cli: the settings file %s cannot be read\n",
                 platform::Settings::kDefaultFile);
    return false;
}

// The Java side for level 2 and the library's configuration; the problem (empty when none) when
// the settings do not allow the command.
std::string configure(const std::string& command, const Options& o) {
    platform::Settings& settings = platform::Settings::instance();
    if (!o.ns.empty()) settings.set("serviceNamespace", o.ns);
    if (command != "decode" && settings.text("serviceNamespace").empty())
        return "the setting \"serviceNamespace\" is empty: give --namespace NS";
    if (o.payloadKey && settings.text("PayloadKey").empty())
        return "--payload-key: the setting \"PayloadKey\" is empty";
    platform::DesktopJavaSide::install();
    Kesto::KestoConfig::serverHost = o.host.empty() ? settings.text("ServerHost", "127.0.0.1") : o.host;
    Kesto::KestoConfig::serverPort =
        o.port.empty() ? settings.number("ServerPort", 8080) : std::atoi(o.port.c_str());
    Kesto::KestoConfig::gameID = o.gameId;
    Kesto::KestoConfig::secretKey = o.payloadKey ? settings.text("PayloadKey") : std::string();
    Kesto::KestoConfig::secretLevel = o.level;
    Kesto::KestoConfig::isDebugMode = o.debug;
    return {};
}

// What a reply without its method element means when its payload was ciphered.
void keyHint() {
    std::cout << "the level-2 payload did not decrypt: the key may be wrong (--payload-key uses the setting "
                 "\"PayloadKey\", otherwise \"KestoDefaultKey\"; both must match the server's)\n";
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
    return packet;
}

int encode(const Options& o) {
    if (o.words.empty()) return badUsage("encode needs a METHOD");
    std::unique_ptr<Kesto::BasePacket> packet = buildPacket(o.words, 0);
    if (!packet) return 2;

    Kesto::WireRequest request = Kesto::RequestWriter::build(*packet);
    if (!request.error.empty()) {
        std::fprintf(stderr, "kesto-cli: no request: %s\n", request.error.c_str());
        return 1;
    }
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
    if (!o.words.empty())
        return badUsage("decode reads the reply from standard input, not \"" + o.words[0] + "\"");
    std::string body((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const std::string marker = Kesto::ReplyReader::payloadMarker(body);
    const bool ciphered = marker == "S128/" || marker == "S128*";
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
    if (printReply(*packet)) return 0;
    if (ciphered) keyHint();
    return 1;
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
    if (o.words.size() < 2) return badUsage("post needs a URL and a METHOD");
    std::unique_ptr<Kesto::BasePacket> packet = buildPacket(o.words, 1);
    if (!packet) return 2;
    // What the library would refuse to send is said here, with its reason.
    const Kesto::WireRequest request = Kesto::RequestWriter::build(*packet);
    if (!request.error.empty()) {
        std::fprintf(stderr, "kesto-cli: no request: %s\n", request.error.c_str());
        return 1;
    }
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
    if (printReply(*receiver->reply)) return 0;
    if (o.level == 2) keyHint();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return badUsage("no command");
    const std::string command = argv[1];
    if (command == "help" || command == "--help" || command == "-h") return usage(stdout, 0);
    if (command != "encode" && command != "decode" && command != "post")
        return badUsage("unknown command \"" + command + "\"");
    Options o;
    const std::string problem = parseOptions(command, argc, argv, o);
    if (o.help) return usage(stdout, 0);
    if (!problem.empty()) return badUsage(problem);
    if (command == "post") {
        if (o.words.empty() || !splitServerUrl(o.words[0], o.host, o.port))
            return badUsage("the server is given as http://HOST:PORT");
    }
    if (!loadSettings(o)) return 2;
    const std::string unusable = configure(command, o);
    if (!unusable.empty()) {
        std::fprintf(stderr, "kesto-cli: %s\n", unusable.c_str());
        return 2;
    }
    if (command == "post") return post(o);
    return command == "encode" ? encode(o) : decode(o);
}
