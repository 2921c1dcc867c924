/*
 * Turns layout JSON into a LayoutDocument, and a LayoutDocument into live nodes, as two separate
 * passes. Reader walks the parsed JSON through JsonFields objects that share one error string, and
 * fills NodeSpec and TimelineDefinition values. buildTree then works from the NodeSpec tree alone:
 * makeNode picks the class, applyCommon sets what nodes share, applyType adds what the type needs,
 * and the children follow by recursion. load() and loadTimeline() both go through cachedLayout,
 * which keeps the checked document under its resolved file name; parse() and read() go past that
 * cache.
 */
#include "engine/layout/LayoutLoader.h"

#include <json/value.h>

#include <sys/stat.h>

#include <climits>
#include <map>
#include <memory>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "engine/graphics/GridSurface.h"
#include "engine/ui/ImageView.h"
#include "engine/base/Files.h"
#include "engine/base/JsonFields.h"
#include "engine/ui/Label.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/layout/Timeline.h"

namespace engine {
namespace {

// Limits for the numbers in a layout, applied to both signs: a scale of -1 passes, one of 1001
// does not. kMaxCoordinate also caps sizes, and the same limits serve for timeline keys, so a
// track cannot state a position or scale that a node could not.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxScale = 1000;
constexpr float kMaxRotation = 1000000;
constexpr float kMaxAnchor = 100;
constexpr int kMaxZ = 1000000;

struct TypeName {
    NodeType type;
    const char* name;
};

// Searched in both directions, by nodeType() and nodeTypeName(). A new NodeType needs a row here,
// or layouts cannot name it and nodeTypeName() answers "Node" for it; it also needs a case in
// makeNode, which otherwise returns null.
constexpr TypeName kTypeNames[] = {
    {NodeType::Node, "Node"},
    {NodeType::Sprite, "Sprite"},
    {NodeType::ImageView, "ImageView"},
    {NodeType::Button, "Button"},
    {NodeType::CheckBox, "CheckBox"},
    {NodeType::Label, "Label"},
    {NodeType::DigitLabel, "DigitLabel"},
    {NodeType::TextField, "TextField"},
    {NodeType::ProgressBar, "ProgressBar"},
    {NodeType::ScrollView, "ScrollView"},
    {NodeType::Panel, "Panel"},
    {NodeType::Particle, "Particle"},
    {NodeType::GridSurface, "GridSurface"},
};

// Decides whether Reader looks at "touchable". Plain nodes, sprites, particles and grid surfaces
// fall to the default, so for them the key is not read; a new widget class has to be added here
// for its key to count.
bool isWidget(NodeType t) {
    switch (t) {
        case NodeType::ImageView:
        case NodeType::Button:
        case NodeType::CheckBox:
        case NodeType::Label:
        case NodeType::DigitLabel:
        case NodeType::TextField:
        case NodeType::ProgressBar:
        case NodeType::ScrollView:
        case NodeType::Panel:
            return true;
        default:
            return false;
    }
}

// --- Reading --------------------------------------------------------------------------------------

class Reader {
public:
    // Holds the caller's string by reference, so the string must outlive the Reader. Use one
    // Reader for one document: m_nodes is never set back to 0.
    explicit Reader(std::string& error) : m_error(error) {}

    // Both members are fetched and the top level is finished before either is read, so a problem
    // at the top is reported ahead of one inside the tree. The timeline is optional, and without
    // one doc.timeline stays unset. On failure doc may be partly filled.
    bool document(const Json::Value& root, LayoutDocument& doc) {
        JsonFields f(root, "", m_error);
        const Json::Value* tree = f.member("root");
        const Json::Value* timeline = f.member("timeline");
        if (!f.finish()) return false;
        if (!tree) {
            f.fail("the layout has no root node");
            return false;
        }
        if (!node(*tree, "root", 1, doc.root)) return false;
        if (timeline) {
            doc.timeline.emplace();
            if (!readTimeline(*timeline, *doc.timeline)) return false;
        }
        return true;
    }

private:
    // Returns nothing: a bad picture leaves its message in the m_error shared with the caller's
    // JsonFields, and `out` stays as it was. An absent key is no error here.
    void picture(JsonFields& f, const char* key, Picture& out) {
        const Json::Value* v = f.member(key);
        if (!v) return;
        std::string where = f.path() + "." + key;
        JsonFields p(*v, where, m_error);
        std::string frame, file;
        p.text("frame", frame, true);
        p.text("file", file, true);
        if (!p.finish()) return;
        // The two are equal when both are empty or both are given, and either case is refused.
        // {"frame": "a"} gives true == false backwards, false == true, and passes as a sheet
        // frame.
        if (frame.empty() == file.empty()) {
            p.fail("a picture names either a \"frame\" or a \"file\"");
            return;
        }
        out = frame.empty() ? Picture(file, PictureSource::File) : Picture(frame, PictureSource::Frame);
    }

