#pragma once

#include <string>
#include <vector>

namespace engine {

// Resource lookup and the app's writable folder. Every resource (layouts, sheets, particles, fonts,
// sounds, JSON tables) resolves through here.
class Files {
public:
    static Files& instance();

    // Folder that relative search directories and names are taken from (default: the working folder).
    void setResourceRoot(const std::string& root);
    const std::string& resourceRoot() const { return m_root; }
    void addSearchDir(const std::string& dir, bool atFront = false);
    const std::vector<std::string>& searchDirs() const { return m_searchDirs; }
    void clearSearchDirs();

    // First existing match among the search directories, then the root; empty when missing.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::string readText(const std::string& name) const;  // whole file; empty when missing
    std::vector<char> readBytes(const std::string& name) const;

    // Always ends with a separator: the game appends file names to it directly.
    std::string writableDir() const;
    void setWritableDir(const std::string& dir);

    void reset();

private:
    std::string join(const std::string& dir, const std::string& name) const;

    std::string m_root;
    std::vector<std::string> m_searchDirs;
    std::string m_writableDir;
};

}  // namespace engine
