/*
 * Keeps one texture per path and controls when its pixels occupy memory. Loading only inspects the
 * file and caches a deferred texture; Texture::pixels() later comes back to decode(), which stores
 * the pixels and then trims older ones to the budget. The frame counter and last-use stamps that
 * trimming compares live in Texture.
 */
#include "engine/graphics/Textures.h"

#include "engine/base/Files.h"
#include "engine/graphics/Image.h"
#include "engine/base/Log.h"

namespace engine {

Textures& Textures::instance() {
    static auto* textures = new Textures();  // never destroyed: sprites may die at exit
    return *textures;
}

Texture* Textures::load(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second.get();
    Files& files = Files::instance();
    // A failed load caches nothing, so the next call for that path tries the file again.
    if (path.empty() || !files.exists(path)) {
        writeLog("engine: texture \"%s\" not found", path.c_str());
        return nullptr;
    }
    std::vector<char> bytes = files.readBytes(path);
    Image image;
    if (!image.inspect(bytes.data(), bytes.size())) {
        writeLog("engine: texture \"%s\" is not a PNG or JPEG picture", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createDeferred(path, image.width(), image.height());
    // Cached before any decoding, because decodedBytes() counts the pixels of cached textures
    // only.
    m_textures.emplace(path, texture);
    if (m_ahead) texture->pixels();
    return texture;
}

void Textures::setDecodeAhead(bool on) {
    m_ahead = on;
    if (!on) return;
    for (const auto& [path, t] : m_textures) t->pixels();
}

bool Textures::decode(const Texture& texture) {
    std::vector<char> bytes = Files::instance().readBytes(texture.source());
    Image image;
    if (!image.decode(bytes.data(), bytes.size()) || image.width() != texture.pixelWidth() ||
        image.height() != texture.pixelHeight()) {
        writeLog("engine: texture \"%s\" does not decode into its %dx%d pixels: not drawn",
                 texture.source().c_str(), texture.pixelWidth(), texture.pixelHeight());
        return false;
    }
    texture.m_pixels = image.pixels();
    // Runs after the pixels are stored, so they count towards the total, and names this texture so
    // that it is not the one emptied.
    trim(texture);
    return true;
}

std::size_t Textures::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, t] : m_textures)
        if (t->m_pixels) bytes += t->m_pixels->size();
    return bytes;
}

void Textures::trim(const Texture& keep) {
    // A decoding is rare next to a frame: walking the cache each time is cheap enough.
    std::size_t bytes = decodedBytes();
    while (bytes > m_budget) {
        const Texture* oldest = nullptr;
        for (const auto& [path, t] : m_textures) {
            if (t.get() == &keep || !t->m_deferred || !t->m_pixels) continue;
            // With kKeepFrames at 120 and the frame at 500, a texture last used at 381 stays and
            // one last used at 380 may go.
            if (Texture::s_frame - t->m_lastUse < kKeepFrames) continue;  // in use
            if (!oldest || t->m_lastUse < oldest->m_lastUse) oldest = t.get();
        }
        if (!oldest) return;
        bytes -= oldest->m_pixels->size();
        // Drops only the texture's own share: other holders of the shared pixels keep them in
        // memory.
        oldest->m_pixels.reset();
    }
}

}  // namespace engine