    // A number for both, or a list of two.
    static void scale(JsonFields& f, const char* key, float& x, float& y) {
        // The caller's x and y go in as the starting value, which is why key() sets both to 1
        // before it calls this.
        Vec2 p(x, y);
        f.pairOrNumber(key, p, -kMaxScale, kMaxScale);
        x = p.x;
        y = p.y;
    }

    // Reads one node into n, then its children by recursion. The steps are ordered: depth and
    // count first, then the type, because the type decides which further keys are asked for.
    // `where` is the path used in messages, such as "root/menu/#2".
    bool node(const Json::Value& v, const std::string& where, int depth, NodeSpec& n) {
        // The root is at depth 1, so with a limit of 48 the 48th level passes and the 49th is
        // refused. This also bounds the recursion here and, for documents that were read, the
        // recursion in buildTree.
        if (depth > LayoutLoader::kMaxDepth) {
            m_error = where + ": nodes nested deeper than " + std::to_string(LayoutLoader::kMaxDepth);
            return false;
        }
        // Counts over the whole document, not per parent: the 20000th node passes and the 20001st
        // stops the reading.
        if (++m_nodes > LayoutLoader::kMaxNodes) {
            m_error = where + ": more than " + std::to_string(LayoutLoader::kMaxNodes) + " nodes";
            return false;
        }
        JsonFields f(v, where, m_error);
        std::string typeName = "Node";
        // A node without "type" is a plain Node. The ok() test comes before the lookup so that a
        // value of the wrong kind is not followed by a message about an unknown type.
        f.text("type", typeName);
        if (!f.ok()) return false;
        std::optional<NodeType> type = nodeType(typeName);
        if (!type) {
            f.failAt("type", "unknown node type \"" + typeName + "\"");
            return false;
        }
        n.type = *type;
        f.text("name", n.name);
        f.integer("tag", n.tag, INT_MIN, INT_MAX);
        f.integer("trackTag", n.trackTag, INT_MIN, INT_MAX);
        f.pair("position", n.position, -kMaxCoordinate, kMaxCoordinate);
        optionalPair(f, "anchor", n.anchor, -kMaxAnchor, kMaxAnchor);
        // n.size is filled only when the key is there. applyCommon relies on the difference: an
        // unset size leaves the node the size it was created with, which a zero size would not.
        if (f.has("size")) {
            Size s;
            f.size("size", s, kMaxCoordinate);
            n.size = s;
        }
        scale(f, "scale", n.scaleX, n.scaleY);
        f.number("rotation", n.rotation, -kMaxRotation, kMaxRotation);
        f.integer("z", n.z, -kMaxZ, kMaxZ);
        f.boolean("visible", n.visible);
        f.integer("opacity", n.opacity, 0, 255);
        f.color("color", n.color);
        f.integer("userInt", n.userInt, INT_MIN, INT_MAX);
        if (n.type == NodeType::Sprite || n.type == NodeType::ImageView || n.type == NodeType::Button)
            f.boolean("flipX", n.flipX);
        if (isWidget(n.type) && f.has("touchable")) {
            bool on = false;
            f.boolean("touchable", on);
            n.touchable = on;
        }
        typeFields(f, n);
        // The children are fetched before finish() but read after it, so the node's own problems
        // are reported before those of its children.
        const Json::Value* kids = f.member("children");
        if (!f.finish()) return false;
        if (!kids) return true;
        if (!kids->isArray()) {
            f.failAt("children", "must be a list of nodes");
            return false;
        }
        for (Json::ArrayIndex i = 0; i < kids->size(); ++i) {
            const Json::Value& c = (*kids)[i];
            // The isObject() test has to come first, because looking up a key in a JSON value that
            // is a number or a string is an error in itself. A child that is no object gets an
            // empty name here and is dealt with by its own node() call.
            std::string childName =
                c.isObject() && c["name"].isString() ? c["name"].asString() : std::string();
            // An unnamed child goes by its index: the third child of "root" is "root/#2", while
            // one named "ok" is "root/ok".
            std::string childWhere = where + "/" + (childName.empty() ? "#" + std::to_string(i) : childName);
            // The child is read straight into its place in n.children. The reference holds through
            // the recursion, since deeper calls add to the child's own list and not to this one.
            if (!node(c, childWhere, depth + 1, n.children.emplace_back())) return false;
        }
        return true;
    }

