/*
 * Plays a chain of audio files through one sound buffer that is written in two alternating halves.
 * The fill thread decodes a half into m_block ahead of time, waits for the device to ask for data,
 * then copies it; when a file runs out it goes on with the queued one inside the same block. A
 * watch thread closes the stream once a stop at the end was requested and the end is reached. A
 * caller opens a file, starts it with SeekAndPlay and queues the following ones. m_mutex guards
 * the stream state shared by callers, both threads and the device's notification.
 */
#include "channels/audio_channel.h"

#include "channels/audio_clock.h"
#include "platform/audio_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kMaxDropReads = 10;

} // namespace

CAudioChannel::CAudioChannel(const AudioStreamServices& services, int sourceIndex)
    : m_services(services), m_sourceIndex(sourceIndex)
{
    if (!m_services.decoders) {
        m_services.decoders = MakeAudioDecoder;
    }
    // The fill thread sleeps until SeekAndPlay sets m_resume, so it may start before a file is
    // open.
    m_fillThread = std::thread([this] { FillThread(); });
    m_watchThread = std::thread([this] { WatchThread(); });
}

CAudioChannel::~CAudioChannel()
{
    // Closing comes first, while both threads still run; they are then joined before the members
    // they use are destroyed.
    StopAndClose();
    m_destroyWatch = true;
    m_watchThread.join();
    {
        // Setting the flag under the mutex keeps the fill thread from missing the wake-up between
        // testing its condition and going to sleep.
        const std::lock_guard lock(m_mutex);
        m_destroyFill = true;
    }
    m_wake.notify_all();
    m_fillThread.join();
}

void CAudioChannel::SetCheckBox(IAudioCheckBox* box)
{
    const std::lock_guard lock(m_mutex);
    m_checkBox = box;
}

// Callers hold m_mutex, which also guards the pointer to the box.
void CAudioChannel::SetBoxEnabled(bool enabled)
{
    if (m_checkBox) {
        m_checkBox->SetEnabledState(enabled);
    }
}

// Callers hold m_mutex, so the report callback runs under it.
void CAudioChannel::Fail(const std::string& text)
{
    if (m_services.report) {
        m_services.report(text);
    }
}

// Converts a time to bytes, rounded toward zero to an even count, for either sign. At 22050 bytes
// per second, 0.5 s gives 11025 and then 11024, and -0.5 s gives -11024.
std::int32_t CAudioChannel::EvenBytes(double seconds) const
{
    const auto bytes = std::int32_t(std::trunc(double(m_bytesPerSecond) * seconds));
    return bytes - bytes % 2;
}

// Opens m_current and takes over its format; the decoder object is reused while the kind stays the
// same. An empty resolved path counts as a file that cannot be opened, and error texts carry the
// path as shown, not the resolved one. On failure m_failed stays set until a later open succeeds.
std::string CAudioChannel::OpenDecoder()
{
    const std::string& shown = m_current.path;
    const int kind = SelectAudioDecoderKind(shown);
    if (!m_decoder || kind != m_kind) {
        m_decoder = m_services.decoders(kind);
        m_kind = kind;
    }
    const std::string path = m_services.resolve ? m_services.resolve(shown) : shown;
    std::string error =
        path.empty() ? "Could not open input file \"" + shown + "\"" : m_decoder->Open(path, shown);
    if (!error.empty()) {
        if (m_checkBox) {
            m_checkBox->Uncheck();
        }
        SetBoxEnabled(false);
        m_failed = true;
        return error;
    }
    m_rate = m_decoder->GetRate();
    m_stereo = m_decoder->IsStereo();
    m_frameSize = m_stereo ? 4 : 2;
    m_bytesPerSecond = m_frameSize * std::uint32_t(m_rate);
    m_dataLength = m_decoder->GetDataLength();
    SetBoxEnabled(true);
    m_failed = false;
    return {};
}

std::string CAudioChannel::CreateSoundBuffer()
{
    // Each half holds one second of sound.
    m_halfSize = m_bytesPerSecond;
    m_block.assign(m_halfSize, 0);
    AudioBufferSpec spec;
    spec.format = {m_rate, m_stereo ? 2 : 1};
    spec.size = 2 * m_halfSize;
    // Data is requested a quarter into each half, when the other half is free to be overwritten.
    // With halves of 176400 bytes the requests come at 44100 and 220500.
    spec.notifyOffsets[0] = m_halfSize / 4;
    spec.notifyOffsets[1] = m_halfSize + m_halfSize / 4;
    spec.notify = [this] {
        {
            const std::lock_guard lock(m_mutex);
            m_dataRequest = true;
        }
        m_wake.notify_all();
    };
    std::string error;
    m_buffer = m_services.device ? m_services.device->CreateBuffer(spec, error) : nullptr;
    if (!m_buffer) {
        if (m_checkBox) {
            m_checkBox->Uncheck();
        }
        SetBoxEnabled(false);
        m_failed = true;
        return error.empty() ? "No sound driver is available for use." : error;
    }
    SetBoxEnabled(true);
    m_failed = false;
    return {};
}

