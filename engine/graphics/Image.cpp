/*
 * Checks the structure of a PNG or JPEG picture and, when pixels are wanted, has SDL_image decode
 * it into tightly packed RGBA. decode and inspect share read, which picks the parser by the
 * leading bytes, applies the size limits and only then calls decodePixels. The parsers store width
 * and height before they know the file is complete, so read clears everything again on failure.
 */
#include "engine/graphics/Image.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::uint32_t be32(const unsigned char* p) {
    // Each byte is widened before the shift: as a plain int, a first byte of 0x80 or more would
    // run into the sign bit. The bytes 00 00 01 00 give 256.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t be16(const unsigned char* p) {
    return std::uint32_t(p[0]) << 8 | p[1];
}

// CRC-32 as PNG chunks use it (ISO 3309, reflected, polynomial 0xEDB88320).
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    // Built on the first call and kept. Each entry is what a single byte leaves after its eight
    // bit steps, so the loop below handles a byte with one lookup.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count, and the result is inverted at the
    // end. The four letters IEND alone give 0xAE426082.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// PNG limits lengths and sides to 31 bits, which also lets the sides be stored as int without
// loss.
constexpr std::uint32_t kMaxDimension = 0x7FFFFFFF;
// The largest picture decoded into pixels (256 MB of them at most).
constexpr int kMaxSide = 16384;
// This is 67,108,864 pixels: 16384 by 4096 just fits, while 16384 by 16384 passes the side limit
// but is refused here.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

