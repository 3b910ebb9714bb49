#pragma once

#include "channels/audio_decoder.h"

#include <sys/types.h>

struct mpg123_handle_struct;

// MPEG audio (layers I to III, MPEG-1, 2 and 2.5) through libmpg123, from a bare stream or from the
// "data" chunk of a RIFF file; a trailing 128-byte "TAG" block is left out.
class CMpegAudioReader : public IAudioDecoder
{
public:
    CMpegAudioReader() = default;
    ~CMpegAudioReader() override;
    CMpegAudioReader(const CMpegAudioReader&) = delete;
    CMpegAudioReader& operator=(const CMpegAudioReader&) = delete;

    std::string Open(const std::string& path, const std::string& shown) override;
    int GetRate() const override { return m_rate; }
    bool IsStereo() const override { return m_stereo; }
    bool HasLength() const override { return true; }
    std::uint32_t GetDataLength() const override { return m_dataLength; }
    std::uint32_t Read(std::uint8_t* out, std::uint32_t size) override;
    std::string Seek(int sourceIndex, double seconds, std::uint32_t byte, const std::string& shown) override;

    // The decoder's view of the file: the part [begin, end).
    ssize_t ReadPart(void* out, std::size_t size);
    off_t SeekPart(off_t offset, int whence);

private:
    void Close();
    // The part of the file to decode; the error text when there is none.
    std::string FindPart(const std::string& shown);

    int m_fd = -1;
    mpg123_handle_struct* m_handle = nullptr;
    off_t m_begin = 0;
    off_t m_end = 0;
    off_t m_position = 0;
    int m_rate = 0;
    bool m_stereo = false;
    std::uint32_t m_frameBytes = 2;
    std::uint32_t m_dataLength = 0;
};
