#include "platform/clock.h"

std::chrono::milliseconds CSystemClock::Steady() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

std::chrono::system_clock::time_point CSystemClock::Now() const
{
    return std::chrono::system_clock::now();
}
