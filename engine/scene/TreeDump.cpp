/*
 * Turns a node tree into text by a depth-first walk: a node appends its own line to one shared
 * string, then its children add theirs, one level deeper, in draw order. Fields equal to their
 * defaults are skipped, which keeps the lines short.
 */
#include "engine/scene/TreeDump.h"

#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/layout/Timeline.h"

namespace engine {
namespace {

std::string number(float v) {
    char buf[32];
    // %g drops trailing zeros, so 10.0 prints as 10; its six significant digits fit the buffer
    // with room to spare.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string pair(float a, float b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g,%g)", static_cast<double>(a), static_cast<double>(b));
    return buf;
}

void dumpNode(const Node& n, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += n.typeName();
    if (!n.name().empty()) out += " \"" + n.name() + "\"";
    if (n.tag() != kNoTag) out += " tag=" + std::to_string(n.tag());
    if (n.zOrder() != 0) out += " z=" + std::to_string(n.zOrder());
    if (n.position() != Vec2()) out += " pos=" + pair(n.position().x, n.position().y);
    if (n.size() != Size()) out += " size=" + pair(n.size().width, n.size().height);
    if (n.anchor() != Vec2()) out += " anchor=" + pair(n.anchor().x, n.anchor().y);
    // Equal axes give one number and unequal ones a pair: 2 and 2 print scale=2, 2 and 1 print
    // scale=(2,1).
    if (n.scaleX() != 1 || n.scaleY() != 1)
        out += n.scaleX() == n.scaleY() ? " scale=" + number(n.scaleX())
                                        : " scale=" + pair(n.scaleX(), n.scaleY());
    if (n.rotation() != 0) out += " rot=" + number(n.rotation());
    if (!n.isVisible()) out += " hidden";
    if (n.opacity() != 255) out += " opacity=" + std::to_string(n.opacity());
    if (n.color() != Rgb::white())
        out += " color=(" + std::to_string(n.color().r) + "," + std::to_string(n.color().g) + "," +
               std::to_string(n.color().b) + ")";
    // The node's type adds its own fields here, such as a label's text, between the shared
    // properties and the run state.
    n.describeState(out);
    if (n.isPaused()) out += " paused";
    if (std::size_t t = n.timerCount()) out += " timers=" + std::to_string(t);
    if (n.hasPausedActions()) out += " held";
    if (n.actionCount()) {
        out += " actions=";
        // Empty for the first name, so no comma leads the list.
        const char* sep = "";
        for (const Action* a : n.actions()) {
            out += sep;
            out += a->typeName();
            sep = ",";
        }
    }
    if (const Timeline* t = n.timeline()) {
        out += " timeline=" + std::to_string(t->currentFrame()) + "/" + std::to_string(t->endFrame());
        if (t->isPlaying()) out += " playing";
    }
    out += '\n';
    for (const Node* c : n.drawOrder()) dumpNode(*c, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    // A null root gives an empty string.
    if (root) dumpNode(*root, 0, out);
    return out;
}

}  // namespace engine
