#pragma once

#include <string>

// Local time of day and the processor time of the process.
namespace platform {

// The current local time formatted by strftime into at most 127 bytes; empty
// when the result does not fit or the time cannot be had. A conversion that
// strftime does not define never ends the process.
std::string LocalTimeText(const std::string& format);

// Clock ticks in milliseconds, without overflow of the intermediate product;
// a result beyond the int range wraps.
int TicksToMilliseconds(long long ticks, long long ticksPerSecond);

// Processor time used by the process, in milliseconds (from clock()).
int ProcessMilliseconds();

}  // namespace platform
