#pragma once

#include <vector>

namespace engine {

class RefCounted;

// Objects handed over by autorelease(); drain() releases each once. The runtime drains it at the
// end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(RefCounted* object);
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<RefCounted*> m_objects;
};

}  // namespace engine
