#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Starts a desktop program for the Java side's stand-ins (the browser for "openURL").
class Launcher {
public:
    virtual ~Launcher() = default;
    // Runs argv[0], looked up on PATH, with the given arguments, directly (no shell). Never waits
    // for the program; false when it could not be started.
    virtual bool launch(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp. Children are reaped with waitpid(WNOHANG) on the frames after the launch, through
// the main-thread queue, so the main loop never waits on them.
class SpawnLauncher : public Launcher {
public:
    SpawnLauncher();
    bool launch(const std::vector<std::string>& argv) override;
    // Children started and not reaped yet.
    std::size_t running() const;

private:
    struct Children;
    static void reapLater(const std::shared_ptr<Children>& children, int pid);
    std::shared_ptr<Children> m_children;
};

}  // namespace platform
