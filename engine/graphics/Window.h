/*
 * Holds values that are fixed at construction: there are no setters, so a different title,
 * rectangle or zoom takes a new window.
 */
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

// The window record: title, rectangle and zoom. Headless, nothing is opened.
class Window : public RefCounted {
public:
    static Window* create(const std::string& title, const Rect& rect, float zoom);
    bool init() { return true; }

    const std::string& title() const { return m_title; }
    const Rect& rect() const { return m_rect; }
    float zoom() const { return m_zoom; }

private:
    Window(std::string title, const Rect& rect, float zoom)
        : m_title(std::move(title)), m_rect(rect), m_zoom(zoom) {}
    // The constructor is private, so the createObject template must be a friend to build a window.
    template <class T, class... Args>
    friend T* createObject(Args&&...);

    std::string m_title;
    Rect m_rect;
    float m_zoom;
};

}  // namespace engine
