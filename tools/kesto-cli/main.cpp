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
//
// Parameters keep their first value, as in the library. "pkcount" is not added: give it as a
// parameter. Keys are never printed by this tool.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kesto/BasePacket.h"
#include "kesto/KestoConfig.h"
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
                 "       kesto-cli decode [--settings FILE] [--payload-key] [--game-id ID] < reply-body\n");
    return 2;
}

struct Options {
    int level = 1;
    bool http = false;
    bool payloadKey = false;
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
        std::string level;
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
}

bool splitPair(const std::string& word, std::string& key, std::string& value) {
    std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

int encode(const Options& o) {
    if (o.words.empty()) return usage();
    std::unique_ptr<Kesto::BasePacket> packet = Kesto::createPacket(o.words[0]);
    if (!packet) {
        std::fprintf(stderr, "kesto-cli: no packet class serves \"%s\"\n", o.words[0].c_str());
        return 2;
    }
    Kesto::TextMap* row = nullptr;
    for (std::size_t i = 1; i < o.words.size(); ++i) {
        if (o.words[i] == "--row") {
            packet->rows.emplace_back();
            row = &packet->rows.back();
            continue;
        }
        std::string key, value;
        if (!splitPair(o.words[i], key, value)) {
            std::fprintf(stderr, "kesto-cli: expected KEY=VALUE, got \"%s\"\n", o.words[i].c_str());
            return 2;
        }
        if (row)
            row->emplace(key, value);
        else
            packet->setParam(key, value);
    }
    if (platform::Settings::instance().text("serviceNamespace").empty())
        std::fprintf(stderr, "kesto-cli: warning: no service namespace (give --namespace)\n");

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
    if (!Kesto::ReplyReader::fill(data, *packet)) {
        std::cout << "no \"" << method << "\" element in the reply\n";
        return 1;
    }
    std::cout << "params (" << packet->params.size() << "):\n";
    printMap(packet->params, "  ");
    std::cout << "rows (" << packet->rows.size() << ")"
              << (packet->rowElement.empty() ? "" : " of <" + packet->rowElement + ">") << ":\n";
    for (std::size_t i = 0; i < packet->rows.size(); ++i) {
        std::cout << "  row " << i << ":\n";
        printMap(packet->rows[i], "    ");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    Options o;
    if ((command != "encode" && command != "decode") || !parseOptions(argc, argv, o)) return usage();
    configure(argc, argv, o);
    return command == "encode" ? encode(o) : decode(o);
}
