#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Object.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine {

// The shared cache of sprite frames by name, filled from sprite sheets; the frames stay for the
// life of the process. The sheet format (JSON at the ".plist" paths) is described in
// docs/sprite-sheet-format.md.
class SpriteFrames {
public:
    static SpriteFrames& instance();
    SpriteFrames(const SpriteFrames&) = delete;
    SpriteFrames& operator=(const SpriteFrames&) = delete;

    // Reads a sheet (found through Files) and loads its texture through the texture cache. The
    // first definition of a name wins; each later one is logged and left out, as is each frame
    // that does not describe a region inside the texture. A sheet read before is not read again.
    // False (with a log line) when the file is missing or not a sheet, or its texture does not
    // load; no frame of it is added then.
    bool loadSheet(const std::string& path);
    // Null, with one log line, for a name not in the cache.
    SpriteFrame* find(const std::string& name) const;
    bool has(const std::string& name) const { return m_frames.count(name) != 0; }
    std::size_t count() const { return m_frames.size(); }
    // Forgets every frame and sheet (tests).
    void reset();

private:
    SpriteFrames() = default;

    std::map<std::string, Retained<SpriteFrame>> m_frames;
    std::set<std::string> m_sheets;
};

}  // namespace engine
