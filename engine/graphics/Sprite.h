#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"

namespace engine {

class NodeDrawer;

// A node that shows a region of a texture: a whole picture file, a frame of a sprite sheet, or a
// texture built in code. Its content size is the picture's size; its anchor is its centre.
class Sprite : public Node {
public:
    // The whole picture of a file (through the texture cache); null when it does not load.
    static Sprite* createFromFile(const std::string& file);
    // A frame of the sprite-frame cache; null (and the cache's log line) when it is missing.
    static Sprite* createFromFrame(const std::string& name);
    // The whole texture; null for a null texture.
    static Sprite* createFromTexture(Texture* texture);
    Sprite();
    const char* typeName() const override { return "Sprite"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    // Shows the frame: its texture, region and original size, and takes its name. Null is refused
    // with a log line.
    void setFrame(SpriteFrame* frame);
    // Changes only the region of the texture shown (the texture and the frame name stay); the
    // content size follows the region.
    void setTextureRegion(const Rect& region);

    Texture* texture() const { return m_texture.get(); }
    // In texture pixels from its top left corner.
    const Rect& textureRegion() const { return m_region; }
    bool isRegionRotated() const { return m_rotated; }
    // Where a trimmed frame's kept part sits: its centre's distance from the content's centre (x
    // right, y up); zero for anything but a trimmed frame.
    Vec2 frameOffset() const { return m_offset; }
    // The name of the frame last set; empty for a sprite of a file or a texture.
    const std::string& frameName() const { return m_frameName; }
    void setFlipX(bool on) { m_flipX = on; }
    bool isFlippedX() const { return m_flipX; }

private:
    void showTexture(Texture* texture);

    Retained<Texture> m_texture;
    Rect m_region;
    bool m_rotated = false;
    Vec2 m_offset;
    std::string m_frameName;
    bool m_flipX = false;
};

}  // namespace engine
