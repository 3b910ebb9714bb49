#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// 16-bit PCM of one stream.
struct AudioFormat
{
    int rate = 0;
    int channels = 1;

    std::uint32_t FrameBytes() const { return std::uint32_t(channels) * 2; }
    std::uint32_t BytesPerSecond() const { return FrameBytes() * std::uint32_t(rate); }
};

// A looping sound buffer: blocks are written at an offset, playback loops over the whole buffer, and
// the notification is called (from the output's own thread) each time the play cursor passes one of
// the notification offsets. Every failing operation returns its error text; an empty text is success.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;
    virtual std::string Write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t size) = 0;
    // Starts or restarts looping from the current play cursor.
    virtual std::string Play() = 0;
    // Stops where the cursor stands; Play continues from there.
    virtual void Stop() = 0;
    virtual std::uint32_t GetPlayPosition() const = 0;
    // Moves the cursor of a stopped buffer.
    virtual void SetPlayPosition(std::uint32_t position) = 0;
    // Full or silent volume.
    virtual void SetAudible(bool audible) = 0;
};

struct AudioBufferSpec
{
    AudioFormat format;
    std::uint32_t size = 0;
    std::uint32_t notifyOffsets[2] = {};
    std::function<void()> notify;
};

// The sound device: one looping buffer per stream.
class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;
    // Null with the error text (and its step) in error when the buffer cannot be made.
    virtual std::unique_ptr<IAudioOutput> CreateBuffer(const AudioBufferSpec& spec, std::string& error) = 0;
};

// The device the program plays through; null with the error text (and its step) in error when there
// is none. Tests set their own maker.
using AudioDeviceFactory = std::function<std::unique_ptr<IAudioDevice>(std::string& error)>;
void SetAudioDeviceFactory(AudioDeviceFactory factory);
std::unique_ptr<IAudioDevice> CreateAudioDevice(std::string& error);

// The system's sound device through ALSA's "default" PCM.
std::unique_ptr<IAudioDevice> CreateAlsaAudioDevice(std::string& error);
