#pragma once

#include "platform/audio_output.h"
#include "support/fake_clock.h"

#include <atomic>
#include <mutex>
#include <vector>

class FakeAudioDevice;

// A looping buffer that plays only when its device is advanced, keeping every byte it played (zero
// while muted); notifications are called on the advancing thread.
class FakeAudioOutput : public IAudioOutput
{
public:
    FakeAudioOutput(FakeAudioDevice& device, const AudioBufferSpec& spec);
    ~FakeAudioOutput() override;

    std::string Write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t size) override;
    std::string Play() override;
    void Stop() override;
    std::uint32_t GetPlayPosition() const override;
    void SetPlayPosition(std::uint32_t position) override;
    void SetAudible(bool audible) override;

    void Advance(std::uint32_t bytes);
    const AudioBufferSpec& GetSpec() const { return m_spec; }
    std::vector<std::uint8_t> Played() const;
    int GetWrites() const;
    bool IsPlaying() const;

private:
    FakeAudioDevice& m_device;
    AudioBufferSpec m_spec;
    mutable std::mutex m_mutex;
    std::vector<std::uint8_t> m_buffer;
    std::vector<std::uint8_t> m_played;
    std::uint32_t m_cursor = 0;
    bool m_playing = false;
    bool m_audible = true;
    int m_writes = 0;
};

// The sound device of the tests: its buffers move with the test clock.
class FakeAudioDevice : public IAudioDevice
{
public:
    explicit FakeAudioDevice(FakeClock* clock = nullptr) : m_clock(clock) {}
    std::unique_ptr<IAudioOutput> CreateBuffer(const AudioBufferSpec& spec, std::string& error) override;

    // Moves the clock and every playing buffer on by that many milliseconds.
    void Advance(int milliseconds);
    // The buffer made last, or null when none lives.
    FakeAudioOutput* Last() const;

    void Forget(FakeAudioOutput* output);
    // The texts its buffers answer Write and Play with from now on; an empty text lets the step succeed.
    void FailSteps(std::string write, std::string play);
    std::string WriteFailure() const;
    std::string PlayFailure() const;

    std::string failure;
    std::atomic<int> created{0};

private:
    FakeClock* m_clock;
    mutable std::mutex m_mutex;
    std::vector<FakeAudioOutput*> m_outputs;
    std::string m_writeFailure;
    std::string m_playFailure;
};

// Makes the program's audio device factory give a fake device of this clock while it lives; the fake
// is the one each player made last. A failure text makes no device at all.
class ScopedFakeAudioDevice
{
public:
    explicit ScopedFakeAudioDevice(FakeClock* clock = nullptr, std::string failure = {});
    ~ScopedFakeAudioDevice();
    FakeAudioDevice* Device() const { return m_device; }

private:
    FakeAudioDevice* m_device = nullptr;
};
