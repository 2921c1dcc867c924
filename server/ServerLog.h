#pragma once

#include <functional>
#include <string>

namespace server {

// The server's own log: one line per call, to standard error unless a sink is installed (tests capture
// it). Secrets (the login password, payload keys) and full auth ids never go through here.
void serverLog(const std::string& line);

using ServerLogSink = std::function<void(const std::string& line)>;
// Installs a sink (null restores standard error); returns the previous one.
ServerLogSink setServerLogSink(ServerLogSink sink);

}  // namespace server
