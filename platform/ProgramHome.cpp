#include "platform/ProgramHome.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool isHome(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "res", ec) && fs::is_regular_file(dir / "config" / "settings.json", ec);
}

}  // namespace

std::string findProgramHome(const std::string& executable) {
    if (executable.empty()) return {};
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(executable), ec).parent_path();
    if (ec) return {};
    // Build trees sit a level or two below the source root; look no further than that and a bit.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (isHome(dir / "share" / "marlowind")) return (dir / "share" / "marlowind").string();
        if (isHome(dir)) return dir.string();
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

std::string programHome(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return findProgramHome(self.string());
    return argv0 ? findProgramHome(argv0) : std::string();
}

}  // namespace platform
