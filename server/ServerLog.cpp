/*
 * Writes each line to the installed sink, or to standard error without one, under one mutex; a
 * sink runs while it is held, so it must not log itself.
 */
#include "server/ServerLog.h"

#include <cstdio>
#include <mutex>

namespace server {

namespace {
std::mutex g_logMutex;
ServerLogSink g_sink;
}  // namespace

void serverLog(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "server: %s\n", line.c_str());
}

ServerLogSink setServerLogSink(ServerLogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    ServerLogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

}  // namespace server
