#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/input/TouchListener.h"

namespace engine {

// A full-window node that can take input. Its position is its bottom left corner whatever the
// anchor. Input hooks are called by the input dispatcher while the layer runs and has the input
// switched on; cleanup switches the input off.
//
// Touches: in single mode the layer is a one-at-a-time listener that claims without a hit test
// (its onTouchBegan decides); in all mode it gets one call per event with every touch that no
// listener consumed. Keys: every key-input layer of the running scene gets each key, topmost first.
class Layer : public Node, public TouchListener {
public:
    static Layer* create();
    // Touches no singleton: a layer can be built at static init or never join a scene.
    Layer();
    // Covers the window.
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    void setTouchInput(bool on) { m_touchInput = on; }
    bool touchInput() const { return m_touchInput; }
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    TouchMode touchMode() const { return m_touchMode; }
    // A touch this layer claimed (single mode) is not offered to anything below it.
    void setConsumesTouches(bool on) { m_consumesTouches = on; }
    bool consumesTouches() const override { return m_consumesTouches; }
    void setKeyInput(bool on) { m_keyInput = on; }
    bool keyInput() const { return m_keyInput; }
    // No device tilt on the desktop: accepted and ignored.
    void setTiltInput(bool on) { (void)on; }

    // Single mode: began returns true to claim the touch (then moved, ended or cancelled follow).
    virtual bool onTouchBegan(Touch* touch, InputEvent* event);
    virtual void onTouchMoved(Touch* touch, InputEvent* event);
    virtual void onTouchEnded(Touch* touch, InputEvent* event);
    virtual void onTouchCancelled(Touch* touch, InputEvent* event);
    // All mode: one call per event with its touches that no single-touch listener consumed.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, InputEvent* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, InputEvent* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, InputEvent* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, InputEvent* event);
    virtual void onKeyPressed(KeyCode key, InputEvent* event);
    virtual void onKeyReleased(KeyCode key, InputEvent* event);

    TouchListener* singleTouchListener() override;

protected:
    void onCleanup() override;

private:
    // The listener side routes to the hooks above.
    // A layer that is not shown (itself or an ancestor hidden) takes no touch.
    bool touchBegan(Touch* touch, InputEvent* event) override { return isShown() && onTouchBegan(touch, event); }
    void touchMoved(Touch* touch, InputEvent* event) override { onTouchMoved(touch, event); }
    void touchEnded(Touch* touch, InputEvent* event) override { onTouchEnded(touch, event); }
    void touchCancelled(Touch* touch, InputEvent* event) override { onTouchCancelled(touch, event); }

    bool m_touchInput = false;
    TouchMode m_touchMode = TouchMode::Single;
    bool m_consumesTouches = true;
    bool m_keyInput = false;
};

}  // namespace engine
