#include "channels/audio_clock.h"
#include "channels/audio_player2.h"
#include "support/audio_fixtures.h"
#include "support/fake_audio_device.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

// Sample i of fake file f: f x 16384 + i mod 16384 + 1, never silence.
std::int16_t RampSample(int file, std::uint32_t i)
{
    return std::int16_t(file * 16384 + int(i % 16384) + 1);
}

struct RampFile
{
    int id = 0;
    double seconds = 0;
    int rate = 16000;
};

// A decoder of ramp files named in a table; other names do not open.
class RampDecoder : public IAudioDecoder
{
public:
    explicit RampDecoder(const std::map<std::string, RampFile>& files) : m_files(files) {}
    std::string Open(const std::string& path, const std::string& shown) override
    {
        const auto found = m_files.find(path);
        if (found == m_files.end()) {
            return "Could not open input file \"" + shown + "\"";
        }
        m_file = found->second;
        m_sample = 0;
        return {};
    }
    int GetRate() const override { return m_file.rate; }
    bool IsStereo() const override { return false; }
    bool HasLength() const override { return true; }
    std::uint32_t GetDataLength() const override { return Samples() * 2; }
    std::uint32_t Read(std::uint8_t* out, std::uint32_t size) override
    {
        std::uint32_t done = 0;
        for (; done + 2 <= size && m_sample < Samples(); done += 2, ++m_sample) {
            const auto value = std::uint16_t(RampSample(m_file.id, m_sample));
            out[done] = std::uint8_t(value & 0xff);
            out[done + 1] = std::uint8_t(value >> 8);
        }
        return done;
    }
    std::string Seek(int, double, std::uint32_t byte, const std::string& shown) override
    {
        if (byte / 2 > Samples()) {
            return "Can't seeks the current audio file. " + shown;
        }
        m_sample = byte / 2;
        return {};
    }

private:
    std::uint32_t Samples() const { return std::uint32_t(m_file.seconds * m_file.rate); }

    const std::map<std::string, RampFile>& m_files;
    RampFile m_file;
    std::uint32_t m_sample = 0;
};

class TestAudioClock : public IAudioClock
{
public:
    double GetPlaybackMs() const override { return playbackMs; }
    std::int64_t GetMsSinceStep() const override { return sinceStep; }
    std::atomic<double> playbackMs{0};
    std::atomic<std::int64_t> sinceStep{-1};
};

class RecordingCheckBox : public IAudioCheckBox
{
public:
    void SetEnabledState(bool state) override { enabled = state; }
    void Uncheck() override { checked = false; }
    std::atomic<bool> enabled{true};
    std::atomic<bool> checked{true};
};

class AudioStreaming : public testing::Test
{
protected:
    void MakePlayer(bool rampFiles = true)
    {
        AudioStreamServices services;
        services.clock = &m_clock;
        services.report = [this](const std::string& text) {
            const std::lock_guard lock(m_mutex);
            m_reports.push_back(text);
        };
        if (rampFiles) {
            services.decoders = [this](int) { return std::make_unique<RampDecoder>(m_files); };
        }
        std::string error;
        m_player = CAudioPlayer2::Create(1, services, error);
        ASSERT_TRUE(m_player) << error;
        m_player->SetCheckBox(0, &m_box);
    }

    FakeAudioOutput* Output() const { return m_fake.Device()->Last(); }

    // Plays on in quarter seconds; after each the fill thread has copied every block it was asked for
    // and read the block after it, so that what the test changes next (the playback clock, a queued
    // file) is not seen by a reading that, on a loaded machine, came late.
    void PlayFor(int milliseconds)
    {
        FakeAudioOutput* output = Output();
        ASSERT_TRUE(output);
        ASSERT_TRUE(WaitUntil([&] { return output->GetWrites() >= 1; }));
        AfterTheReadingAhead();
        for (int done = 0; done < milliseconds; done += 250) {
            m_fake.Device()->Advance(std::min(250, milliseconds - done));
            const std::uint32_t half = output->GetSpec().size / 2;
            const std::size_t played = output->Played().size();
            const int asked = played >= half / 4 ? int((played - half / 4) / half) + 1 : 0;
            ASSERT_TRUE(WaitUntil([&] { return output->GetWrites() >= 1 + asked; })) << done;
            AfterTheReadingAhead();
        }
    }

    // The fill thread holds the stream's lock from a block's copy until the next block is read; taking
    // the lock (setting the same check box again) waits for that reading.
    void AfterTheReadingAhead() { m_player->SetCheckBox(0, &m_box); }

