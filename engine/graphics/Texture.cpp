#include "engine/graphics/Texture.h"

#include "engine/graphics/Image.h"
#include "engine/base/Log.h"

namespace engine {

Texture* Texture::fromImage(const Image& image) {
    if (!image.isValid()) writeLog("engine: texture of a picture that did not decode: empty");
    return create("", image.width(), image.height());
}

Texture* Texture::create(const std::string& source, int width, int height) {
    return createObject<Texture>(source, width, height);
}

}  // namespace engine
