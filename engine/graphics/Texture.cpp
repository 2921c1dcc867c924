/*
 * Builds textures and hands their deferred decoding to the texture cache. A texture gets its
 * pixels at creation, or is marked deferred and has the cache fill m_pixels in place when they are
 * asked for. Every constructor call draws a new serial from one atomic counter, which starts at 1.
 */
#include "engine/graphics/Texture.h"

#include <atomic>

#include "engine/graphics/Image.h"
#include "engine/graphics/Textures.h"
#include "engine/base/Log.h"

namespace engine {

Texture* Texture::fromImage(const Image& image) {
    if (!image.isValid()) writeLog("engine: texture of a picture that did not decode: empty");
    return create("", image.width(), image.height(), image.pixels());
}

Texture::Texture(std::string source, int width, int height)
    : m_source(std::move(source)), m_width(width), m_height(height) {
    static std::atomic<std::uint64_t> next{1};
    m_serial = next++;
}

Texture* Texture::create(const std::string& source, int width, int height) {
    return createObject<Texture>(source, width, height);
}

Texture* Texture::createDeferred(const std::string& source, int width, int height) {
    Texture* t = createObject<Texture>(source, width, height);
    if (t) {
        t->m_deferred = true;
        t->m_lastUse = s_frame;
    }
    return t;
}

const std::vector<std::uint8_t>* Texture::decodeDeferred() const {
    if (m_failed) return nullptr;
    // A failure is remembered, so a broken file is read and logged once and later calls return
    // null at once.
    m_failed = !Textures::instance().decode(*this);
    return m_pixels.get();
}

Texture* Texture::create(const std::string& source, int width, int height,
                         std::shared_ptr<const std::vector<std::uint8_t>> pixels) {
    Texture* t = createObject<Texture>(source, width, height);
    // A 2 x 3 picture needs 24 bytes. The cast makes the product std::size_t, so large sizes do
    // not overflow int.
    if (t && pixels && width > 0 && height > 0 && pixels->size() == std::size_t(width) * height * 4)
        t->m_pixels = std::move(pixels);
    return t;
}

}  // namespace engine