std::string CAudioChannel::Open(const std::string& path, bool checked, double start)
{
    // Declared before the lock and so destroyed after it: the buffer goes away with m_mutex
    // released, the mutex its notify callback takes. The other functions with such a local rely on
    // the same order.
    std::unique_ptr<IAudioOutput> released;
    const std::lock_guard lock(m_mutex);
    if (m_open && !path.empty() && m_current.path.empty() && m_next.path.empty()) {
        // The data ended with nothing queued: the file follows as the queued one would, at its own time.
        m_next = {path, start};
        return {};
    }
    if (m_open || path.empty()) {
        return {};
    }
    m_current = {path, start};
    std::string error = OpenDecoder();
    if (error.empty()) {
        error = CreateSoundBuffer();
    }
    if (!error.empty()) {
        released = std::move(m_buffer);
        return error;
    }
    m_open = true;
    m_audible = checked;
    m_buffer->SetAudible(checked);
    return {};
}

// Two files can wait. During playback a second file goes behind the first, and a further one
// replaces the second; otherwise the new file replaces everything queued.
void CAudioChannel::QueueNext(const std::string& path, double start)
{
    const std::lock_guard lock(m_mutex);
    if (m_playing && !m_next.path.empty()) {
        m_afterNext = {path, start};
    } else {
        m_next = {path, start};
        m_afterNext = {};
    }
}

// On failure the stream counts as closed, but m_buffer is left for the caller to release outside
// the lock.
bool CAudioChannel::Seek(double seconds, std::uint32_t byte)
{
    const std::string error = m_decoder->Seek(m_sourceIndex, seconds, byte, m_current.path);
    if (error.empty()) {
        return true;
    }
    m_open = false;
    SetBoxEnabled(false);
    Fail(error);
    return false;
}

void CAudioChannel::SeekAndPlay(double seconds)
{
    std::unique_ptr<IAudioOutput> released;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_open || m_playing) {
            return;
        }
        // A file that starts a little after the moment asked for plays from its start.
        seconds = std::max(seconds, 0.0);
        const std::uint32_t byte = std::uint32_t(EvenBytes(seconds));
        if (!Seek(seconds, byte)) {
            released = std::move(m_buffer);
            return;
        }
        // Counting starts at the seek position, since ReadInto compares m_bytesRead with the
        // length of the whole file.
        m_bytesRead = byte;
        m_buffer->SetPlayPosition(0);
        m_writeOffset = 0;
        m_firstBlock = true;
        m_skip = 0;
        m_endKnown = false;
        m_playing = true;
        // The first block has no notification to wait for, as the device is not running yet, so
        // the request is made here.
        m_dataRequest = true;
        m_resume = true;
    }
    m_wake.notify_all();
}

std::uint32_t CAudioChannel::ReadDecoder(std::uint8_t* out, std::uint32_t size)
{
    const std::uint32_t got = m_decoder->Read(out, size);
    m_bytesRead += got;
    return got;
}

