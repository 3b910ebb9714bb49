/*
 * Decodes Ogg Vorbis files into 16-bit little-endian samples through vorbisfile, which reaches the
 * file by the stdio callbacks below. Open has to succeed before the other calls are of use: until
 * then Read returns 0 and Seek returns an error text. Opening again or destroying the reader first
 * closes what it held.
 */
#include "channels/ogg_reader.h"

#include "platform/regular_file.h"

#include <cstdio>

namespace {

std::size_t ReadFile(void* data, std::size_t size, std::size_t count, void* file)
{
    return std::fread(data, size, count, static_cast<std::FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<std::FILE*>(file), off_t(offset), whence);
}

int CloseFile(void* file)
{
    return std::fclose(static_cast<std::FILE*>(file));
}

long TellFile(void* file)
{
    return long(ftello(static_cast<std::FILE*>(file)));
}

constexpr ov_callbacks kCallbacks = {ReadFile, SeekFile, CloseFile, TellFile};

} // namespace

COggReader::~COggReader()
{
    Close();
}

void COggReader::Close()
{
    if (m_open) {
        ov_clear(&m_file);
        m_open = false;
    }
}

std::string COggReader::Open(const std::string& path, const std::string& shown)
{
    Close();
    int error = 0;
    FilePtr file = OpenRegularStream(path, error);
    if (!file) {
        return "Could not open input file \"" + shown + "\"";
    }
    if (ov_open_callbacks(file.get(), &m_file, nullptr, 0, kCallbacks) != 0) {
        return "Could not open audio OGG decoder: \"" + shown + "\"";
    }
    // vorbisfile now owns the stream and closes it through CloseFile inside ov_clear, so keeping
    // it in the FilePtr as well would close it twice. After a failed ov_open_callbacks the FilePtr
    // still owns it and closes it.
    file.release();
    m_open = true;
    const vorbis_info* info = ov_info(&m_file, -1);
    // Only mono and stereo fit the device's frames; more channels are refused, not mixed.
    if (!info || info->channels < 1 || info->channels > 2) {
        Close();
        return "Could not open audio OGG decoder: \"" + shown + "\"";
    }
    m_rate = int(info->rate);
    m_stereo = info->channels != 1;
    return {};
}

std::uint32_t COggReader::Read(std::uint8_t* out, std::uint32_t size)
{
    std::uint32_t done = 0;
    // One ov_read may give fewer bytes than asked for, so the buffer is filled in pieces.
    while (m_open && done < size) {
        int section = 0;
        const long got =
            ov_read(&m_file, reinterpret_cast<char*>(out + done), int(size - done), 0, 2, 1, &section);
        // A hole is a gap in the data after which decoding can go on; 0 for the end and the other
        // negative codes stop the loop with what has been read.
        if (got == OV_HOLE) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += std::uint32_t(got);
    }
    return done;
}

std::string COggReader::Seek(int, double seconds, std::uint32_t, const std::string& shown)
{
    if (!m_open || ov_time_seek(&m_file, seconds) != 0) {
        return "Can't seeks the current audio file. " + shown;
    }
    return {};
}
