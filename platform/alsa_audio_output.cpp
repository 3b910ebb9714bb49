/*
 * Plays a looping buffer on the default ALSA device. Callers write into a ring, and a thread feeds
 * it to the PCM, tracks the position now heard and reports when that passes a notify offset. One
 * mutex guards the ring, both positions and the playing state; the thread lets go of it while it
 * waits or notifies. CreateAlsaAudioDevice only checks that the device opens, and each buffer then
 * opens a PCM of its own.
 */
#include "platform/audio_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr const char* kDevice = "default";
// Latency the device keeps queued; the looping buffer's notifications come that much early.
constexpr unsigned kLatencyMicroseconds = 100000;
// Upper limit of one wait for room, after which the thread looks at m_quit and m_playing again.
constexpr int kWaitMilliseconds = 20;

std::string ErrorText(int code, const char* step)
{
    std::string text;
    switch (code) {
    case -EBUSY:
        text = "The resources were already being used by another caller.";
        break;
    case -ENOMEM:
        text = "Not enough free memory is available to complete the operation.";
        break;
    case -EINVAL:
        text = "The specified WAVE format is not supported.";
        break;
    default:
        text = "No sound driver is available for use.";
        break;
    }
    // A list line shows the whole text on one line: the step stands apart from the sentence.
    return text + " (" + step + ")";
}

// A looping buffer of our own, fed to the PCM by a thread that never blocks longer than a short wait,
// so that stopping and closing never hang on a stalled device.
class CAlsaAudioOutput : public IAudioOutput
{
public:
    CAlsaAudioOutput(snd_pcm_t* pcm, const AudioBufferSpec& spec)
        : m_pcm(pcm), m_spec(spec), m_ring(spec.size, 0), m_silence(spec.size, 0), m_thread([this] { Run(); })
    {}

    ~CAlsaAudioOutput() override
    {
        {
            // Set under the lock so that the thread cannot miss it between testing its condition
            // and going to sleep.
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        // The thread uses the PCM until it ends, so the join must come before the close.
        m_thread.join();
        snd_pcm_close(m_pcm);
    }

    std::string Write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t size) override
    {
        const std::lock_guard lock(m_mutex);
        if (offset >= m_ring.size()) {
            return "Invalid function parameter.";
        }
        // Data past the end of the ring is cut off, not wrapped: 100 bytes written 40 before the
        // end store 40.
        std::memcpy(m_ring.data() + offset, data, std::min<std::size_t>(size, m_ring.size() - offset));
        return {};
    }

