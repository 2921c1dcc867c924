#pragma once

#include <map>
#include <string>

#include "engine/base/Object.h"
#include "engine/graphics/Texture.h"

namespace engine {

// The texture cache: one texture per resource path, loaded once and kept.
class Textures {
public:
    static Textures& instance();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The cached texture of that resource (found through Files), loading it on first use; null
    // with a log line when the file is missing or is not a whole PNG or JPEG picture.
    Texture* load(const std::string& path);
    bool isLoaded(const std::string& path) const { return m_textures.count(path) != 0; }
    std::size_t count() const { return m_textures.size(); }
    // Forgets every texture (tests).
    void reset() { m_textures.clear(); }

private:
    Textures() = default;

    std::map<std::string, Retained<Texture>> m_textures;
};

}  // namespace engine
