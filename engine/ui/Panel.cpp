/*
 * Builds empty panels, both for direct callers and through the virtual newInstance.
 */
#include "engine/ui/Panel.h"

namespace engine {

Panel* Panel::create() {
    return createObject<Panel>();
}

Widget* Panel::newInstance() const {
    return Panel::create();
}

}  // namespace engine
