/*
 * Reads text commands from a file descriptor, runs them against the shared Runtime and, with
 * pacing, ticks frames between them. run() gathers bytes in a buffer, runLines() cuts it into
 * lines, and execute() splits a line into words and calls the table entry named by the first word.
 * The constructor fills that table. Node paths are resolved by nodeAt(), which searches the
 * running scene from the top of the drawing down, while down, move and up share the held finger's
 * id and place. Quitting is a request kept by Runtime, which the loops check between steps.
 */
#include "engine/runner/ConsoleRunner.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeDump.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

// Seven digits, which is what the length check in tickCount() relies on.
constexpr long kMaxTicks = 1'000'000;

// The steady clock does not jump when the system time is set, so the differences taken in run()
// stay real elapsed time. Its zero point has no meaning.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs of blanks count as one and a carriage return counts as a blank, so lines ending in CR LF
// work too. There is no quoting: a name with a blank in it becomes two words.
ConsoleRunner::Args words(const std::string& line) {
    ConsoleRunner::Args out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A whole number in [1, kMaxTicks], or 0.
long tickCount(const std::string& text) {
    // Seven digits give at most 9,999,999, which fits even a 32-bit long, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 7) return 0;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // A written "0" also gives 0, so the caller rejects it together with malformed text. "1000000"
    // is accepted, "1000001" is not.
    return n <= kMaxTicks ? n : 0;
}

// A finite number written whole (no trailing characters).
bool number(const std::string& text, double& out) {
    // For an empty text strtod() would stop at its start, which is also its end, and the check
    // below would take it as 0.
    if (text.empty() || text.size() > 32) return false;
    char* end = nullptr;
    // strtod() sets errno on a range error but does not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // "12x" fails because the end pointer stops at the x, "1e999" because of errno, and "inf" or
    // "nan", which strtod() accepts, because of isfinite().
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

// A whole number in [0, 9999].
bool keyNumber(const std::string& text, int& out) {
    // Four digits cap the value at 9999. On failure out may hold a part of the number ("12a"
    // leaves 12), so it is to be used only after true.
    if (text.empty() || text.size() > 4) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Whether the node's own name and its parents' spell the path (its first name a child of any node).
bool spells(const Node* node, const std::vector<std::string>& names) {
    // Compares from the last name upwards: for "Image_base/Btn_ok" the node must be Btn_ok and its
    // parent Image_base. What lies above Image_base is not compared.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (!node || node->name() != names[i]) return false;
        node = node->parent();
    }
    // After the first name one more parent must exist, so the root of the tree is not matched by
    // its own name.
    return node != nullptr;
}

// A visible node under a hidden parent is not on the screen, so the whole chain up to the root has
// to be visible.
bool shown(const Node* node) {
    for (; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

// The nodes from the one drawn last to the one drawn first: a node's children of z 0 and up are over
// it, those below 0 under it. The first for which `take` says yes, or null.
Node* topmostFirst(Node* node, const std::function<bool(Node*)>& take) {
    // With children of z 2, 0 and -1 the first two and their subtrees are asked before the node
    // itself, and the third after it. Within each group the order is that of touchOrder().
    const std::vector<Node*> order = node->touchOrder();
    for (Node* child : order)
        if (child->zOrder() >= 0)
            if (Node* hit = topmostFirst(child, take)) return hit;
    // The node comes after the children drawn over it, so when parent and child both match, the
    // child wins.
    if (take(node)) return node;
    for (Node* child : order)
        if (child->zOrder() < 0)
            if (Node* hit = topmostFirst(child, take)) return hit;
    return nullptr;
}

// The node at a path: of the visible nodes that end it, the one drawn on top. Popups sit under
// unnamed layers (a popup on the logo, a box on a popup), so a path may start at any node of the
// tree; a node that a path names only further down is not at it.
Node* nodeAt(const std::string& path) {
    Scene* scene = Runtime::instance().runningScene();
    if (!scene || path.empty()) return nullptr;
    // Splits at each slash and keeps empty parts: "/Btn_ok" becomes "" and "Btn_ok", where the
    // empty name matches an unnamed parent. describe() writes unnamed nodes in the same way, so
    // its paths can be given back here.
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Visibility is part of the test, not checked afterwards, so a hidden node of the same path
    // does not stop the search from finding a visible one further down.
    return topmostFirst(scene, [&names](Node* n) { return spells(n, names) && shown(n); });
}

// Type "name" (path from the scene), for the runner's answers.
std::string describe(const Node* node) {
    std::string path;
    // Stops before the root, whose name is left out. Btn_ok in Image_base in an unnamed layer of
    // the scene gives "/Image_base/Btn_ok".
    for (const Node* n = node; n && n->parent(); n = n->parent())
        path = n->name() + (path.empty() ? "" : "/") + path;
    std::string out = node->typeName();
    if (!node->name().empty()) out += " \"" + node->name() + "\"";
    // For a node directly under the root the path is just its name, and repeating it would add
    // nothing.
    if (!path.empty() && path != node->name()) out += " (" + path + ")";
    return out;
}

// What took finger `id`, or that nothing did.
std::string takersOf(int id) {
    std::vector<Node*> takers = Runtime::instance().input().takers(id);
    if (takers.empty()) return "nothing took it";
    std::string out;
    for (const Node* n : takers) out += (out.empty() ? "" : ", ") + describe(n);
    return out;
}

// A point from "X Y" or from a node path (its centre); false with the reason written.
bool pointOf(const ConsoleRunner::Args& args, const char* command, float& x, float& y, std::ostream& out) {
    // args[0] is the command word, so two words mean a path and three mean X and Y. A lone number
    // such as "tap 5" is therefore looked up as a node name. On failure x and y are left as they
    // were.
    double dx = 0, dy = 0;
    if (args.size() == 2) {
        Node* node = nodeAt(args[1]);
        if (!node) {
            out << command << ": no node at \"" << args[1] << "\"\n";
            return false;
        }
        // Half the size is the centre in the node's own coordinates; toWorld() carries it through
        // the parents, so a moved or scaled node is still hit in its middle.
        Vec2 p = node->toWorld(Vec2(node->size().width / 2, node->size().height / 2));
        x = p.x;
        y = p.y;
        return true;
    }
    if (args.size() != 3 || !number(args[1], dx) || !number(args[2], dy)) {
        out << command << ": X and Y must be numbers, or give one node path\n";
        return false;
    }
    x = static_cast<float>(dx);
    y = static_cast<float>(dy);
    return true;
}

// %g drops trailing zeros, so 400 prints as "400" and 12.5 as "12.5"; with six significant digits
// two numbers fit the buffer easily.
std::string at(float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", static_cast<double>(x), static_cast<double>(y));
    return buf;
}

}  // namespace

// Registers the built-in commands through the same addCommand() that other modules use. The
// functions of down, move, up and help capture this, so a copied runner's commands would still act
// on the original, which has to outlive them.
ConsoleRunner::ConsoleRunner() : m_now(steadySeconds) {
    addCommand("tick", "tick [N]", "run N frames (default 1) at once, without waiting",
               [](const Args& args, std::ostream& out) {
                   long n = args.size() > 1 ? tickCount(args[1]) : 1;
                   // tickCount() answers 0 for anything out of range or not a number, so this one
                   // test covers both bad values and extra words.
                   if (n == 0 || args.size() > 2) {
                       out << "tick: N must be a whole number from 1 to " << kMaxTicks << "\n";
                       return;
                   }
                   Runtime& rt = Runtime::instance();
                   auto dt = static_cast<float>(rt.frameInterval());
                   // Each frame gets the nominal interval however long it really takes, so a
                   // script gives the same steps on any machine. A quit asked during a frame ends
                   // the loop early.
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
               "the node at PATH (\"Image_base/Btn_ok\", from the scene or from any layout in it); says what "
               "took the touch",
               [](const Args& args, std::ostream& out) {
                   float x = 0, y = 0;
                   if (!pointOf(args, "tap", x, y, out)) return;
                   InputDispatcher& input = Runtime::instance().input();
                   // A finger not in use keeps the tap apart from one held by down, so a tap can
                   // be made in the middle of a drag.
                   const int id = input.freeFinger();
                   input.touchDown(id, x, y);
                   // The takers are put into words while the touch is still on, before the lift
                   // can set off a button's action.
                   const std::string took = takersOf(id);
                   // The press itself may already have ended this touch, and then there is nothing
                   // to lift.
                   if (input.isDown(id)) input.touchUp(id, x, y);
                   out << "tapped " << (args.size() == 2 ? "\"" + args[1] + "\" at " : "") << at(x, y) << ": "
                       << took << "\n";
               });
    addCommand("down", "down X Y | down PATH", "press and hold at a point or on a node (then move, up)",
               [this](const Args& args, std::ostream& out) {
                   InputDispatcher& input = Runtime::instance().input();
                   // The stored id alone is not enough: the dispatcher may have ended that touch
                   // by itself, and then a new down is allowed.
                   if (m_heldFinger >= 0 && input.isDown(m_heldFinger)) {
                       out << "down: a finger is down already (up first)\n";
                       return;
                   }
                   float x = 0, y = 0;
                   if (!pointOf(args, "down", x, y, out)) return;
                   // The id and the place are kept in the runner because move and up arrive as
                   // separate commands, possibly many frames later.
                   m_heldFinger = input.freeFinger();
                   m_heldX = x;
                   m_heldY = y;
                   input.touchDown(m_heldFinger, x, y);
                   out << "down at " << at(x, y) << ": " << takersOf(m_heldFinger) << "\n";
               });
    addCommand("move", "move X Y", "move the finger held by down to (X, Y)",
               [this](const Args& args, std::ostream& out) {
                   InputDispatcher& input = Runtime::instance().input();
                   if (m_heldFinger < 0 || !input.isDown(m_heldFinger)) {
                       out << "move: no finger is down (down first)\n";
                       return;
                   }
                   double x = 0, y = 0;
                   // Unlike tap and down, move takes no path, so the words are parsed here and not
                   // by pointOf(). Parsing into locals keeps the held place unchanged when the
                   // input is bad.
                   if (args.size() != 3 || !number(args[1], x) || !number(args[2], y)) {
                       out << "move: X and Y must be numbers\n";
                       return;
                   }
                   m_heldX = static_cast<float>(x);
                   m_heldY = static_cast<float>(y);
                   input.touchMove(m_heldFinger, m_heldX, m_heldY);
                   out << "moved to " << at(m_heldX, m_heldY) << "\n";
               });
    addCommand("up", "up", "lift the finger held by down where it is",
               [this](const Args&, std::ostream& out) {
                   InputDispatcher& input = Runtime::instance().input();
                   if (m_heldFinger < 0 || !input.isDown(m_heldFinger)) {
                       out << "up: no finger is down\n";
                       return;
                   }
                   // The lift happens where down or the last move left the finger. Only the id is
                   // reset, so the place can still be printed below.
                   input.touchUp(m_heldFinger, m_heldX, m_heldY);
                   m_heldFinger = -1;
                   out << "up at " << at(m_heldX, m_heldY) << "\n";
               });
    addCommand("type", "type TEXT", "type TEXT into the text field that has the keyboard (tap it first)",
               [](const Args& args, std::ostream& out) {
                   TextField* field = TextField::keyboardOwner();
                   if (!field) {
                       out << "type: no text field has the keyboard (tap one first)\n";
                       return;
                   }
                   std::string text;
                   // The line was split at blanks, so the words are joined again with one blank
                   // each: "type a   b" types "a b".
                   for (std::size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
                   // A bare "type" gives an empty text, which is answered like a text the field
                   // refuses.
                   if (text.empty() || !field->typeText(text)) {
                       out << "type: nothing typed\n";
                       return;
                   }
                   out << "typed into " << describe(field) << ": \"" << field->text() << "\"\n";
               });
    addCommand("bg", "bg", "send the app to the background (the loop stops; the wall clock goes on)",
               [](const Args&, std::ostream& out) {
                   // The app is told first and the loop paused after; fg undoes the two in the
                   // opposite order.
                   Runtime& rt = Runtime::instance();
                   rt.enterBackground();
                   rt.pauseLoop();
                   out << "in the background\n";
               });
    addCommand("fg", "fg", "bring the app back to the foreground", [](const Args&, std::ostream& out) {
        Runtime& rt = Runtime::instance();
        rt.resumeLoop();
        rt.enterForeground();
        out << "in the foreground\n";
    });
    addCommand("load", "load PATH",
               "show the layout file at PATH (\"Popup/Notice/noticeLayer.csb\") as the running scene",
               [](const Args& args, std::ostream& out) {
                   if (args.size() != 2) {
                       out << "load: give one layout path\n";
                       return;
                   }
                   // The layout is loaded before a scene is made, so a bad path leaves the running
                   // scene as it is.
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
                   out << "loaded \"" << args[1] << "\"";
                   Timeline* timeline = LayoutLoader::loadTimeline(args[1]);
                   // A layout without a timeline, or with one of no length, is simply shown. The
                   // timeline is attached to the root before it is started.
                   if (timeline && timeline->duration() > 0) {
                       root->runTimeline(timeline);
                       timeline->playFrom(0, false);
                       out << ", its timeline playing (" << timeline->duration() << " frames)";
                   }
                   out << "\n";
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
    // The text is built when the command runs, so commands added after construction are listed
    // too.
    addCommand("help", "help", "list the commands",
               [this](const Args&, std::ostream& out) { out << helpText(); });
    // This only asks for the end; the loop sees the request once the command has returned.
    addCommand("quit", "quit", "end the runner",
               [](const Args&, std::ostream&) { Runtime::instance().quit(); });
}

void ConsoleRunner::addCommand(const std::string& name, const std::string& usage, const std::string& help,
                               Command fn) {
    // A replaced command keeps its place in the table and so in the help text. Names are unique as
    // a result, and execute() can stop at the first match.
    for (Entry& e : m_commands)
        if (e.name == name) {
            e = {name, usage, help, std::move(fn)};
            return;
        }
    m_commands.push_back({name, usage, help, std::move(fn)});
}

// True means that the command was found, not that it succeeded: a command with bad arguments
// writes its own message and still counts as run.
bool ConsoleRunner::execute(const std::string& line, std::ostream& out) {
    Args args = words(line);
    if (args.empty()) return true;
    for (const Entry& e : m_commands)
        if (e.name == args[0]) {
            // Adding an entry can move the table's storage, and replacing this one overwrites its
            // function; calling e.fn directly would destroy it while it runs.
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
    // Pads each usage to the widest so that the help texts line up. Among the built-in commands
    // the widest is "down X Y | down PATH" with 20 characters, so "tree" is followed by 20 - 4 + 2
    // = 18 blanks.
    std::size_t width = 0;
    for (const Entry& e : m_commands) width = std::max(width, e.usage.size());
    std::string text;
    for (const Entry& e : m_commands)
        text += "  " + e.usage + std::string(width - e.usage.size() + 2, ' ') + e.help + "\n";
    return text;
}

bool ConsoleRunner::runLines(std::string& buffer, std::ostream& out) {
    // The executed part is cut off once at the end, not line by line. From "tree\nta" the first
    // line runs and "ta" stays until the rest of it is read.
    std::size_t start = 0;
    for (std::size_t nl; (nl = buffer.find('\n', start)) != std::string::npos; start = nl + 1) {
        execute(buffer.substr(start, nl - start), out);
        if (Runtime::instance().quitRequested()) {
            // Lines that came in the same read after a quit are dropped, not run.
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
    // The time at which the next frame is due. Adding the interval to it, rather than to the
    // current time, keeps small delays from piling up.
    double next = m_now() + interval;
    std::string buffer;
    char chunk[4096];
    while (!rt.quitRequested()) {
        // A negative timeout makes poll() wait until there is input, which is what the loop does
        // without pacing.
        int timeoutMs = -1;
        if (pacing) {
            double wait = next - m_now();
            if (wait <= 0) {
                // Ticks before looking at the input. A lag under a quarter second is made up by
                // ticks in a row: 0.1 s behind at 60 frames a second is about six of them.
                rt.tick(static_cast<float>(interval));
                next += interval;
                // Fallen far behind (a long command): go on from now rather than in a burst.
                if (m_now() - next > 0.25) next = m_now() + interval;
                continue;
            }
            // Rounded up, so a wait of 16.2 ms becomes 17. Rounded down, the last part of a
            // millisecond would be spent spinning through polls with timeout 0.
            timeoutMs = static_cast<int>(std::ceil(wait * 1000));
        }
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        // A signal interrupted the wait, which is no error; the timeout is worked out afresh on
        // the next turn.
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // The time ran out without input, so the next turn finds the frame due.
        if (ready == 0) continue;
        // The descriptor is ready, so this takes what is there, up to one chunk; a longer input is
        // picked up on later turns.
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
