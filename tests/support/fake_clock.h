#pragma once

#include "platform/clock.h"

// A clock that moves only when the test says so.
class FakeClock : public IClock
{
public:
    std::chrono::milliseconds steady{0};
    std::chrono::system_clock::time_point now{};

    std::chrono::milliseconds Steady() const override { return steady; }
    std::chrono::system_clock::time_point Now() const override { return now; }
    void Advance(std::chrono::milliseconds by)
    {
        steady += by;
        now += by;
    }
};