    std::string Play() override
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_playing) {
                return {};
            }
            // Stop leaves the PCM dropped, and it must be prepared before it accepts frames again.
            // On failure m_playing stays false.
            const int result = snd_pcm_prepare(m_pcm);
            if (result < 0) {
                return ErrorText(result, "snd_pcm_prepare()");
            }
            // Feeding restarts at the position last heard, because the frames still queued at Stop
            // were thrown away.
            m_feed = m_cursor;
            m_playing = true;
        }
        m_wake.notify_all();
        return {};
    }

    void Stop() override
    {
        const std::lock_guard lock(m_mutex);
        if (m_playing) {
            // Must come before the drop, which discards the queued frames that the position is
            // worked out from.
            UpdateCursor();
            snd_pcm_drop(m_pcm);
            m_playing = false;
        }
    }

    std::uint32_t GetPlayPosition() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_cursor;
    }

    void SetPlayPosition(std::uint32_t position) override
    {
        const std::lock_guard lock(m_mutex);
        // Ignored during playback, where the thread derives the cursor from the device.
        if (!m_playing && position < m_spec.size) {
            m_cursor = position;
        }
    }

    // Needs no lock as the flag is atomic. It acts from the next block on, so what is already
    // queued is still heard as it was.
    void SetAudible(bool audible) override { m_audible = audible; }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_playing) {
                m_wake.wait(lock, [this] { return m_quit || m_playing; });
                continue;
            }
            snd_pcm_sframes_t avail = snd_pcm_avail_update(m_pcm);
            if (avail < 0) {
                // A negative count is an error such as an underrun; recovery readies the PCM, and
                // the loop starts over with fresh state.
                snd_pcm_recover(m_pcm, int(avail), 1);
                continue;
            }
            const std::uint32_t frame = m_spec.format.FrameBytes();
            // A block ends at the end of the ring at the latest, so one write never wraps. With
            // 1000 bytes, 4-byte frames and the feed at 900, at most 25 frames go out.
            const std::uint32_t frames =
                std::min<std::uint32_t>(std::uint32_t(avail), (m_spec.size - m_feed) / frame);
            if (frames == 0) {
                // Waiting without the lock lets Write, Play and Stop through while the device is
                // full.
                lock.unlock();
                snd_pcm_wait(m_pcm, kWaitMilliseconds);
                lock.lock();
                continue;
            }
            FeedFrames(frames);
            const std::uint32_t before = m_cursor;
            UpdateCursor();
            const bool crossed = Crossed(before, m_cursor);
            if (crossed && m_spec.notify) {
                // The callback may call back into this object, which would deadlock if the lock
                // were held. It must not destroy the object, since the destructor joins this very
                // thread. Several marks passed in one step give one call.
                lock.unlock();
                m_spec.notify();
                lock.lock();
            }
        }
    }

    void FeedFrames(std::uint32_t frames)
    {
        // Silence is fed at the same pace, so the position and the notifications go on while
        // muted. It is as long as the ring, so any block fits.
        const std::uint8_t* block = m_audible ? m_ring.data() + m_feed : m_silence.data();
        const snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, block, frames);
        if (written < 0) {
            snd_pcm_recover(m_pcm, int(written), 1);
            // m_feed has not moved, so the same block is tried again on the next pass.
            return;
        }
        // Moves on only by what the device accepted, which may be less than was offered; reaching
        // the end wraps to 0.
        m_feed = (m_feed + std::uint32_t(written) * m_spec.format.FrameBytes()) % m_spec.size;
    }

    // The cursor is where the device is now heard: what was fed less what it still holds.
    void UpdateCursor()
    {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0) {
            delay = 0;
        }
        // Capped at the ring size so that adding the size once below is enough to stay above zero:
        // feed 200, held 600 and size 1000 give 600.
        const std::int64_t held = std::min<std::int64_t>(delay * m_spec.format.FrameBytes(), m_spec.size);
        m_cursor = std::uint32_t((std::int64_t(m_feed) - held + m_spec.size) % m_spec.size);
    }

    bool Crossed(std::uint32_t from, std::uint32_t to) const
    {
        for (const std::uint32_t mark : m_spec.notifyOffsets) {
            // The start is left out and the end counted, so no mark is reported twice. After a
            // wrap from 900 to 100, marks 950 and 50 count but 500 does not.
            const bool passed = from <= to ? (from < mark && mark <= to) : (from < mark || mark <= to);
            if (passed) {
                return true;
            }
        }
        return false;
    }

    snd_pcm_t* m_pcm;
    AudioBufferSpec m_spec;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::uint8_t> m_ring;
    // What a muted stream feeds, so that a write never copies.
    const std::vector<std::uint8_t> m_silence;
    // Both positions are byte offsets into the ring: m_feed is the next byte to hand over,
    // m_cursor the one now heard.
    std::uint32_t m_feed = 0;
    std::uint32_t m_cursor = 0;
    bool m_playing = false;
    bool m_quit = false;
    std::atomic<bool> m_audible{true};
    // Declared last, so that everything Run uses is constructed before the thread starts.
    std::thread m_thread;
};

class CAlsaAudioDevice : public IAudioDevice
{
public:
    std::unique_ptr<IAudioOutput> CreateBuffer(const AudioBufferSpec& spec, std::string& error) override
    {
        snd_pcm_t* pcm = nullptr;
        // Non-blocking mode makes a busy device fail at once, and later keeps writes from stalling
        // the thread that holds the lock.
        int result = snd_pcm_open(&pcm, kDevice, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (result < 0) {
            error = ErrorText(result, "snd_pcm_open()");
            return nullptr;
        }
        // The 1 after the rate lets the library resample when the device lacks that rate.
        result = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                    unsigned(spec.format.channels), unsigned(spec.format.rate), 1,
                                    kLatencyMicroseconds);
        if (result < 0) {
            // No output object owns the PCM yet, so it is closed here.
            snd_pcm_close(pcm);
            error = ErrorText(result, "snd_pcm_set_params()");
            return nullptr;
        }
        return std::make_unique<CAlsaAudioOutput>(pcm, spec);
    }
};

void QuietErrors(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::unique_ptr<IAudioDevice> CreateAlsaAudioDevice(std::string& error)
{
    // The library's own diagnostics would go to standard error; the caller reports the failure.
    snd_lib_error_set_handler(QuietErrors);
    snd_pcm_t* pcm = nullptr;
    const int result = snd_pcm_open(&pcm, kDevice, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result < 0) {
        error = ErrorText(result, "snd_pcm_open()");
        return nullptr;
    }
    // Closed at once, so that the probe does not occupy the device when a buffer opens it.
    snd_pcm_close(pcm);
    return std::make_unique<CAlsaAudioDevice>();
}