// Reads up to size bytes into m_block at offset and works off m_skip on the way: a positive value
// drops decoded bytes, a negative one puts silence in front. What does not fit stays in m_skip for
// the next call. Returns the bytes filled, silence included; fewer than size means the data ended.
// Decoders without a length ignore m_skip.
std::uint32_t CAudioChannel::ReadInto(std::uint32_t offset, std::uint32_t size, std::uint32_t reserve)
{
    std::uint8_t* out = m_block.data() + offset;
    if (!m_decoder->HasLength()) {
        return ReadDecoder(out, size);
    }
    std::uint32_t n = 0;
    if (m_skip > 0) {
        std::uint32_t last = 0;
        bool complete = true;
        // Dropped bytes are decoded into the same space and overwritten. With m_skip at 200000 and
        // size at 176400, two reads take 176400 and 23600 bytes before the real one.
        for (int i = 0; i < kMaxDropReads && m_skip > 0; ++i) {
            const std::uint32_t want = std::min<std::uint32_t>(std::uint32_t(m_skip), size);
            last = ReadDecoder(out, want);
            m_skip -= std::int32_t(last);
            complete = last == want;
            if (!complete || m_bytesRead > m_dataLength) {
                break;
            }
        }
        n = complete && m_bytesRead <= m_dataLength ? ReadDecoder(out, size) : last;
    } else if (m_skip < 0 && size > reserve) {
        // The reserve leaves room for some decoded data, so an ended file still shows up as a
        // short read. With m_skip at -200000, size 176400 and reserve 2, this writes 176398 bytes
        // of silence and leaves -23602.
        const std::uint32_t silence = std::min<std::uint32_t>(std::uint32_t(-m_skip), size - reserve);
        std::memset(out, 0, silence);
        n = silence + ReadDecoder(out + silence, size - silence);
        m_skip += std::int32_t(silence);
    } else {
        n = ReadDecoder(out, size);
    }
    // Cuts off what the decoder delivered past the data length: with a length of 1000, 1200 bytes
    // read and n at 500, 300 remain.
    if (m_bytesRead > m_dataLength) {
        n -= std::min(n, m_bytesRead - m_dataLength);
    }
    return n;
}

// Moves the queue up by one even if the new file then fails to open. False means that nothing was
// queued or that the file is unusable; the latter sets m_failed, which the next FillBlock turns
// into a stop request.
bool CAudioChannel::SwitchToNextFile()
{
    m_current = m_next;
    m_next = m_afterNext;
    m_afterNext = {};
    if (m_current.path.empty()) {
        return false;
    }
    // Saved first because OpenDecoder overwrites both with the new file's format.
    const int rate = m_rate;
    const bool stereo = m_stereo;
    std::string error = OpenDecoder();
    if (error.empty() && (m_rate != rate || m_stereo != stereo)) {
        // The sound buffer keeps the format it was made with.
        error = "The specified WAVE format is not supported. " + m_current.path;
        m_failed = true;
    }
    if (!error.empty()) {
        SetBoxEnabled(false);
        Fail(error);
        return false;
    }
    return true;
}

// Prepares the next half in m_block without touching the device. With neither a current nor a
// queued file it delivers silence, so the stream keeps running until a file is queued or it is
// closed.
void CAudioChannel::FillBlock()
{
    if (m_failed) {
        m_stopAtEnd = true;
        return;
    }
    if (!m_open || (m_current.path.empty() && m_next.path.empty())) {
        std::fill(m_block.begin(), m_block.end(), 0);
        return;
    }
    if (m_current.path.empty()) {
        // The data ended before a file was queued: the queued one starts at its own time.
        if (ContinueWithNextFile(0)) {
            m_endKnown = false;
        }
        return;
    }
    const std::uint32_t n = ReadInto(0, m_halfSize, 2);
    if (n >= m_halfSize) {
        return;
    }
    // m_writeOffset is still the place where this block will be copied, so both values are
    // positions in the sound buffer. They count only if no file follows.
    m_endWindowStart = m_writeOffset;
    m_endOfData = m_writeOffset + n;
    m_endKnown = !ContinueWithNextFile(n);
}

// Fills m_block from byte n on with the next file, timed against the playback clock, and pads the
// rest with silence. A positive lag means the file should already have begun and its start is
// dropped; a negative one delays it. Leaving kAllowanceMs aside, at 176400 bytes per second with
// playback at 10000 ms, n at 88200 and a start of 12000, the lag is 10000 + 500 - 12000 = -1500
// ms, or 264600 bytes of silence spread over several blocks.
bool CAudioChannel::ContinueWithNextFile(std::uint32_t n)
{
    double lag = 0;
    if (!m_next.path.empty() && m_services.clock) {
        lag = (m_services.clock->GetPlaybackMs() + (double(n) * 1000 / m_bytesPerSecond + kAllowanceMs) -
               m_next.start) /
              1000;
    }
    if (std::abs(lag) > kMaxLag) {
        m_skip = EvenBytes(lag);
    }
    std::uint32_t filled = n;
    const bool switched = SwitchToNextFile();
    if (switched) {
        // The new file is measured against its own length, so the count must restart before the
        // read.
        m_bytesRead = 0;
        filled += ReadInto(n, m_halfSize - n, 0);
    }
    std::fill(m_block.begin() + filled, m_block.end(), 0);
    return switched;
}

