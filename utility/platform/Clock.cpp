/*
 * Turns system clock readings into formatted local time or int milliseconds, keeping no state
 * between calls.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

std::string LocalTimeText(const std::string& format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::string();
    }
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    return std::string(buffer, length);
}

int TicksToMilliseconds(long long ticks, long long ticksPerSecond)
{
    // Whole seconds and the remainder are scaled apart: 2500500 ticks at 1000000 per second give
    // 2000 + 500 = 2500.
    const long long milliseconds = ticks / ticksPerSecond * 1000 + ticks % ticksPerSecond * 1000 / ticksPerSecond;
    return static_cast<int>(milliseconds);
}

int ProcessMilliseconds() { return TicksToMilliseconds(static_cast<long long>(std::clock()), CLOCKS_PER_SEC); }

}  // namespace platform
