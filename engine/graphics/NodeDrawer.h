#pragma once

namespace engine {

class Node;
class Widget;
class Sprite;
class ColorLayer;
class Label;
class DigitLabel;
class TextField;
class ProgressBar;
class ParticleSystem;
class GridSurface;

// What a renderer implements to draw nodes: one method per node type that draws something of its
// own. Node::acceptDrawer() calls the one of the node's type, so the renderer never asks a node
// what it is. Types with nothing of their own (layers, scenes, buttons, check boxes, image views,
// panels, scroll views) come to the method of their base.
class NodeDrawer {
public:
    virtual ~NodeDrawer() = default;
    virtual void draw(const Node& node) = 0;
    virtual void draw(const Widget& widget) = 0;
    virtual void draw(const Sprite& sprite) = 0;
    virtual void draw(const ColorLayer& layer) = 0;
    virtual void draw(const Label& label) = 0;
    virtual void draw(const DigitLabel& label) = 0;
    virtual void draw(const TextField& field) = 0;
    virtual void draw(const ProgressBar& bar) = 0;
    virtual void draw(const ParticleSystem& particles) = 0;
    virtual void draw(const GridSurface& surface) = 0;
};

}  // namespace engine
