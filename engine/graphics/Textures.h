#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Object.h"
#include "engine/graphics/Texture.h"

namespace engine {

// The texture cache: one texture per resource path, loaded once and kept.
//
// Loading checks the file's structure and reads its size. While the runtime's renderer draws, the
// pixels are decoded ahead, at loading (and, when such a renderer comes, for what was loaded
// before), so that no frame waits for them; headless they are decoded only if a renderer asks
// for them, so a sheet the game loads at launch costs its pixels only once something draws it.
// Decoded pixels are kept up to a budget of bytes; past it, each new decoding lets go the pixels of
// the least recently drawn pictures, never of one drawn within the last kKeepFrames frames (the
// budget is then exceeded for as long as they are drawn), and those are decoded again, the same
// pixels, when next drawn.
class Textures {
public:
    // What the decoded pixels may take before the least recently drawn are let go: more than all
    // the game's own pictures take decoded (77 MB), so that a drawing game, which decodes ahead,
    // keeps them all as it did; the budget is for what comes on top.
    static constexpr std::size_t kPixelBudget = 96u << 20;
    // Pictures drawn within this many frames count as in use: their pixels stay (two seconds).
    static constexpr std::uint64_t kKeepFrames = 120;

    static Textures& instance();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The cached texture of that resource (found through Files), loading it on first use; null
    // with a log line when the file is missing or is not a whole PNG or JPEG picture. A file whose
    // structure reads but whose pixels then do not decode gives a texture without pixels (logged
    // when it is first drawn), which a renderer leaves out.
    Texture* load(const std::string& path);
    bool isLoaded(const std::string& path) const { return m_textures.count(path) != 0; }
    std::size_t count() const { return m_textures.size(); }

    // Decoding ahead (the runtime turns it on for a renderer that draws): on, every texture loaded
    // and not yet decoded is decoded now, and each loaded later at once.
    void setDecodeAhead(bool on);
    bool decodesAhead() const { return m_ahead; }
    // One frame drawn (the runtime calls it after each frame).
    void endFrame() { ++Texture::s_frame; }
    // The bytes of pixels the cached textures hold decoded now.
    std::size_t decodedBytes() const;
    void setPixelBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t pixelBudget() const { return m_budget; }

    // Forgets every texture and puts the budget back (tests).
    void reset() {
        m_textures.clear();
        m_budget = kPixelBudget;
        m_ahead = false;
    }

private:
    friend class Texture;
    Textures() = default;
    // Decodes a deferred texture's file into its pixels, then keeps to the budget; false (with a
    // log line) when they do not decode or are not of the size its file declared.
    bool decode(const Texture& texture);
    // Lets go the pixels of the least recently drawn textures not in use while over the budget.
    void trim(const Texture& keep);

    std::map<std::string, Retained<Texture>> m_textures;
    std::size_t m_budget = kPixelBudget;
    bool m_ahead = false;
};

}  // namespace engine
