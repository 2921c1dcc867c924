#include "engine/graphics/Picture.h"

#include "engine/graphics/Sprite.h"

namespace engine {

Sprite* createPictureNode(const Picture& picture) {
    if (picture.empty()) return nullptr;
    Sprite* sprite = picture.source == PictureSource::Frame ? Sprite::createFromFrame(picture.name)
                                                            : Sprite::createFromFile(picture.name);
    // A picture that is not there (the caches said so in the log) still takes its part in the
    // widget's looks: only the drawing is missing.
    return sprite ? sprite : createObject<Sprite>();
}

}  // namespace engine
