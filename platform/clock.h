#pragma once

#include <chrono>
#include <ctime>
#include <memory>

// Time as the program sees it; tests drive their own.
class IClock
{
public:
    virtual ~IClock() = default;
    // Monotonic milliseconds, for timers and elapsed playback time.
    virtual std::chrono::milliseconds Steady() const = 0;
    // Wall-clock time, for texts that name "now".
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class CSystemClock : public IClock
{
public:
    std::chrono::milliseconds Steady() const override;
    std::chrono::system_clock::time_point Now() const override;
};

// The clock's wall-clock time as the local calendar gives it.
std::tm LocalNow(const IClock& clock);
