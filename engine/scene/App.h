#pragma once

namespace engine {

// Colour, depth and stencil bits the app asks of its drawing context.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    bool operator==(const ContextAttributes&) const = default;
};

// The application: Runtime::launch() records its context attributes and calls onLaunch();
// Runtime::enterBackground()/enterForeground() call the other two.
class App {
public:
    virtual ~App() = default;
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    virtual ContextAttributes contextAttributes() const { return {}; }
};

}  // namespace engine
