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
    Texture(std::string source, int width, int height);
    bool init() { return true; }

    // The resource path it was loaded from; empty for one built from an image.
    const std::string& source() const { return m_source; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    Size size() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    // Null for a texture made of a size alone (tests).
    const std::vector<std::uint8_t>* pixels() const { return m_pixels.get(); }
    // Unique in the process: what a renderer keys its uploaded copy by.
    std::uint64_t serial() const { return m_serial; }

private:
    std::string m_source;
    int m_width;
    int m_height;
    std::shared_ptr<const std::vector<std::uint8_t>> m_pixels;
    std::uint64_t m_serial;
};

}  // namespace engine
