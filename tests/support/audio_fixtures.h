#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Audio files made by the tests.

// Silent MPEG audio Layer III frames: MPEG-1 at 32 kHz (1152 samples a frame) or MPEG-2 at 16 kHz
// (576 samples a frame), mono. layer 1 or 2 in place of 3 makes headers of those layers.
std::string MakeMpegFrames(bool mpeg1, int frames, int layer = 3);
// The frames as the "data" chunk of a RIFF WAVE file (format tag 0x55), behind a "fmt " chunk.
std::string WrapInRiff(const std::string& frames);

// An Ogg Vorbis file of a sine tone, written with libvorbisenc.
void WriteOgg(const std::filesystem::path& path, int rate, int channels, double seconds);
