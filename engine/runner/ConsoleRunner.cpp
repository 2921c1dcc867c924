#include "engine/runner/ConsoleRunner.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/NodePath.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeDump.h"

namespace engine {
namespace {

constexpr long kMaxTicks = 1'000'000;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ConsoleRunner::Args words(const std::string& line) {
    ConsoleRunner::Args out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A whole number in [1, kMaxTicks], or 0.
long tickCount(const std::string& text) {
    if (text.empty() || text.size() > 7) return 0;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= kMaxTicks ? n : 0;
}

// A finite number written whole (no trailing characters).
bool number(const std::string& text, double& out) {
    if (text.empty() || text.size() > 32) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

// A whole number in [0, 9999].
bool keyNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 4) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// The node at a path from the running scene, or from one of its children (a layout's root),
// topmost first.
Node* nodeAt(const std::string& path) {
    Scene* scene = Runtime::instance().runningScene();
    if (!scene) return nullptr;
    if (Node* n = findByPath(scene, path)) return n;
    for (Node* child : scene->touchOrder())
        if (Node* n = findByPath(child, path)) return n;
    return nullptr;
}

}  // namespace

ConsoleRunner::ConsoleRunner() : m_now(steadySeconds) {
    addCommand("tick", "tick [N]", "run N frames (default 1) at once, without waiting",
               [](const Args& args, std::ostream& out) {
                   long n = args.size() > 1 ? tickCount(args[1]) : 1;
                   if (n == 0 || args.size() > 2) {
                       out << "tick: N must be a whole number from 1 to " << kMaxTicks << "\n";
                       return;
                   }
                   Runtime& rt = Runtime::instance();
                   auto dt = static_cast<float>(rt.frameInterval());
                   for (long i = 0; i < n && !rt.quitRequested(); ++i) rt.tick(dt);
                   char buf[64];
                   std::snprintf(buf, sizeof buf, "%.3f", rt.clock().seconds());
                   out << "ticked " << n << (n == 1 ? " frame" : " frames") << ", time " << buf << " s\n";
               });
    addCommand("tree", "tree", "print the running scene's node tree", [](const Args&, std::ostream& out) {
        Scene* scene = Runtime::instance().runningScene();
        out << (scene ? dumpTree(scene) : std::string("(no scene)\n"));
    });
    addCommand("tap", "tap X Y | tap PATH",
               "touch and lift at (X, Y) in design space (800x480, origin bottom left), or at the centre of "
               "the node at PATH (\"Image_base/Btn_ok\", from the scene or from any layout in it)",
               [](const Args& args, std::ostream& out) {
                   double x = 0, y = 0;
                   if (args.size() == 2) {
                       Node* node = nodeAt(args[1]);
                       if (!node) {
                           out << "tap: no node at \"" << args[1] << "\"\n";
                           return;
                       }
                       Vec2 p = node->toWorld(Vec2(node->size().width / 2, node->size().height / 2));
                       Runtime::instance().input().tap(p.x, p.y);
                       out << "tapped \"" << args[1] << "\" at (" << p.x << "," << p.y << ")\n";
                       return;
                   }
                   if (args.size() != 3 || !number(args[1], x) || !number(args[2], y)) {
                       out << "tap: X and Y must be numbers, or give one node path\n";
                       return;
                   }
                   Runtime::instance().input().tap(static_cast<float>(x), static_cast<float>(y));
                   out << "tapped (" << args[1] << "," << args[2] << ")\n";
               });
    addCommand("load", "load PATH",
               "show the layout file at PATH (\"Popup/Notice/noticeLayer.csb\") as the running scene",
               [](const Args& args, std::ostream& out) {
                   if (args.size() != 2) {
                       out << "load: give one layout path\n";
                       return;
                   }
                   Node* root = LayoutLoader::load(args[1]);
                   Scene* scene = root ? Scene::create() : nullptr;
                   if (!scene) {
                       out << "load: \"" << args[1] << "\" did not load (the log says why)\n";
                       return;
                   }
                   scene->addChild(root);
                   Runtime& rt = Runtime::instance();
                   rt.startScene(scene);
                   // A switch waits for the end of a frame: one without time shows it now.
                   if (rt.hasPendingSceneChange()) rt.tick(0);
                   out << "loaded \"" << args[1] << "\"\n";
               });
    addCommand("key", "key N", "press and release key code N (6 back, 7 backspace, 77 the digit 1)",
               [](const Args& args, std::ostream& out) {
                   int code = 0;
                   if (args.size() != 2 || !keyNumber(args[1], code)) {
                       out << "key: N must be a whole number from 0 to 9999\n";
                       return;
                   }
                   Runtime::instance().input().key(static_cast<KeyCode>(code));
                   out << "key " << code << "\n";
               });
    addCommand("help", "help", "list the commands",
               [this](const Args&, std::ostream& out) { out << helpText(); });
    addCommand("quit", "quit", "end the runner",
               [](const Args&, std::ostream&) { Runtime::instance().quit(); });
}

void ConsoleRunner::addCommand(const std::string& name, const std::string& usage, const std::string& help,
                               Command fn) {
    for (Entry& e : m_commands)
        if (e.name == name) {
            e = {name, usage, help, std::move(fn)};
            return;
        }
    m_commands.push_back({name, usage, help, std::move(fn)});
}

bool ConsoleRunner::execute(const std::string& line, std::ostream& out) {
    Args args = words(line);
    if (args.empty()) return true;
    for (const Entry& e : m_commands)
        if (e.name == args[0]) {
            Command fn = e.fn;  // it may add commands
            fn(args, out);
            out.flush();
            return true;
        }
    out << "unknown command: " << args[0] << " (help lists the commands)\n";
    out.flush();
    return false;
}

std::string ConsoleRunner::helpText() const {
    std::size_t width = 0;
    for (const Entry& e : m_commands) width = std::max(width, e.usage.size());
    std::string text;
    for (const Entry& e : m_commands)
        text += "  " + e.usage + std::string(width - e.usage.size() + 2, ' ') + e.help + "\n";
    return text;
}

bool ConsoleRunner::runLines(std::string& buffer, std::ostream& out) {
    std::size_t start = 0;
    for (std::size_t nl; (nl = buffer.find('\n', start)) != std::string::npos; start = nl + 1) {
        execute(buffer.substr(start, nl - start), out);
        if (Runtime::instance().quitRequested()) {
            buffer.clear();
            return false;
        }
    }
    buffer.erase(0, start);
    return true;
}

int ConsoleRunner::run(int fd, std::ostream& out, bool pacing) {
    Runtime& rt = Runtime::instance();
    const double interval = rt.frameInterval();
    double next = m_now() + interval;
    std::string buffer;
    char chunk[4096];
    while (!rt.quitRequested()) {
        int timeoutMs = -1;
        if (pacing) {
            double wait = next - m_now();
            if (wait <= 0) {
                rt.tick(static_cast<float>(interval));
                next += interval;
                // Fallen far behind (a long command): go on from now rather than in a burst.
                if (m_now() - next > 0.25) next = m_now() + interval;
                continue;
            }
            timeoutMs = static_cast<int>(std::ceil(wait * 1000));
        }
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) continue;
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            // End of input: a last line without a line feed still counts.
            if (!buffer.empty()) execute(buffer, out);
            break;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        if (!runLines(buffer, out)) break;
    }
    out.flush();
    return 0;
}

}  // namespace engine
