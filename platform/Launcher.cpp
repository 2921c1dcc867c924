/*
 * Starts programs without waiting for them and collects their exit status later. A successful
 * launch records the pid and queues a check on the main thread, which requeues itself until the
 * child is gone and then drops the pid. The pid list is shared with those queued checks, so they
 * remain valid after the launcher is destroyed.
 */
#include "platform/Launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/MainThreadQueue.h"

extern char** environ;

namespace platform {

struct SpawnLauncher::Children {
    std::vector<pid_t> pids;
};

// One check per frame until the child has ended.
void SpawnLauncher::reapLater(const std::shared_ptr<Children>& children, int pid) {
    engine::postToMainThread([children, pid] {
        int status = 0;
        // Zero means still running. A pid means it was just reaped, and -1 that it cannot be
        // waited for; both end the polling.
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            reapLater(children, pid);
            return;
        }
        auto& pids = children->pids;  // ended, or no longer ours to wait for
        for (auto it = pids.begin(); it != pids.end(); ++it)
            if (*it == pid) {
                pids.erase(it);
                break;
            }
    });
}

SpawnLauncher::SpawnLauncher() : m_children(std::make_shared<Children>()) {}

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv's strings, which outlive the spawn call; the list must end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is returned directly rather than through errno, so rc is what strerror
    // gets.
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        engine::writeLog("launcher: could not start %s: %s", argv[0].c_str(), std::strerror(rc));
        return false;
    }
    m_children->pids.push_back(pid);
    reapLater(m_children, pid);
    return true;
}

std::size_t SpawnLauncher::running() const {
    return m_children->pids.size();
}

}  // namespace platform