    void optionalPair(JsonFields& f, const char* key, std::optional<Vec2>& out, float lo, float hi) {
        if (!f.has(key)) return;
        Vec2 p;
        f.pair(key, p, lo, hi);
        out = p;
    }

    // Asks for the keys that belong to n.type, so n.type must be set before the call. It returns
    // nothing: node() learns of a problem from the finish() that follows.
    void typeFields(JsonFields& f, NodeSpec& n) {
        switch (n.type) {
            case NodeType::Sprite:
            case NodeType::ImageView:
                picture(f, "picture", n.picture);
                return;
            case NodeType::Button:
                picture(f, "normal", n.normal);
                picture(f, "pressed", n.pressed);
                picture(f, "disabled", n.disabled);
                return;
            case NodeType::CheckBox:
                picture(f, "box", n.box);
                picture(f, "mark", n.mark);
                f.boolean("selected", n.selected);
                return;
            case NodeType::Label:
                textStyle(f, n);
                textColor(f, n);
                if (const Json::Value* o = f.member("outline")) {
                    // The outline is an object of its own, read with its own path, so a bad width
                    // is reported under the node's path plus ".outline".
                    JsonFields of(*o, f.path() + ".outline", m_error);
                    of.color("color", n.outlineColor);
                    of.integer("width", n.outlineWidth, 0, 100);
                    of.finish();
                }
                if (f.has("box")) {
                    Size b;
                    f.size("box", b, kMaxCoordinate);
                    // Only the width is tested, so this check has nothing against a box with a
                    // height of 0.
                    if (f.ok() && b.width <= 0) f.failAt("box", "needs a width above 0");
                    n.labelBox = b;
                }
                return;
            case NodeType::TextField:
                textStyle(f, n);
                textColor(f, n);
                f.text("placeholder", n.placeholder);
                f.integer("maxLength", n.maxLength, 0, 10000);
                return;
            case NodeType::DigitLabel: {
                f.text("text", n.text);
                f.text("atlas", n.atlas);
                f.size("itemSize", n.itemSize, kMaxCoordinate);
                std::string first;
                f.text("firstChar", first);
                if (f.has("firstChar") && f.ok()) {
                    // Counts bytes, not letters: "0" is one byte of value 48 and passes, while an
                    // accented letter takes two bytes in UTF-8 and is refused. Codes 32 to 126
                    // leave out control characters.
                    if (first.size() != 1 || first[0] < 32 || first[0] > 126)
                        f.failAt("firstChar", "must be one printable ASCII character");
                    else
                        n.firstChar = first[0];
                }
                return;
            }
            case NodeType::ProgressBar:
                picture(f, "picture", n.picture);
                f.number("percent", n.percent, 0, 100);
                return;
            case NodeType::ScrollView: {
                if (f.has("direction")) {
                    std::string d;
                    f.text("direction", d);
                    // The spelling is checked here because applyType treats a word it does not
                    // know as vertical.
                    if (f.ok() && d != "vertical" && d != "horizontal" && d != "both" && d != "none")
                        f.failAt("direction", "must be \"vertical\", \"horizontal\", \"both\" or \"none\"");
                    n.direction = d;
                }
                if (f.has("innerSize")) {
                    Size s;
                    f.size("innerSize", s, kMaxCoordinate);
                    n.innerSize = s;
                }
                clipping(f, n);
                return;
            }
            case NodeType::Panel:
                clipping(f, n);
                return;
            case NodeType::Particle:
                f.text("file", n.particleFile, true);
                // Tested only while nothing else is wrong, so that a "file" of the wrong kind is
                // not reported as a missing one.
                if (f.ok() && !f.has("file")) f.fail("a particle node needs its \"file\"");
                return;
            default:
                return;
        }
    }

