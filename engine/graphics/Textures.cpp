#include "engine/graphics/Textures.h"

#include "engine/base/Files.h"
#include "engine/graphics/Image.h"
#include "engine/base/Log.h"

namespace engine {

Textures& Textures::instance() {
    static auto* textures = new Textures();  // never destroyed: sprites may die at exit
    return *textures;
}

Texture* Textures::load(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second.get();
    Files& files = Files::instance();
    if (path.empty() || !files.exists(path)) {
        writeLog("engine: texture \"%s\" not found", path.c_str());
        return nullptr;
    }
    std::vector<char> bytes = files.readBytes(path);
    Image image;
    if (!image.decode(bytes.data(), bytes.size())) {
        writeLog("engine: texture \"%s\" is not a PNG or JPEG picture", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(path, image.width(), image.height(), image.pixels());
    m_textures.emplace(path, texture);
    return texture;
}

}  // namespace engine