    std::vector<std::int16_t> PlayedSamples() const
    {
        const std::vector<std::uint8_t> bytes = Output()->Played();
        std::vector<std::int16_t> samples;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            samples.push_back(std::int16_t(bytes[i] | bytes[i + 1] << 8));
        }
        return samples;
    }

    static void ExpectRamp(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count,
                           int file, std::uint32_t first)
    {
        ASSERT_GE(samples.size(), from + count);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(samples[from + i], RampSample(file, first + std::uint32_t(i))) << "at " << from + i;
        }
    }

    std::vector<std::string> Reports()
    {
        const std::lock_guard lock(m_mutex);
        return m_reports;
    }

    FakeClock m_steady;
    ScopedFakeAudioDevice m_fake{&m_steady};
    TestAudioClock m_clock;
    RecordingCheckBox m_box;
    std::map<std::string, RampFile> m_files{
        {"a.mp3", {0, 20.0}}, {"short.mp3", {0, 1.5}}, {"next.mp3", {1, 5.0}}};
    std::mutex m_mutex;
    std::vector<std::string> m_reports;
    std::unique_ptr<CAudioPlayer2> m_player;
};

TEST_F(AudioStreaming, SeekAndPlayStartsAtTheSecondsByte)
{
    MakePlayer();
    m_player->OpenAndSeek(0, 12.5, "a.mp3", true, 0);
    PlayFor(1500);
    // 12.5 s at 16 kHz mono is byte 400000, sample 200000.
    ExpectRamp(PlayedSamples(), 0, 24000, 0, 200000);
    EXPECT_TRUE(m_player->IsSourcePlaying(0));
}

TEST_F(AudioStreaming, DriftAtStartIsCorrectedBeyondATenthOfASecond)
{
    const struct
    {
        int rate;
        std::int64_t drift;
        std::uint32_t dropped;
    } cases[] = {{16000, 80, 0}, {16000, 150, 2400}, {11025, 150, 1653}};
    for (const auto& c : cases) {
        m_files["a.mp3"].rate = c.rate;
        m_clock.sinceStep = c.drift;
        MakePlayer();
        m_player->OpenAndSeek(0, 0, "a.mp3", true, 0);
        PlayFor(1500);
        const std::uint32_t second = std::uint32_t(c.rate);
        // The first block was already made; the drop starts with the second.
        ExpectRamp(PlayedSamples(), 0, second, 0, 0);
        ExpectRamp(PlayedSamples(), second, second / 4, 0, second + c.dropped);
        m_player.reset();
    }
}

TEST_F(AudioStreaming, NextFileKeepsItsStartTime)
{
    const struct
    {
        double start;
        std::size_t silence;
        std::uint32_t firstSample;
    } cases[] = {{2750, 8000, 0}, {1750, 0, 8000}, {2250, 0, 0}};
    for (const auto& c : cases) {
        MakePlayer();
        // The first file's 1.5 s end half a second into the second block, whose data is heard
        // 1.75 s after it is made (at playback time 0): 2.25 s is on time.
        m_player->QueueNextFile(0, "next.mp3", c.start);
        m_player->OpenAndSeek(0, 0, "short.mp3", true, 0);
        PlayFor(3000);
        const std::vector<std::int16_t> samples = PlayedSamples();
        ExpectRamp(samples, 0, 24000, 0, 0);
        for (std::size_t i = 24000; i < 24000 + c.silence; ++i) {
            ASSERT_EQ(samples[i], 0) << i;
        }
        ExpectRamp(samples, 24000 + c.silence, 16000, 1, c.firstSample);
        m_player.reset();
    }
}

TEST_F(AudioStreaming, StopAtEndWaitsForTheLastData)
{
    MakePlayer();
    m_player->OpenAndSeek(0, 0, "short.mp3", true, 0);
    PlayFor(250);
    m_player->StopSource(0, true);
    PlayFor(1000);
    EXPECT_TRUE(m_player->IsSourcePlaying(0));
    m_fake.Device()->Advance(500);
    EXPECT_TRUE(WaitUntil([&] { return !m_player->IsSourceOpen(0); }));
    EXPECT_FALSE(m_player->IsSourcePlaying(0));
    EXPECT_TRUE(m_box.enabled);

    // A stream that does not play closes at once.
    ASSERT_TRUE(m_player->OpenSource(0, "a.mp3", true, 0));
    m_player->StopSource(0, true);
    EXPECT_TRUE(WaitUntil([&] { return !m_player->IsSourceOpen(0); }));
}

TEST_F(AudioStreaming, PauseAndResumeContinueInPlace)
{
    MakePlayer();
    m_player->OpenAndSeek(0, 0, "a.mp3", true, 0);
    PlayFor(500);
    m_player->PauseSource(0);
    EXPECT_FALSE(Output()->IsPlaying());
    m_fake.Device()->Advance(1000);
    m_player->ResumeSource(0);
    PlayFor(1500);
    ExpectRamp(PlayedSamples(), 0, 32000, 0, 0);
}

TEST_F(AudioStreaming, MutedSourceKeepsStreaming)
{
    MakePlayer();
    m_player->OpenAndSeek(0, 0, "a.mp3", true, 0);
    PlayFor(500);
    m_player->MuteSource(0);
    const int writes = Output()->GetWrites();
    PlayFor(1000);
    EXPECT_GT(Output()->GetWrites(), writes);
    m_player->UnmuteSource(0);
    PlayFor(500);
    const std::vector<std::int16_t> samples = PlayedSamples();
    ExpectRamp(samples, 0, 8000, 0, 0);
    EXPECT_TRUE(
        std::all_of(samples.begin() + 8000, samples.begin() + 24000, [](std::int16_t s) { return s == 0; }));
    ExpectRamp(samples, 24000, 8000, 0, 24000);
}

