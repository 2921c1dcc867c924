/*
 * Collects a node tree and a timeline definition in one layout document, then hands them to the
 * layout loader and to Timeline::create(). Nodes are added below parents that already exist, while
 * timeline calls may come in any order apart from duration(), which ends the automatic
 * lengthening. build() and timeline() only read the document, so the two results are separate and
 * the caller runs the timeline on the tree.
 */
#include "engine/layout/TreeBuilder.h"

#include <algorithm>

#include "engine/layout/LayoutLoader.h"
#include "engine/base/Log.h"

namespace engine::testing {

TreeBuilder::TreeBuilder(NodeType rootType, const std::string& rootName) {
    m_doc.root.type = rootType;
    m_doc.root.name = rootName;
}

NodeSpec& TreeBuilder::add(const std::string& path, NodeType type, int tag) {
    NodeSpec* parent = &m_doc.root;
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash != std::string::npos) {
        std::size_t start = 0;
        // Walks one name at a time up to the last slash. For "Image_base/Btn_ok" the slash is at
        // 10, the only part looked up is "Image_base", and start becomes 11, which ends the loop.
        while (parent && start <= slash) {
            std::size_t end = path.find('/', start);
            std::string part = path.substr(start, end - start);
            auto it = std::find_if(parent->children.begin(), parent->children.end(),
                                   [&](const NodeSpec& c) { return c.name == part; });
            parent = it == parent->children.end() ? nullptr : &*it;
            start = end + 1;
        }
        if (!parent) {
            writeLog("TreeBuilder: no node at \"%s\"; \"%s\" goes under the root",
                     path.substr(0, slash).c_str(), name.c_str());
            parent = &m_doc.root;
        }
    }
    NodeSpec& n = parent->children.emplace_back();
    n.type = type;
    n.name = name;
    n.tag = tag;
    return n;
}

TimelineDefinition& TreeBuilder::definition() {
    // Made on the first timeline call, so a builder used just for nodes keeps a document without a
    // timeline.
    if (!m_doc.timeline) m_doc.timeline.emplace();
    return *m_doc.timeline;
}

TreeBuilder& TreeBuilder::duration(int lastFrame) {
    definition().duration = lastFrame;
    // From here on, later ranges, events and keys no longer stretch the duration. One that lies
    // beyond it makes timeline() return null.
    m_durationSet = true;
    return *this;
}

TreeBuilder& TreeBuilder::animation(const std::string& name, int start, int end) {
    definition().animations.push_back({name, start, end});
    if (!m_durationSet) definition().duration = std::max(definition().duration, end);
    return *this;
}

TreeBuilder& TreeBuilder::event(int frame, const std::string& name) {
    definition().events.push_back({frame, name});
    if (!m_durationSet) definition().duration = std::max(definition().duration, frame);
    return *this;
}

TimelineKey& TreeBuilder::addKey(int trackTag, TrackProperty property, int frame) {
    TimelineDefinition& d = definition();
    // Tag and property must both match, so one node can have a position track and an opacity track
    // side by side.
    auto track = std::find_if(d.tracks.begin(), d.tracks.end(), [&](const TimelineTrack& t) {
        return t.trackTag == trackTag && t.property == property;
    });
    if (track == d.tracks.end()) {
        d.tracks.push_back({trackTag, property, {}});
        // Fetched again because push_back() may move the tracks and invalidate the old iterator.
        track = d.tracks.end() - 1;
    }
    if (!m_durationSet) d.duration = std::max(d.duration, frame);
    // Kept in frame order whatever order the test gives them in.
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), frame,
                               [](int f, const TimelineKey& k) { return f < k.frame; });
    // A second key at the same frame lands after the first and both stay, which
    // Timeline::validate() then refuses. The reference holds until another key goes into this
    // track.
    TimelineKey& k = *track->keys.insert(at, TimelineKey());
    k.frame = frame;
    return k;
}

TreeBuilder& TreeBuilder::key(int trackTag, TrackProperty property, int frame, float a, float b, float c,
                              KeyEase ease) {
    TimelineKey& k = addKey(trackTag, property, frame);
    k.a = a;
    k.b = b;
    k.c = c;
    k.ease = ease;
    return *this;
}

TreeBuilder& TreeBuilder::pictureKey(int trackTag, int frame, const std::string& picture,
                                     PictureSource source) {
    TimelineKey& k = addKey(trackTag, TrackProperty::Frame, frame);
    k.picture = Picture(picture, source);
    return *this;
}

Node* TreeBuilder::build() const {
    return LayoutLoader::build(m_doc.root);
}

Timeline* TreeBuilder::timeline() const {
    // Passes a copy, so later calls on the builder do not alter a timeline already made. With no
    // timeline calls the empty definition is valid and gives a timeline of duration 0.
    return Timeline::create(m_doc.timeline.value_or(TimelineDefinition()));
}

}  // namespace engine::testing
