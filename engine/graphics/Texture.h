#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Image;

// A picture in pixels that sprites show parts of: where it came from, its size and its decoded
// pixels (8-bit RGBA rows from the top), which a renderer uploads when it first draws it.
//
// A texture of the texture cache decodes its file when its pixels are first asked for, and the
// cache may let them go again when it holds too many (Textures): they are decoded anew, the same
// pixels, the next time they are asked for. Main thread only, as the cache is.
class Texture : public RefCounted {
public:
    // A texture of a decoded picture (the game builds them of pictures fetched over HTTP). An
    // image that did not decode gives an empty texture (0 x 0), with a log line.
    static Texture* fromImage(const Image& image);
    // Normally through the texture cache (Textures::load).
    static Texture* create(const std::string& source, int width, int height);
    // With its pixels (width x height x 4 bytes; anything else leaves it without).
    static Texture* create(const std::string& source, int width, int height,
                           std::shared_ptr<const std::vector<std::uint8_t>> pixels);
    // Of a resource file whose structure was checked: its pixels decoded on first use (Textures).
    static Texture* createDeferred(const std::string& source, int width, int height);
    Texture(std::string source, int width, int height);
    bool init() { return true; }

    // The resource path it was loaded from; empty for one built from an image.
    const std::string& source() const { return m_source; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    Size size() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    // Null for a texture made of a size alone (tests), and for a file whose pixels do not decode.
    // Asking counts as a use of the picture in this frame.
    const std::vector<std::uint8_t>* pixels() const {
        m_lastUse = s_frame;
        return m_pixels || !m_deferred ? m_pixels.get() : decodeDeferred();
    }
    // Whether its pixels are in memory now (asking pixels() would decode them otherwise).
    bool isDecoded() const { return m_pixels != nullptr; }
    // The frame its pixels were last asked for in.
    std::uint64_t lastUse() const { return m_lastUse; }
    // Unique in the process: what a renderer keys its uploaded copy by.
    std::uint64_t serial() const { return m_serial; }

private:
    friend class Textures;
    const std::vector<std::uint8_t>* decodeDeferred() const;

    // The frames drawn so far, counted by Textures::endFrame().
    static inline std::uint64_t s_frame = 0;

    std::string m_source;
    int m_width;
    int m_height;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> m_pixels;
    std::uint64_t m_serial;
    bool m_deferred = false;      // its pixels come from its file when asked for
    mutable bool m_failed = false;  // its file's pixels did not decode: not tried again
    mutable std::uint64_t m_lastUse = 0;
};

}  // namespace engine
