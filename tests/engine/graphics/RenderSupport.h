#pragma once

// Pictures made in code for the offscreen render tests, and reading their pixels back.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/graphics/Texture.h"

namespace engine::testing {

// A w x h picture: each pixel from fn(x, y) (x right, y down).
template <class Fn>
Texture* makeTexture(int w, int h, Fn fn) {
    auto px = std::make_shared<std::vector<std::uint8_t>>(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = fn(x, y);
            std::uint8_t* p = px->data() + (std::size_t(y) * w + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::create("", w, h, px);
}

inline Texture* solidTexture(int w, int h, Color4B c) {
    return makeTexture(w, h, [c](int, int) { return c; });
}

// Quarters: top left red, top right green, bottom left blue, bottom right yellow.
inline Color4B quarter(int x, int y, int w, int h) {
    bool right = x >= w / 2, bottom = y >= h / 2;
    if (!right && !bottom) return {255, 0, 0, 255};
    if (right && !bottom) return {0, 255, 0, 255};
    if (!right) return {0, 0, 255, 255};
    return {255, 255, 0, 255};
}

// Writes a texture's pixels as a PNG file.
inline bool savePng(const Texture& t, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t.pixels()->data()),
                                                        t.pixelWidth(), t.pixelHeight(), 32,
                                                        t.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

// The pixel at design point (x, y) of an 800 x 480 offscreen frame (exact fit, one to one).
inline Color4B at(const SdlRenderer& r, float x, float y) {
    return r.pixel(static_cast<int>(x), static_cast<int>(480 - y));
}

inline bool near(Color4B a, Color4B b, int tolerance = 8) {
    auto d = [](int p, int q) { return p > q ? p - q : q - p; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline bool isBlack(Color4B c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}

}  // namespace engine::testing
