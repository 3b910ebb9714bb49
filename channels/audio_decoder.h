#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One audio file decoded into 16-bit little-endian PCM.
class IAudioDecoder
{
public:
    virtual ~IAudioDecoder() = default;
    // Opens the file at path, the message naming shown; the error text, or empty on success.
    virtual std::string Open(const std::string& path, const std::string& shown) = 0;
    virtual int GetRate() const = 0;
    virtual bool IsStereo() const = 0;
    // Decoded length in bytes; false when the kind does not know it ahead.
    virtual bool HasLength() const = 0;
    virtual std::uint32_t GetDataLength() const = 0;
    // Up to size bytes; fewer at the end of the data or on a damaged stretch.
    virtual std::uint32_t Read(std::uint8_t* out, std::uint32_t size) = 0;
    // To the time or the decoded byte, as the kind seeks; the error text on failure.
    virtual std::string Seek(int sourceIndex, double seconds, std::uint32_t byte,
                             const std::string& shown) = 0;
};

// Decoder kinds by the text after a path's last ".": 1 "mp3" (also without any "."), 2 "ogg", 0 else.
enum AudioDecoderKind
{
    kAudioMpegKit = 0,
    kAudioMp3 = 1,
    kAudioOgg = 2,
};
int SelectAudioDecoderKind(const std::string& path);
std::unique_ptr<IAudioDecoder> MakeAudioDecoder(int kind);
