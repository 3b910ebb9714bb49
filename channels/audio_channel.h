#pragma once

#include "channels/audio_decoder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IAudioClock;
class IAudioDevice;
class IAudioOutput;

// The bar's check box of a source, as a stream sees it; called from any thread.
class IAudioCheckBox
{
public:
    virtual void SetEnabledState(bool enabled) = 0;
    virtual void Uncheck() = 0;

protected:
    ~IAudioCheckBox() = default;
};

struct AUDIO_FILE
{
    std::string path;
    double start = -1.0;
};

using AudioErrorSink = std::function<void(const std::string& text)>;
using AudioDecoderFactory = std::function<std::unique_ptr<IAudioDecoder>(int kind)>;
// The file a recorded path names; empty when it names none.
using AudioPathResolver = std::function<std::string(const std::string& recorded)>;

struct AudioStreamServices
{
    IAudioDevice* device = nullptr;
    const IAudioClock* clock = nullptr;
    AudioErrorSink report;
    AudioDecoderFactory decoders;
    AudioPathResolver resolve;
};

// One source's sound stream: decodes its current file into a looping buffer of two one-second halves
// from a fill thread, goes on to the queued next file without a gap, keeps in step with the playback
// clock, and stops at the end of the data from a watch thread. Both threads are joined before it goes.
class CAudioChannel
{
public:
    CAudioChannel(const AudioStreamServices& services, int sourceIndex);
    ~CAudioChannel();
    CAudioChannel(const CAudioChannel&) = delete;
    CAudioChannel& operator=(const CAudioChannel&) = delete;

    // The error text, or empty when opened (or already open, or no path).
    std::string Open(const std::string& path, bool checked, double start);
    void QueueNext(const std::string& path, double start);
    void SeekAndPlay(double seconds);
    void StopAtEnd();
    void StopAndClose();
    void Stop();
    void Pause();
    void Resume();
    void SetAudible(bool audible);
    void SetCheckBox(IAudioCheckBox* box);

    bool IsOpen() const { return m_open; }
    bool IsPlaying() const { return m_playing; }

    static constexpr double kMaxLag = 0.1;
    static constexpr double kAllowanceMs = 1750;

private:
    std::string OpenDecoder();
    std::string CreateSoundBuffer();
    // Stops and closes; the buffer is handed back to be destroyed once the lock is given up, as its
    // own thread may be waiting for the lock.
    std::unique_ptr<IAudioOutput> CloseLocked(bool boxEnabled);
    bool Seek(double seconds, std::uint32_t byte);
    void FillBlock();
    // Into the block from offset, honouring the skip and the data length; the bytes given. Silence
    // leaves room for reserve bytes of data, so that a whole block of it is not taken for the end.
    std::uint32_t ReadInto(std::uint32_t offset, std::uint32_t size, std::uint32_t reserve);
    std::uint32_t ReadDecoder(std::uint8_t* out, std::uint32_t size);
    bool SwitchToNextFile();
    // Switches to the queued file, in step with the clock, and fills the block behind the n bytes
    // there with it (or silence); false when no file follows.
    bool ContinueWithNextFile(std::uint32_t n);
    void FillThread();
    void WatchThread();
    void WatchStep();
    void CopyBlock();
    void SetBoxEnabled(bool enabled);
    void Fail(const std::string& text);
    std::int32_t EvenBytes(double seconds) const;

    AudioStreamServices m_services;
    int m_sourceIndex;
    IAudioCheckBox* m_checkBox = nullptr;
    AUDIO_FILE m_current;
    AUDIO_FILE m_next;
    AUDIO_FILE m_afterNext;
    std::uint32_t m_bytesRead = 0;
    bool m_stereo = false;
    int m_rate = 0;
    std::uint32_t m_frameSize = 2;
    std::uint32_t m_bytesPerSecond = 0;
    std::uint32_t m_dataLength = 0;
    std::unique_ptr<IAudioDecoder> m_decoder;
    int m_kind = kAudioMp3;
    std::unique_ptr<IAudioOutput> m_buffer;
    std::uint32_t m_halfSize = 0;
    std::vector<std::uint8_t> m_block;
    std::uint32_t m_writeOffset = 0;
    bool m_firstBlock = false;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_audible{true};
    std::atomic<bool> m_stopAtEnd{false};
    std::uint32_t m_endWindowStart = 0;
    std::uint32_t m_endOfData = 0;
    // The end window marks the end of the last data: the file ended with no file to follow.
    bool m_endKnown = false;
    std::int32_t m_skip = 0;

    // Guards everything above that two threads touch; the decoder and buffer are used under it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_dataRequest = false;
    bool m_resume = false;
    bool m_destroyFill = false;
    std::atomic<bool> m_destroyWatch{false};
    std::thread m_fillThread;
    std::thread m_watchThread;
};
