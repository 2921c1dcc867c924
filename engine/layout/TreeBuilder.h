#pragma once

#include <string>

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/Timeline.h"

namespace engine {
class Node;
}

namespace engine::testing {

// Makes, in code, the trees and timelines a screen would load from its layout file, with just the
// names, tags and track tags the screen uses; they are built as the loader builds a file.
//
//   TreeBuilder b;
//   b.add("Image_base", NodeType::ImageView);
//   b.add("Image_base/Btn_ok", NodeType::Button, 3);
//   b.add("Image_base/Label_name2", NodeType::Label).trackTag = 7;
//   b.animation("ani1", 0, 30).key(7, TrackProperty::Opacity, 0, 0).key(7, TrackProperty::Opacity, 30, 255);
//   Node* root = b.build();
//   Timeline* t = b.timeline();
class TreeBuilder {
public:
    explicit TreeBuilder(NodeType rootType = NodeType::Node, const std::string& rootName = "");

    // The root's description, to set more of it.
    NodeSpec& root() { return m_doc.root; }
    // Adds a node named after the last part of `path` under the node the rest of it names (by
    // names of direct children from the root; "Btn_ok" goes under the root). The reference stays
    // good while more nodes are added. A parent path that names no node is logged and the node
    // goes under the root.
    NodeSpec& add(const std::string& path, NodeType type = NodeType::Node, int tag = kNoTag);

    // --- Timeline (the last frame is the highest frame named, unless set) ----------------------
    TreeBuilder& duration(int lastFrame);
    TreeBuilder& animation(const std::string& name, int start, int end);
    TreeBuilder& event(int frame, const std::string& name);
    // A key of the track of that tag and property (the track is made on first use). The numbers
    // are the property's (see TimelineKey).
    TreeBuilder& key(int trackTag, TrackProperty property, int frame, float a, float b = 0, float c = 0,
                     KeyEase ease = KeyEase::Linear);
    TreeBuilder& pictureKey(int trackTag, int frame, const std::string& picture,
                            PictureSource source = PictureSource::Frame);

    // A new tree each call, autoreleased.
    Node* build() const;
    // A new timeline each call; null (with a log line) when the keys do not hold.
    Timeline* timeline() const;
    const LayoutDocument& document() const { return m_doc; }

private:
    TimelineDefinition& definition();
    TimelineKey& addKey(int trackTag, TrackProperty property, int frame);

    LayoutDocument m_doc;
    bool m_durationSet = false;
};

}  // namespace engine::testing
