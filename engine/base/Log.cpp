/*
 * Formats log lines and passes each to the installed sink, or to standard error when there is
 * none. One mutex guards the sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& logMutex() {
    static auto* m = new std::mutex();
    return *m;
}

LogSink& sink() {
    static auto* s = new LogSink();
    return *s;
}

}  // namespace

void writeLogText(const std::string& line) {
    LogSink current;
    {
        // The sink is copied under the lock but called outside it, so a sink may itself log or
        // call setLogSink without deadlock.
        std::lock_guard<std::mutex> lock(logMutex());
        current = sink();
    }
    if (current) {
        current(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void writeLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures and uses up the copy: "id %d" with 42 gives 5, plus one byte
    // for the terminator.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    writeLogText(line);
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
