#include "engine/graphics/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

#include "engine/base/Log.h"
#include "engine/graphics/Compose.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Textures.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

std::uint8_t mul8(unsigned a, unsigned b) {
    return static_cast<std::uint8_t>(a * b / 255u);
}

// The software blitters' own format: scaled, tinted and faded copies have fast paths only in it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Textures and texts are kept while their cache holds less than its budget; above it, those not
// drawn for this many frames are let go, the longest unused first. (A stage's pictures and texts,
// prepared behind its start banner, may first show much later.)
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kTextBudget = std::size_t(24) << 20;
constexpr std::size_t kPictureBudget = std::size_t(128) << 20;
// A ripple that moves nothing by half a pixel or more is drawn flat, as a plain node.
constexpr float kFlatShift = 0.5f;
// The ripple's picture is tracked in tiles of this many pixels a side.
constexpr int kTile = 16;

template <class Map>
void dropStale(Map& entries, std::uint64_t frame, std::size_t budget) {
    std::size_t total = 0;
    for (const auto& [key, e] : entries) total += e.bytes();
    if (total <= budget) return;
    std::vector<std::pair<std::uint64_t, typename Map::iterator>> stale;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (frame - it->second.lastFrame > kKeepFrames) stale.emplace_back(it->second.lastFrame, it);
    std::sort(stale.begin(), stale.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [last, it] : stale) {
        if (total <= budget) break;
        total -= it->second.bytes();
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries.erase(it);
    }
}

