/*
 * Checks how an audio decoder is chosen by file name, and what the MP3, Ogg and MPEG kit decoders
 * give for good and bad files. Each test writes its own small files into a temporary folder, opens
 * them and compares the rate, the channels, the byte counts and the exact error texts, where an
 * empty text means success. Open takes the real path and a second name that is used for the
 * messages. Reading moves the position forward and Seek sets it, so the bytes read after a seek
 * show where it landed.
 */
#include "channels/audio_decoder.h"
#include "channels/mp3_reader.h"
#include "support/audio_fixtures.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AudioDecoders : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = Path(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    std::string Path(const std::string& name) const
    {
        return (fs::path(m_dir.path().toStdString()) / name).string();
    }

    // Every byte the decoder gives, read in odd-sized pieces.
    static std::vector<std::uint8_t> ReadAll(IAudioDecoder& decoder)
    {
        std::vector<std::uint8_t> all;
        // A piece of 7001 bytes ends in the middle of a 16-bit sample, so a decoder must carry on
        // from any byte count without losing or repeating data.
        std::vector<std::uint8_t> piece(7001);
        while (const std::uint32_t got = decoder.Read(piece.data(), std::uint32_t(piece.size()))) {
            all.insert(all.end(), piece.begin(), piece.begin() + got);
        }
        return all;
    }

private:
    QTemporaryDir m_dir;
};

// Case does not matter and only the last ending counts, so "a.mp3.wav" goes to the MPEG kit; a
// missing or unknown ending falls back to MP3.
TEST_F(AudioDecoders, KindFollowsTheEnding)
{
    const struct
    {
        const char* path;
        int kind;
    } cases[] = {{"a.mp3", kAudioMp3},         {"A.MP3", kAudioMp3},     {"noending", kAudioMp3},
                 {"a.Ogg", kAudioOgg},         {"a.mpg", kAudioMpegKit}, {"a.wav", kAudioMpegKit},
                 {"a.mp3.wav", kAudioMpegKit}, {"a.mp3x", kAudioMp3}};
    for (const auto& c : cases) {
        EXPECT_EQ(SelectAudioDecoderKind(c.path), c.kind) << c.path;
    }
}

TEST_F(AudioDecoders, Mp3LengthCountsEachFramesSamples)
{
    const struct
    {
        bool mpeg1;
        int rate;
        std::uint32_t samplesPerFrame;
    } cases[] = {{true, 32000, 1152}, {false, 16000, 576}};
    for (const auto& c : cases) {
        const std::string path = Write("a.mp3", MakeMpegFrames(c.mpeg1, 50));
        CMp3Reader reader;
        ASSERT_EQ(reader.Open(path, "rec\\a.mp3"), "");
        EXPECT_EQ(reader.GetRate(), c.rate);
        EXPECT_FALSE(reader.IsStereo());
        // Two bytes per mono sample: 50 frames give 50 x 1152 x 2 = 115200 bytes for MPEG-1 and 50
        // x 576 x 2 = 57600 for the other case.
        EXPECT_EQ(reader.GetDataLength(), 50 * c.samplesPerFrame * 2);
        const std::vector<std::uint8_t> all = ReadAll(reader);
        EXPECT_EQ(all.size(), reader.GetDataLength());
        // The made frames decode to pure silence, so every byte must be 0.
        EXPECT_EQ(std::count(all.begin(), all.end(), 0), std::ptrdiff_t(all.size()));
    }
}

TEST_F(AudioDecoders, RefusedFilesGiveTheirMessages)
{
    const std::string missing = Path("none.mp3");
    const struct
    {
        const char* name;
        std::string bytes;
        int kind;
        const char* message;
    } cases[] = {
        {"l2.mp3", MakeMpegFrames(true, 20, 2), kAudioMp3, "Unknown file format \"rec\""},
        {"junk.mp3", std::string(3000, 'x'), kAudioMp3, "Unknown file format \"rec\""},
        {"empty.mp3", "", kAudioMp3, "Unknown file format \"rec\""},
        {"junk.ogg", std::string(3000, 'x'), kAudioOgg, "Could not open audio OGG decoder: \"rec\""},
        {"norif.wav", "RIFF\x10\0\0\0WAVEfmt \x04\0\0\0abcd", kAudioMpegKit,
         "Could not find data chunk in RIFF file \"rec\""},
        {"junk.mpg", std::string(3000, 'x'), kAudioMpegKit, "Could not open audio mpeg decoder: \"rec\""},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        EXPECT_EQ(MakeAudioDecoder(c.kind)->Open(path, "rec"), c.message) << c.name;
        // A missing file gives the same text for each kind, which keeps it apart from a file that
        // opens but cannot be decoded.
        EXPECT_EQ(MakeAudioDecoder(c.kind)->Open(missing, "rec"), "Could not open input file \"rec\"")
            << c.name;
    }
    // A folder exists under the path but cannot be read as a file, so it must count as an input
    // that does not open, not as a bad Ogg stream.
    fs::create_directory(Path("dir.ogg"));
    EXPECT_EQ(MakeAudioDecoder(kAudioOgg)->Open(Path("dir.ogg"), "rec"), "Could not open input file \"rec\"");
}

