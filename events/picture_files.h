#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The recorder's picture files, told apart by their name's ending: JPEG, PNG, and a bitmap file in a
// zip archive, in a deflated ".bin" file or gzip-compressed (".bmp.gz"). Each becomes a bottom-up
// 24-bit blue-green-red pixel buffer with rows padded to 4 bytes, or a bitmap file image. A failing
// function appends its message to the caller's text; a damaged file is a message, never a crash.

// The 40-byte bitmap information header of a decoded picture.
struct BitmapInfoHeader
{
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 3779;
    std::int32_t yPelsPerMeter = 3779;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

struct PictureSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The largest bitmap file image the compressed forms unpack to.
constexpr std::size_t kMaxBitmapFileBytes = 0xA00000;
// Pictures larger than this are refused before anything is allocated for them.
constexpr std::int64_t kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t(64) << 20;

// The bytes of one row of a 24-bit picture, padded to a multiple of 4.
constexpr std::int64_t BitmapRowBytes(std::int64_t width)
{
    return (width * 3 + 3) & ~std::int64_t(3);
}

bool ReadJpegSize(const std::string& path, PictureSize& size, std::string& message);
bool ReadPngSize(const std::string& path, PictureSize& size, std::string& message);
bool ReadZipPictureSize(const std::string& path, PictureSize& size, std::string& message);
bool ReadBinPictureSize(const std::string& path, PictureSize& size, std::string& message);
bool ReadGzPictureSize(const std::string& path, PictureSize& size, std::string& message);

// Whether the name ends so, compared without regard to case (the ending is given in lower case).
bool PictureNameEndsWith(const std::string& name, std::string_view ending);

// The size of a picture file chosen by its name's ending (".jpg", ".png", ".zip", ".bin", ".bmp.gz",
// any case); false without a message for other endings.
bool LoadByExtension(const std::string& path, PictureSize& size, std::string& message);

bool DecodeJpeg(const std::string& path, std::string& message, std::vector<std::uint8_t>& pixels,
                BitmapInfoHeader& header);
bool DecodePng(const std::string& path, std::string& message, std::vector<std::uint8_t>& pixels,
               BitmapInfoHeader& header);

// The bitmap file image inside a compressed picture file.
bool LoadZipPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image);
bool LoadBinPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image);
bool LoadGzPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image);

// The offset of the pixel data of an uncompressed 24- or 32-bit bitmap file image whose pixels lie
// within it, with its header filled; 0 for any other image.
std::size_t CheckBmpImage(BitmapInfoHeader& header, const std::uint8_t* image, std::size_t length);