// What a rendered text is kept by.
std::string textKey(const std::string& text, const std::string& font, float size, Color4B color,
                    Color4B outlineColor, int outline, Fonts::Align align) {
    std::string key;
    key.reserve(text.size() + font.size() + 25);
    key += text;
    key += '\0';
    key += font;
    key += '\0';
    char tail[sizeof(float) + 8 + sizeof(int) + 1];
    std::memcpy(tail, &size, sizeof(float));
    const std::uint8_t colours[8] = {color.r,        color.g,        color.b,        color.a,
                                     outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
    std::memcpy(tail + sizeof(float), colours, 8);
    std::memcpy(tail + sizeof(float) + 8, &outline, sizeof(int));
    tail[sizeof(float) + 8 + sizeof(int)] = static_cast<char>(align);
    key.append(tail, sizeof tail);
    return key;
}

// Rounded down or up to a whole number without a call into the maths library: the same as
// std::floor and std::ceil for every finite value in range.
std::int64_t floorToInt(float f) {
    const auto i = static_cast<std::int64_t>(f);
    return i - (f < static_cast<float>(i) ? 1 : 0);
}
std::int64_t floorToInt(double f) {
    const auto i = static_cast<std::int64_t>(f);
    return i - (f < static_cast<double>(i) ? 1 : 0);
}
int ceilToInt(float f) {
    const auto i = static_cast<int>(f);
    return i + (f > static_cast<float>(i) ? 1 : 0);
}

// Integer division rounded down and up, by a positive divisor.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

// Of the pixels k in [ka, kb) of a row whose texel position is u + k du (16.16 fixed point), only
// those whose position is `at` or more are kept.
void keepFrom(std::int64_t u, std::int64_t du, std::int64_t at, int& ka, int& kb) {
    if (du == 0) {
        if (u < at) kb = ka;
    } else if (du > 0) {
        ka = static_cast<int>(std::clamp<std::int64_t>(ceilDiv(at - u, du), ka, kb));
    } else {
        kb = static_cast<int>(std::clamp<std::int64_t>(floorDiv(u - at, -du) + 1, ka, kb));
    }
}
// ... only those whose position is less than `at`.
void keepBelow(std::int64_t u, std::int64_t du, std::int64_t at, int& ka, int& kb) {
    if (du == 0) {
        if (u >= at) kb = ka;
    } else if (du > 0) {
        kb = static_cast<int>(std::clamp<std::int64_t>(ceilDiv(at - u, du), ka, kb));
    } else {
        ka = static_cast<int>(std::clamp<std::int64_t>(floorDiv(u - at, -du) + 1, ka, kb));
    }
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        writeLog("engine: offscreen renderer of %dx%d refused", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!surface) {
        writeLog("engine: offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        writeLog("engine: software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, false));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        writeLog("engine: window renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, true));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool present)
    : m_renderer(renderer), m_surface(surface), m_present(present) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Offscreen the frame's rows are composed here; a few threads share them.
    if (m_surface)
        m_jobs.setThreads(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
}

SdlRenderer::~SdlRenderer() {
    for (auto& [serial, u] : m_textures)
        if (u.texture) SDL_DestroyTexture(u.texture);
    for (auto& [key, u] : m_uprights)
        if (u.texture) SDL_DestroyTexture(u.texture);
    for (auto& [key, t] : m_texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (m_gridTarget) SDL_DestroyTexture(m_gridTarget);
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

// --- The frame -----------------------------------------------------------------------------------

void SdlRenderer::drawScene(const Scene& scene) {
    const Runtime& rt = Runtime::instance();
    m_targetW = outputWidth();
    m_targetH = outputHeight();
    m_view = FitMapping::of(rt.designSize(), m_targetW, m_targetH, rt.fitPolicy());
    m_clips.clear();
    m_scratchX = m_scratchY = m_scratchRow = 0;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(drawing());
    Frame root;
    visit(scene, root);
    flush();
    m_jobs.run();
    m_frame = nullptr;
    if (m_present) SDL_RenderPresent(m_renderer);
    evict();
    ++m_frameNo;
}

void SdlRenderer::visit(const Node& node, const Frame& parent) {
    if (!node.isVisible()) return;
    Frame f;
    f.world = parent.world * node.localTransform();
    f.opacity = parent.passOpacity ? mul8(node.opacity(), parent.opacity) : node.opacity();
    Rgb c = node.color();
    if (parent.passColor)
        c = Rgb(mul8(c.r, parent.color.r), mul8(c.g, parent.color.g), mul8(c.b, parent.color.b));
    f.color = c;
    f.passOpacity = node.propagatesOpacity();
    f.passColor = node.propagatesColor();
    const Frame* saved = m_frame;
    m_frame = &f;
    node.acceptDrawer(*this);
    m_frame = saved;
}

void SdlRenderer::drawChildren(const Node& node, Which which) {
    if (node.childCount() == 0) return;
    const Frame* mine = m_frame;
    for (Node* child : node.drawOrder()) {
        bool below = child->zOrder() < 0;
        if ((which == Which::Below && !below) || (which == Which::Above && below)) continue;
        visit(*child, *mine);
    }
}

Color4B SdlRenderer::tint(Color4B c) const {
    return Color4B(mul8(c.r, m_frame->color.r), mul8(c.g, m_frame->color.g), mul8(c.b, m_frame->color.b),
                   mul8(c.a, m_frame->opacity));
}

// --- Clipping ------------------------------------------------------------------------------------

bool SdlRenderer::pushClip(const Node& node) {
    Rect world = m_frame->world.apply(Rect(Vec2(), node.size()));
    Vec2 a = m_view.toPixels(Vec2(world.minX(), world.maxY()));
    Vec2 b = m_view.toPixels(Vec2(world.maxX(), world.minY()));
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    if (!m_clips.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &m_clips.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
        r = both;
    }
    flush();
    m_clips.push_back(r);
    applyClip();
    return true;
}

void SdlRenderer::popClip() {
    flush();
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r = m_clips.back();
    // An empty clip rectangle would switch clipping off: clip to a pixel outside instead.
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &r);
}

// --- Quads ---------------------------------------------------------------------------------------

SdlRenderer::Bounds SdlRenderer::drawable() const {
    Bounds b{0, 0, m_targetW, m_targetH};
    if (!m_clips.empty()) {
        const SDL_Rect& c = m_clips.back();
        b.x0 = std::max(b.x0, c.x), b.y0 = std::max(b.y0, c.y);
        b.x1 = std::min(b.x1, c.x + c.w), b.y1 = std::min(b.y1, c.y + c.h);
    }
    return b;
}

bool SdlRenderer::visible(const SDL_FRect& r) const {
    const Bounds b = drawable();
    return r.x < static_cast<float>(b.x1) && r.y < static_cast<float>(b.y1) &&
           r.x + r.w > static_cast<float>(b.x0) && r.y + r.h > static_cast<float>(b.y0);
}

void SdlRenderer::batch(SDL_Texture* texture) {
    if (texture != m_batchTexture) {
        flush();
        m_batchTexture = texture;
    }
}

SdlRenderer::Texels SdlRenderer::texelsOf(const Texture* texture) {
    if (!texture || !texture->pixels()) return {};
    const int w = texture->pixelWidth(), h = texture->pixelHeight();
    if (w <= 0 || h <= 0 || texture->pixels()->size() < std::size_t(w) * std::size_t(h) * 4) return {};
    return Texels{texture->pixels()->data(), w, h, texture, nullptr};
}

SDL_Texture* SdlRenderer::sdlTexture(SDL_Texture* given, const Texels& texels) {
    if (given) return given;
    if (texels.texture) return upload(texels.texture);
    Uploaded* u = texels.store;
    if (!u || u->texels.empty()) return nullptr;
    if (!u->texture) {
        u->texture = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_STATIC, u->width, u->height);
        if (!u->texture) return nullptr;
        ++m_uploadCount;
        std::vector<std::uint8_t> converted(u->texels.size());
        SDL_ConvertPixels(u->width, u->height, SDL_PIXELFORMAT_RGBA32, u->texels.data(), u->width * 4,
                          kFormat, converted.data(), u->width * 4);
        SDL_UpdateTexture(u->texture, nullptr, converted.data(), u->width * 4);
        SDL_SetTextureBlendMode(u->texture, SDL_BLENDMODE_BLEND);
    }
    return u->texture;
}

void SdlRenderer::touchLayer(int x0, int y0, int x1, int y1) {
    if (!m_inLayer) return;
    const int tx0 = std::max(0, x0 / kTile), tx1 = std::min(m_tilesX - 1, (x1 - 1) / kTile);
    const int ty0 = std::max(0, y0 / kTile), ty1 = std::min(m_tilesY - 1, (y1 - 1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty)
        std::memset(&m_layerTiles[std::size_t(ty) * m_tilesX + tx0], 1,
                    std::size_t(std::max(0, tx1 - tx0 + 1)));
}

bool SdlRenderer::filled(const SDL_FRect& dst, Color4B color) {
    const Bounds c = drawable();
    // The pixels whose centres the rectangle covers.
    const int x0 = std::max(c.x0, static_cast<int>(std::ceil(dst.x - 0.5f)));
    const int y0 = std::max(c.y0, static_cast<int>(std::ceil(dst.y - 0.5f)));
    const int x1 = std::min(c.x1, static_cast<int>(std::ceil(dst.x + dst.w - 0.5f)));
    const int y1 = std::min(c.y1, static_cast<int>(std::ceil(dst.y + dst.h - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return true;
    const std::uint32_t px =
        std::uint32_t(color.r) | std::uint32_t(color.g) << 8 | std::uint32_t(color.b) << 16 | 0xFF000000u;
    int pitch = 0;
    std::uint32_t* rows = surfaceRows(pitch);
    m_jobs.add(y0, y1, [=](int ya, int yb, RowJobs::Scratch& scratch) {
        std::uint32_t* fill = scratch.rowA(std::size_t(x1 - x0));
        std::fill(fill, fill + (x1 - x0), px);
        compose::blendRows(rows + std::ptrdiff_t(ya) * pitch + x0, pitch, fill, 0, x1 - x0, yb - ya,
                           Color4B(255, 255, 255, color.a));
    });
    touchLayer(x0, y0, x1, y1);
    return true;
}

std::uint32_t* SdlRenderer::surfaceRows(int& pitchWords) {
    if (m_inLayer) {
        pitchWords = m_layerW;
        return m_layer.data();
    }
    flush();
    SDL_RenderFlush(m_renderer);
    pitchWords = m_surface->pitch / 4;
    return static_cast<std::uint32_t*>(m_surface->pixels);
}

void SdlRenderer::quad(const Vec2 (&corners)[4], SDL_Texture* texture, const Vec2 (&uv)[4], Color4B color,
                       const Texels& texels) {
    if (color.a == 0) return;
    const Transform& w = m_frame->world;
    // Offscreen a picture needs no SDL texture while it is composed here: it gets one only when
    // SDL has to draw it after all.
    const bool untextured = !texture && !texels.data;
    const bool own = texels.data && m_software && (m_gridDepth == 0 || m_inLayer);
    // Upright (scaled or mirrored, not turned): a rectangle copy or fill, which the software
    // renderer does many times faster than the triangles.
    if (w.b == 0 && w.c == 0 && uv[0].y == uv[1].y && uv[0].x == uv[3].x && uv[2].y == uv[3].y) {
        flush();
        Vec2 p0 = m_view.toPixels(w.apply(corners[0])), p2 = m_view.toPixels(w.apply(corners[2]));
        SDL_FRect dst{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x),
                      std::abs(p2.y - p0.y)};
        if (!visible(dst)) return;  // outside the output or the clip (the rows a scroll view hides)
        const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
        if (own) {
            const float sw = std::abs(uv[1].x - uv[0].x) * static_cast<float>(texels.width);
            const float sh = std::abs(uv[3].y - uv[0].y) * static_cast<float>(texels.height);
            const bool scaled = std::abs(dst.w - sw) > 0.5f || std::abs(dst.h - sh) > 0.5f;
            // Offscreen, a copy at the picture's own size is composed here, tinted or not; on a
            // window SDL copies it, unless it is tinted.
            if (scaled || (tinted && !direct())) {
                Vec2 px[4];
                for (int i = 0; i < 4; ++i) px[i] = m_view.toPixels(w.apply(corners[i]));
                if (resampled(px, texels, uv, color)) return;
            } else if (direct()) {
                const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
                const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
                const float fw = static_cast<float>(texels.width), fh = static_cast<float>(texels.height);
                SDL_Rect src{static_cast<int>(std::lround(u0 * fw)), static_cast<int>(std::lround(v0 * fh)),
                             0, 0};
                src.w = static_cast<int>(std::lround(u1 * fw)) - src.x;
                src.h = static_cast<int>(std::lround(v1 * fh)) - src.y;
                if (src.w <= 0 || src.h <= 0) return;
                const bool flipX = (p2.x < p0.x) != (uv[1].x < uv[0].x);
                const bool flipY = (p2.y < p0.y) != (uv[3].y < uv[0].y);
                if (copied(texels, src, Vec2(dst.x, dst.y), flipX, flipY, color)) return;
            }
        }
        if (untextured && m_inLayer && filled(dst, color)) return;
        texture = sdlTexture(texture, texels);
        if (untextured) {
            SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(drawing(), &dst);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        if (!texture) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
        const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
        SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                     static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0};
        src.w = static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x;
        src.h = static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        int flip = SDL_FLIP_NONE;
        if ((p2.x < p0.x) != (uv[1].x < uv[0].x)) flip |= SDL_FLIP_HORIZONTAL;
        if ((p2.y < p0.y) != (uv[3].y < uv[0].y)) flip |= SDL_FLIP_VERTICAL;
        // Mirrored across: a plain copy from a mirrored upload of the picture.
        if ((flip & SDL_FLIP_HORIZONTAL) && texels.texture) {
            if (SDL_Texture* mirror = upload(texels.texture, true)) {
                texture = mirror;
                src.x = tw - src.x - src.w;
                flip &= ~SDL_FLIP_HORIZONTAL;
            }
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // A plain copy where it can: the software renderer turns every "Ex" copy through a scratch surface.
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(drawing(), texture, &src, &dst);
        else
            SDL_RenderCopyExF(drawing(), texture, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (own) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = m_view.toPixels(w.apply(corners[i]));
        if (resampled(px, texels, uv, color)) return;
    }
    texture = sdlTexture(texture, texels);
    if (!texture && !untextured) return;
    batch(texture);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m_view.toPixels(m_frame->world.apply(corners[i]));
        m_vertices.push_back(
            SDL_Vertex{{p.x, p.y}, {color.r, color.g, color.b, color.a}, {uv[i].x, uv[i].y}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

void SdlRenderer::fan(const Vec2 (&corners)[4], SDL_Texture* texture, const Vec2 (&uv)[4], Color4B color,
                      const Texels& texels) {
    if (color.a == 0) return;
    if (texels.data && m_software && (m_gridDepth == 0 || m_inLayer)) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = m_view.toPixels(m_frame->world.apply(corners[i]));
        if (resampled(px, texels, uv, color)) return;
    }
    texture = sdlTexture(texture, texels);
    if (!texture) return;
    batch(texture);
    const int base = static_cast<int>(m_vertices.size());
    Vec2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    Vec2 uvCentre((uv[0].x + uv[2].x) / 2, (uv[0].y + uv[2].y) / 2);
    for (int i = 0; i < 5; ++i) {
        Vec2 p = m_view.toPixels(m_frame->world.apply(i < 4 ? corners[i] : centre));
        Vec2 t = i < 4 ? uv[i] : uvCentre;
        m_vertices.push_back(SDL_Vertex{{p.x, p.y}, {color.r, color.g, color.b, color.a}, {t.x, t.y}});
    }
    for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) m_indices.push_back(base + i);
}

bool SdlRenderer::copied(const Texels& source, const SDL_Rect& src, Vec2 at, bool flipX, bool flipY,
                         Color4B color) {
    if (src.x < 0 || src.y < 0 || src.x + src.w > source.width || src.y + src.h > source.height) return false;
    // The pixels whose centres the copy covers.
    const int x = ceilToInt(at.x - 0.5f), y = ceilToInt(at.y - 0.5f);
    const Bounds c = drawable();
    const int cx0 = c.x0, cy0 = c.y0, cx1 = c.x1, cy1 = c.y1;
    const int xa = std::max(x, cx0), xb = std::min(x + src.w, cx1);
    const int ya = std::max(y, cy0), yb = std::min(y + src.h, cy1);
    if (xa >= xb || ya >= yb) return true;
    int pitch = 0;
    std::uint32_t* rows = surfaceRows(pitch);
    touchLayer(xa, ya, xb, yb);
    const Texels from = source;
    const SDL_Rect region = src;
    const std::ptrdiff_t stride = std::ptrdiff_t(from.width) * 4;
    // Known clear texels are skipped, wholly opaque rows copied as they are.
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    const ClearSpans* clear =
        clearSpans(source, region.x, region.x + region.w - 1, region.y, region.y + region.h - 1);
    m_jobs.add(ya, yb, [=](int ra, int rb, RowJobs::Scratch&) {
        constexpr int kChunk = 256;
        std::uint32_t buffer[kChunk];
        if (clear) {
            for (int oy = ra; oy < rb; ++oy) {
                const int sy = region.y + (flipY ? region.h - 1 - (oy - y) : oy - y);
                const ClearSpans::Row& inked = clear->rows[std::size_t(sy - region.y)];
                // Texel column tx shows at x + (tx - region.x), mirrored at x + (region.x + region.w - 1 -
                // tx).
                const int a = std::max(
                    xa, flipX ? x + region.x + region.w - 1 - inked.last : x + inked.first - region.x);
                const int b = std::min(
                    xb, flipX ? x + region.x + region.w - inked.first : x + inked.last - region.x + 1);
                const std::uint8_t* line = from.data + std::ptrdiff_t(sy) * stride;
                std::uint32_t* out = rows + std::ptrdiff_t(oy) * pitch;
                // Mirrored rows are read right to left into the buffer first.
                const int step = flipX ? kChunk : std::max(1, b - a);
                for (int ox = a; ox < b; ox += step) {
                    const int n = std::min(step, b - ox);
                    const void* texels = line + std::ptrdiff_t(region.x + ox - x) * 4;
                    if (flipX) {
                        const int last = region.x + region.w - 1 - (ox - x);
                        for (int k = 0; k < n; ++k)
                            std::memcpy(&buffer[k], line + std::ptrdiff_t(last - k) * 4, 4);
                        texels = buffer;
                    }
                    if (inked.opaque && plain)
                        compose::copyRow(out + ox, texels, n);
                    else
                        compose::blendRow(out + ox, texels, n, color);
                }
            }
            return;
        }
        if (!flipX) {
            // Upside down: the rows are read bottom to top.
            const std::ptrdiff_t step = flipY ? -stride : stride;
            const int firstRow = flipY ? region.y + region.h - 1 - (ra - y) : region.y + (ra - y);
            compose::blendRows(rows + std::ptrdiff_t(ra) * pitch + xa, pitch,
                               from.data + firstRow * stride + std::ptrdiff_t(region.x + xa - x) * 4, step,
                               xb - xa, rb - ra, color);
            return;
        }
        // Mirrored with no mirrored pixels kept (a turned frame's upright copy): each row read right
        // to left.
        for (int oy = ra; oy < rb; ++oy) {
            const int sy = region.y + (flipY ? region.h - 1 - (oy - y) : oy - y);
            const std::uint8_t* line = from.data + std::ptrdiff_t(sy) * stride;
            std::uint32_t* out = rows + std::ptrdiff_t(oy) * pitch;
            for (int ox = xa; ox < xb; ox += kChunk) {
                const int n = std::min(kChunk, xb - ox);
                const int last = region.x + region.w - 1 - (ox - x);
                for (int k = 0; k < n; ++k) std::memcpy(&buffer[k], line + std::ptrdiff_t(last - k) * 4, 4);
                compose::blendRow(out + ox, buffer, n, color);
            }
        }
    });
    return true;
}

bool SdlRenderer::resampled(const Vec2 (&px)[4], const Texels& source, const Vec2 (&uv)[4], Color4B color) {
    constexpr int kScratch = 1024;
    const int tw = source.width, th = source.height;
    if (!source.data || tw <= 0 || th <= 0) return false;
    // The quad is a parallelogram (a rectangle under an affine transform): p = p0 + s e1 + t e2.
    const float e1x = px[1].x - px[0].x, e1y = px[1].y - px[0].y;
    const float e2x = px[3].x - px[0].x, e2y = px[3].y - px[0].y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-4f) return true;  // no area: nothing shows
    float minX = px[0].x, maxX = px[0].x, minY = px[0].y, maxY = px[0].y;
    for (const Vec2& p : px) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int x0 = static_cast<int>(floorToInt(minX)), x1 = ceilToInt(maxX);
    int y0 = static_cast<int>(floorToInt(minY)), y1 = ceilToInt(maxY);
    const Bounds c = drawable();
    const int cx0 = c.x0, cy0 = c.y0, cx1 = c.x1, cy1 = c.y1;
    x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;  // wholly outside the output or the clip
    const bool onSurface = direct();
    std::uint32_t* rows = nullptr;
    int pitch = 0;  // in words
    SDL_Rect place{0, 0, w, h};
    if (onSurface) {
        rows = surfaceRows(pitch) + std::ptrdiff_t(y0) * pitch + x0;
        touchLayer(x0, y0, x1, y1);
    } else {
        if (w > kScratch || h > kScratch) return false;
        if (!m_scratch) {
            m_scratch =
                SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, kScratch, kScratch);
            if (!m_scratch) return false;
            SDL_SetTextureBlendMode(m_scratch, SDL_BLENDMODE_BLEND);
        }
        // A place on the scratch picture: shelves filled left to right; when it is full the copies
        // queued so far are drawn first and it starts again at the top.
        if (m_scratchX + w > kScratch) m_scratchX = 0, m_scratchY += m_scratchRow, m_scratchRow = 0;
        if (m_scratchY + h > kScratch) {
            flush();
            SDL_RenderFlush(m_renderer);
            m_scratchX = m_scratchY = m_scratchRow = 0;
        }
        place = SDL_Rect{m_scratchX, m_scratchY, w, h};
        void* out = nullptr;
        int bytes = 0;
        flush();
        if (SDL_LockTexture(m_scratch, &place, &out, &bytes) != 0) return false;
        rows = static_cast<std::uint32_t*>(out);
        pitch = bytes / 4;
        m_scratchX += w;
        m_scratchRow = std::max(m_scratchRow, h);
    }

    // Texel coordinates as affine functions of (s, t), and (s, t) of a pixel centre.
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    const float u0 = uv[0].x * fw, du1 = (uv[1].x - uv[0].x) * fw, du2 = (uv[3].x - uv[0].x) * fw;
    const float v0 = uv[0].y * fh, dv1 = (uv[1].y - uv[0].y) * fh, dv2 = (uv[3].y - uv[0].y) * fh;
    // The texels read stay inside the frame's region, never its neighbour on the sheet.
    const int ux0 = std::clamp(
        static_cast<int>(std::lround(std::min({uv[0].x, uv[1].x, uv[2].x, uv[3].x}) * fw)), 0, tw - 1);
    const int ux1 = std::clamp(
        static_cast<int>(std::lround(std::max({uv[0].x, uv[1].x, uv[2].x, uv[3].x}) * fw)) - 1, ux0, tw - 1);
    const int vy0 = std::clamp(
        static_cast<int>(std::lround(std::min({uv[0].y, uv[1].y, uv[2].y, uv[3].y}) * fh)), 0, th - 1);
    const int vy1 = std::clamp(
        static_cast<int>(std::lround(std::max({uv[0].y, uv[1].y, uv[2].y, uv[3].y}) * fh)) - 1, vy0, th - 1);
    const float dsx = e2y / det, dtx = -e1y / det;
    const float dUx = dsx * du1 + dtx * du2, dVx = dsx * dv1 + dtx * dv2;
    // The part of a row inside 0 <= k0 + x dk < 1.
    auto span = [](float k0, float dk, float& from, float& to) {
        if (dk == 0) {
            if (k0 < 0 || k0 >= 1) from = to = 0;
            return;
        }
        float a = -k0 / dk, b = (1 - k0) / dk;
        if (a > b) std::swap(a, b);
        from = std::max(from, a), to = std::min(to, b);
    };
    const std::uint8_t* texels = source.data;
    const std::ptrdiff_t stride = std::ptrdiff_t(tw) * 4;
    // Upright (rows along texel rows, columns along texel columns): s, the span it allows and the
    // texel column are the same on every row, so they are worked out once; per row only t and v.
    const bool upright = e1y == 0 && e2x == 0 && dv1 == 0 && du2 == 0;
    const float firstDx = static_cast<float>(x0) + 0.5f - px[0].x;
    float uprightS = 0, uprightFrom = 0, uprightTo = static_cast<float>(w);
    if (upright) {
        const float dy = static_cast<float>(y0) + 0.5f - px[0].y;
        uprightS = (firstDx * e2y - dy * e2x) / det;
        span(uprightS, dsx, uprightFrom, uprightTo);
    }
    // Composed onto the surface, the pixels that read clear texels change nothing: an upright
    // row is cut to the part that reads the texel row's uncleared texels.
    const ClearSpans* clear = onSurface && upright ? clearSpans(source, ux0, ux1, vy0, vy1) : nullptr;
    // Rows [ya, yb) of the quad's box.
    auto rowsOf = [=](int ya, int yb, std::uint32_t* sampled) {
        // A row that reads along one texel row (an upright quad) reads what the row above read when it
        // starts and ends alike on the same texel row, as the rows of an enlarged picture do.
        std::int64_t lastTexRow = -1, lastU = 0;
        int lastXa = 0, lastXb = 0;
        for (int y = ya; y < yb; ++y) {
            std::uint32_t* row = rows + std::ptrdiff_t(y) * pitch;
            const float dx = firstDx, dy = static_cast<float>(y0 + y) + 0.5f - px[0].y;
            float s = uprightS, t = 0, from = uprightFrom, to = uprightTo;
            if (upright) {
                t = (e1x * dy - e1y * dx) / det;
            } else {
                s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
                span(s, dsx, from, to);
            }
            span(t, dtx, from, to);
            int xa = std::clamp(ceilToInt(from), 0, w);
            int xb = std::clamp(ceilToInt(to), xa, w);
            if (!onSurface) {
                // The scratch picture is clear around the quad.
                if (xa > 0) std::memset(row, 0, std::size_t(xa) * 4);
                if (xb < w) std::memset(row + xb, 0, std::size_t(w - xb) * 4);
            }
            if (xa >= xb) continue;
            // Texel positions stepped in 16.16 fixed point along the row.
            const float U = u0 + s * du1 + t * du2, V = v0 + s * dv1 + t * dv2;
            auto fixed = [](float f) { return floorToInt(f * 65536.0f); };
            std::int64_t uf = fixed(U + static_cast<float>(xa) * dUx);
            const std::int64_t vf = fixed(V + static_cast<float>(xa) * dVx);
            const std::int64_t duf = fixed(dUx), dvf = fixed(dVx);
            const std::int64_t texRow = dvf == 0 ? std::clamp<std::int64_t>(vf >> 16, vy0, vy1) : -1;
            if (clear && texRow >= 0) {
                const ClearSpans::Row& inked = clear->rows[std::size_t(texRow - vy0)];
                if (inked.first > inked.last) continue;  // nothing but clear texels
                int ka = 0, kb = xb - xa;
                // Columns below ux0 or past ux1 read the region's edge texels.
                if (inked.first > ux0) keepFrom(uf, duf, std::int64_t(inked.first) << 16, ka, kb);
                if (inked.last < ux1) keepBelow(uf, duf, std::int64_t(inked.last + 1) << 16, ka, kb);
                if (ka >= kb) continue;
                uf += ka * duf;
                xb = xa + kb, xa += ka;
            }
            const int n = xb - xa;
            if (texRow < 0 || texRow != lastTexRow || uf != lastU || xa != lastXa || xb != lastXb) {
                compose::sampleRow(sampled, texels, stride,
                                   compose::Line{uf, vf, duf, dvf, ux0, ux1, vy0, vy1}, n);
                lastTexRow = texRow, lastU = uf, lastXa = xa, lastXb = xb;
            }
            if (onSurface)
                compose::blendRow(row + xa, sampled, n, color);
            else
                compose::tintRow(row + xa, sampled, n, color);
        }
    };
    if (onSurface) {
        m_jobs.add(y0, y1, [=](int ya, int yb, RowJobs::Scratch& scratch) {
            rowsOf(ya - y0, yb - y0, scratch.rowA(std::size_t(w)));
        });
    } else {
        if (m_sampledRow.size() < std::size_t(w)) m_sampledRow.resize(std::size_t(w));
        rowsOf(0, h, m_sampledRow.data());
        SDL_UnlockTexture(m_scratch);
        const SDL_Rect dst{x0, y0, w, h};
        SDL_RenderCopy(drawing(), m_scratch, &place, &dst);
    }
    return true;
}

const SdlRenderer::ClearSpans* SdlRenderer::findSpans(ClearSpans& spans, const Texels& source, int x0, int x1,
                                                      int y0, int y1) {
    if (!spans.rows.empty()) return &spans;
    spans.rows.resize(std::size_t(y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y) {
        const std::uint8_t* line = source.data + std::ptrdiff_t(y) * source.width * 4;
        int first = x0, last = x1;
        while (first <= x1 && line[std::ptrdiff_t(first) * 4 + 3] == 0) ++first;
        while (last >= first && line[std::ptrdiff_t(last) * 4 + 3] == 0) --last;
        int seeThrough = 0;
        for (int x = first; x <= last; ++x) seeThrough += line[std::ptrdiff_t(x) * 4 + 3] != 255 ? 1 : 0;
        spans.rows[std::size_t(y - y0)] = ClearSpans::Row{first, last, seeThrough == 0};
    }
    return &spans;
}

const SdlRenderer::ClearSpans* SdlRenderer::clearSpans(const Texels& source, int x0, int x1, int y0, int y1) {
    if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= source.width || y1 >= source.height) return nullptr;
    // A text's or a turned frame's own copy, whole: its pixels never change while it is kept.
    if (Uploaded* u = source.store) {
        if (source.data != u->texels.data() || x0 != 0 || y0 != 0 || x1 != u->width - 1 ||
            y1 != u->height - 1)
            return nullptr;
        return wanted(u->spans) ? findSpans(u->spans, source, x0, x1, y0, y1) : nullptr;
    }
    // A texture's own pixels, which never change (other pixels make another texture, of another
    // serial).
    const Texture* texture = source.texture;
    if (!texture || !texture->pixels() || source.data != texture->pixels()->data()) return nullptr;
    const std::array<std::uint64_t, 5> key{texture->serial(), std::uint64_t(x0), std::uint64_t(x1),
                                           std::uint64_t(y0), std::uint64_t(y1)};
    ClearSpans& c = m_clearSpans[key];
    c.lastFrame = m_frameNo;
    return wanted(c) ? findSpans(c, source, x0, x1, y0, y1) : nullptr;
}

bool SdlRenderer::wanted(ClearSpans& spans) const {
    if (spans.firstFrame == 0) spans.firstFrame = m_frameNo;
    return spans.firstFrame != m_frameNo;
}

SDL_Renderer* SdlRenderer::drawing() {
    m_jobs.run();
    return m_renderer;
}

void SdlRenderer::flush() {
    if (!m_indices.empty())
        SDL_RenderGeometry(drawing(), m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

SDL_Texture* SdlRenderer::upload(const Texture* texture, bool mirrored) {
    if (!texture || !texture->pixels()) return nullptr;
    const std::uint64_t key = texture->serial() * 2 + (mirrored ? 1 : 0);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second.lastFrame = m_frameNo;
        return it->second.texture;
    }
    const int w = texture->pixelWidth(), h = texture->pixelHeight();
    SDL_Texture* t = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) ++m_uploadCount;
    if (!t) {
        writeLog("engine: texture \"%s\" does not upload: %s", texture->source().c_str(), SDL_GetError());
    } else {
        std::vector<std::uint8_t> converted(std::size_t(w) * h * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->pixels()->data(), w * 4, kFormat,
                          converted.data(), w * 4);
        if (mirrored) {
            auto* rows = reinterpret_cast<std::uint32_t*>(converted.data());
            for (int y = 0; y < h; ++y)
                std::reverse(rows + std::size_t(y) * w, rows + std::size_t(y + 1) * w);
        }
        SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    Uploaded& u = m_textures[key];
    u = Uploaded{t, m_frameNo, {}, w, h};
    if (t && mirrored && m_surface && texelsOf(texture).data) {
        // Offscreen, mirrored copies are composed from the mirrored pixels.
        u.texels.resize(std::size_t(w) * h * 4);
        const std::uint8_t* from = texture->pixels()->data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::memcpy(&u.texels[(std::size_t(y) * w + x) * 4],
                            from + (std::size_t(y) * w + (w - 1 - x)) * 4, 4);
    }
    return t;
}

SdlRenderer::Uploaded* SdlRenderer::upright(const Texture& texture, const Rect& region) {
    const int rx = static_cast<int>(region.origin.x), ry = static_cast<int>(region.origin.y);
    const int rw = static_cast<int>(region.size.width), rh = static_cast<int>(region.size.height);
    const std::array<std::uint64_t, 5> key{texture.serial(), std::uint64_t(rx), std::uint64_t(ry),
                                           std::uint64_t(rw), std::uint64_t(rh)};
    auto it = m_uprights.find(key);
    if (it != m_uprights.end()) {
        it->second.lastFrame = m_frameNo;
        return it->second.texture || !it->second.texels.empty() ? &it->second : nullptr;
    }
    Uploaded& u = m_uprights[key];
    u.lastFrame = m_frameNo;
    const int tw = texture.pixelWidth(), th = texture.pixelHeight();
    if (texelsOf(&texture).data && rx >= 0 && ry >= 0 && rw > 0 && rh > 0 && rx + rw <= tw && ry + rh <= th) {
        // The picture is rh wide and rw high; its pixel (c, r) lies at (rx + rw - 1 - r, ry + c).
        const int pw = rh, ph = rw;
        std::vector<std::uint8_t> picture(std::size_t(pw) * ph * 4);
        const std::uint8_t* from = texture.pixels()->data();
        for (int r = 0; r < ph; ++r)
            for (int c = 0; c < pw; ++c)
                std::memcpy(&picture[(std::size_t(r) * pw + c) * 4],
                            from + (std::size_t(ry + c) * tw + (rx + rw - 1 - r)) * 4, 4);
        u.width = pw;
        u.height = ph;
        u.texels = std::move(picture);
        // Offscreen it is composed from its pixels; SDL gets a texture of it only when needed.
        if (!m_surface) {
            sdlTexture(nullptr, Texels{u.texels.data(), pw, ph, nullptr, &u});
            u.texels.clear();
            u.texels.shrink_to_fit();
        }
    }
    return u.texture || !u.texels.empty() ? &u : nullptr;
}

void SdlRenderer::evict() {
    // Adding up what the caches hold now and then is enough.
    if (m_frameNo % 30 != 0) return;
    dropStale(m_uprights, m_frameNo, kPictureBudget / 4);
    dropStale(m_textures, m_frameNo, kPictureBudget);
    dropStale(m_texts, m_frameNo, kTextBudget);
    for (auto it = m_clearSpans.begin(); it != m_clearSpans.end();)
        it = m_frameNo - it->second.lastFrame > kKeepFrames ? m_clearSpans.erase(it) : std::next(it);
}

// --- Getting ready -------------------------------------------------------------------------------

void SdlRenderer::prepare(const Node& root) {
    prepareNode(root);
}

void SdlRenderer::prepareNode(const Node& node) {
    const bool composed = m_surface && m_composing;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (!composed || !texelsOf(sprite->texture()).data) upload(sprite->texture());
        if (sprite->isRegionRotated() && sprite->texture())
            upright(*sprite->texture(), sprite->textureRegion());
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        labelText(*label);
    } else if (const auto* field = dynamic_cast<const TextField*>(&node)) {
        fieldText(*field);
    } else if (const auto* digits = dynamic_cast<const DigitLabel*>(&node)) {
        Texture* atlas = digits->atlas().empty() ? nullptr : Textures::instance().load(digits->atlas().name);
        if (!composed || !texelsOf(atlas).data) upload(atlas);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
        if (!composed || !texelsOf(particles->texture()).data) upload(particles->texture());
    }
    for (const Node* child : node.drawOrder()) prepareNode(*child);
}

// --- Node types ----------------------------------------------------------------------------------

void SdlRenderer::draw(const Node& node) {
    drawChildren(node, Which::All);
}

void SdlRenderer::draw(const Widget& widget) {
    bool clip = widget.isClipping() && pushClip(widget);
    drawChildren(widget, Which::All);
    if (clip) popClip();
}

void SdlRenderer::draw(const Sprite& sprite) {
    drawChildren(sprite, Which::Below);
    const Texels own = texelsOf(sprite.texture());
    // Offscreen its pixels are enough: it is uploaded only if SDL has to draw it.
    SDL_Texture* t = own.data && m_surface && m_composing ? nullptr : upload(sprite.texture());
    if (t || own.data) {
        const Texture& tex = *sprite.texture();
        const Rect& r = sprite.textureRegion();
        const bool rotated = sprite.isRegionRotated();
        // The kept part of the picture, centred on the content's centre plus the frame's offset.
        Size size = sprite.size();
        Size kept = rotated ? Size(r.size.height, r.size.width) : r.size;
        Vec2 offset = sprite.frameOffset();
        if (sprite.isFlippedX()) offset.x = -offset.x;
        float cx = size.width / 2 + offset.x, cy = size.height / 2 + offset.y;
        float x0 = cx - kept.width / 2, x1 = cx + kept.width / 2;
        float y0 = cy - kept.height / 2, y1 = cy + kept.height / 2;
        float u0 = 0, u1 = 1;  // across the picture
        if (m_cutNode == &sprite) x1 = x0 + (x1 - x0) * m_cut, u1 = m_cut;
        if (sprite.isFlippedX()) {
            float w = x1 - x0;
            x1 = size.width - x0;
            x0 = x1 - w;
            std::swap(u0, u1);
            if (m_cutNode == &sprite) u0 = m_cut, u1 = 0;
        }
        const float tw = static_cast<float>(tex.pixelWidth()), th = static_cast<float>(tex.pixelHeight());
        // Picture coordinates (u across, v down) to texture coordinates; a rotated frame lies a
        // quarter turn clockwise in its region.
        auto at = [&](float u, float v) {
            float px = rotated ? r.origin.x + (1 - v) * r.size.width : r.origin.x + u * r.size.width;
            float py = rotated ? r.origin.y + u * r.size.height : r.origin.y + v * r.size.height;
            return Vec2(px / tw, py / th);
        };
        Vec2 corners[4] = {Vec2(x0, y1), Vec2(x1, y1), Vec2(x1, y0), Vec2(x0, y0)};
        Vec2 uv[4] = {at(u0, 0), at(u1, 0), at(u1, 1), at(u0, 1)};
        const Transform& w = m_frame->world;
        if (!rotated) {
            quad(corners, t, uv, tint(), own);
        } else if (Uploaded* up = w.b == 0 && w.c == 0 ? upright(tex, r) : nullptr) {
            // Upright on screen: a copy of the frame turned back once, then plain copies.
            Vec2 whole[4] = {Vec2(u0, 0), Vec2(u1, 0), Vec2(u1, 1), Vec2(u0, 1)};
            Texels copy{};
            if (!up->texels.empty()) copy = Texels{up->texels.data(), up->width, up->height, nullptr, up};
            quad(corners, up->texture, whole, tint(), copy);
        } else {
            // The software renderer reads a pair of triangles that looks like a rectangle as a
            // copy, which cannot show a region turned over its diagonal: a turned one goes as four.
            fan(corners, t, uv, tint(), own);
        }
    }
    drawChildren(sprite, Which::Above);
}

void SdlRenderer::draw(const ColorLayer& layer) {
    drawChildren(layer, Which::Below);
    Size s = layer.size();
    Vec2 corners[4] = {Vec2(0, s.height), Vec2(s.width, s.height), Vec2(s.width, 0), Vec2(0, 0)};
    Vec2 uv[4];
    // The layer's colour is its tint: cascaded from above, with its opacity.
    quad(corners, nullptr, uv, Color4B(m_frame->color, m_frame->opacity));
    drawChildren(layer, Which::Above);
}

SdlRenderer::Text* SdlRenderer::text(const std::string& s, const std::string& font, float size, Color4B color,
                                     Color4B outlineColor, int outline, Fonts::Align align) {
    if (s.empty()) return nullptr;
    auto [it, fresh] = m_texts.try_emplace(textKey(s, font, size, color, outlineColor, outline, align));
    Text& t = it->second;
    t.lastFrame = m_frameNo;
    if (!fresh) return t.texels.empty() && !t.texture ? nullptr : &t;
    SDL_Surface* surface = Fonts::instance().render(s, font, size, color, outlineColor, outline, align);
    ++m_textRenders;
    if (!surface) return nullptr;
    t.width = surface->w;
    t.height = surface->h;
    if (t.width > 0 && t.height > 0) {
        t.texels.resize(std::size_t(t.width) * t.height * 4);
        if (SDL_ConvertPixels(t.width, t.height, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, t.texels.data(), t.width * 4) != 0)
            t.texels.clear();
    }
    SDL_FreeSurface(surface);
    // Offscreen it is composed from its pixels; on a window SDL draws it.
    if (!m_surface && !t.texels.empty()) {
        sdlTexture(nullptr, Texels{t.texels.data(), t.width, t.height, nullptr, &t});
        t.texels.clear();
        t.texels.shrink_to_fit();
    }
    return t.texels.empty() && !t.texture ? nullptr : &t;
}

void SdlRenderer::drawText(Text& t, Vec2 bottomLeft) {
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    Vec2 corners[4] = {Vec2(bottomLeft.x, bottomLeft.y + h), Vec2(bottomLeft.x + w, bottomLeft.y + h),
                       Vec2(bottomLeft.x + w, bottomLeft.y), bottomLeft};
    Vec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    Texels own{};
    if (!t.texels.empty()) own = Texels{t.texels.data(), t.width, t.height, nullptr, &t};
    quad(corners, t.texture, uv, tint(), own);
}

SdlRenderer::Text* SdlRenderer::labelText(const Label& label) {
    // Lines of a text on several lines line up on the side the label is anchored by.
    const float ax = label.anchor().x;
    const Fonts::Align align = ax < 0.34f   ? Fonts::Align::Left
                               : ax > 0.66f ? Fonts::Align::Right
                                            : Fonts::Align::Centre;
    return text(label.shownText(), label.font(), label.shownFontSize(), label.textColor(),
                label.outlineColor(), label.outlineWidth(), align);
}

SdlRenderer::Text* SdlRenderer::fieldText(const TextField& field) {
    const bool empty = field.text().empty();
    Color4B colour = field.textColor();
    if (empty) colour.a = static_cast<unsigned char>(colour.a / 2);  // the placeholder, fainter
    return text(empty ? field.placeholder() : field.text(), field.font(), field.fontSize(), colour, Color4B(),
                0);
}

void SdlRenderer::draw(const Label& label) {
    bool clip = label.isClipping() && pushClip(label);
    drawChildren(label, Which::Below);
    if (Text* t = labelText(label))
        drawText(*t, Vec2(0, label.size().height - static_cast<float>(t->height)));
    drawChildren(label, Which::Above);
    if (clip) popClip();
}

void SdlRenderer::draw(const TextField& field) {
    drawChildren(field, Which::Below);
    // What is typed keeps to the field: a text too long for it shows its end, where the caret is.
    pushClip(field);
    const Size box = field.size();
    const float caretWidth = std::max(1.0f, std::round(field.fontSize() / 12));
    float caretX = 0;
    if (Text* t = fieldText(field)) {
        const float width = static_cast<float>(t->width);
        float x = 0;
        if (!field.text().empty()) {
            x = std::min(0.0f, box.width - caretWidth - 1 - width);
            caretX = x + width;
        }
        drawText(*t, Vec2(x, (box.height - static_cast<float>(t->height)) / 2));
    }
    if (field.hasKeyboard()) {
        const float h = field.fontSize() * 1.1f, y0 = (box.height - h) / 2;
        Vec2 corners[4] = {Vec2(caretX, y0 + h), Vec2(caretX + caretWidth, y0 + h),
                           Vec2(caretX + caretWidth, y0), Vec2(caretX, y0)};
        Vec2 uv[4];
        quad(corners, nullptr, uv, tint(field.textColor()));
    }
    popClip();
    drawChildren(field, Which::Above);
}

void SdlRenderer::draw(const DigitLabel& label) {
    bool clip = label.isClipping() && pushClip(label);
    drawChildren(label, Which::Below);
    Texture* atlas = label.atlas().empty() ? nullptr : Textures::instance().load(label.atlas().name);
    const Texels own = texelsOf(atlas);
    SDL_Texture* t = own.data && m_surface && m_composing ? nullptr : upload(atlas);
    Size item = label.itemSize();
    if ((t || own.data) && item.width >= 1 && item.height >= 1) {
        const float tw = static_cast<float>(atlas->pixelWidth()),
                    th = static_cast<float>(atlas->pixelHeight());
        const int columns = std::max(1, static_cast<int>(tw / item.width));
        const std::string& s = label.text();
        for (std::size_t i = 0; i < s.size(); ++i) {
            int index = static_cast<unsigned char>(s[i]) - static_cast<unsigned char>(label.firstChar());
            if (index < 0) continue;
            float sx = static_cast<float>(index % columns) * item.width;
            float sy = static_cast<float>(index / columns) * item.height;
            if (sy + item.height > th + 0.5f) continue;  // not in the atlas
            float x = static_cast<float>(i) * item.width;
            Vec2 corners[4] = {Vec2(x, item.height), Vec2(x + item.width, item.height),
                               Vec2(x + item.width, 0), Vec2(x, 0)};
            Vec2 uv[4] = {Vec2(sx / tw, sy / th), Vec2((sx + item.width) / tw, sy / th),
                          Vec2((sx + item.width) / tw, (sy + item.height) / th),
                          Vec2(sx / tw, (sy + item.height) / th)};
            quad(corners, t, uv, tint(), own);
        }
    }
    drawChildren(label, Which::Above);
    if (clip) popClip();
}

void SdlRenderer::draw(const ProgressBar& bar) {
    const Node* savedNode = m_cutNode;
    float savedCut = m_cut;
    // The bar's picture shows from its left edge as far as the progress goes.
    m_cutNode = bar.pictureNode();
    m_cut = bar.progress() / 100.0f;
    draw(static_cast<const Widget&>(bar));
    m_cutNode = savedNode;
    m_cut = savedCut;
}

void SdlRenderer::draw(const ParticleSystem& ps) {
    drawChildren(ps, Which::Below);
    const Texels texels = texelsOf(ps.texture());
    SDL_Texture* t = texels.data && m_surface && m_composing ? nullptr : upload(ps.texture());
    Vec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    const Color4B c0 = ps.startColor(), c1 = ps.endColor();
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    // Particles that stay where they were emitted are kept in design space.
    const Frame* own = m_frame;
    Frame inWorld = *m_frame;
    if (ps.particleSpace() == ParticleSpace::World) {
        inWorld.world = Transform();
        m_frame = &inWorld;
    }
    for (const ParticleSystem::Particle& p : ps.particles()) {
        float f = ps.lifeFraction(p);
        float half = lerp(ps.startSize(), ps.endSize(), f) / 2;
        if (half <= 0) continue;
        Color4B c(
            static_cast<std::uint8_t>(lerp(c0.r, c1.r, f)), static_cast<std::uint8_t>(lerp(c0.g, c1.g, f)),
            static_cast<std::uint8_t>(lerp(c0.b, c1.b, f)), static_cast<std::uint8_t>(lerp(c0.a, c1.a, f)));
        Vec2 q = p.position;
        Vec2 corners[4] = {Vec2(q.x - half, q.y + half), Vec2(q.x + half, q.y + half),
                           Vec2(q.x + half, q.y - half), Vec2(q.x - half, q.y - half)};
        quad(corners, t, uv, tint(c), texels);
    }
    m_frame = own;
    drawChildren(ps, Which::Above);
}

void SdlRenderer::draw(const GridSurface& surface) {
    const GridSize mesh = surface.mesh();
    const int cols = mesh.columns, rows = mesh.rows;
    if (surface.ripples().empty() || cols <= 0 || rows <= 0 || m_gridDepth > 0) {
        draw(static_cast<const Node&>(surface));
        return;
    }
    // The mesh's vertices in output pixels, and how far the ripples move each.
    const Rect& g = surface.gridRect();
    const Size design = Runtime::instance().designSize();
    std::vector<Vec2> vertices, shifts;
    vertices.reserve(std::size_t(cols + 1) * (rows + 1));
    shifts.reserve(vertices.capacity());
    float most = 0;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            Vec2 p(g.minX() + g.size.width * static_cast<float>(i) / static_cast<float>(cols),
                   g.minY() + g.size.height * static_cast<float>(j) / static_cast<float>(rows));
            Vec2 w = m_frame->world.apply(p);
            Vec2 at = m_view.toPixels(w);
            const float z = surface.heightAt(p);
            Vec2 shift;
            if (z != 0) {
                Vec2 d = GridSurface::perspectiveShift(w, z, design);
                shift = m_view.toPixels(Vec2(w.x + d.x, w.y + d.y)) - at;
            }
            most = std::max(most, std::max(std::abs(shift.x), std::abs(shift.y)));
            vertices.push_back(at);
            shifts.push_back(shift);
        }
    // Flat: nothing would move by half a pixel, so it costs no more than a plain node.
    if (most < kFlatShift) {
        draw(static_cast<const Node&>(surface));
        return;
    }
    ++m_bentFrames;
    const Transform& w = m_frame->world;
    if (m_surface && m_composing && w.b == 0 && w.c == 0)
        drawBent(surface, vertices, shifts, cols, rows);
    else
        drawMesh(surface, vertices, shifts, cols, rows);
}

void SdlRenderer::drawBent(const GridSurface& surface, const std::vector<Vec2>& vertices,
                           const std::vector<Vec2>& shifts, int cols, int rows) {
    const int W = m_targetW, H = m_targetH;
    if (m_layerW != W || m_layerH != H) {
        m_layer.assign(std::size_t(W) * H, 0);
        m_layerW = W;
        m_layerH = H;
        m_tilesX = (W + kTile - 1) / kTile;
        m_tilesY = (H + kTile - 1) / kTile;
        m_layerTiles.assign(std::size_t(m_tilesX) * m_tilesY, 0);
    }
    // The subtree, unbent, onto the clear picture (what SDL itself has to draw goes straight to
    // the frame: nothing in a ripple needs it).
    flush();
    m_inLayer = true;
    ++m_gridDepth;
    drawChildren(surface, Which::All);
    --m_gridDepth;
    m_inLayer = false;

    // The picture over the frame, each pixel taken from where the ripple moved it from: a pixel
    // at p shows the picture at p - shift(p), the shift between the vertices bilinear.
    float most = 0;
    for (const Vec2& s : shifts) most = std::max(most, std::max(std::abs(s.x), std::abs(s.y)));
    const int reach = static_cast<int>(std::ceil(most)) + 1;
    // The mesh: columns left to right, rows in the order of their pixel rows.
    std::vector<float> xs(std::size_t(cols) + 1), ys(std::size_t(rows) + 1);
    for (int i = 0; i <= cols; ++i) xs[std::size_t(i)] = vertices[std::size_t(i)].x;
    for (int j = 0; j <= rows; ++j) ys[std::size_t(j)] = vertices[std::size_t(j) * (cols + 1)].y;
    const bool xUp = xs.back() >= xs.front(), yUp = ys.back() >= ys.front();
    const float meshX0 = std::min(xs.front(), xs.back()), meshX1 = std::max(xs.front(), xs.back());
    const float meshY0 = std::min(ys.front(), ys.back()), meshY1 = std::max(ys.front(), ys.back());
    auto column = [=](int k) { return xUp ? k : cols - k; };  // k-th column from the left
    auto rowAt = [=](int k) { return yUp ? k : rows - k; };   // k-th row from the top

    const std::uint8_t opacity = surface.propagatesOpacity() ? 255 : m_frame->opacity;
    const Bounds clip = drawable();
    int pitch = 0;
    std::uint32_t* out = surfaceRows(pitch);
    const std::uint32_t* layer = m_layer.data();
    const int tilesX = m_tilesX, tilesY = m_tilesY;
    // What the jobs read of the tiles; the renderer's own are clear for the next ripple.
    auto tiles = std::make_shared<const std::vector<std::uint8_t>>(m_layerTiles);
    std::fill(m_layerTiles.begin(), m_layerTiles.end(), 0);
    // The bent rows read the picture around them, drawn by other bands: it is all drawn first.
    m_jobs.barrier();
    m_jobs.add(clip.y0, clip.y1, [=](int y0, int y1, RowJobs::Scratch& scratch) {
        const auto* layerBytes = reinterpret_cast<const std::uint8_t*>(layer);
        const std::ptrdiff_t stride = std::ptrdiff_t(W) * 4;
        scratch.f.resize(2 * (std::size_t(cols) + 1));
        float* sx = scratch.f.data();
        float* sy = sx + cols + 1;
        auto fixed = [](double f) { return floorToInt(f * 65536.0); };
        // Only pixels within reach of what was drawn can show anything: per row, the drawn tiles of
        // the rows within reach, widened by it.
        std::vector<std::pair<int, int>> runs;
        std::vector<std::uint8_t> band(static_cast<std::size_t>(tilesX));
        int runsTy0 = -1, runsTy1 = -1;  // the tile rows the runs were found for
        for (int y = y0; y < y1; ++y) {
            const int ty0 = std::max(0, (y - reach) / kTile), ty1 = std::min(tilesY - 1, (y + reach) / kTile);
            if (ty0 != runsTy0 || ty1 != runsTy1) {
                runsTy0 = ty0, runsTy1 = ty1;
                std::fill(band.begin(), band.end(), 0);
                for (int ty = ty0; ty <= ty1; ++ty) {
                    const std::uint8_t* t = &(*tiles)[std::size_t(ty) * tilesX];
                    for (int tx = 0; tx < tilesX; ++tx)
                        if (t[tx]) band[std::size_t(tx)] = 1;
                }
                runs.clear();
                for (int tx = 0; tx < tilesX; ++tx) {
                    if (!band[std::size_t(tx)]) continue;
                    const int x0 = std::max(clip.x0, tx * kTile - reach);
                    const int x1 = std::min(clip.x1, (tx + 1) * kTile + reach);
                    if (x0 >= x1) continue;
                    if (!runs.empty() && runs.back().second >= x0)
                        runs.back().second = std::max(runs.back().second, x1);
                    else
                        runs.emplace_back(x0, x1);
                }
            }
            if (runs.empty()) continue;
            std::uint32_t* row = out + std::ptrdiff_t(y) * pitch;
            const float cy = static_cast<float>(y) + 0.5f;
            const bool inRows = cy >= meshY0 && cy < meshY1;
            if (inRows) {
                // The shifts along this row at each column of vertices.
                int k = 0;
                while (k + 1 < rows && ys[std::size_t(rowAt(k + 1))] <= cy) ++k;
                const int ja = rowAt(k), jb = rowAt(k + 1);
                const float ya = ys[std::size_t(ja)], yb = ys[std::size_t(jb)];
                const float f = yb != ya ? (cy - ya) / (yb - ya) : 0;
                for (int i = 0; i <= cols; ++i) {
                    const Vec2& a = shifts[std::size_t(ja) * (cols + 1) + i];
                    const Vec2& b = shifts[std::size_t(jb) * (cols + 1) + i];
                    sx[i] = a.x + (b.x - a.x) * f;
                    sy[i] = a.y + (b.y - a.y) * f;
                }
            }
            const std::uint32_t* source = layer + std::ptrdiff_t(y) * W;
            std::uint32_t* buffer = scratch.rowB(std::size_t(W));  // indexed by x
            int k = 0;  // the mesh column (from the left) that x lies in, along the row
            for (auto [xa, xb] : runs) {
                int x = xa;
                while (x < xb) {
                    const float cx = static_cast<float>(x) + 0.5f;
                    // A span of pixels over which the shift changes linearly (or not at all).
                    int end = xb;
                    bool moved = false;
                    double u0 = cx, v0 = cy, du = 1, dv = 0;
                    if (inRows && cx >= meshX0 && cx < meshX1) {
                        while (k + 1 < cols && xs[std::size_t(column(k + 1))] <= cx) ++k;
                        const int ia = column(k), ib = column(k + 1);
                        const float xa0 = xs[std::size_t(ia)], xb0 = xs[std::size_t(ib)];
                        const float span = xb0 - xa0;
                        const float right = std::max(xa0, xb0);
                        end = std::min(xb, std::max(x + 1, ceilToInt(right - 0.5f)));
                        const float ax = sx[ia], bx = sx[ib];
                        const float ay = sy[ia], by = sy[ib];
                        // Shifts within half a pixel either way take every pixel from its own place.
                        auto still = [](float v) { return v > -0.5f && v <= 0.5f; };
                        moved = !(still(ax) && still(bx) && still(ay) && still(by));
                        if (moved) {
                            const float t = span != 0 ? (cx - xa0) / span : 0;
                            const float dsx = span != 0 ? (bx - ax) / span : 0;
                            const float dsy = span != 0 ? (by - ay) / span : 0;
                            u0 = cx - (ax + (bx - ax) * t), v0 = cy - (ay + (by - ay) * t);
                            du = 1 - dsx, dv = -dsy;
                        }
                    } else if (inRows && cx < meshX0) {
                        end = std::min(xb, std::max(x + 1, ceilToInt(meshX0 - 0.5f)));
                    }
                    const int n = end - x;
                    if (moved)
                        compose::sampleRow(
                            buffer + x, layerBytes, stride,
                            compose::Line{fixed(u0), fixed(v0), fixed(du), fixed(dv), 0, W - 1, 0, H - 1}, n);
                    else
                        std::memcpy(buffer + x, source + x, std::size_t(n) * 4);
                    x = end;
                }
                compose::overRow(row + xa, buffer + xa, xb - xa, opacity);
            }
        }
    });
    // The picture clear again for the next ripple, once every bent row has read it: only the tiles
    // drawn on, a run of them at once.
    m_jobs.barrier();
    std::uint32_t* const picture = m_layer.data();
    m_jobs.add(0, H, [=](int y0, int y1, RowJobs::Scratch&) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* t = &(*tiles)[std::size_t(y / kTile) * tilesX];
            for (int tx = 0; tx < tilesX;) {
                if (!t[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX && t[end]) ++end;
                const int x0 = tx * kTile, x1 = std::min(W, end * kTile);
                std::memset(picture + std::size_t(y) * W + x0, 0, std::size_t(x1 - x0) * 4);
                tx = end;
            }
        }
    });
}

void SdlRenderer::drawMesh(const GridSurface& surface, const std::vector<Vec2>& vertices,
                           const std::vector<Vec2>& shifts, int cols, int rows) {
    const int w = outputWidth(), h = outputHeight();
    // The subtree is drawn unbent into a picture of the whole output, which the mesh then shows
    // with its vertices moved by the ripple.
    if (!m_gridTarget || m_gridW != w || m_gridH != h) {
        if (m_gridTarget) SDL_DestroyTexture(m_gridTarget);
        m_gridTarget = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        m_gridW = w;
        m_gridH = h;
        // The picture holds premultiplied colours once drawn onto clear: it goes over as such
        // where the renderer can (SDL's software renderer cannot).
        m_gridPremultiplied =
            m_gridTarget &&
            SDL_SetTextureBlendMode(
                m_gridTarget,
                SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                           SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) == 0;
        if (m_gridTarget && !m_gridPremultiplied) SDL_SetTextureBlendMode(m_gridTarget, SDL_BLENDMODE_BLEND);
    }
    if (!m_gridTarget) {
        draw(static_cast<const Node&>(surface));
        return;
    }
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    std::vector<SDL_Rect> clips;
    clips.swap(m_clips);
    SDL_SetRenderTarget(drawing(), m_gridTarget);
    applyClip();
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    ++m_gridDepth;
    drawChildren(surface, Which::All);
    flush();
    --m_gridDepth;
    SDL_SetRenderTarget(m_renderer, previous);
    m_clips.swap(clips);
    applyClip();

    const std::uint8_t opacity = surface.propagatesOpacity() ? 255 : m_frame->opacity;
    std::vector<SDL_Vertex> vs;
    vs.reserve(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const Vec2 flat = vertices[k], at = flat + shifts[k];
        const std::uint8_t c = m_gridPremultiplied ? opacity : 255;
        vs.push_back(SDL_Vertex{{at.x, at.y},
                                {c, c, c, opacity},
                                {flat.x / static_cast<float>(w), flat.y / static_cast<float>(h)}});
    }
    std::vector<int> idx;
    idx.reserve(std::size_t(cols) * rows * 6);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            for (int k : {a, b, d, a, d, c}) idx.push_back(k);
        }
    SDL_RenderGeometry(drawing(), m_gridTarget, vs.data(), static_cast<int>(vs.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// --- Reading the frame ---------------------------------------------------------------------------

Color4B SdlRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= outputWidth() || y >= outputHeight()) return Color4B();
    std::uint8_t p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color4B();
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool SdlRenderer::savePng(const std::string& path) const {
    const int w = outputWidth(), h = outputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s &&
              SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) writeLog("engine: screenshot \"%s\" not written: %s", path.c_str(), SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderer::screenshot(const Scene& scene, const std::string& path, int width, int height) {
    std::unique_ptr<SdlRenderer> r = createOffscreen(width, height);
    if (!r) return false;
    r->drawScene(scene);
    return r->savePng(path);
}

}  // namespace engine
