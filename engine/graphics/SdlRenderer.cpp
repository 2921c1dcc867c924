#include "engine/graphics/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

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

// Textures and texts not drawn for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
// How far (in design units) a ripple of amplitude 1 moves the mesh at its strongest.
constexpr float kRippleReach = 0.05f;

// Lets go of the uploaded textures that were not drawn for a while.
template <class Map>
void dropStale(Map& entries, std::uint64_t frame) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastFrame > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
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
}

SdlRenderer::~SdlRenderer() {
    for (auto& [serial, u] : m_textures) SDL_DestroyTexture(u.texture);
    for (auto& [key, u] : m_uprights) SDL_DestroyTexture(u.texture);
    for (auto& [owner, t] : m_texts) SDL_DestroyTexture(t.texture);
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
    SDL_RenderClear(m_renderer);
    Frame root;
    visit(scene, root);
    flush();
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
    return Texels{texture->pixels()->data(), w, h, texture};
}

std::uint32_t* SdlRenderer::surfaceRows(int& pitchWords) {
    flush();
    SDL_RenderFlush(m_renderer);
    pitchWords = m_surface->pitch / 4;
    return static_cast<std::uint32_t*>(m_surface->pixels);
}

void SdlRenderer::quad(const Vec2 (&corners)[4], SDL_Texture* texture, const Vec2 (&uv)[4], Color4B color,
                       const Texels& texels) {
    if (color.a == 0) return;
    const Transform& w = m_frame->world;
    const bool own = texture && texels.data && m_software && m_gridDepth == 0;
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
        if (!texture) {
            SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(m_renderer, &dst);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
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
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
        else
            SDL_RenderCopyExF(m_renderer, texture, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (own) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = m_view.toPixels(w.apply(corners[i]));
        if (resampled(px, texels, uv, color)) return;
    }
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
    if (texels.data && m_software && m_gridDepth == 0) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = m_view.toPixels(m_frame->world.apply(corners[i]));
        if (resampled(px, texels, uv, color)) return;
    }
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
    const int x = static_cast<int>(std::ceil(at.x - 0.5f)), y = static_cast<int>(std::ceil(at.y - 0.5f));
    const Bounds c = drawable();
    const int cx0 = c.x0, cy0 = c.y0, cx1 = c.x1, cy1 = c.y1;
    const int xa = std::max(x, cx0), xb = std::min(x + src.w, cx1);
    const int ya = std::max(y, cy0), yb = std::min(y + src.h, cy1);
    if (xa >= xb || ya >= yb) return true;
    int pitch = 0;
    std::uint32_t* rows = surfaceRows(pitch);
    Texels from = source;
    SDL_Rect region = src;
    if (flipX && source.texture && upload(source.texture, true)) {
        // Mirrored across: a plain copy from the mirrored pixels.
        const Uploaded& m = m_textures[source.texture->serial() * 2 + 1];
        if (!m.texels.empty()) {
            from = Texels{m.texels.data(), m.width, m.height, nullptr};
            region.x = m.width - src.x - src.w;
            flipX = false;
        }
    }
    const std::ptrdiff_t stride = std::ptrdiff_t(from.width) * 4;
    if (!flipX) {
        // Upside down: the rows are read bottom to top.
        const std::ptrdiff_t step = flipY ? -stride : stride;
        const int firstRow = flipY ? region.y + region.h - 1 - (ya - y) : region.y + (ya - y);
        compose::blendRows(rows + std::ptrdiff_t(ya) * pitch + xa, pitch,
                           from.data + firstRow * stride + std::ptrdiff_t(region.x + xa - x) * 4, step,
                           xb - xa, yb - ya, color);
        return true;
    }
    // Mirrored with no mirrored pixels kept (a turned frame's upright copy): each row read right
    // to left.
    constexpr int kChunk = 256;
    std::uint32_t buffer[kChunk];
    for (int oy = ya; oy < yb; ++oy) {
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
    int x0 = static_cast<int>(std::floor(minX)), x1 = static_cast<int>(std::ceil(maxX));
    int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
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
    constexpr int kChunk = 256;
    std::uint32_t buffer[kChunk];
    const std::uint8_t* texels = source.data;
    const std::ptrdiff_t stride = std::ptrdiff_t(tw) * 4;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = rows + std::ptrdiff_t(y) * pitch;
        const float dx = static_cast<float>(x0) + 0.5f - px[0].x,
                    dy = static_cast<float>(y0 + y) + 0.5f - px[0].y;
        const float s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
        float from = 0, to = static_cast<float>(w);
        span(s, dsx, from, to);
        span(t, dtx, from, to);
        const int xa = std::clamp(static_cast<int>(std::ceil(from)), 0, w);
        const int xb = std::clamp(static_cast<int>(std::ceil(to)), xa, w);
        if (!onSurface) {
            // The scratch picture is clear around the quad.
            if (xa > 0) std::memset(row, 0, std::size_t(xa) * 4);
            if (xb < w) std::memset(row + xb, 0, std::size_t(w - xb) * 4);
        }
        // Texel positions stepped in 16.16 fixed point along the row.
        const float U = u0 + s * du1 + t * du2, V = v0 + s * dv1 + t * dv2;
        auto fixed = [](float f) { return static_cast<std::int64_t>(std::floor(f * 65536.0f)); };
        std::int64_t uf = fixed(U + static_cast<float>(xa) * dUx),
                     vf = fixed(V + static_cast<float>(xa) * dVx);
        const std::int64_t duf = fixed(dUx), dvf = fixed(dVx);
        for (int x = xa; x < xb; x += kChunk) {
            const int n = std::min(kChunk, xb - x);
            compose::sampleRow(buffer, texels, stride, compose::Line{uf, vf, duf, dvf, ux0, ux1, vy0, vy1},
                               n);
            uf += duf * n, vf += dvf * n;
            if (onSurface)
                compose::blendRow(row + x, buffer, n, color);
            else
                compose::tintRow(row + x, buffer, n, color);
        }
    }
    if (!onSurface) {
        SDL_UnlockTexture(m_scratch);
        const SDL_Rect dst{x0, y0, w, h};
        SDL_RenderCopy(m_renderer, m_scratch, &place, &dst);
    }
    return true;
}

