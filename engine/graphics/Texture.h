#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Image;

// A picture in pixels that sprites show parts of. Headless, it keeps where it came from and its
// size in pixels; a renderer will upload the pixels later.
class Texture : public RefCounted {
public:
    // A texture of a decoded picture (the game builds them of pictures fetched over HTTP). An
    // image that did not decode gives an empty texture (0 x 0), with a log line.
    static Texture* fromImage(const Image& image);
    // Normally through the texture cache (Textures::load).
    static Texture* create(const std::string& source, int width, int height);
    Texture(std::string source, int width, int height)
        : m_source(std::move(source)), m_width(width), m_height(height) {}
    bool init() { return true; }

    // The resource path it was loaded from; empty for one built from an image.
    const std::string& source() const { return m_source; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    Size size() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }

private:
    std::string m_source;
    int m_width;
    int m_height;
};

}  // namespace engine
