#pragma once

#include <string>

namespace engine {

// Where a widget's picture comes from: a frame of a loaded sprite sheet, or a picture file.
enum class PictureSource { Frame, File };

// A picture as a widget was given it: its name and where that name is looked up.
struct Picture {
    std::string name;
    PictureSource source = PictureSource::File;

    Picture() = default;
    Picture(std::string n, PictureSource s) : name(std::move(n)), source(s) {}
    // Nothing given.
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

class Sprite;

// The sprite that shows a picture, for widgets that keep their pictures as children: a frame of
// the sprite-frame cache or a picture file through the texture cache. A picture that cannot be
// found gives an empty sprite (size 0 x 0) after the caches' log line. Null for an empty name.
Sprite* createPictureNode(const Picture& picture);

}  // namespace engine