// Writes m_block to the half whose turn it is and starts the device after the first one. Device
// errors are thrown and end the fill thread.
void CAudioChannel::CopyBlock()
{
    const std::string error = m_buffer->Write(m_writeOffset, m_block.data(), m_halfSize);
    if (!error.empty()) {
        throw std::runtime_error(error + " (Write())");
    }
    m_writeOffset = m_writeOffset == 0 ? m_halfSize : 0;
    if (!m_firstBlock) {
        return;
    }
    m_firstBlock = false;
    if (const std::string failed = m_buffer->Play(); !failed.empty()) {
        throw std::runtime_error(failed + " (Play())");
    }
    // Measured after Play so that the start-up time counts too. A drift above the limit is made up
    // in the following block: 500 ms at 176400 bytes per second would drop 88200 bytes. Negative
    // means no usable time.
    const std::int64_t drift = m_services.clock ? m_services.clock->GetMsSinceStep() : -1;
    if (drift >= 0 && std::abs(double(drift)) > kMaxLag * 1000) {
        m_skip = EvenBytes(double(drift) / 1000);
    }
}

// Holds m_mutex except while waiting, so decoding also blocks the public methods. m_resume stays
// set during playback, which makes the first wait pass at once; the second one paces the loop to
// the device.
void CAudioChannel::FillThread()
{
    std::unique_lock lock(m_mutex);
    try {
        while (true) {
            m_wake.wait(lock, [this] { return m_destroyFill || m_resume; });
            if (m_destroyFill) {
                return;
            }
            FillBlock();
            m_wake.wait(lock, [this] { return m_destroyFill || m_dataRequest; });
            if (m_destroyFill) {
                return;
            }
            // Stopping also sets m_dataRequest to wake this thread; with m_playing false the
            // prepared block is not copied.
            if (m_playing && m_buffer) {
                m_dataRequest = false;
                CopyBlock();
            }
        }
    } catch (const std::exception& error) {
        // The stream gets no more data; the text goes to the user-interface thread.
        Fail(error.what());
    }
}

void CAudioChannel::WatchThread()
{
    while (!m_destroyWatch) {
        WatchStep();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CAudioChannel::WatchStep()
{
    // Tested before locking, so the polling every millisecond does not compete for the mutex while
    // no stop is requested.
    if (!m_stopAtEnd) {
        return;
    }
    std::unique_ptr<IAudioOutput> released;
    const std::lock_guard lock(m_mutex);
    if (m_playing) {
        if (!m_endKnown || !m_buffer) {
            return;
        }
        const std::uint32_t p = m_buffer->GetPlayPosition();
        if (!(m_endWindowStart < p && p < m_endWindowStart + m_halfSize && p >= m_endOfData)) {
            return;
        }
    }
    released = CloseLocked(!m_failed);
    m_stopAtEnd = false;
}

// The caller holds m_mutex and must let the returned buffer die only after unlocking. It is null
// if the stream was not open; the box is then enabled whatever the argument says.
std::unique_ptr<IAudioOutput> CAudioChannel::CloseLocked(bool boxEnabled)
{
    if (m_playing) {
        if (m_buffer) {
            m_buffer->Stop();
        }
        m_resume = false;
        m_playing = false;
        m_dataRequest = true;
        m_wake.notify_all();
    }
    if (m_open) {
        m_open = false;
        SetBoxEnabled(boxEnabled);
        return std::move(m_buffer);
    }
    SetBoxEnabled(true);
    return nullptr;
}

void CAudioChannel::StopAndClose()
{
    std::unique_ptr<IAudioOutput> released;
    const std::lock_guard lock(m_mutex);
    released = CloseLocked(true);
}

// Keeps the file and the buffer open, unlike StopAndClose, so SeekAndPlay can start again.
void CAudioChannel::Stop()
{
    const std::lock_guard lock(m_mutex);
    if (m_playing) {
        m_buffer->Stop();
        m_resume = false;
        m_playing = false;
        m_dataRequest = true;
        m_wake.notify_all();
    }
}

void CAudioChannel::StopAtEnd()
{
    m_stopAtEnd = true;
}

// m_playing stays set, so the fill thread keeps its prepared block and Resume goes on with the
// same stream.
void CAudioChannel::Pause()
{
    const std::lock_guard lock(m_mutex);
    if (m_playing && m_buffer) {
        m_buffer->Stop();
    }
}

void CAudioChannel::Resume()
{
    const std::lock_guard lock(m_mutex);
    if (m_playing && m_buffer) {
        if (const std::string error = m_buffer->Play(); !error.empty()) {
            Fail(error + " (Play())");
        }
    }
}

void CAudioChannel::SetAudible(bool audible)
{
    const std::lock_guard lock(m_mutex);
    m_audible = audible;
    if (m_buffer) {
        m_buffer->SetAudible(audible);
    }
}
