// Any bytes as a picture file of each form the recorder writes: the readers and decoders end with a
// result or a message, never a crash, and a bitmap image they pass has all its pixels inside it.
#include "events/picture_files.h"
#include "scratch_folder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The position here is the form number the switch below relies on: 0 is JPEG, 1 PNG, 2 .bin, 3
// .zip, and what remains gzip. Reorder both together.
constexpr std::array<const char*, 5> kEndings{".jpg", ".png", ".bin", ".zip", ".bmp.gz"};

void RequireInside(const std::vector<std::uint8_t>& image)
{
    BitmapInfoHeader header;
    const std::size_t offset = CheckBmpImage(header, image.data(), image.size());
    // Offset 0 means the image was refused, so there are no pixels to bound.
    if (offset == 0) {
        return;
    }
    // Widened to 64 bits before the negation, since the lowest 32-bit height has no positive
    // 32-bit counterpart.
    const std::int64_t height = header.height < 0 ? -std::int64_t(header.height) : header.height;
    const std::int64_t stride = header.bitCount == 24 ? BitmapRowBytes(header.width) : header.width * 4;
    Require(offset + std::uint64_t(stride * height) <= image.size());
}

void RequireDecoded(bool decoded, const std::vector<std::uint8_t>& pixels, const BitmapInfoHeader& header)
{
    if (decoded) {
        // Equality also rejects a negative height, whose product turns into a huge size_t.
        Require(pixels.size() == std::size_t(BitmapRowBytes(header.width) * header.height));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte only picks the form, so 7 gives 7 % 5 = 2, ".bin"; the picture starts at the
    // second byte.
    const std::size_t form = data[0] % kEndings.size();
    const std::filesystem::path folder = ScratchFolder("picture_files");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "picture").string() + kEndings[form];
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

    std::string message;
    PictureSize pictureSize;
    LoadByExtension(path, pictureSize, message);
    std::vector<std::uint8_t> buffer;
    BitmapInfoHeader header;
    switch (form) {
    case 0:
        RequireDecoded(DecodeJpeg(path, message, buffer, header), buffer, header);
        break;
    case 1:
        RequireDecoded(DecodePng(path, message, buffer, header), buffer, header);
        break;
    default: {
        const auto load = form == 2 ? LoadBinPicture : form == 3 ? LoadZipPicture : LoadGzPicture;
        if (load(path, message, buffer)) {
            Require(buffer.size() <= kMaxBitmapFileBytes);
            RequireInside(buffer);
        }
        break;
    }
    }
    // The same bytes as a bare bitmap reach the header checks without a valid archive around them;
    // a one-byte input tests the empty image.
    RequireInside(std::vector<std::uint8_t>(data + 1, data + size));
    return 0;
}
