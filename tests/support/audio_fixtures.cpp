/*
 * Builds small audio inputs in memory or on disk without stored sample files. The MPEG part
 * repeats one hand-made frame header over zeroed data, and its string can be handed on to get RIFF
 * chunks around it. The Ogg part is separate: it drives the libvorbis encoder, moving samples
 * through analysis blocks, packets and Ogg pages into the file.
 */
#include "support/audio_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(char((value >> (8 * i)) & 0xff));
    }
}

// The page only points into the stream's own buffers, so it has to be written before the next
// libogg call on that stream.
void WritePage(std::ofstream& out, const ogg_page& page)
{
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

std::string MakeMpegFrames(bool mpeg1, int frames, int layer)
{
    // 32 kbps at 32 kHz (144 bytes) or 8 kbps at 16 kHz (36 bytes); bit rate index 1, rate index 2.
    const std::size_t size = mpeg1 ? 144 : 36;
    const unsigned char layerBits = static_cast<unsigned char>((4 - layer) << 1);
    const unsigned char second = static_cast<unsigned char>((mpeg1 ? 0xF8 : 0xF0) | layerBits | 1);
    std::string frame(size, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(second);
    frame[2] = char(0x18);
    frame[3] = char(0xC0);
    std::string out;
    for (int i = 0; i < frames; ++i) {
        out += frame;
    }
    return out;
}

std::string WrapInRiff(const std::string& frames)
{
    std::string fmt;
    // Sixteen bytes of format: tag, one channel, 16000 Hz, 1000 bytes a second (8 kbps), block
    // alignment 1 and 0 bits per sample.
    PutLittleEndian(fmt, 0x55, 2);
    PutLittleEndian(fmt, 1, 2);
    PutLittleEndian(fmt, 16000, 4);
    PutLittleEndian(fmt, 1000, 4);
    PutLittleEndian(fmt, 1, 2);
    PutLittleEndian(fmt, 0, 2);
    std::string body = "WAVEfmt ";
    PutLittleEndian(body, std::uint32_t(fmt.size()), 4);
    body += fmt + "data";
    PutLittleEndian(body, std::uint32_t(frames.size()), 4);
    body += frames;
    std::string out = "RIFF";
    // The RIFF size counts from "WAVE" on, without its own eight bytes: one 36-byte frame gives
    // 72.
    PutLittleEndian(out, std::uint32_t(body.size()), 4);
    return out + body;
}

void WriteOgg(const std::filesystem::path& path, int rate, int channels, double seconds)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        throw std::runtime_error("vorbis_encode_init_vbr");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header;
    ogg_packet commentPacket;
    ogg_packet codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    std::ofstream out(path, std::ios::binary);
    ogg_page page;
    // Flushing, rather than waiting for full pages, ends the header pages here, so audio starts on
    // a fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        WritePage(out, page);
    }
    const long total = long(seconds * rate);
    constexpr long kChunk = 1024;
    // The bound is inclusive for one extra pass with count 0, which tells the encoder that the
    // stream ends. A total of 1500 gives 1024, 476, then 0; adding 1 afterwards leaves the loop.
    for (long done = 0; done <= total;) {
        const long count = std::min(kChunk, total - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (long i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] =
                        0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * double(done + i) / rate + c));
                }
            }
        }
        vorbis_analysis_wrote(&dsp, int(count));
        done += count > 0 ? count : 1;
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    WritePage(out, page);
                }
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        WritePage(out, page);
    }
    // The block and the analysis state refer to what was set up before them, so clearing runs in
    // reverse.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}
