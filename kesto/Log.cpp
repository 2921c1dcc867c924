#include "kesto/Log.h"

#include <cstdarg>
#include <cstdio>

#include "kesto/KestoConfig.h"

namespace Kesto {

void Log::LogMessage(const char* format, ...) {
    if (!KestoConfig::isDebugMode) return;
    // 16,383 characters and the terminator: longer messages are cut.
    char buffer[16384];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fputs("Kesto: ", stdout);
    std::fputs(buffer, stdout);
    std::fputc('\n', stdout);
}

}  // namespace Kesto
