/*
 * Stands in for a time ruler in tests by turning the calls that change it into text lines in one
 * ordered list. Moving the position or the visible range also stores the values, which the readers
 * then hand back. Lines from different setters share the list, so a test can compare both the
 * arguments and the order of the calls.
 */
#pragma once

#include "core/itime_ruler.h"

#include <string>
#include <vector>

// A ruler that records every call as one line, times as milliseconds ("data:999..2000:0",
// "position:999:2", "text:999", "text:invalid", "errorlook:0"), and answers the readers from what
// it was given.
class FakeTimeRuler : public ITimeRuler
{
public:
    // Only records the reset; the stored position and visible range keep their values.
    void ResetRanges() override { calls.push_back("reset"); }
    void SetDataRange(CTimeValue start, CTimeValue end, int flags) override
    {
        calls.push_back("data:" + Ms(start) + ".." + Ms(end) + ":" + std::to_string(flags));
    }
    void SetVisibleRange(CTimeValue start, CTimeValue end, int flags) override
    {
        // Kept as given, without checking that start comes before end, so an invalid time comes
        // back from the readers too.
        visibleStart = start;
        visibleEnd = end;
        calls.push_back("visible:" + Ms(start) + ".." + Ms(end) + ":" + std::to_string(flags));
    }
    void SetPosition(CTimeValue time, int flags) override
    {
        position = time;
        calls.push_back("position:" + Ms(time) + ":" + std::to_string(flags));
    }
    void AddZone(CTimeValue begin, CTimeValue end) override
    {
        calls.push_back("zone:" + Ms(begin) + ".." + Ms(end));
    }
    CTimeValue GetPosition() const override { return position; }
    CTimeValue GetVisibleStart() const override { return visibleStart; }
    CTimeValue GetVisibleEnd() const override { return visibleEnd; }
    CTimeValue GetSelectionStart() const override { return selectionStart; }
    CTimeValue GetSelectionEnd() const override { return selectionEnd; }
    void ShowTimeText(CTimeValue time) override { calls.push_back("text:" + Ms(time)); }
    void SetTimeFieldErrorLook(bool error) override { calls.push_back("errorlook:" + std::to_string(error)); }

    static std::string Ms(CTimeValue t) { return t.IsValid() ? std::to_string(t.Milliseconds()) : "invalid"; }

    std::vector<std::string> calls;
    CTimeValue position;
    CTimeValue visibleStart;
    CTimeValue visibleEnd;
    // No method writes the selection; a test assigns both ends itself.
    CTimeValue selectionStart;
    CTimeValue selectionEnd;
};
