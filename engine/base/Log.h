#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line. Goes to standard error unless a sink is installed (tests capture it).
// A line is one call; a trailing line feed is not needed.
void writeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void writeLogText(const std::string& line);

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink (null restores standard error). Returns the previous one.
LogSink setLogSink(LogSink sink);

}  // namespace engine
