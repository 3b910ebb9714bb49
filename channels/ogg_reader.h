/*
 * Declares a decoder that reports no length, so a caller learns of the end from a Read that
 * returns less than it asked for.
 */
#pragma once

#include "channels/audio_decoder.h"

#include <vorbis/vorbisfile.h>

// Ogg Vorbis through vorbisfile; mono or stereo only.
class COggReader : public IAudioDecoder
{
public:
    COggReader() = default;
    ~COggReader() override;
    // m_file holds state that ov_clear frees; a copied reader would free it a second time.
    COggReader(const COggReader&) = delete;
    COggReader& operator=(const COggReader&) = delete;

    std::string Open(const std::string& path, const std::string& shown) override;
    int GetRate() const override { return m_rate; }
    bool IsStereo() const override { return m_stereo; }
    bool HasLength() const override { return false; }
    std::uint32_t GetDataLength() const override { return 0; }
    std::uint32_t Read(std::uint8_t* out, std::uint32_t size) override;
    std::string Seek(int sourceIndex, double seconds, std::uint32_t byte, const std::string& shown) override;

private:
    void Close();

    OggVorbis_File m_file{};
    // True while m_file needs ov_clear.
    bool m_open = false;
    int m_rate = 0;
    bool m_stereo = false;
};
