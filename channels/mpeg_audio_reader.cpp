/*
 * Decodes MPEG audio, bare or in a RIFF file, to 16-bit samples through libmpg123. Open has
 * FindPart set m_begin and m_end around the audio, then gives libmpg123 callbacks that lead its
 * reads and seeks to ReadPart and SeekPart, where m_position counts from m_begin. Read and Seek
 * work on the handle Open leaves behind; when Open fails, it closes what it had opened.
 */
#include "channels/mpeg_audio_reader.h"

#include "platform/regular_file.h"

#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace {

constexpr int kSyncSearchBytes = 1024;
constexpr off_t kTagBytes = 128;

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool IsSync(const unsigned char* bytes)
{
    const unsigned word = unsigned(bytes[0]) << 8 | bytes[1];
    // The twelve top bits must be set, but not all sixteen: 0xFFFB passes, 0xFFFF does not.
    return word >= 0xFFF0 && word != 0xFFFF;
}

ssize_t ReadHandle(void* handle, void* out, std::size_t size)
{
    return static_cast<CMpegAudioReader*>(handle)->ReadPart(out, size);
}

off_t SeekHandle(void* handle, off_t offset, int whence)
{
    return static_cast<CMpegAudioReader*>(handle)->SeekPart(offset, whence);
}

bool InitLibrary()
{
    static std::once_flag once;
    static bool ready = false;
    // The library is initialised once per process, and the outcome, failure included, is kept for
    // later readers.
    std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
    return ready;
}

} // namespace

CMpegAudioReader::~CMpegAudioReader()
{
    Close();
}

void CMpegAudioReader::Close()
{
    // The handle goes before the descriptor, because its callbacks read through m_fd. Resetting
    // both lets Close run repeatedly.
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
        m_handle = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ssize_t CMpegAudioReader::ReadPart(void* out, std::size_t size)
{
    const off_t left = std::max<off_t>(0, m_end - m_position);
    const ssize_t got =
        ::pread(m_fd, out, std::min<std::size_t>(size, std::size_t(left)), m_begin + m_position);
    // End of file (0) and errors (-1) go back to libmpg123 with the position unmoved.
    if (got > 0) {
        m_position += got;
    }
    return got;
}

off_t CMpegAudioReader::SeekPart(off_t offset, int whence)
{
    // Positions are relative to the part: with m_begin 44 and m_end 1044, SEEK_END with -128 gives
    // 872. The end itself is a valid target.
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_position : m_end - m_begin;
    const off_t target = base + offset;
    if (target < 0 || target > m_end - m_begin) {
        return -1;
    }
    m_position = target;
    return m_position;
}

std::string CMpegAudioReader::FindPart(const std::string& shown)
{
    m_end = ::lseek(m_fd, 0, SEEK_END);
    std::array<unsigned char, 8> head{};
    if (m_end < 4 || ::pread(m_fd, head.data(), 4, 0) != 4) {
        return "Unknown file format \"" + shown + "\"";
    }
    if (std::memcmp(head.data(), "RIFF", 4) == 0) {
        // Chunks follow the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
        for (off_t at = 12; at + 8 <= m_end;) {
            if (::pread(m_fd, head.data(), 8, at) != 8) {
                break;
            }
            const off_t size = LittleEndian32(head.data() + 4);
            if (std::memcmp(head.data(), "data", 4) == 0) {
                m_begin = at + 8;
                // The stated size may exceed what the file holds, so the file's end limits it.
                m_end = std::min(m_end, m_begin + size);
                return {};
            }
            // Chunks are padded to even length: from 12, a size of 16 leads to 36, and a size of
            // 17 to 38.
            at += 8 + size + (size & 1);
        }
        return "Could not find data chunk in RIFF file \"" + shown + "\"";
    }
    m_begin = 0;
    for (int skipped = 0; skipped < kSyncSearchBytes && !IsSync(head.data()); ++skipped) {
        // Slides the two-byte window forward by one byte, so a sync word is found at odd offsets
        // too.
        if (::pread(m_fd, head.data(), 2, m_begin + 1) != 2) {
            break;
        }
        ++m_begin;
    }
    // A trailing 128-byte tag is not audio: it moves the end of a 5000-byte file to 4872.
    if (m_end - m_begin > kTagBytes && ::pread(m_fd, head.data(), 3, m_end - kTagBytes) == 3 &&
        std::memcmp(head.data(), "TAG", 3) == 0) {
        m_end -= kTagBytes;
    }
    return {};
}

std::string CMpegAudioReader::Open(const std::string& path, const std::string& shown)
{
    Close();
    int error = 0;
    m_fd = OpenRegularFile(path, error);
    if (m_fd < 0) {
        return "Could not open input file \"" + shown + "\"";
    }
    if (std::string text = FindPart(shown); !text.empty()) {
        Close();
        return text;
    }
    m_position = 0;
    const std::string refused = "Could not open audio mpeg decoder: \"" + shown + "\"";
    m_handle = InitLibrary() ? mpg123_new(nullptr, &error) : nullptr;
    int channels = 0;
    int encoding = 0;
    long rate = 0;
    // The order matters: the default formats are cleared before 16-bit output is allowed, and the
    // callbacks are set before the handle is opened. The final scan parses every frame, so that
    // mpg123_length is exact rather than an estimate.
    const bool opened =
        m_handle && mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
        mpg123_format_none(m_handle) == MPG123_OK &&
        mpg123_format2(m_handle, 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
        mpg123_replace_reader_handle(m_handle, ReadHandle, SeekHandle, nullptr) == MPG123_OK &&
        mpg123_open_handle(m_handle, this) == MPG123_OK &&
        mpg123_getformat(m_handle, &rate, &channels, &encoding) == MPG123_OK &&
        mpg123_scan(m_handle) == MPG123_OK;
    const off_t samples = opened ? mpg123_length(m_handle) : -1;
    if (!opened || samples <= 0 || rate <= 0) {
        Close();
        return refused;
    }
    m_rate = int(rate);
    m_stereo = channels == 2;
    m_frameBytes = m_stereo ? 4 : 2;
    // Multiplied in 64 bits and capped: 441000 stereo samples give 1764000 bytes.
    m_dataLength = std::uint32_t(std::min<std::uint64_t>(std::uint64_t(samples) * m_frameBytes, UINT32_MAX));
    return {};
}

std::uint32_t CMpegAudioReader::Read(std::uint8_t* out, std::uint32_t size)
{
    std::uint32_t done = 0;
    while (m_handle && done < size) {
        std::size_t got = 0;
        const int result = mpg123_read(m_handle, out + done, size - done, &got);
        done += std::uint32_t(got);
        // A format notice may come without audio and is no end. A success without bytes must stop
        // the loop, or it could spin forever.
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && got > 0)) {
            continue;
        }
        break;
    }
    return done;
}

std::string CMpegAudioReader::Seek(int, double, std::uint32_t byte, const std::string& shown)
{
    // Rounds down to a whole sample, so the channels stay aligned: byte 1003 in stereo is sample
    // 250.
    const off_t sample = off_t(byte / m_frameBytes);
    // mpg123_seek returns the offset reached, or a negative error, so one comparison covers both
    // failure and falling short.
    if (!m_handle || std::uint64_t(byte) > m_dataLength || mpg123_seek(m_handle, sample, SEEK_SET) < sample) {
        return "Can't seeks the current audio file. " + shown;
    }
    return {};
}
