#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <functional>
#include <memory>

class CESrc;
struct CFindCondition;
class IReportChannel;
class ISourceChannel;
class ITextExportChannel;
class IVdb;
class IZennorith;

// The playback clock of the open VDB as the user interface drives it: its state and the operations
// of the playback commands, the ruler, the bars and the mode indicator.
class IEventLoader
{
public:
    // Playback modes.
    static constexpr int kModeNormal = 1;
    static constexpr int kModeFastSlow = 2;
    static constexpr int kModeStep = 4;

    virtual ~IEventLoader() = default;

    // Opening a VDB: the first minute of its time index becomes the current one, then the playback
    // queue is sized for the VDB's busiest minute and playback stands, in normal mode, at the start of
    // the data. False when the queue cannot be made.
    virtual void Init() = 0;
    virtual bool PrepareQueue() = 0;

    virtual bool IsPlaying() const = 0;
    virtual int GetMode() const = 0;
    // The fast/slow factor in percent (250 for two and a half times real time), and the speed that
    // fast/slow playback achieved over its last ten seconds as a factor (2.5); 0 before it is known.
    virtual int64_t GetFactorPercent() const = 0;
    virtual double GetFactor() const = 0;
    // Step mode steps by this source, or by the step length when there is none.
    virtual CESrc* GetStepSource() const = 0;
    virtual int GetStepSeconds() const = 0;
    // The current playback time.
    virtual CTimeValue GetTimeB() const = 0;
    // The playback time and the steady clock at the clock's last step, readable from any thread;
    // steadyMs is negative before the first step.
    struct ClockStep
    {
        std::int64_t playbackMs = 0;
        std::int64_t steadyMs = -1;
    };
    virtual ClockStep GetClockStep() const { return {}; }

    // Starts playback in the current mode and returns at once when it runs; in step mode one step in
    // the direction (0 forward, 1 backward), without setting the playing flag.
    virtual void Play(int direction) = 0;
    virtual void Stop(bool endOfData) = 0;
    virtual void StopIfPlaying() = 0;
    // Normal; fast or slow with `value` as the factor; step by the source, or by `value` seconds.
    virtual void SetMode(int mode, CESrc* stepSource, double value) = 0;
    // A nested pause of a running playback: every true is paired with one false, and playback time
    // does not jump over the pause.
    virtual void Suspend(bool suspend) = 0;
    virtual bool IsSuspended() const = 0;
    // False when no VDB is open or the time lies outside the time index. Stopped, the windows then show
    // the recording at the new time (ShowCurrentState).
    virtual bool SetCurrentTime(CTimeValue time) = 0;
    // Stopped outside step mode, the windows are brought to the recording's state at the current time,
    // as a start there brings them, once the work that asked has ended: every window after a reset, or
    // only the channel's, whose window was just made.
    virtual void ShowCurrentState(ISourceChannel* only) { (void)only; }
    virtual void ClearStepFlag() = 0;
    // Plays a range into the log channel, or through an export channel; false on failure.
    virtual bool PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel) = 0;
    virtual bool ExportAsText(CTimeValue start, CTimeValue end, ITextExportChannel* exportChannel) = 0;
    // The next (or previous) event after the current time whose value meets the condition: 1 found,
    // playback moved there and the event delivered; 0 none; -1 the source never occurs that way.
    virtual int Find(CFindCondition& condition, bool backward) = 0;
};

// Every VDB owns one playback clock, made by the factory the event-loading layer sets at start-up;
// while none is set, a VDB has none and opens without one.
using EventLoaderFactory = std::function<std::unique_ptr<IEventLoader>(IZennorith* root, IVdb* vdb)>;
void SetEventLoaderFactory(EventLoaderFactory factory);
// A new loader for the VDB, or null while no factory is set.
std::unique_ptr<IEventLoader> CreateEventLoader(IZennorith* root, IVdb* vdb);
