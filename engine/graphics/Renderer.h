#pragma once

namespace engine {

class Node;
class Scene;

// Draws the running scene at the end of each frame from the properties kept on its nodes.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawScene(const Scene& scene) = 0;
    // Gets ready what drawing the subtree will need (hidden nodes too): its pictures and texts, so
    // that the first frame showing them costs no more than the next. A stage calls it behind its
    // start banner.
    virtual void prepare(const Node& root) { (void)root; }
    // Whether it draws at all: the pictures the game loads are decoded ahead for one that does (so
    // that no frame waits for them), and only when first drawn otherwise.
    virtual bool draws() const { return true; }
};

// Headless: draws nothing. The default, and the only one in tests.
class NullRenderer : public Renderer {
public:
    void drawScene(const Scene&) override {}
    bool draws() const override { return false; }
};

}  // namespace engine
