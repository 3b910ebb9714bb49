// Any bytes as an audio file, for each of the decoders (a file's ending picks one, so any of them may
// meet any bytes): it opens with a sane rate or a message, decodes to its end in pieces no larger than
// asked, and seeks with a result or a message, after which it reads on.
#include "channels/audio_decoder.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMaxRate = 192000;

// One piece, no larger than asked; false at the end.
bool ReadPiece(IAudioDecoder& decoder)
{
    std::vector<std::uint8_t> piece(7001);
    const std::uint32_t got = decoder.Read(piece.data(), std::uint32_t(piece.size()));
    Require(got <= piece.size());
    return got > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteInput("audio", "sound", InputText(data, size));
    // Where to seek, taken from the input so that it varies with it.
    const double seconds = size > 0 ? data[0] % 64 - 2.5 : 1.0;
    const std::uint32_t byte = size > 1 ? std::uint32_t(data[1]) << 10 : 0;
    for (const int kind : {kAudioMpegKit, kAudioMp3, kAudioOgg}) {
        const std::unique_ptr<IAudioDecoder> decoder = MakeAudioDecoder(kind);
        if (!decoder->Open(path, "sound").empty()) {
            continue;
        }
        Require(decoder->GetRate() > 0 && decoder->GetRate() <= kMaxRate);
        while (ReadPiece(*decoder)) {
        }
        if (decoder->Seek(0, seconds, byte, "sound").empty()) {
            ReadPiece(*decoder);
        }
    }
    return 0;
}
