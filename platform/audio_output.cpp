/*
 * Hands out the playback device through a replaceable maker, ALSA's unless another is set.
 */
#include "platform/audio_output.h"

#include <mutex>

namespace {

std::mutex& FactoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

AudioDeviceFactory& Factory()
{
    static AudioDeviceFactory factory = CreateAlsaAudioDevice;
    return factory;
}

} // namespace

void SetAudioDeviceFactory(AudioDeviceFactory factory)
{
    const std::lock_guard lock(FactoryMutex());
    // An empty maker brings ALSA's back, so the stored one can be called unchecked.
    Factory() = factory ? std::move(factory) : AudioDeviceFactory(CreateAlsaAudioDevice);
}

std::unique_ptr<IAudioDevice> CreateAudioDevice(std::string& error)
{
    // The copy is called after the lock is let go, so a maker may itself set another without
    // deadlock.
    AudioDeviceFactory factory;
    {
        const std::lock_guard lock(FactoryMutex());
        factory = Factory();
    }
    return factory(error);
}