void SdlRenderer::flush() {
    if (!m_indices.empty())
        SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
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

const SdlRenderer::Uploaded* SdlRenderer::upright(const Texture& texture, const Rect& region) {
    const int rx = static_cast<int>(region.origin.x), ry = static_cast<int>(region.origin.y);
    const int rw = static_cast<int>(region.size.width), rh = static_cast<int>(region.size.height);
    const std::array<std::uint64_t, 5> key{texture.serial(), std::uint64_t(rx), std::uint64_t(ry),
                                           std::uint64_t(rw), std::uint64_t(rh)};
    auto it = m_uprights.find(key);
    if (it != m_uprights.end()) {
        it->second.lastFrame = m_frameNo;
        return it->second.texture ? &it->second : nullptr;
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
        std::vector<std::uint8_t> converted(picture.size());
        SDL_ConvertPixels(pw, ph, SDL_PIXELFORMAT_RGBA32, picture.data(), pw * 4, kFormat, converted.data(),
                          pw * 4);
        u.texture = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (u.texture) {
            SDL_UpdateTexture(u.texture, nullptr, converted.data(), pw * 4);
            SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        }
        u.width = pw;
        u.height = ph;
        if (m_surface) u.texels = std::move(picture);
    }
    return u.texture ? &u : nullptr;
}

void SdlRenderer::evict() {
    dropStale(m_uprights, m_frameNo);
    dropStale(m_textures, m_frameNo);
    dropStale(m_texts, m_frameNo);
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
    SDL_Texture* t = upload(sprite.texture());
    if (t) {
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
            quad(corners, t, uv, tint(), texelsOf(&tex));
        } else if (const Uploaded* up = w.b == 0 && w.c == 0 ? upright(tex, r) : nullptr) {
            // Upright on screen: a copy of the frame turned back once, then plain copies.
            Vec2 whole[4] = {Vec2(u0, 0), Vec2(u1, 0), Vec2(u1, 1), Vec2(u0, 1)};
            Texels own{};
            if (!up->texels.empty()) own = Texels{up->texels.data(), up->width, up->height, nullptr};
            quad(corners, up->texture, whole, tint(), own);
        } else {
            // The software renderer reads a pair of triangles that looks like a rectangle as a
            // copy, which cannot show a region turned over its diagonal: a turned one goes as four.
            fan(corners, t, uv, tint(), texelsOf(&tex));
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

const SdlRenderer::Text* SdlRenderer::text(const void* owner, const std::string& s, const std::string& font,
                                           float size, Color4B color, Color4B outlineColor, int outline) {
    if (s.empty()) return nullptr;
    Text& t = m_texts[owner];
    t.lastFrame = m_frameNo;
    // Compared field by field: a label drawn unchanged costs no text of its own each frame.
    if (t.style.text == s && t.style.font == font && t.style.size == size && t.style.color == color &&
        t.style.outlineColor == outlineColor && t.style.outline == outline)
        return t.texture ? &t : nullptr;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = Text{TextStyle{s, font, size, color, outlineColor, outline}, nullptr, 0, 0, m_frameNo, {}};
    SDL_Surface* surface = Fonts::instance().render(s, font, size, color, outlineColor, outline);
    ++m_textRenders;
    if (!surface) return nullptr;
    t.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    t.width = surface->w;
    t.height = surface->h;
    if (m_surface && t.width > 0 && t.height > 0) {
        t.texels.resize(std::size_t(t.width) * t.height * 4);
        if (SDL_ConvertPixels(t.width, t.height, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, t.texels.data(), t.width * 4) != 0)
            t.texels.clear();
    }
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &t;
}

void SdlRenderer::drawText(const Text& t, Vec2 bottomLeft) {
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    Vec2 corners[4] = {Vec2(bottomLeft.x, bottomLeft.y + h), Vec2(bottomLeft.x + w, bottomLeft.y + h),
                       Vec2(bottomLeft.x + w, bottomLeft.y), bottomLeft};
    Vec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    Texels own{};
    if (!t.texels.empty()) own = Texels{t.texels.data(), t.width, t.height, nullptr};
    quad(corners, t.texture, uv, tint(), own);
}

void SdlRenderer::draw(const Label& label) {
    bool clip = label.isClipping() && pushClip(label);
    drawChildren(label, Which::Below);
    if (const Text* t = text(&label, label.text(), label.font(), label.fontSize(), label.textColor(),
                             label.outlineColor(), label.outlineWidth()))
        drawText(*t, Vec2(0, label.size().height - static_cast<float>(t->height)));
    drawChildren(label, Which::Above);
    if (clip) popClip();
}

void SdlRenderer::draw(const TextField& field) {
    bool clip = field.isClipping() && pushClip(field);
    drawChildren(field, Which::Below);
    if (const Text* t = text(&field, field.text(), field.font(), field.fontSize(),
                             Color4B(255, 255, 255, 255), Color4B(), 0))
        drawText(*t, Vec2(0, (field.size().height - static_cast<float>(t->height)) / 2));
    drawChildren(field, Which::Above);
    if (clip) popClip();
}

void SdlRenderer::draw(const DigitLabel& label) {
    bool clip = label.isClipping() && pushClip(label);
    drawChildren(label, Which::Below);
    Texture* atlas = label.atlas().empty() ? nullptr : Textures::instance().load(label.atlas().name);
    SDL_Texture* t = upload(atlas);
    Size item = label.itemSize();
    if (t && item.width >= 1 && item.height >= 1) {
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
            quad(corners, t, uv, tint(), texelsOf(atlas));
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
    SDL_Texture* t = upload(ps.texture());
    const Texels texels = texelsOf(ps.texture());
    Vec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    const Color4B c0 = ps.startColor(), c1 = ps.endColor();
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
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
    drawChildren(ps, Which::Above);
}

void SdlRenderer::draw(const GridSurface& surface) {
    const RippleState* ripple = surface.ripple();
    const int w = outputWidth(), h = outputHeight();
    if (!ripple || ripple->grid.columns <= 0 || ripple->grid.rows <= 0 || m_gridDepth > 0) {
        draw(static_cast<const Node&>(surface));
        return;
    }
    // The subtree is drawn unbent into a picture of the whole output, which the mesh then shows
    // with its vertices moved by the ripple.
    if (!m_gridTarget || m_gridW != w || m_gridH != h) {
        if (m_gridTarget) SDL_DestroyTexture(m_gridTarget);
        m_gridTarget = SDL_CreateTexture(m_renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        m_gridW = w;
        m_gridH = h;
        if (m_gridTarget) SDL_SetTextureBlendMode(m_gridTarget, SDL_BLENDMODE_BLEND);
    }
    if (!m_gridTarget) {
        draw(static_cast<const Node&>(surface));
        return;
    }
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    std::vector<SDL_Rect> clips;
    clips.swap(m_clips);
    SDL_SetRenderTarget(m_renderer, m_gridTarget);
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

    const Rect& g = surface.gridRect();
    const int cols = ripple->grid.columns, rows = ripple->grid.rows;
    const float tau = 6.2831853f;
    const float phase = ripple->duration > 0 ? ripple->time / ripple->duration : 0;
    auto vertex = [&](int i, int j) {
        Vec2 p(g.minX() + g.size.width * static_cast<float>(i) / static_cast<float>(cols),
               g.minY() + g.size.height * static_cast<float>(j) / static_cast<float>(rows));
        Vec2 flat = m_view.toPixels(m_frame->world.apply(p));
        Vec2 bent = p;
        float dx = p.x - ripple->centre.x, dy = p.y - ripple->centre.y;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0 && d < ripple->radius) {
            float rate = (ripple->radius - d) / ripple->radius;
            float wave = std::sin(phase * tau * static_cast<float>(ripple->waves) + d * 0.1f) *
                         ripple->amplitude * kRippleReach * rate * rate;
            bent = Vec2(p.x + dx / d * wave, p.y + dy / d * wave);
        }
        Vec2 at = m_view.toPixels(m_frame->world.apply(bent));
        return SDL_Vertex{{at.x, at.y},
                          {255, 255, 255, m_frame->opacity},
                          {flat.x / static_cast<float>(w), flat.y / static_cast<float>(h)}};
    };
    std::vector<SDL_Vertex> vs;
    vs.reserve(std::size_t(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) vs.push_back(vertex(i, j));
    std::vector<int> idx;
    idx.reserve(std::size_t(cols) * rows * 6);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            for (int k : {a, b, d, a, d, c}) idx.push_back(k);
        }
    SDL_RenderGeometry(m_renderer, m_gridTarget, vs.data(), static_cast<int>(vs.size()), idx.data(),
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
