#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class NodeDrawer;

// A layer filled with one colour; its opacity is the colour's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();  // transparent black
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool init() override;  // transparent black over the window
    // Covers the window. Calling it again only changes colour, opacity and size: children,
    // input and timers stay.
    bool initColor(const Color4B& color);
    bool initColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "ColorLayer"; }
    void acceptDrawer(NodeDrawer& drawer) const override;

    Color4B fill() const { return Color4B(color(), opacity()); }
};

}  // namespace engine