    void textStyle(JsonFields& f, NodeSpec& n) {
        f.text("text", n.text);
        f.text("font", n.font);
        if (f.has("fontSize")) {
            float s = 0;
            f.number("fontSize", s, 1, 1000);
            n.fontSize = s;
        }
    }

    void textColor(JsonFields& f, NodeSpec& n) {
        // Left unset without the key, so that applyType keeps the colour the label or text field
        // was created with.
        if (!f.has("textColor")) return;
        Color4B c;
        f.color("textColor", c);
        n.textColor = c;
    }

    void clipping(JsonFields& f, NodeSpec& n) {
        if (!f.has("clipping")) return;
        bool on = false;
        f.boolean("clipping", on);
        n.clipping = on;
    }

    // --- Timeline ---------------------------------------------------------------------------------

    bool list(JsonFields& f, const char* key, const Json::Value*& out) {
        // An absent list is allowed: `out` is then null, and the loops in readTimeline test the
        // pointer before they ask for a size. track() refuses the null itself, because a track
        // must have keys.
        out = f.member(key);
        if (out && !out->isArray()) {
            f.failAt(key, "must be a list");
            return false;
        }
        return f.ok();
    }

    // Reads the three lists and works out the duration along the way, then hands the whole to
    // Timeline::validate for the rules that span several entries. An entry is added to t before it
    // is checked, so after a failure t holds a partial timeline.
    bool readTimeline(const Json::Value& v, TimelineDefinition& t) {
        JsonFields f(v, "timeline", m_error);
        // -1 lies outside the accepted range and marks "not given", which keeps a stated duration
        // of 0 apart from a missing one.
        int duration = -1;
        f.integer("duration", duration, 0, Timeline::kMaxFrames);
        const Json::Value *animations = nullptr, *events = nullptr, *tracks = nullptr;
        if (!list(f, "animations", animations) || !list(f, "events", events) || !list(f, "tracks", tracks))
            return false;
        if (!f.finish()) return false;
        // The latest frame seen in animations, events and keys, used when the layout states no
        // duration.
        int last = 0;
        std::set<std::string> names;
        for (Json::ArrayIndex i = 0; animations && i < animations->size(); ++i) {
            TimelineAnimation& a = t.animations.emplace_back();
            JsonFields af((*animations)[i], "timeline.animations[" + std::to_string(i) + "]", m_error);
            af.text("name", a.name, true);
            af.integer("start", a.start, 0, Timeline::kMaxFrames);
            af.integer("end", a.end, 0, Timeline::kMaxFrames);
            // The reads alone would let an absent key pass with the field's default, so presence
            // is asked for separately.
            if (af.ok() && (!af.has("name") || !af.has("start") || !af.has("end")))
                af.fail("an animation has a name, a start and an end");
            // insert() gives false in `second` when the name is already in the set, so the second
            // animation of a name is refused, whatever its frames.
            if (af.ok() && !names.insert(a.name).second) af.fail("animation \"" + a.name + "\" twice");
            if (!af.finish()) return false;
            last = std::max(last, a.end);
        }
        for (Json::ArrayIndex i = 0; events && i < events->size(); ++i) {
            TimelineEvent& e = t.events.emplace_back();
            JsonFields ef((*events)[i], "timeline.events[" + std::to_string(i) + "]", m_error);
            ef.integer("frame", e.frame, 0, Timeline::kMaxFrames);
            ef.text("name", e.name);
            if (ef.ok() && !ef.has("frame")) ef.fail("an event has a frame");
            if (!ef.finish()) return false;
            last = std::max(last, e.frame);
        }
        for (Json::ArrayIndex i = 0; tracks && i < tracks->size(); ++i) {
            if (!track((*tracks)[i], "timeline.tracks[" + std::to_string(i) + "]", t.tracks.emplace_back()))
                return false;
            for (const TimelineKey& k : t.tracks.back().keys) last = std::max(last, k.frame);
        }
        // With an animation ending at 40, an event at 55 and a last key at 30, a missing duration
        // becomes 55. A stated one is kept, even 0, and is not raised to the last frame here.
        t.duration = duration >= 0 ? duration : last;
        std::string problem;
        if (!Timeline::validate(t, problem)) {
            m_error = "timeline: " + problem;
            return false;
        }
        return true;
    }

