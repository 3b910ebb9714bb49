#pragma once

#include "channels/audio_decoder.h"

#include <mad.h>

#include <vector>

// MP3 (MPEG audio Layer III) through libmad, from a copy of the whole file in memory; the buffer is
// kept across files. Delivers the first channel only, so the stream is mono.
class CMp3Reader : public IAudioDecoder
{
public:
    CMp3Reader();
    ~CMp3Reader() override;
    CMp3Reader(const CMp3Reader&) = delete;
    CMp3Reader& operator=(const CMp3Reader&) = delete;

    // MP3 files are read whole up to this size.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
    // Seeking walks the frame headers; later times are refused.
    static constexpr double kMaxSeekSeconds = 60.0;

    std::string Open(const std::string& path, const std::string& shown) override;
    int GetRate() const override { return m_rate; }
    bool IsStereo() const override { return false; }
    bool HasLength() const override { return true; }
    std::uint32_t GetDataLength() const override { return m_dataLength; }
    std::uint32_t Read(std::uint8_t* out, std::uint32_t size) override;
    std::string Seek(int sourceIndex, double seconds, std::uint32_t byte, const std::string& shown) override;

private:
    void StartDecoding();
    void FinishDecoding();
    // The next frame synthesised, or one of silence where the frame cannot be decoded alone; false
    // at the end of the data.
    bool NextFrame();

    std::vector<unsigned char> m_contents;
    std::uint32_t m_size = 0;
    int m_position = -1;
    bool m_started = false;
    int m_rate = 0;
    std::uint32_t m_dataLength = 0;
    int m_silentSamples = 0;
    mad_stream m_stream{};
    mad_header m_header{};
    mad_frame m_frame{};
    mad_synth m_synth{};
};
