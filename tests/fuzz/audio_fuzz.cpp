// A byte that picks a decoder (a file's ending picks it, so any of them may meet any bytes), then any
// bytes as an audio file: the decoder opens with a sane rate or a message, decodes to its end in pieces
// no larger than asked, and seeks with a result or a message, after which it reads on.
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
    if (size == 0) {
        return 0;
    }
    const int kinds[] = {kAudioMpegKit, kAudioMp3, kAudioOgg};
    const std::unique_ptr<IAudioDecoder> decoder = MakeAudioDecoder(kinds[data[0] % 3]);
    if (!decoder->Open(WriteInput("audio", "sound", InputText(data + 1, size - 1)), "sound").empty()) {
        return 0;
    }
    Require(decoder->GetRate() > 0 && decoder->GetRate() <= kMaxRate);
    while (ReadPiece(*decoder)) {
    }
    // Where to seek, taken from the input so that it varies with it.
    const double seconds = data[size - 1] % 64 - 2.5;
    const std::uint32_t byte = std::uint32_t(data[size / 2]) << 10;
    if (decoder->Seek(0, seconds, byte, "sound").empty()) {
        ReadPiece(*decoder);
    }
    return 0;
}
