/*
 * Makes a frame through createObject, handing the arguments to the constructor in the order they
 * came.
 */
#include "engine/graphics/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, Texture* texture, const Rect& region, bool rotated,
                                 Vec2 offset, Size originalSize) {
    return createObject<SpriteFrame>(name, texture, region, rotated, offset, originalSize);
}

}  // namespace engine
