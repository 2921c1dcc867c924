#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// A container ("Panel_*" in the layouts) that can take touches and clip its children.
class Panel : public Widget {
public:
    static Panel* create();
    Panel() = default;
    const char* typeName() const override { return "Panel"; }

protected:
    Widget* newInstance() const override;
};

}  // namespace engine