bool validPngDepth(unsigned colorType, unsigned depth) {
    switch (colorType) {
        case 0:  // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:  // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:  // RGB
        case 4:  // grey + alpha
        case 6:  // RGBA
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// Frame headers: SOF0-SOF3, SOF5-SOF7, SOF9-SOF11, SOF13-SOF15 (not DHT C4, JPG C8, DAC CC).
bool isStartOfFrame(unsigned m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

bool Image::decode(const void* bytes, std::size_t length) {
    return read(bytes, length, true);
}

bool Image::inspect(const void* bytes, std::size_t length) {
    return read(bytes, length, false);
}

bool Image::read(const void* bytes, std::size_t length, bool withPixels) {
    // Clears an earlier picture first, so a reused object does not keep old pixels beside a new
    // size, even when the input is null.
    m_format = Format::None;
    m_width = m_height = 0;
    m_pixels.reset();
    if (!bytes) return false;
    const auto* p = static_cast<const unsigned char*>(bytes);
    bool ok = false;
    if (length >= 8 && std::memcmp(p, kPngSignature, 8) == 0)
        ok = decodePng(p, length);
    else if (length >= 2 && p[0] == 0xFF && p[1] == 0xD8)
        ok = decodeJpeg(p, length);
    // The structure is checked first: the decoder then only ever sees whole files, and never one
    // whose pixels would not fit in memory (a downloaded picture is outside input).
    if (ok && (m_width > kMaxSide || m_height > kMaxSide ||
               std::uint64_t(m_width) * std::uint64_t(m_height) > kMaxPixels)) {
        // The limits hold for inspect as well, so it does not accept a size that decode would
        // refuse.
        writeLog("engine: picture of %dx%d refused: larger than %dx%d or %llu pixels", m_width, m_height, kMaxSide,
                 kMaxSide, static_cast<unsigned long long>(kMaxPixels));
        ok = false;
    }
    if (ok && withPixels) ok = decodePixels(bytes, length);
    if (!ok) {
        m_format = Format::None;
        m_width = m_height = 0;
        m_pixels.reset();
    }
    return ok;
}

bool Image::decodePixels(const void* bytes, std::size_t length) {
    // SDL takes the length as an int, so a longer buffer has to be turned away before the cast.
    if (length > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    if (!rw) return false;
    // The 1 makes IMG_Load_RW close the stream, also when it fails, so rw must not be used or
    // freed afterwards.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        writeLog("engine: picture does not decode: %s", IMG_GetError());
        return false;
    }
    // RGBA32 names the byte order in memory, red first, on little and big endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        writeLog("engine: picture does not convert: %s", SDL_GetError());
        return false;
    }
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface may pad them: pitch can exceed width times 4,
    // while the target has no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels->data() + std::size_t(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // The sides now come from the decoded surface, so they match the buffer whatever the header
    // said.
    m_width = rgba->w;
    m_height = rgba->h;
    SDL_FreeSurface(rgba);
    m_pixels = std::move(pixels);
    return true;
}

bool Image::decodePng(const unsigned char* p, std::size_t n) {
    std::size_t at = 8;
    bool first = true, palette = false, data = false;
    unsigned colorType = 0;
    while (true) {
        // Length, type and checksum take 4 bytes each, so even an empty chunk needs 12. at never
        // passes n, so the subtraction cannot wrap.
        if (n - at < 12) return false;  // no room for a chunk: truncated
        std::uint32_t len = be32(p + at);
        // The 12 bytes are known to be there, so comparing what remains with len avoids a sum that
        // could overflow.
        if (len > kMaxDimension || n - at - 12 < len) return false;
        const unsigned char* type = p + at + 4;
        const unsigned char* body = p + at + 8;
        for (int i = 0; i < 4; ++i) {
            unsigned char c = type[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        }
        // The checksum covers type and body but not the length, hence len + 4 bytes from type. The
        // stored value follows the body.
        if (crc32(type, len + 4) != be32(body + len)) return false;
        at += 12 + std::size_t(len);

        if (first) {
            // The header must come first and its body is always 13 bytes, so the reads up to
            // body[12] stay inside it.
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return false;
            std::uint32_t w = be32(body), h = be32(body + 4);
            unsigned depth = body[8];
            colorType = body[9];
            if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) return false;
            if (!validPngDepth(colorType, depth)) return false;
            if (body[10] != 0 || body[11] != 0 || body[12] > 1)
                return false;  // compression, filter, interlace
            m_width = static_cast<int>(w);
            m_height = static_cast<int>(h);
            first = false;
            continue;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) return false;
        if (std::memcmp(type, "PLTE", 4) == 0) palette = true;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // Indexed pixels mean nothing without their colours, so the palette has to come before
            // the first data chunk.
            if (colorType == 3 && !palette) return false;
            data = true;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (len != 0 || !data) return false;
            m_format = Format::Png;
            return true;  // what follows the end is not part of the picture
        }
    }
}

bool Image::decodeJpeg(const unsigned char* p, std::size_t n) {
    std::size_t at = 2;
    bool frame = false, scan = false;
    while (true) {
        // A marker: 0xFF, any fill bytes 0xFF, then its code.
        if (at >= n || p[at] != 0xFF) return false;
        while (at < n && p[at] == 0xFF) ++at;
        if (at >= n) return false;
        unsigned marker = p[at++];
        // 00 after FF belongs to coded data and D8 would start a second picture; neither may stand
        // between segments.
        if (marker == 0x00 || marker == 0xD8) return false;
        if (marker == 0xD9) {  // end of image
            if (!frame || !scan) return false;
            m_format = Format::Jpeg;
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (n - at < 2) return false;
        std::uint32_t len = be16(p + at);
        // The length counts its own two bytes, so anything under 2 is malformed and would make
        // bodyLen wrap.
        if (len < 2 || n - at < len) return false;
        const unsigned char* body = p + at + 2;
        std::size_t bodyLen = len - 2;
        at += len;

        if (isStartOfFrame(marker)) {
            if (frame) return false;  // one frame a file
            if (bodyLen < 6) return false;
            // The body holds the sample precision, then height before width, then the component
            // count. Each component adds 3 bytes, so three of them need 15.
            unsigned h = be16(body + 1), w = be16(body + 3), components = body[5];
            if (w == 0 || h == 0 || components == 0 || bodyLen < 6 + 3 * std::size_t(components))
                return false;
            m_width = static_cast<int>(w);
            m_height = static_cast<int>(h);
            frame = true;
        } else if (marker == 0xDA) {  // start of scan: the coded data runs to the next marker
            // A scan needs the sizes of a frame before it. Several scans may follow one another,
            // as in progressive files.
            if (!frame || bodyLen < 1) return false;
            scan = true;
            while (true) {
                if (n - at < 2) return false;  // the data never ends: truncated
                // FF 00 stands for a data byte FF, and D0 to D7 are restart marks within the data,
                // so neither ends the scan. at stays on the FF that does, where the outer loop
                // expects its marker.
                if (p[at] == 0xFF && p[at + 1] != 0x00 && !(p[at + 1] >= 0xD0 && p[at + 1] <= 0xD7)) break;
                ++at;
            }
        }
    }
}

}  // namespace engine
