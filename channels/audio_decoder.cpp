/*
 * Chooses a decoder by a path's ending and builds the one chosen.
 */
#include "channels/audio_decoder.h"

#include "channels/mp3_reader.h"
#include "channels/mpeg_audio_reader.h"
#include "channels/ogg_reader.h"

#include <algorithm>
#include <cctype>

namespace {

// Only text is folded, so lower must already be in lower case; texts of different length are
// unequal.
bool EqualsNoCase(const std::string& text, const char* lower)
{
    return std::equal(text.begin(), text.end(), lower, lower + std::char_traits<char>::length(lower),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

int SelectAudioDecoderKind(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return kAudioMp3;
    }
    // At most three characters count, so "a.mp3x" is still taken as mp3, while "a.mp" falls
    // through to kAudioMpegKit.
    const std::string ending = path.substr(dot + 1, 3);
    if (EqualsNoCase(ending, "mp3")) {
        return kAudioMp3;
    }
    return EqualsNoCase(ending, "ogg") ? kAudioOgg : kAudioMpegKit;
}

std::unique_ptr<IAudioDecoder> MakeAudioDecoder(int kind)
{
    switch (kind) {
    case kAudioMp3:
        return std::make_unique<CMp3Reader>();
    case kAudioOgg:
        return std::make_unique<COggReader>();
    default:
        return std::make_unique<CMpegAudioReader>();
    }
}
