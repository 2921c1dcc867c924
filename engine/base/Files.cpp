/*
 * Turns resource names into paths of regular files and names the folder the app writes to.
 * Existence checks and reads all go through resolve(), which tries the search directories in
 * order, then the root, and asks the disk afresh on every call. The root, search list and writable
 * folder live in one shared instance, so a change affects every later lookup.
 */
#include "engine/base/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace {

// stat follows links, so a link to a file counts, while a folder of that name does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty dir becomes "/", so callers rule out an empty root or base first.
std::string withSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

// Creates each level in turn: "/a/b/" tries "/a/", then "/a/b/". mkdir fails on levels that exist
// already, so its result is ignored and the final stat decides.
bool makeDirs(const std::string& dir) {
    std::string path;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        path.push_back(dir[i]);
        if (dir[i] == '/' || i + 1 == dir.size()) {
            if (path == "/") continue;
            ::mkdir(path.c_str(), 0755);
        }
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Files& Files::instance() {
    static auto* files = new Files();
    return *files;
}

void Files::setResourceRoot(const std::string& root) { m_root = root; }

void Files::addSearchDir(const std::string& dir, bool atFront) {
    // A directory already listed keeps its place, even when atFront is asked for.
    if (std::find(m_searchDirs.begin(), m_searchDirs.end(), dir) != m_searchDirs.end()) return;
    if (atFront)
        m_searchDirs.insert(m_searchDirs.begin(), dir);
    else
        m_searchDirs.push_back(dir);
}

void Files::clearSearchDirs() { m_searchDirs.clear(); }

// Root "res", dir "ui" and name "a.png" give "res/ui/a.png"; an absolute dir ignores the root.
std::string Files::join(const std::string& dir, const std::string& name) const {
    std::string base;
    if (!dir.empty() && dir.front() == '/')
        base = dir;
    else if (m_root.empty())
        base = dir;
    else
        base = withSeparator(m_root) + dir;
    if (base.empty()) return name;
    return withSeparator(base) + name;
}

std::string Files::resolve(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute name skips the search directories and the root.
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& dir : m_searchDirs) {
        std::string path = join(dir, name);
        if (isRegularFile(path)) return path;
    }
    std::string path = m_root.empty() ? name : withSeparator(m_root) + name;
    return isRegularFile(path) ? path : std::string();
}

bool Files::exists(const std::string& name) const { return !resolve(name).empty(); }

std::string Files::readText(const std::string& name) const {
    std::vector<char> bytes = readBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<char> Files::readBytes(const std::string& name) const {
    std::string path = resolve(name);
    // A missing file and an empty one both give no bytes; exists() tells them apart.
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Files::writableDir() const {
    if (!m_writableDir.empty()) return m_writableDir;
    // Desktop default: the per-user data folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string dir;
    if (data && *data)
        dir = withSeparator(data) + "marlowind/";
    else if (home && *home)
        dir = withSeparator(home) + ".local/share/marlowind/";
    else
        dir = "./";
    if (!makeDirs(dir)) writeLog("engine: cannot create the writable folder %s", dir.c_str());
    // Returned even when the folder could not be created, after the log line.
    return dir;
}

void Files::setWritableDir(const std::string& dir) {
    // An empty dir brings back the default that writableDir() works out.
    m_writableDir = dir.empty() ? std::string() : withSeparator(dir);
    if (!m_writableDir.empty() && !makeDirs(m_writableDir))
        writeLog("engine: cannot create the writable folder %s", m_writableDir.c_str());
}

void Files::reset() {
    m_root.clear();
    m_searchDirs.clear();
    m_writableDir.clear();
}

}  // namespace engine
