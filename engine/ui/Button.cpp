/*
 * Runs a three-picture button: setters fill slots with sprite children, and applyLook turns a look
 * into visibility, tint and scale. Both paths go through showPictures, which reads the current
 * look(), so a picture swapped in mid-press appears in the right state at once. A press scales the
 * whole button when a pressed picture exists and zooming is on, or just the normal picture when
 * there is no pressed one.
 */
#include "engine/ui/Button.h"

#include "engine/actions/PropertyActions.h"

namespace engine {
namespace {

// Pictures sit at the button's centre (they are drawn below its other children).
constexpr int kPictureZ = -2;

void place(Node* picture, Size buttonSize) {
    if (picture) picture->setPosition(buttonSize.width / 2, buttonSize.height / 2);
}

void setShown(Node* picture, bool shown) {
    if (picture) picture->setVisible(shown);
}

void setPictureScale(Node* picture, float s) {
    if (picture) picture->setScale(s);
}

}  // namespace

Button* Button::create() {
    return createObject<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureSource source) {
    Button* b = create();
    if (b) b->setPictures(normal, pressed, disabled, source);
    return b;
}

Button::Button() {
    setTouchable(true);
}

void Button::setPicture(Slot& slot, const std::string& name, PictureSource source) {
    Picture picture(name, source);
    // Nothing to do when the slot already shows this picture, or is already empty. A named picture
    // whose node is missing is tried again.
    if (slot.picture == picture && (slot.node || picture.empty())) return;
    slot.picture = picture;
    // Only the normal picture may size the button, and only while it has no size. The flip is set
    // again because a new sprite knows nothing of m_flipX.
    if (Sprite* node = replacePicture(slot.node, picture, kPictureZ, &slot == &m_normal && size() == Size()))
        node->setFlipX(m_flipX);
    showPictures();
}

void Button::setFlipX(bool on) {
    // Kept for pictures set later, which setPicture flips as they arrive.
    m_flipX = on;
    for (Slot* slot : {&m_normal, &m_pressed, &m_disabled})
        if (slot->node) slot->node->setFlipX(on);
}

void Button::setNormalPicture(const std::string& name, PictureSource source) {
    setPicture(m_normal, name, source);
}

void Button::setPressedPicture(const std::string& name, PictureSource source) {
    setPicture(m_pressed, name, source);
}

void Button::setDisabledPicture(const std::string& name, PictureSource source) {
    setPicture(m_disabled, name, source);
}

void Button::setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         PictureSource source) {
    setNormalPicture(normal, source);
    setPressedPicture(pressed, source);
    setDisabledPicture(disabled, source);
}

void Button::showPictures() {
    Node* normal = m_normal.node.get();
    Node* pressed = m_pressed.node.get();
    Node* disabled = m_disabled.node.get();
    for (Node* p : {normal, pressed, disabled}) place(p, size());
    switch (look()) {
        case Look::Normal:
            setShown(normal, true);
            setShown(pressed, false);
            setShown(disabled, false);
            break;
        case Look::Pressed:
            // Without a pressed picture the normal one stays visible, so the button does not
            // vanish while held; the disabled look does the same.
            setShown(normal, !pressed);
            setShown(pressed, true);
            setShown(disabled, false);
            break;
        case Look::Disabled:
            setShown(normal, !disabled);
            setShown(pressed, false);
            setShown(disabled, true);
            break;
    }
}

void Button::stopPictureActions() {
    if (m_normal.node) m_normal.node->stopActions();
    if (m_pressed.node) m_pressed.node->stopActions();
}

void Button::applyLook(Look l) {
    showPictures();
    Node* normal = m_normal.node.get();
    switch (l) {
        case Look::Pressed:
            if (hasPressedPicture()) {
                if (m_zoomOnPress) {
                    stopPictureActions();
                    // The target builds on the current scale: at 1 with the default zoom of 0.1 it
                    // is 1.1.
                    run(ScaleTo::create(kPressSeconds, scaleX() + m_pressZoom, scaleY() + m_pressZoom));
                }
            } else {
                // Counted from 1, not from the current scale, so repeated presses do not add up.
                // The button's other children keep their size.
                setPictureScale(normal, 1 + m_pressZoom);
            }
            break;
        case Look::Normal:
            // Takes off the grey of the disabled look, and any other tint with it.
            setColor(Rgb::white());
            if (hasPressedPicture()) {
                if (m_zoomOnPress) {
                    stopPictureActions();
                    // A press tween still running would overwrite the scale set below.
                    stopActions();
                    setScale(m_restScale);
                }
            } else {
                setPictureScale(normal, 1);
            }
            break;
        case Look::Disabled:
            // A colour tint, not a grey shader.
            if (!m_disabled.node && normal) setColor(Rgb::disabledGrey());
            // A press without a pressed picture may have left the normal one enlarged.
            setPictureScale(normal, 1);
            setPictureScale(m_pressed.node.get(), 1);
            break;
    }
}

Widget* Button::newInstance() const {
    return Button::create();
}

void Button::copyFrom(const Widget& from) {
    Widget::copyFrom(from);
    const auto& b = static_cast<const Button&>(from);
    // The setters build sprites of the clone's own; copying a slot would point it at the source's
    // child.
    setNormalPicture(b.m_normal.picture.name, b.m_normal.picture.source);
    setPressedPicture(b.m_pressed.picture.name, b.m_pressed.picture.source);
    setDisabledPicture(b.m_disabled.picture.name, b.m_disabled.picture.source);
    m_zoomOnPress = b.m_zoomOnPress;
    m_pressZoom = b.m_pressZoom;
    setFlipX(b.m_flipX);
    // The rest scale stays 1: a clone starts from scratch there.
}

void Button::describeState(std::string& out) const {
    Widget::describeState(out);
    describePicture(out, "normal", m_normal.picture);
    describePicture(out, "pressed", m_pressed.picture);
    describePicture(out, "disabled", m_disabled.picture);
}

}  // namespace engine
