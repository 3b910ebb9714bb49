/*
 * Reads the steady and system clocks, and turns a given clock's wall time into local calendar
 * fields.
 */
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

std::tm LocalNow(const IClock& clock)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
    std::tm parts{};
    // localtime_r fills this function's own struct, where localtime would share one between
    // threads.
    localtime_r(&now, &parts);
    return parts;
}
