#pragma once

#include <string>

#include "engine/graphics/Picture.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A box that flips between selected and not on each valid release. The listener hears Ended
// first and the box flips after it: a handler that wants a final state sets the opposite.
// Its pictures are sprite children: the box, and the mark shown while selected. A box without a
// size takes the size of its box picture.
class CheckBox : public Widget {
public:
    static CheckBox* create();
    CheckBox();
    const char* typeName() const override { return "CheckBox"; }
    void describeState(std::string& out) const override;

    void setSelected(bool on);
    bool isSelected() const { return m_selected; }

    // An empty name removes the picture.
    void setBoxPicture(const std::string& name, PictureSource source);
    void setMarkPicture(const std::string& name, PictureSource source);
    const Picture& boxPicture() const { return m_boxPicture; }
    const Picture& markPicture() const { return m_markPicture; }
    Sprite* boxPictureNode() const { return m_box.get(); }
    Sprite* markPictureNode() const { return m_mark.get(); }

protected:
    void onReleasedInside() override;
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    void setPicture(Picture& picture, Retained<Sprite>& node, const std::string& name, PictureSource source,
                    int z);
    void showMark();

    bool m_selected = false;
    Picture m_boxPicture;
    Picture m_markPicture;
    Retained<Sprite> m_box;
    Retained<Sprite> m_mark;
};

}  // namespace engine
