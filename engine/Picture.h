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

class Node;

// A node that shows the picture, for widgets that keep their pictures as children. Its content
// size is the picture's; until a picture's size is known it is empty.
Node* createPictureNode(const Picture& picture);

}  // namespace engine
