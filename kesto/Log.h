#pragma once

namespace Kesto {

// The library's debug log: only while KestoConfig::isDebugMode is on, each message goes to standard
// output as "Kesto: " + the text (cut at 16,383 characters) + a line feed. Callers never pass the
// login password or a key.
class Log {
public:
    static void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace Kesto