    // Reads the property before the keys, since key() needs it to know what a value looks like.
    // All three members must be present; an empty list of keys gets through this check.
    bool track(const Json::Value& v, const std::string& where, TimelineTrack& t) {
        JsonFields f(v, where, m_error);
        f.integer("trackTag", t.trackTag, INT_MIN, INT_MAX);
        std::string property;
        f.text("property", property);
        const Json::Value* keys = nullptr;
        if (!list(f, "keys", keys) || !f.finish()) return false;
        if (!f.has("trackTag") || !f.has("property") || !keys) {
            f.fail("a track has a trackTag, a property and its keys");
            return false;
        }
        static const std::pair<const char*, TrackProperty> kProperties[] = {
            {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
            {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
            {"color", TrackProperty::Color},       {"visible", TrackProperty::Visible},
            {"frame", TrackProperty::Frame},
        };
        // TrackProperty has no value for "unknown", hence the flag. Names are compared exactly, so
        // "Position" is not found.
        bool known = false;
        for (const auto& [name, p] : kProperties)
            if (property == name) {
                t.property = p;
                known = true;
            }
        if (!known) {
            f.failAt("property", "unknown property \"" + property + "\"");
            return false;
        }
        for (Json::ArrayIndex i = 0; i < keys->size(); ++i)
            if (!key((*keys)[i], where + ".keys[" + std::to_string(i) + "]", t.property,
                     t.keys.emplace_back()))
                return false;
        return true;
    }

    // Packs a value of some kind into the key's floats: position and scale use a and b, colour
    // uses a, b and c, and rotation, opacity and visibility use a alone. A frame key fills
    // k.picture instead.
    bool key(const Json::Value& v, const std::string& where, TrackProperty property, TimelineKey& k) {
        JsonFields f(v, where, m_error);
        f.integer("frame", k.frame, 0, Timeline::kMaxFrames);
        std::string ease = "linear";
        f.text("ease", ease);
        if (f.ok() && ease != "linear" && ease != "step") f.failAt("ease", "must be \"linear\" or \"step\"");
        // Words other than "linear" and "step" were reported on the line before, so Linear here
        // stands for the default or the word itself.
        k.ease = ease == "step" ? KeyEase::Step : KeyEase::Linear;
        // The member this kind of key cannot do without; the frame property changes it to
        // "picture". It serves for both the test and the message at the end.
        const char* needs = "value";
        switch (property) {
            case TrackProperty::Position: {
                Vec2 p;
                f.pair("value", p, -kMaxCoordinate, kMaxCoordinate);
                k.a = p.x;
                k.b = p.y;
                break;
            }
            case TrackProperty::Scale:
                // The starting value that scale() takes in; a single number then sets both axes,
                // so 2 gives a = 2 and b = 2.
                k.a = k.b = 1;
                scale(f, "value", k.a, k.b);
                break;
            case TrackProperty::Rotation:
                f.number("value", k.a, -kMaxRotation, kMaxRotation);
                break;
            case TrackProperty::Opacity: {
                // Opacity stays on the 0 to 255 scale as a float, so 128 is stored as 128.0 and
                // not as a fraction.
                int o = 255;
                f.integer("value", o, 0, 255);
                k.a = static_cast<float>(o);
                break;
            }
            case TrackProperty::Color: {
                Rgb c;
                f.color("value", c);
                k.a = c.r;
                k.b = c.g;
                k.c = c.b;
                break;
            }
            case TrackProperty::Visible: {
                bool on = true;
                f.boolean("value", on);
                k.a = on ? 1.0f : 0.0f;
                break;
            }
            case TrackProperty::Frame: {
                needs = "picture";
                picture(f, "picture", k.picture);
                break;
            }
        }
        // Defaults such as 255 or true would hide a missing value, so the key must actually be in
        // the JSON.
        if (f.ok() && (!f.has("frame") || !f.has(needs)))
            f.fail(std::string("a key has a frame and a ") + needs);
        return f.finish();
    }

    // Shared by all the JsonFields this Reader makes, which is how a problem found deep in the
    // tree reaches the caller with its path.
    std::string& m_error;
    int m_nodes = 0;
};

// --- Building -------------------------------------------------------------------------------------

Node* makeNode(const NodeSpec& desc) {
    // Creates the object only; most settings come later. Sprites, particles and grid surfaces are
    // the exceptions: they take their picture, file or size from desc here, and applyType does not
    // set those again. The class made for a type must match the cast in applyType.
    switch (desc.type) {
        case NodeType::Node:
            return Node::create();
        case NodeType::Sprite: {
            const Picture& p = desc.picture;
            Sprite* s = p.empty()                         ? nullptr
                        : p.source == PictureSource::File ? Sprite::createFromFile(p.name)
                                                          : Sprite::createFromFrame(p.name);
            // A missing picture (the caches log it) leaves an empty sprite in its place.
            return s ? s : createObject<Sprite>();
        }
        case NodeType::ImageView:
            return ImageView::create();
        case NodeType::Button:
            return Button::create();
        case NodeType::CheckBox:
            return CheckBox::create();
        case NodeType::Label:
            return Label::create();
        case NodeType::DigitLabel:
            return DigitLabel::create();
        case NodeType::TextField:
            return TextField::create();
        case NodeType::ProgressBar:
            return ProgressBar::create();
        case NodeType::ScrollView:
            return ScrollView::create();
        case NodeType::Panel:
            return Panel::create();
        case NodeType::Particle: {
            ParticleSystem* p = ParticleSystem::load(desc.particleFile);
            // A missing particle file leaves an empty system, so that the screen still has its node.
            if (!p && (p = ParticleSystem::create())) {
                p->setTotalParticles(0);
                p->stop();
            }
            return p;
        }
        case NodeType::GridSurface:
            // A surface without a size in the layout gets a default Size at the origin.
            return GridSurface::create(Rect(Vec2(), desc.size.value_or(Size())));
    }
    return nullptr;
}

// Runs before applyType. Optional fields that are unset are skipped, so the class's own anchor,
// size, touch and clipping defaults stay; the plain fields are written in any case.
void applyCommon(const NodeSpec& desc, Node& n) {
    n.setName(desc.name);
    n.setTag(desc.tag);
    n.setTrackTag(desc.trackTag);
    n.setPosition(desc.position);
    if (desc.anchor) n.setAnchor(*desc.anchor);
    if (desc.size) {
        // The scroll view's own setSize raises its inner size to the view.
        if (auto* view = dynamic_cast<ScrollView*>(&n))
            view->setSize(*desc.size);
        else
            n.setSize(*desc.size);
    }
    n.setScale(desc.scaleX, desc.scaleY);
    n.setRotation(desc.rotation);
    n.setZOrder(desc.z);
    n.setVisible(desc.visible);
    n.setOpacity(desc.opacity);
    n.setColor(desc.color);
    n.setUserInt(desc.userInt);
    // Fades and tints of a layout's root reach its whole tree.
    n.setPropagateOpacity(true);
    n.setPropagateColor(true);
    // touchable and clipping exist on widgets only, so for a node of another class both are passed
    // over, even if the NodeSpec sets them.
    if (auto* w = dynamic_cast<Widget*>(&n)) {
        if (desc.touchable) w->setTouchable(*desc.touchable);
        if (desc.clipping) w->setClipping(*desc.clipping);
    }
}

// `set` is one of Button's three picture setters. An empty picture skips the call, so a button
// with no "pressed" picture is not told to show a nameless one.
void setPicture(const Picture& p, void (Button::*set)(const std::string&, PictureSource), Button& b) {
    if (!p.empty()) (b.*set)(p.name, p.source);
}

// What the type adds, after the size (a button places its pictures at its centre).
void applyType(const NodeSpec& desc, Node& n) {
    // The static casts are unchecked: n must be the object that makeNode made from this same desc,
    // otherwise they treat it as a class it is not.
    switch (desc.type) {
        case NodeType::Sprite:
            static_cast<Sprite&>(n).setFlipX(desc.flipX);
            return;
        case NodeType::ImageView: {
            auto& v = static_cast<ImageView&>(n);
            if (!desc.picture.empty()) v.setPicture(desc.picture.name, desc.picture.source);
            v.setFlipX(desc.flipX);
            return;
        }
        case NodeType::Button: {
            auto& b = static_cast<Button&>(n);
            setPicture(desc.normal, &Button::setNormalPicture, b);
            setPicture(desc.pressed, &Button::setPressedPicture, b);
            setPicture(desc.disabled, &Button::setDisabledPicture, b);
            b.setFlipX(desc.flipX);
            return;
        }
        case NodeType::CheckBox: {
            auto& c = static_cast<CheckBox&>(n);
            if (!desc.box.empty()) c.setBoxPicture(desc.box.name, desc.box.source);
            if (!desc.mark.empty()) c.setMarkPicture(desc.mark.name, desc.mark.source);
            c.setSelected(desc.selected);
            return;
        }
        case NodeType::Label: {
            auto& l = static_cast<Label&>(n);
            if (!desc.font.empty()) l.setFont(desc.font);
            if (desc.fontSize) l.setFontSize(*desc.fontSize);
            if (desc.textColor) l.setTextColor(*desc.textColor);
            // A width of 0 means no outline, and the outline colour is then not used.
            if (desc.outlineWidth > 0) l.setOutline(desc.outlineColor, desc.outlineWidth);
            if (desc.labelBox) l.setBox(*desc.labelBox);
            l.setText(desc.text);  // its size comes from the text
            return;
        }
        case NodeType::DigitLabel: {
            auto& d = static_cast<DigitLabel&>(n);
            // The item size and first character describe the atlas, so without an atlas they are
            // not applied.
            if (!desc.atlas.empty()) d.setAtlas(desc.atlas, desc.itemSize, desc.firstChar);
            d.setText(desc.text);
            return;
        }
        case NodeType::TextField: {
            auto& t = static_cast<TextField&>(n);
            if (!desc.font.empty()) t.setFont(desc.font);
            if (desc.fontSize) t.setFontSize(*desc.fontSize);
            if (desc.textColor) t.setTextColor(*desc.textColor);
            t.setPlaceholder(desc.placeholder);
            t.setMaxLength(desc.maxLength);
            t.setText(desc.text);
            return;
        }
        case NodeType::ProgressBar: {
            auto& p = static_cast<ProgressBar&>(n);
            if (!desc.picture.empty()) p.setPicture(desc.picture.name, desc.picture.source);
            p.setProgress(desc.percent);
            return;
        }
        case NodeType::ScrollView: {
            auto& v = static_cast<ScrollView&>(n);
            if (desc.direction) {
                const std::string& d = *desc.direction;
                // Vertical is the fallback. A document that was read can only hold the four known
                // words, but a NodeSpec built in code has not been through that check.
                v.setDirection(d == "horizontal" ? ScrollDirection::Horizontal
                               : d == "both"     ? ScrollDirection::Both
                               : d == "none"     ? ScrollDirection::None
                                                 : ScrollDirection::Vertical);
            }
            // Set after applyCommon has given the view its size, since setting the size can itself
            // change the inner size.
            if (desc.innerSize) v.setInnerSize(*desc.innerSize);
            // Its content hangs below the inner node: the fade passes through that too.
            v.inner()->setPropagateOpacity(true);
            v.inner()->setPropagateColor(true);
            return;
        }
        default:
            return;
    }
}

// A child that cannot be made is left out together with everything below it, while its siblings
// are still built; only a failure at the top gives null. A child's own subtree is complete before
// the child is added to its parent.
Node* buildTree(const NodeSpec& desc) {
    Node* n = makeNode(desc);
    if (!n) return nullptr;
    applyCommon(desc, *n);
    applyType(desc, *n);
    for (const NodeSpec& c : desc.children)
        if (Node* child = buildTree(c)) n->addChild(child, c.z, c.tag);
    return n;
}

}  // namespace

const char* nodeTypeName(NodeType type) {
    // A type without a row gives "Node", so the result is never null.
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return t.name;
    return "Node";
}

std::optional<NodeType> nodeType(const std::string& name) {
    // The match is exact, including case: "Sprite" is found and "sprite" gives nullopt, which
    // Reader turns into an error.
    for (const TypeName& t : kTypeNames)
        if (name == t.name) return t.type;
    return std::nullopt;
}

bool LayoutLoader::parse(const std::string& text, LayoutDocument& document, std::string& error) {
    Json::Value root;
    if (!parseJson(text, root, error)) return false;
    // Cleared only once the text is valid JSON, so a syntax error leaves the caller's document
    // alone. The clearing is needed because Reader appends to lists: without it a reused document
    // would keep its old children and tracks.
    document = LayoutDocument();
    return Reader(error).document(root, document);
}

bool LayoutLoader::read(const std::string& path, LayoutDocument& document, std::string& error) {
    Json::Value root;
    if (!readJsonFile(path, root, error)) return false;
    // Same order as in parse(): an unreadable file leaves the document untouched, while a problem
    // found by Reader leaves it partly filled.
    document = LayoutDocument();
    return Reader(error).document(root, document);
}

Node* LayoutLoader::build(const NodeSpec& desc) {
    return buildTree(desc);
}

namespace {

// A layout file read and checked once: screens load the same files again and again, so later
// loads build from here. The file's time and size are kept, so that an edited file is read anew.
struct CachedLayout {
    // Its own timeline is always unset once the entry is kept, because cachedLayout moves the
    // definition out into `timeline`.
    LayoutDocument document;
    std::shared_ptr<const TimelineDefinition> timeline;  // null: none, or refused (timelineError)
    std::string timelineError;
    // In nanoseconds, compared for equality only, so a file replaced by an older copy is read anew
    // as well.
    long long modified = 0;
    long long bytes = 0;
};

std::map<std::string, std::shared_ptr<const CachedLayout>>& layoutCache() {
    // Allocated once and never deleted, so it can still be used while other static objects are
    // being destroyed at exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<const CachedLayout>>();
    return *cache;
}

// The parsed file, or null with the problem logged.
std::shared_ptr<const CachedLayout> cachedLayout(const std::string& path) {
    // The resolved name is the cache key, so two paths that lead to the same file share one entry,
    // and one path that resolves elsewhere later gets another.
    const std::string file = Files::instance().resolve(path);
    // Taken before the file is read. If the file changes in between, the entry holds the new
    // content under the old time and size, and the next call sees the difference and reads again.
    struct stat st {};
    const bool found = !file.empty() && ::stat(file.c_str(), &st) == 0;
    // Seconds and nanoseconds in one number: 5 s and 20 ns give 5000000020. Two saves within the
    // same second can thus still be told apart where the file system records it.
    const long long modified = found ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec : 0;
    auto& cache = layoutCache();
    if (found) {
        auto it = cache.find(file);
        if (it != cache.end() && it->second->modified == modified && it->second->bytes == st.st_size)
            return it->second;
    }
    auto entry = std::make_shared<CachedLayout>();
    std::string error;
    // A failure is not kept: the next call reads the file and logs the problem again. The entry
    // from an earlier, good version of the file is dropped too.
    if (!LayoutLoader::read(path, entry->document, error)) {
        writeLog("engine: layout \"%s\": %s", path.c_str(), error.c_str());
        if (found) cache.erase(file);
        return nullptr;
    }
    if (entry->document.timeline) {
        // Moved and not copied, into a shared object that timelines can be created from without
        // copying the tracks each time. The reset afterwards removes the emptied definition left
        // in the document.
        if (Timeline::validate(*entry->document.timeline, entry->timelineError))
            entry->timeline = std::make_shared<const TimelineDefinition>(std::move(*entry->document.timeline));
        entry->document.timeline.reset();
    }
    entry->modified = modified;
    entry->bytes = found ? static_cast<long long>(st.st_size) : 0;
    // Replaces an outdated entry. Callers that still hold the old one keep it alive through their
    // own shared_ptr.
    if (found) cache[file] = entry;
    return entry;
}

}  // namespace

Node* LayoutLoader::load(const std::string& path) {
    // The local shared_ptr keeps the document alive while the tree is built from it, whatever
    // happens to the cache meanwhile.
    std::shared_ptr<const CachedLayout> layout = cachedLayout(path);
    return layout ? build(layout->document.root) : nullptr;
}

Timeline* LayoutLoader::loadTimeline(const std::string& path) {
    std::shared_ptr<const CachedLayout> layout = cachedLayout(path);
    if (!layout) return nullptr;
    if (!layout->timelineError.empty()) {
        writeLog("engine: timeline refused: %s", layout->timelineError.c_str());
        return nullptr;
    }
    // No timeline in the layout is not a failure: the caller gets an empty one, so null always
    // means that the file or its timeline did not hold.
    if (!layout->timeline) return Timeline::create(TimelineDefinition());
    return createObject<Timeline>(layout->timeline);
}

void LayoutLoader::clearCache() {
    layoutCache().clear();
}

std::size_t LayoutLoader::cachedCount() {
    return layoutCache().size();
}

}  // namespace engine
