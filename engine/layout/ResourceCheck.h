#pragma once

#include <string>
#include <vector>

namespace engine {

// What checkResources() looked at and found.
struct ResourceReport {
    int layouts = 0;
    int sheets = 0;
    int particleFiles = 0;
    // One line each: "<file>: <what is wrong>", files as found below the folder.
    std::vector<std::string> problems;
};

// Reads every sprite sheet and particle file (".plist": a sheet has "frames") and every layout
// (".csb") below `resDir`, as the game would with `resDir` as its resource root, and reports:
// files that do not read (with what the loaders log while reading them), names given twice among
// the children of one node, and pictures, particle files and digit atlases that a layout names
// but the resources do not have. It fills the engine's sprite-frame and texture caches and sets
// the resource paths to `resDir` while it runs (they are put back afterwards).
ResourceReport checkResources(const std::string& resDir);

}  // namespace engine
