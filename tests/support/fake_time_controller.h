#pragma once

#include "core/time_controller.h"

#include <string>
#include <vector>

// Records every call as one line: "Reset", "SetRange(3,60000,180000)" (times in milliseconds).
class FakeTimeController : public ITimeController
{
public:
    void Reset() override { calls.push_back("Reset"); }
    void SetRange(int mode, CTimeValue begin, CTimeValue end) override
    {
        calls.push_back("SetRange(" + std::to_string(mode) + "," + std::to_string(begin.Milliseconds()) +
                        "," + std::to_string(end.Milliseconds()) + ")");
    }

    std::vector<std::string> calls;
};