TEST_F(AudioStreaming, FailuresReachTheReportAndTheCheckBox)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("long.mp3").toStdString();
    WriteFileBytes(path, MakeMpegFrames(true, 70 * 32000 / 1152 + 1));
    MakePlayer(false);
    m_player->OpenAndSeek(0, 61.0, path, true, 0);
    EXPECT_FALSE(m_player->IsSourceOpen(0));
    EXPECT_FALSE(m_box.enabled);
    EXPECT_TRUE(m_box.checked);
    m_player->OpenAndSeek(0, 0, dir.filePath("none.mp3").toStdString(), true, 0);
    EXPECT_FALSE(m_box.checked);
    const std::vector<std::string> expected = {"MP30: setPos(61.0000) error for " + path,
                                               "Could not open input file \"" +
                                                   dir.filePath("none.mp3").toStdString() + "\""};
    EXPECT_EQ(Reports(), expected);
}

// A sound buffer that fails to take a block or to play reports the device's text, then the step
// apart from it.
TEST_F(AudioStreaming, ABufferThatFailsReportsTheTextThenTheStep)
{
    const std::string noDriver = "No sound driver is available for use. (snd_pcm_prepare())";
    const struct
    {
        const char* step;
        std::string write;
        std::string play;
        bool afterPause;
        std::string report;
    } cases[] = {
        {"first block", "Invalid function parameter.", {}, false, "Invalid function parameter. (Write())"},
        {"start", {}, noDriver, false, noDriver + " (Play())"},
        {"resume", {}, noDriver, true, noDriver + " (Play())"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        m_reports.clear();
        MakePlayer();
        if (!c.afterPause) {
            m_fake.Device()->FailSteps(c.write, c.play);
        }
        m_player->OpenAndSeek(0, 0, "a.mp3", true, 0);
        if (c.afterPause) {
            PlayFor(500);
            m_player->PauseSource(0);
            m_fake.Device()->FailSteps(c.write, c.play);
            m_player->ResumeSource(0);
        }
        ASSERT_TRUE(WaitUntil([this] { return !Reports().empty(); }));
        EXPECT_EQ(Reports(), std::vector<std::string>{c.report});
        m_player.reset();
    }
}

// The playback clock runs with the sound device.
class AudioAfterGap : public AudioStreaming
{
protected:
    void PlayInStep(int milliseconds)
    {
        for (int done = 0; done < milliseconds; done += 250) {
            m_elapsed += 250;
            m_clock.playbackMs = m_elapsed;
            PlayFor(250);
        }
    }
    int m_elapsed = 0;
};

// The first file (1.5 s from 0 s) has ended before the second is queued at 3 s: the second is heard
// at its own time, after silence when queued in time, without the part already due when queued late.
// The bar's opening of it at its time leaves the stream as it goes; without the queueing, that
// opening alone starts it in time with the recording, from the first block made after it.
TEST_F(AudioAfterGap, TheNextFileOfTheSourcePlaysAtItsTime)
{
    const struct
    {
        int start;
        bool queued;
        std::size_t firstHeard;
        std::uint32_t firstSample;
    } cases[] = {{6000, true, 96000, 0}, {4000, true, 80000, 16000}, {4000, false, 96000, 32000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.queued ? " queued" : " opened only"));
        m_elapsed = 0;
        m_clock.playbackMs = 0;
        MakePlayer();
        m_player->OpenAndSeek(0, 0, "short.mp3", true, 0);
        PlayInStep(3000);
        if (c.queued) {
            m_player->QueueNextFile(0, "next.mp3", c.start);
        }
        PlayInStep(c.start - 3000);
        m_player->OpenAndSeek(0, 0, "next.mp3", true, c.start);
        PlayInStep(7500 - c.start);
        const std::vector<std::int16_t> samples = PlayedSamples();
        ExpectRamp(samples, 0, 24000, 0, 0);
        EXPECT_TRUE(std::all_of(samples.begin() + 24000, samples.begin() + std::ptrdiff_t(c.firstHeard),
                                [](std::int16_t sample) { return sample == 0; }));
        ExpectRamp(samples, c.firstHeard, 16000, 1, c.firstSample);
        m_player.reset();
    }
}

TEST_F(AudioStreaming, MissingDeviceFailsCleanly)
{
    {
        const ScopedFakeAudioDevice none(nullptr, "No sound driver is available for use. (snd_pcm_open())");
        std::string error;
        EXPECT_FALSE(CAudioPlayer2::Create(2, {}, error));
        EXPECT_EQ(error, "No sound driver is available for use. (snd_pcm_open())");
    }
    // Where the machine has no sound card, the real device says so and nothing else happens.
    std::string error;
    if (CreateAlsaAudioDevice(error)) {
        GTEST_SKIP() << "this machine has a sound device";
    }
    EXPECT_TRUE(error == "No sound driver is available for use. (snd_pcm_open())" ||
                error == "The resources were already being used by another caller. (snd_pcm_open())")
        << error;
}

} // namespace
