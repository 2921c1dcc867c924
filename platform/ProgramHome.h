#pragma once

#include <string>

namespace platform {

// Where a program finds its resources (res/) and default settings (config/settings.json), from
// its own location rather than the working folder: the folder of the executable or one above it
// (a build tree: build/release/marlowind), or PREFIX/share/marlowind for an executable in
// PREFIX/bin (an install). Empty when none is found (then the working folder is used).
std::string findProgramHome(const std::string& executable);
// The same for the running process (/proc/self/exe, else `argv0`).
std::string programHome(const char* argv0);

}  // namespace platform
