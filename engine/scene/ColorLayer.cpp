/*
 * Fills a rectangle with one colour, by default as large as the visible area; every way of setting
 * the fill ends in the three-argument initColor(), which stores it in ordinary node properties.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Runtime.h"

namespace engine {

ColorLayer* ColorLayer::create() {
    return createObject<ColorLayer>();
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    ColorLayer* layer = create();
    if (layer) layer->initColor(color);
    return layer;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = create();
    if (layer) layer->initColor(color, width, height);
    return layer;
}

bool ColorLayer::init() {
    return initColor(Color4B(0, 0, 0, 0));
}

bool ColorLayer::initColor(const Color4B& color) {
    Size s = Runtime::instance().visibleSize();
    return initColor(color, s.width, s.height);
}

bool ColorLayer::initColor(const Color4B& color, float width, float height) {
    setColor(color.rgb());
    // Alpha is kept apart from the colour, as node opacity; fill() joins them again.
    setOpacity(color.a);
    setSize(width, height);
    return true;
}

}  // namespace engine
