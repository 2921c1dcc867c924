#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A picture read from the bytes of a PNG or JPEG file (a resource, or a body fetched over HTTP).
// The pixels are decoded (SDL2_image) as 8-bit RGBA rows from the top, so that a renderer can
// show the picture; the size is always the decoded picture's.
//
// decode() walks the whole file structure with every read bounds-checked: the PNG signature, each
// chunk (length, type, CRC) from the IHDR first to the IEND, with a valid IHDR and at least one
// IDAT; or the JPEG markers from SOI to EOI, each segment's length, a frame header (SOF) with its
// size, and the scans. Anything else, and any truncated file, is refused, as is a file whose
// structure reads but whose pixels do not decode, or that is larger than 16384 pixels a side or
// 64 M pixels in all.
class Image {
public:
    enum class Format { None, Png, Jpeg };

    // False (and an empty image) for anything that is not a whole PNG or JPEG file.
    bool decode(const void* bytes, std::size_t length);
    // The same checks of the file's structure, the format and the size, without decoding the
    // pixels: a valid image then has none (the texture cache decodes a picture when it is drawn).
    bool inspect(const void* bytes, std::size_t length);

    bool isValid() const { return m_format != Format::None; }
    Format format() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // width x height x 4 bytes (R, G, B, A), rows from the top; null for an invalid image and
    // for one only inspected.
    std::shared_ptr<const std::vector<std::uint8_t>> pixels() const { return m_pixels; }

private:
    bool decodePng(const unsigned char* p, std::size_t n);
    bool decodeJpeg(const unsigned char* p, std::size_t n);
    bool decodePixels(const void* bytes, std::size_t length);
    bool read(const void* bytes, std::size_t length, bool withPixels);

    Format m_format = Format::None;
    int m_width = 0;
    int m_height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> m_pixels;
};

}  // namespace engine
