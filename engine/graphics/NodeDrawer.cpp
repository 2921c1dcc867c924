// Each node type hands itself to the drawer's method of its type.
#include "engine/graphics/NodeDrawer.h"

#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {

// The bodies look alike but cannot be shared: inside each one *this has that class as its static
// type, and the compiler picks the draw() overload from it. A class that does not override
// acceptDrawer() runs the inherited body, where *this is the base, so a new type with its own
// draw() needs its own line here.
void Node::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void Widget::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void Sprite::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void ColorLayer::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void Label::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void DigitLabel::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void TextField::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void ProgressBar::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void ParticleSystem::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }
void GridSurface::acceptDrawer(NodeDrawer& d) const { d.draw(*this); }

}  // namespace engine
