#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/graphics/Texture.h"

namespace engine {

// One picture of a sprite sheet: a region of the sheet's texture.
//
// The region is in texture pixels from the texture's top left corner. A rotated picture lies in
// its region turned a quarter turn clockwise (the region is as wide as the picture is high). A
// trimmed picture keeps its original size, and its offset is how far the kept part's centre lies
// from the original's centre (x right, y up).
class SpriteFrame : public RefCounted {
public:
    static SpriteFrame* create(const std::string& name, Texture* texture, const Rect& region, bool rotated,
                               Vec2 offset, Size originalSize);
    SpriteFrame(const std::string& name, Texture* texture, const Rect& region, bool rotated, Vec2 offset,
                Size originalSize)
        : m_name(name),
          m_texture(texture),
          m_region(region),
          m_rotated(rotated),
          m_offset(offset),
          m_originalSize(originalSize) {}
    bool init() { return m_texture.get() != nullptr; }

    const std::string& name() const { return m_name; }
    Texture* texture() const { return m_texture.get(); }
    const Rect& region() const { return m_region; }
    bool isRotated() const { return m_rotated; }
    Vec2 offset() const { return m_offset; }
    Size originalSize() const { return m_originalSize; }

private:
    std::string m_name;
    Retained<Texture> m_texture;
    Rect m_region;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
