#pragma once

#include <string>

#include "engine/graphics/Picture.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class NodeDrawer;

// A bar filled to a percentage of its width. Its picture is a sprite child at its centre (a
// renderer shows the left part of it); a bar without a size takes the picture's.
class ProgressBar : public Widget {
public:
    static ProgressBar* create();
    ProgressBar() = default;
    const char* typeName() const override { return "ProgressBar"; }
    void acceptDrawer(NodeDrawer& drawer) const override;
    void describeState(std::string& out) const override;

    // Clamped to 0..100.
    void setProgress(float percent);
    float progress() const { return m_progress; }
    void setPicture(const std::string& name, PictureSource source);
    const Picture& picture() const { return m_picture; }
    Sprite* pictureNode() const { return m_node.get(); }

protected:
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    float m_progress = 0;
    Picture m_picture;
    Retained<Sprite> m_node;
};

}  // namespace engine
