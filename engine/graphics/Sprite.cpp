/*
 * Points a sprite at a region of a texture and keeps its content size in step. The factories look
 * the picture up first, so a failed lookup gives null before a node is made. Whichever way the
 * picture changes, region, rotation and offset are rewritten together, since values left from a
 * turned or trimmed frame would misplace the next picture.
 */
#include "engine/graphics/Sprite.h"

#include "engine/base/Log.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Textures.h"

namespace engine {

Sprite::Sprite() {
    setAnchor(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::createFromFile(const std::string& file) {
    Texture* texture = Textures::instance().load(file);
    return texture ? createFromTexture(texture) : nullptr;
}

Sprite* Sprite::createFromFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrames::instance().find(name);
    if (!frame) return nullptr;
    Sprite* sprite = createObject<Sprite>();
    if (sprite) sprite->setFrame(frame);
    return sprite;
}

Sprite* Sprite::createFromTexture(Texture* texture) {
    if (!texture) {
        writeLog("engine: sprite of a null texture");
        return nullptr;
    }
    Sprite* sprite = createObject<Sprite>();
    if (sprite) sprite->showTexture(texture);
    return sprite;
}

void Sprite::showTexture(Texture* texture) {
    m_texture = texture;
    m_region = Rect(Vec2(), texture->size());
    m_rotated = false;
    m_offset = Vec2();
    m_frameName.clear();
    setSize(texture->size());
}

void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) {
        writeLog("engine: sprite given a null frame");
        return;
    }
    m_texture = frame->texture();
    m_region = frame->region();
    m_rotated = frame->isRotated();
    m_offset = frame->offset();
    m_frameName = frame->name();
    // The untrimmed size is used: a 100x80 picture trimmed to 60x40 still measures 100x80, and
    // m_offset places the kept part.
    setSize(frame->originalSize());
}

void Sprite::setTextureRegion(const Rect& region) {
    m_region = region;
    m_rotated = false;
    m_offset = Vec2();
    setSize(region.size);
}

void Sprite::describeState(std::string& out) const {
    // The frame name wins, even after setTextureRegion has changed the region.
    if (!m_frameName.empty())
        out += " frame=\"" + m_frameName + "\"";
    else if (m_texture && !m_texture->source().empty())
        out += " file=\"" + m_texture->source() + "\"";
}

}  // namespace engine
