#pragma once

#include <cstddef>
#include <string>

#include "engine/layout/LayoutDocument.h"

namespace engine {

class Node;
class Timeline;

// Reads our layout files (JSON at the paths the game names, ".csb" kept; docs/layout-format.md)
// and builds their node trees and timelines. A file that is missing or does not hold gives null
// and one log line naming the file and the first problem; nothing it says can crash the loader:
// every value is checked for its type and range, and the tree for its depth and size.
class LayoutLoader {
public:
    // Deepest nesting of nodes, and most nodes, a layout may have.
    static constexpr int kMaxDepth = 48;
    static constexpr int kMaxNodes = 20000;

    // The node tree, autoreleased; every node propagates its opacity and colour to its children.
    // A file is read and checked once (again only when its time or size changed): later loads and
    // loadTimeline() build from the document kept.
    static Node* load(const std::string& path);
    // A new timeline each call (empty when the layout has none); null when the file is missing
    // or does not hold.
    static Timeline* loadTimeline(const std::string& path);
    // Forgets the documents kept (tests; a change of resource root).
    static void clearCache();
    static std::size_t cachedCount();

    // The file as read and checked, for the resource checker; false with the problem in `error`.
    static bool read(const std::string& path, LayoutDocument& document, std::string& error);
    // The same for a document already in memory.
    static bool parse(const std::string& text, LayoutDocument& document, std::string& error);
    // Builds the tree of a document (or of the tree builder's), autoreleased.
    static Node* build(const NodeSpec& desc);
};

}  // namespace engine
