#pragma once

namespace engine {

class Scene;

// Draws the running scene at the end of each frame from the properties kept on its nodes.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawScene(const Scene& scene) = 0;
};

// Headless: draws nothing. The default, and the only one in tests.
class NullRenderer : public Renderer {
public:
    void drawScene(const Scene&) override {}
};

}  // namespace engine
