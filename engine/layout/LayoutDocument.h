#pragma once

#include <list>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/graphics/Picture.h"
#include "engine/layout/Timeline.h"

namespace engine {

// The kinds of node a layout file can hold.
enum class NodeType {
    Node,
    Sprite,
    ImageView,
    Button,
    CheckBox,
    Label,
    DigitLabel,
    TextField,
    ProgressBar,
    ScrollView,
    Panel,
    Particle,
    GridSurface,
};

// The name a layout file uses for the type ("ImageView"); nodeType() reads it back.
const char* nodeTypeName(NodeType type);
std::optional<NodeType> nodeType(const std::string& name);

// One node of a layout, as read from the file (or made by the tree builder): its type, what every
// node has, what its type adds, and its children in file order. Unset optional values leave the
// node's own default.
struct NodeSpec {
    NodeType type = NodeType::Node;
    std::string name;
    int tag = kNoTag;
    int trackTag = kNoTag;
    Vec2 position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int z = 0;
    bool visible = true;
    int opacity = 255;
    Rgb color;
    int userInt = 0;
    bool flipX = false;             // Sprite, ImageView, Button
    std::optional<bool> touchable;  // widgets

    Picture picture;                       // Sprite, ImageView, ProgressBar
    Picture normal, pressed, disabled;     // Button
    Picture box, mark;                     // CheckBox
    bool selected = false;                 // CheckBox
    std::string text;                      // Label, DigitLabel, TextField
    std::string font;                      // Label, TextField
    std::optional<float> fontSize;         // Label, TextField
    std::optional<Color4B> textColor;      // Label, TextField
    Color4B outlineColor{0, 0, 0, 255};    // Label
    int outlineWidth = 0;                  // Label
    std::optional<Size> labelBox;          // Label: its "box", what its text must keep within
    std::string placeholder;               // TextField: shown while it is empty
    int maxLength = 0;                     // TextField: the most characters it takes (0: no limit)
    std::string atlas;                     // DigitLabel: the picture file of its characters
    Size itemSize;                         // DigitLabel
    char firstChar = '0';                  // DigitLabel
    float percent = 0;                     // ProgressBar
    std::optional<std::string> direction;  // ScrollView: "vertical", "horizontal", "both", "none"
    std::optional<Size> innerSize;         // ScrollView
    std::optional<bool> clipping;          // Panel, ScrollView
    std::string particleFile;              // Particle

    // A list, so that a reference to a child stays good while others are added (tree builder).
    std::list<NodeSpec> children;
};

// A whole layout file: the node tree and, when it has one, its timeline.
struct LayoutDocument {
    NodeSpec root;
    std::optional<TimelineDefinition> timeline;
};

}  // namespace engine
