/*
 * Answers both questions from the event loader's latest clock step at the moment of the call,
 * keeping no time itself.
 */
#include "channels/audio_clock.h"

#include "core/ievent_loader.h"
#include "platform/clock.h"

double CLoaderAudioClock::GetPlaybackMs() const
{
    return double(m_loader.GetClockStep().playbackMs);
}

std::int64_t CLoaderAudioClock::GetMsSinceStep() const
{
    const IEventLoader::ClockStep step = m_loader.GetClockStep();
    return step.steadyMs < 0 ? -1 : m_clock.Steady().count() - step.steadyMs;
}
