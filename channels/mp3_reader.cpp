/*
 * Decodes an MP3 held in memory to 16-bit little-endian samples. Open loads the file, walks its
 * frame headers to learn the length, then starts a fresh stream for the audio. Read hands out the
 * current frame's samples and calls NextFrame when they run out; Seek restarts the stream and
 * walks the headers to the wanted frame. They share m_position, the index in the current frame,
 * and m_silentSamples, which replaces the synthesised frame while above zero.
 */
#include "channels/mp3_reader.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace {

std::uint32_t SamplesPerFrame(const mad_header& header)
{
    // Each slot gives 32 samples: 36 slots make 1152, and 18, as in Layer III at the low sampling
    // rates, make 576.
    return std::uint32_t(32 * MAD_NSBSAMPLES(&header));
}

std::int16_t ToSample(mad_fixed_t value)
{
    // Full scale must stay below 1.0: MAD_F_ONE is 1 << 28, and shifted by 13 it would give 32768,
    // one more than 16 bits hold. The clamp makes it 32767, while -1.0 gives -32768.
    value = std::clamp<mad_fixed_t>(value, -MAD_F_ONE, MAD_F_ONE - 1);
    return std::int16_t(value >> (MAD_F_FRACBITS + 1 - 16));
}

std::string Quoted(const char* text, const std::string& shown)
{
    return std::string(text) + " \"" + shown + "\"";
}

} // namespace

CMp3Reader::CMp3Reader() = default;

CMp3Reader::~CMp3Reader()
{
    FinishDecoding();
}

std::string CMp3Reader::Open(const std::string& path, const std::string& shown)
{
    FinishDecoding();
    int error = 0;
    const FilePtr file = OpenRegularStream(path, error);
    std::error_code ec;
    const std::uintmax_t length = file ? std::filesystem::file_size(path, ec) : 0;
    if (!file || ec || length > kMaxFileBytes) {
        return Quoted("Could not open input file", shown);
    }
    // The buffer only grows, so it may still hold bytes of a longer, earlier file; m_size marks
    // what counts.
    if (m_contents.size() < length + MAD_BUFFER_GUARD) {
        m_contents.resize(length + MAD_BUFFER_GUARD);
    }
    m_size = std::uint32_t(std::fread(m_contents.data(), 1, length, file.get()));
    if (m_size != length) {
        return Quoted("Could not open input file", shown);
    }
    // libmad needs these zero bytes behind the data to decode the last frame.
    std::fill_n(m_contents.begin() + m_size, MAD_BUFFER_GUARD, 0);

    mad_stream stream;
    mad_header header;
    mad_stream_init(&stream);
    mad_header_init(&header);
    mad_stream_buffer(&stream, m_contents.data(), m_size + MAD_BUFFER_GUARD);
    std::uint64_t samples = 0;
    bool first = true;
    bool refused = false;
    while (!refused) {
        if (mad_header_decode(&header, &stream) != 0) {
            // Damaged or foreign bytes are skipped; any other error, such as the end of the
            // buffer, ends the walk.
            if (MAD_RECOVERABLE(stream.error)) {
                continue;
            }
            break;
        }
        if (first) {
            m_rate = int(header.samplerate);
            refused = header.layer != MAD_LAYER_III;
            first = false;
        }
        samples += SamplesPerFrame(header);
    }
    mad_header_finish(&header);
    mad_stream_finish(&stream);
    // The length in bytes, two per sample, has to fit 32 bits. If first is still set, no header
    // was found.
    if (first || refused || samples * 2 > UINT32_MAX) {
        return Quoted("Unknown file format", shown);
    }
    m_dataLength = std::uint32_t(samples * 2);
    StartDecoding();
    return {};
}

void CMp3Reader::StartDecoding()
{
    mad_stream_init(&m_stream);
    mad_frame_init(&m_frame);
    mad_synth_init(&m_synth);
    mad_stream_buffer(&m_stream, m_contents.data(), m_size + MAD_BUFFER_GUARD);
    // No frame is decoded yet, so the first Read fetches one.
    m_position = -1;
    m_silentSamples = 0;
    m_started = true;
}

void CMp3Reader::FinishDecoding()
{
    // Lets the destructor, Open and Seek call this whether or not a stream is running.
    if (m_started) {
        mad_synth_finish(&m_synth);
        mad_frame_finish(&m_frame);
        mad_stream_finish(&m_stream);
        m_started = false;
    }
}

bool CMp3Reader::NextFrame()
{
    while (true) {
        if (mad_frame_decode(&m_frame, &m_stream) == 0) {
            mad_synth_frame(&m_synth, &m_frame);
            m_silentSamples = 0;
            m_position = 0;
            return true;
        }
        // Tested before the recoverable errors, to which it also belongs: skipping the frame there
        // would shift all later audio forward by its duration.
        if (m_stream.error == MAD_ERROR_BADDATAPTR) {
            // The frame's data lies partly in frames before a seek: its time passes in silence.
            m_silentSamples = int(SamplesPerFrame(m_frame.header));
            m_position = 0;
            return true;
        }
        if (!MAD_RECOVERABLE(m_stream.error)) {
            return false;
        }
    }
}

std::uint32_t CMp3Reader::Read(std::uint8_t* out, std::uint32_t size)
{
    if (!m_started) {
        return 0;
    }
    std::uint32_t done = 0;
    // Samples are written whole: a size of 5 yields 4 bytes.
    while (done + 2 <= size) {
        const int available = m_silentSamples > 0 ? m_silentSamples : int(m_synth.pcm.length);
        if (m_position < 0 || m_position >= available) {
            if (!NextFrame()) {
                break;
            }
            continue;
        }
        const std::int16_t sample = m_silentSamples > 0 ? 0 : ToSample(m_synth.pcm.samples[0][m_position]);
        out[done] = std::uint8_t(sample & 0xff);
        out[done + 1] = std::uint8_t((sample >> 8) & 0xff);
        done += 2;
        ++m_position;
    }
    return done;
}

std::string CMp3Reader::Seek(int sourceIndex, double seconds, std::uint32_t, const std::string& shown)
{
    char text[512];
    std::snprintf(text, sizeof text, "MP3%d: setPos(%.4lf) error for %s", sourceIndex, seconds,
                  shown.c_str());
    if (!m_started || seconds < 0 || seconds > kMaxSeekSeconds) {
        return text;
    }
    // The headers are counted from the start of the file, so seeking backwards works like seeking
    // forwards.
    FinishDecoding();
    StartDecoding();
    const double target = seconds * m_rate;
    double frameStart = 0;
    while (true) {
        if (mad_header_decode(&m_header, &m_stream) != 0) {
            if (MAD_RECOVERABLE(m_stream.error)) {
                continue;
            }
            return text;
        }
        const double samples = SamplesPerFrame(m_header);
        // The frame holding the target: 1.5 s at 44100 Hz is sample 66150, and with 1152 samples
        // per frame the one starting at 65664 is chosen, at index 486.
        if (frameStart + samples > target) {
            // Back to the frame's start, so that it is decoded whole.
            m_stream.next_frame = m_stream.this_frame;
            if (!NextFrame()) {
                return text;
            }
            // Set after NextFrame, which puts the position at 0.
            m_position = int(target - frameStart);
            return {};
        }
        frameStart += samples;
    }
}
