/*
 * Logs the calls that would move or reset the time ruler and keeps none of their values. A
 * position or range that was set can therefore be checked only in the list of calls, not read back
 * through the getters.
 */
#pragma once

#include "core/itime_controller.h"

#include <string>
#include <vector>

// Records the calls that change it as one line each: "Reset", "SetRange(3,60000,180000)",
// "SetPosition(999,1)" (times in milliseconds); its readers answer invalid times.
class FakeTimeController : public ITimeController
{
public:
    void Reset() override { calls.push_back("Reset"); }
    void SetRange(int mode, CTimeValue begin, CTimeValue end) override
    {
        // The mode is logged as a plain number, and the times are neither ordered nor checked.
        calls.push_back("SetRange(" + std::to_string(mode) + "," + std::to_string(begin.Milliseconds()) +
                        "," + std::to_string(end.Milliseconds()) + ")");
    }
    void SetPosition(CTimeValue time, int flags) override
    {
        calls.push_back("SetPosition(" + std::to_string(time.Milliseconds()) + "," + std::to_string(flags) +
                        ")");
    }
    // A default-built time, whatever SetPosition was given before.
    CTimeValue GetPosition() const override { return {}; }
    CTimeValue GetBegin() const override { return {}; }
    CTimeValue GetEnd() const override { return {}; }
    CTimeValue GetRulerTimeA() const override { return {}; }
    CTimeValue GetRulerTimeB() const override { return {}; }
    CTimeValue GetRulerTimeC() const override { return {}; }
    CTimeValue GetRulerTimeD() const override { return {}; }

    std::vector<std::string> calls;
};
