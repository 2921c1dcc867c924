#pragma once

#include <string>

#include "engine/graphics/Picture.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A widget with three pictures: normal, pressed and disabled. The pictures are sprites, children
// of the button (below its other children) at its centre, whose visibility shows the look. A
// button without a size takes the size of its normal picture.
//
// Looks:
//   pressed   with a pressed picture: normal hidden, pressed shown; with zoom on press the
//             pictures' actions stop and the button scales in 0.05 s to its current scale plus
//             the press zoom. Without one: the normal picture scales to 1 + zoom.
//   normal    normal shown, the others hidden, colour white; with a pressed picture and zoom on
//             press every action of the pictures and the button stops and the scale snaps to the
//             rest scale. Without a pressed picture the normal picture goes back to scale 1.
//   disabled  without a disabled picture a button with a normal picture is tinted grey;
//             otherwise the disabled picture replaces the normal one. The pressed picture is
//             hidden; normal and pressed pictures at scale 1.
class Button : public Widget {
public:
    static Button* create();
    // Empty names leave that picture out.
    static Button* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureSource source);
    Button();
    const char* typeName() const override { return "Button"; }
    void describeState(std::string& out) const override;

    // An empty name removes the picture.
    void setNormalPicture(const std::string& name, PictureSource source);
    void setPressedPicture(const std::string& name, PictureSource source);
    void setDisabledPicture(const std::string& name, PictureSource source);
    void setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                     PictureSource source);
    const Picture& normalPicture() const { return m_normal.picture; }
    const Picture& pressedPicture() const { return m_pressed.picture; }
    const Picture& disabledPicture() const { return m_disabled.picture; }
    bool hasPressedPicture() const { return static_cast<bool>(m_pressed.node); }
    // The picture children (null when that picture is not set).
    Sprite* normalPictureNode() const { return m_normal.node.get(); }
    Sprite* pressedPictureNode() const { return m_pressed.node.get(); }
    Sprite* disabledPictureNode() const { return m_disabled.node.get(); }

    void setZoomOnPress(bool on) { m_zoomOnPress = on; }
    bool zoomsOnPress() const { return m_zoomOnPress; }
    void setPressZoom(float zoom) { m_pressZoom = zoom; }
    float pressZoom() const { return m_pressZoom; }
    // The scale a release snaps back to (with a pressed picture and zoom on press). Not cloned.
    void setRestScale(float s) { m_restScale = s; }
    float restScale() const { return m_restScale; }

    // Flips the pictures.
    void setFlipX(bool on);
    bool isFlipX() const { return m_flipX; }

    static constexpr float kPressSeconds = 0.05f;

protected:
    void applyLook(Look look) override;
    Widget* newInstance() const override;
    void copyFrom(const Widget& from) override;

private:
    struct Slot {
        Picture picture;
        Retained<Sprite> node;
    };
    void setPicture(Slot& slot, const std::string& name, PictureSource source);
    // Picture visibility for the look last shown.
    void showPictures();
    void stopPictureActions();

    Slot m_normal;
    Slot m_pressed;
    Slot m_disabled;
    bool m_zoomOnPress = false;
    float m_pressZoom = 0.1f;
    float m_restScale = 1.0f;
    bool m_flipX = false;
};

}  // namespace engine
