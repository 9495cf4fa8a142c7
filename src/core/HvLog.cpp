#include "HvLog.h"

#include <cstdio>

namespace {

const char *levelName(int level)
{
    static const char *const names[] = {"Debug", "Info", "Warning", "Error"};
    return level >= 0 && level < 4 ? names[level] : "Unknown";
}

} // namespace

void hvLog(int level, const std::string &function, const std::string &message)
{
    // One fprintf keeps the line whole when several threads report at once.
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), function.c_str(), message.c_str());
    std::fflush(stderr);
}
