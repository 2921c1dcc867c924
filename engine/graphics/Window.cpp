/*
 * Makes windows through createObject, which can reach the private constructor.
 */
#include "engine/graphics/Window.h"

namespace engine {

Window* Window::create(const std::string& title, const Rect& rect, float zoom) {
    return createObject<Window>(title, rect, zoom);
}

}  // namespace engine
