#pragma once

#include "core/ievent_loader.h"

#include <string>
#include <vector>

// A playback clock whose state the test sets; every call, queries included, is logged as one line:
// "Suspend(1)", "Play(0)", "SetMode(2,-,2.5)", "IsPlaying". Suspend nests as the real one does and
// counts only while playing.
class FakeEventLoader : public IEventLoader
{
public:
    void Init() override;
    bool PrepareQueue() override;
    bool IsPlaying() const override;
    int GetMode() const override;
    int64_t GetFactorPercent() const override;
    double GetFactor() const override;
    CESrc* GetStepSource() const override;
    int GetStepSeconds() const override;
    CTimeValue GetTimeB() const override;

    void Play(int direction) override;
    void Stop(bool endOfData) override;
    void StopIfPlaying() override;
    void SetMode(int mode, CESrc* stepSource, double value) override;
    void Suspend(bool suspend) override;
    bool IsSuspended() const override;
    bool SetCurrentTime(CTimeValue time) override;
    void ClearStepFlag() override;
    bool PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel) override;
    bool ExportAsText(CTimeValue start, CTimeValue end, ITextExportChannel* exportChannel) override;
    // Logged as "Find(<source's event type>,<backward>)"; answers findResult.
    int Find(CFindCondition& condition, bool backward) override;

    // The logged calls that are not queries.
    std::vector<std::string> Operations() const;

    bool playing = false;
    int mode = kModeNormal;
    int64_t factorPercent = 100;
    double speed = 0; // what GetFactor reports: the speed fast/slow playback achieved
    CESrc* stepSource = nullptr;
    int stepSeconds = 1;
    CTimeValue time;
    int suspensions = 0;
    bool timeAccepted = true;
    bool rangeSucceeds = true;
    bool queuePrepared = true;
    int findResult = 0;
    mutable std::vector<std::string> calls;
};
