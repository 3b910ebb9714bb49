/*
 * Plays sound buffers in memory, moved on by the test instead of by hardware. The device keeps
 * plain pointers to the outputs it made, while the callers own them; each output takes itself off
 * the list when destroyed, so the device must outlive its outputs. Device and output have a mutex
 * each, and the code never holds both at once.
 */
#include "support/fake_audio_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

FakeAudioOutput::FakeAudioOutput(FakeAudioDevice& device, const AudioBufferSpec& spec)
    : m_device(device), m_spec(spec), m_buffer(spec.size, 0)
{}

FakeAudioOutput::~FakeAudioOutput()
{
    m_device.Forget(this);
}

std::string FakeAudioOutput::Write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t size)
{
    // The device's lock is taken and released inside this call, before the output's own lock.
    if (std::string failure = m_device.WriteFailure(); !failure.empty()) {
        return failure;
    }
    const std::lock_guard lock(m_mutex);
    // The sum is made in size_t, since in 32 bits a large offset plus size could wrap round and
    // pass the check.
    if (std::size_t(offset) + size > m_buffer.size()) {
        return "Invalid function parameter.";
    }
    std::memcpy(m_buffer.data() + offset, data, size);
    ++m_writes;
    return {};
}

std::string FakeAudioOutput::Play()
{
    if (std::string failure = m_device.PlayFailure(); !failure.empty()) {
        return failure;
    }
    const std::lock_guard lock(m_mutex);
    m_playing = true;
    return {};
}

void FakeAudioOutput::Stop()
{
    const std::lock_guard lock(m_mutex);
    m_playing = false;
}

std::uint32_t FakeAudioOutput::GetPlayPosition() const
{
    const std::lock_guard lock(m_mutex);
    return m_cursor;
}

void FakeAudioOutput::SetPlayPosition(std::uint32_t position)
{
    const std::lock_guard lock(m_mutex);
    // Wraps into the buffer: with size 100, position 250 becomes 50.
    m_cursor = position % m_spec.size;
}

void FakeAudioOutput::SetAudible(bool audible)
{
    const std::lock_guard lock(m_mutex);
    m_audible = audible;
}

void FakeAudioOutput::Advance(std::uint32_t bytes)
{
    // Notifications are counted under the lock and called after it, because a callback that writes
    // to this buffer would otherwise lock the same mutex twice.
    int notifications = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_playing) {
            return;
        }
        for (std::uint32_t i = 0; i < bytes; ++i) {
            m_played.push_back(m_audible ? m_buffer[m_cursor] : 0);
            m_cursor = (m_cursor + 1) % m_spec.size;
            // The cursor is compared after it moves and wraps, so offset 0 fires on the wrap. With
            // size 4, offsets 0 and 2 and the cursor at 1, three bytes pass 2, 3 and 0 and give
            // two notifications.
            notifications +=
                int(std::count(std::begin(m_spec.notifyOffsets), std::end(m_spec.notifyOffsets), m_cursor));
        }
    }
    for (int i = 0; i < notifications && m_spec.notify; ++i) {
        m_spec.notify();
    }
}

std::vector<std::uint8_t> FakeAudioOutput::Played() const
{
    const std::lock_guard lock(m_mutex);
    return m_played;
}

int FakeAudioOutput::GetWrites() const
{
    const std::lock_guard lock(m_mutex);
    return m_writes;
}

bool FakeAudioOutput::IsPlaying() const
{
    const std::lock_guard lock(m_mutex);
    return m_playing;
}

std::unique_ptr<IAudioOutput> FakeAudioDevice::CreateBuffer(const AudioBufferSpec& spec, std::string& error)
{
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    auto output = std::make_unique<FakeAudioOutput>(*this, spec);
    const std::lock_guard lock(m_mutex);
    m_outputs.push_back(output.get());
    ++created;
    return output;
}

void FakeAudioDevice::Forget(FakeAudioOutput* output)
{
    const std::lock_guard lock(m_mutex);
    std::erase(m_outputs, output);
}

void FakeAudioDevice::FailSteps(std::string write, std::string play)
{
    const std::lock_guard lock(m_mutex);
    m_writeFailure = std::move(write);
    m_playFailure = std::move(play);
}

std::string FakeAudioDevice::WriteFailure() const
{
    const std::lock_guard lock(m_mutex);
    return m_writeFailure;
}

std::string FakeAudioDevice::PlayFailure() const
{
    const std::lock_guard lock(m_mutex);
    return m_playFailure;
}

FakeAudioOutput* FakeAudioDevice::Last() const
{
    const std::lock_guard lock(m_mutex);
    return m_outputs.empty() ? nullptr : m_outputs.back();
}

void FakeAudioDevice::Advance(int milliseconds)
{
    // The clock moves first, so a notification already sees the new time.
    if (m_clock) {
        m_clock->Advance(std::chrono::milliseconds(milliseconds));
    }
    // Works on a copy of the list: a callback may come back for the device's lock, through Write
    // for instance.
    std::vector<FakeAudioOutput*> outputs;
    {
        const std::lock_guard lock(m_mutex);
        outputs = m_outputs;
    }
    for (FakeAudioOutput* output : outputs) {
        // The product needs 64 bits: 176400 bytes a second times 30000 ms exceeds 32. The division
        // drops part bytes: 11025 a second for 10 ms gives 110.
        output->Advance(
            std::uint32_t(std::int64_t(output->GetSpec().format.BytesPerSecond()) * milliseconds / 1000));
    }
}

ScopedFakeAudioDevice::ScopedFakeAudioDevice(FakeClock* clock, std::string failure)
{
    SetAudioDeviceFactory([this, clock, failure](std::string& error) -> std::unique_ptr<IAudioDevice> {
        if (!failure.empty()) {
            error = failure;
            return nullptr;
        }
        auto device = std::make_unique<FakeAudioDevice>(clock);
        // A later call of the factory replaces this pointer. The caller owns the device, so the
        // pointer holds only while that caller keeps it.
        m_device = device.get();
        return device;
    });
}

ScopedFakeAudioDevice::~ScopedFakeAudioDevice()
{
    // The factory captures this object, so it must be taken out before the object goes.
    SetAudioDeviceFactory(nullptr);
}
