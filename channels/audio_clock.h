#pragma once

#include <cstdint>

// What a sound stream needs of the playback clock, from its own threads.
class IAudioClock
{
public:
    virtual ~IAudioClock() = default;
    // The current playback time in milliseconds.
    virtual double GetPlaybackMs() const = 0;
    // Milliseconds since the last clock step; negative when not known.
    virtual std::int64_t GetMsSinceStep() const = 0;
};

class IEventLoader;
class IClock;

// The event loader's clock; both must outlive it.
class CLoaderAudioClock : public IAudioClock
{
public:
    CLoaderAudioClock(const IEventLoader& loader, const IClock& clock) : m_loader(loader), m_clock(clock) {}
    double GetPlaybackMs() const override;
    std::int64_t GetMsSinceStep() const override;

private:
    const IEventLoader& m_loader;
    const IClock& m_clock;
};
