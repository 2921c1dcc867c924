#pragma once

#include <string>

#include "engine/graphics/Picture.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A widget that shows one picture, kept as a sprite child at its centre. Without a fixed size
// it takes the size of each picture it is given (a missing picture leaves the size as it was);
// with one it keeps that.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, PictureSource source);
    ImageView() = default;
    const char* typeName() const override { return "ImageView"; }
    void describeState(std::string& out) const override;

    void setPicture(const std::string& name, PictureSource source);
    const Picture& picture() const { return m_picture; }
    // The sprite child; null before a picture was given.
    Sprite* pictureNode() const { return m_node.get(); }
    void setFlipX(bool on);
    bool isFlipX() const { return m_flipX; }
    // Keeps this size whatever picture it shows.
    void setFixedSize(Size s);
    bool hasFixedSize() const { return m_hasFixedSize; }
    // The fixed size, or the current size when none was given.
    Size fixedSize() const { return m_hasFixedSize ? m_fixedSize : size(); }

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    Picture m_picture;
    Retained<Sprite> m_node;
    Size m_fixedSize;
    bool m_hasFixedSize = false;
    bool m_flipX = false;
};

}  // namespace engine