TEST_F(AudioDecoders, Mp3SeekWithinAMinuteOnly)
{
    // 70 s of MPEG-1 frames at 32 kHz.
    const std::string path = Write("long.mp3", MakeMpegFrames(true, 70 * 32000 / 1152 + 1));
    CMp3Reader reader;
    ASSERT_EQ(reader.Open(path, "rec\\long.mp3"), "");
    // The file lasts 70 s, so 61 s is refused for passing the minute and not for passing the end.
    // The first argument, 3, is the digit after "MP3" in the message.
    EXPECT_EQ(reader.Seek(3, 61.0, 0, "rec\\long.mp3"), "MP33: setPos(61.0000) error for rec\\long.mp3");
    EXPECT_EQ(reader.Seek(3, 59.5, 0, "rec\\long.mp3"), "");
    const std::vector<std::uint8_t> rest = ReadAll(reader);
    // The byte argument of the seek was 0, so the position came from the seconds: 59.5 x 32000 =
    // 1904000 samples of two bytes are skipped.
    EXPECT_EQ(rest.size(), reader.GetDataLength() - 1904000u * 2);
}

TEST_F(AudioDecoders, OggGivesItsChannelsAndSeeks)
{
    const struct
    {
        int channels;
        bool stereo;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        const std::string path = Path("tone.ogg");
        WriteOgg(path, 16000, c.channels, 2.0);
        const std::unique_ptr<IAudioDecoder> reader = MakeAudioDecoder(kAudioOgg);
        ASSERT_EQ(reader->Open(path, "tone.ogg"), "");
        EXPECT_EQ(reader->GetRate(), 16000);
        EXPECT_EQ(reader->IsStereo(), c.stereo);
        // No length is known beforehand for Ogg, so the amount of data is checked by reading to
        // the end.
        EXPECT_FALSE(reader->HasLength());
        const std::uint32_t frame = c.stereo ? 4 : 2;
        EXPECT_EQ(ReadAll(*reader).size(), 2 * 16000 * frame);
        ASSERT_EQ(reader->Seek(0, 1.5, 0, "tone.ogg"), "");
        // The seek works even after the end was reached: from 1.5 s of 2 s, half a second is left,
        // 8000 frames or 16000 bytes in mono and 32000 in stereo.
        EXPECT_EQ(ReadAll(*reader).size(), 8000 * frame);
        EXPECT_EQ(reader->Seek(0, 5.0, 0, "tone.ogg"), "Can't seeks the current audio file. tone.ogg");
    }
    const std::string three = Path("three.ogg");
    WriteOgg(three, 16000, 3, 0.5);
    EXPECT_EQ(MakeAudioDecoder(kAudioOgg)->Open(three, "rec\\three.ogg"),
              "Could not open audio OGG decoder: \"rec\\three.ogg\"");
}

TEST_F(AudioDecoders, MpegKitReadsBareRiffAndPrefixedStreams)
{
    const std::string frames = MakeMpegFrames(false, 100);
    // 128 bytes beginning with "TAG" have the form of an ID3v1 tag; behind the frames they must
    // add nothing to the length.
    const std::string tag = "TAG" + std::string(125, 'T');
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"bare.mpg", frames},
                 {"tagged.mpg", frames + tag},
                 {"riff.wav", WrapInRiff(frames)},
                 {"prefixed.mpg", std::string(300, '\x01') + frames}};
    for (const auto& c : cases) {
        const std::unique_ptr<IAudioDecoder> reader = MakeAudioDecoder(kAudioMpegKit);
        ASSERT_EQ(reader->Open(Write(c.name, c.bytes), c.name), "") << c.name;
        EXPECT_EQ(reader->GetRate(), 16000) << c.name;
        EXPECT_FALSE(reader->IsStereo()) << c.name;
        EXPECT_EQ(reader->GetDataLength(), 100u * 576 * 2) << c.name;
        // Seconds and byte name the same place: 1.0 s x 16000 samples x 2 bytes = 32000. Likewise
        // 9.0 s is byte 288000, past the 115200 bytes of the stream, and is refused.
        EXPECT_EQ(reader->Seek(0, 1.0, 32000, c.name), "") << c.name;
        EXPECT_EQ(ReadAll(*reader).size(), 100u * 576 * 2 - 32000) << c.name;
        EXPECT_EQ(reader->Seek(0, 9.0, 288000, c.name),
                  std::string("Can't seeks the current audio file. ") + c.name);
    }
}

} // namespace
