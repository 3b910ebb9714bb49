#include "events/picture_files.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr std::array<char, 12> kBinMagic{'.', 'V', 'E', 'L', '.', 'R', 'Z', '8', '.', 'B', 'M', 'P'};
// The magic, the byte after it and the checksum.
constexpr std::size_t kBinFrame = 17;
// A deflate stream of the largest bitmap file image with room for its block headers.
constexpr std::size_t kMaxCompressedBytes = kMaxBitmapFileBytes + (1 << 20);
constexpr std::size_t kZipHeaderBytes = 30;
constexpr std::size_t kBmpHeaderBytes = 54;

std::uint32_t Le16(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return Le16(p) | Le16(p + 2) << 16;
}

bool ReadExactly(std::FILE* file, std::uint8_t* buffer, std::size_t count)
{
    return std::fread(buffer, 1, count, file) == count;
}

bool FileSize(std::FILE* file, std::uint64_t& size)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file);
    size = std::uint64_t(end);
    return end >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
}

bool Allocate(std::vector<std::uint8_t>& buffer, std::size_t size)
{
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The first local entry's raw deflate data, whole; "" when the file holds no such entry.
const char* ReadZipEntry(std::FILE* file, std::vector<std::uint8_t>& data, std::uint64_t& unpacked)
{
    std::uint64_t fileSize = 0;
    std::array<std::uint8_t, kZipHeaderBytes> header{};
    if (!FileSize(file, fileSize) ||
        (fileSize >= kZipHeaderBytes && !ReadExactly(file, header.data(), header.size()))) {
        return " error reading zip-file";
    }
    const std::uint64_t packed = Le32(&header[18]);
    unpacked = Le32(&header[22]);
    const std::uint64_t offset = kZipHeaderBytes + Le16(&header[26]) + Le16(&header[28]);
    if (fileSize < kZipHeaderBytes || Le32(header.data()) != 0x04034B50 || offset + packed >= fileSize ||
        packed > kMaxCompressedBytes || unpacked > kMaxBitmapFileBytes) {
        return " error zip-file format";
    }
    if (!Allocate(data, std::size_t(packed)) || std::fseek(file, long(offset), SEEK_SET) != 0 ||
        !ReadExactly(file, data.data(), data.size())) {
        return " error reading zip-file";
    }
    return "";
}

// Deflate gives at most about a thousand bytes for one packed byte, so a short file is never given
// room for the largest picture.
std::size_t UnpackedBound(std::uint64_t packedBytes)
{
    constexpr std::uint64_t kMaxInflateRatio = 1032;
    return std::size_t(
        std::min<std::uint64_t>(kMaxBitmapFileBytes, packedBytes * kMaxInflateRatio + kBmpHeaderBytes));
}

// More room for an image that is full: up to the size its bitmap header declares once that is read
// and larger, else twice as much; never beyond the limit, which the caller has not reached.
bool Grow(std::vector<std::uint8_t>& image, std::size_t limit)
{
    const std::size_t filled = image.size();
    const bool declares = filled >= 6 && image[0] == 'B' && image[1] == 'M';
    const std::size_t declared = declares ? Le32(&image[2]) : 0;
    return Allocate(image, std::min(limit, std::max(declared, 2 * std::max(filled, kBmpHeaderBytes))));
}

// A complete deflate stream, raw or zlib-wrapped as the stream was set up, unpacked into an image that
// starts at the first size and grows as the stream gives bytes, up to the limit.
bool Inflate(z_stream& stream, std::size_t first, std::size_t limit, std::vector<std::uint8_t>& image)
{
    int result = Allocate(image, std::min(first, limit)) ? Z_OK : Z_MEM_ERROR;
    while (result == Z_OK) {
        if (stream.total_out == image.size() && image.size() < limit && !Grow(image, limit)) {
            result = Z_MEM_ERROR;
            break;
        }
        stream.next_out = image.data() + stream.total_out;
        stream.avail_out = uInt(image.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
    }
    image.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace

bool LoadZipPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image)
{
    int openError = 0;
    const FilePtr file = OpenRegularStream(path, openError);
    if (!file) {
        message += "Can't open file:" + path + "\r\n";
        return false;
    }
    std::vector<std::uint8_t> data;
    std::uint64_t unpacked = 0;
    const char* failure = ReadZipEntry(file.get(), data, unpacked);
    if (*failure != '\0') {
        message += failure;
        return false;
    }
    // A size the entry declares is the one it must have, taken at once as far as its packed bytes can
    // fill it; without one the image grows from a header's size.
    const std::size_t bound = UnpackedBound(data.size());
    const std::size_t limit = unpacked != 0 ? std::size_t(unpacked) : bound;
    z_stream stream{};
    stream.next_in = data.data();
    stream.avail_in = uInt(data.size());
    std::vector<std::uint8_t> result;
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK ||
        !Inflate(stream, unpacked != 0 ? std::min(limit, bound) : kBmpHeaderBytes, limit, result)) {
        message += " uncompress failed (zlib error)";
        return false;
    }
    image = std::move(result);
    return true;
}

bool LoadBinPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image)
{
    int openError = 0;
    const FilePtr file = OpenRegularStream(path, openError);
    if (!file) {
        message += "Can't open file:" + path + "\r\n";
        return false;
    }
    std::uint64_t size = 0;
    std::array<std::uint8_t, kBinMagic.size()> magic{};
    if (!FileSize(file.get(), size) || !ReadExactly(file.get(), magic.data(), magic.size())) {
        message += " error reading bin-file header";
        return false;
    }
    if (std::memcmp(magic.data(), kBinMagic.data(), magic.size()) != 0) {
        message += " unknown bin-file header";
        return false;
    }
    // The stored stream lacks only the zlib header, written over the byte after the magic, and has its
    // checksum in the wrong byte order.
    std::vector<std::uint8_t> stream;
    if (size < kBinFrame || size > kMaxCompressedBytes + kBinFrame ||
        !Allocate(stream, std::size_t(size) - (kBinMagic.size() - 1)) ||
        !ReadExactly(file.get(), stream.data() + 1, stream.size() - 1)) {
        message += " error reading bin-file";
        return false;
    }
    stream[0] = 0x78;
    stream[1] = 0x9C;
    std::reverse(stream.end() - 4, stream.end());
    z_stream inflater{};
    inflater.next_in = stream.data();
    inflater.avail_in = uInt(stream.size());
    std::vector<std::uint8_t> result;
    if (inflateInit(&inflater) != Z_OK ||
        !Inflate(inflater, kBmpHeaderBytes, UnpackedBound(stream.size()), result)) {
        message += " uncompress failed (zlib error)";
        return false;
    }
    image = std::move(result);
    return true;
}

bool LoadGzPicture(const std::string& path, std::string& message, std::vector<std::uint8_t>& image)
{
    int openError = 0;
    const int fd = OpenRegularFile(path, openError);
    struct stat status
    {
    };
    const std::uint64_t fileBytes =
        fd >= 0 && ::fstat(fd, &status) == 0 ? std::uint64_t(status.st_size) : kMaxCompressedBytes;
    const std::size_t limit = UnpackedBound(fileBytes);
    // A read buffer larger than the file is never filled.
    const unsigned readBuffer = unsigned(std::clamp<std::uint64_t>(fileBytes, 0x2000, 0x40000));
    gzFile file = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (!file) {
        if (fd >= 0) {
            ::close(fd);
        }
        message += "Can't open file:" + path + "\r\n";
        return false;
    }
    std::vector<std::uint8_t> result;
    const char* failure = "";
    std::size_t filled = 0;
    if (gzbuffer(file, readBuffer) != 0) {
        failure = "ERR: gzbuffer() error (ret != 0)";
    } else if (!Allocate(result, std::min(kBmpHeaderBytes, limit))) {
        failure = "no memory for uncompressed data";
    }
    // What lies beyond the limit is left unread.
    while (*failure == '\0' && !(filled == result.size() && filled == limit)) {
        if (filled == result.size() && !Grow(result, limit)) {
            failure = "no memory for uncompressed data";
            break;
        }
        const int count = gzread(file, result.data() + filled, unsigned(result.size() - filled));
        int error = Z_OK;
        gzerror(file, &error);
        if (count < 0 || error != Z_OK) {
            failure = "gzread() failed";
        } else if (count == 0) {
            break;
        }
        filled += std::size_t(std::max(count, 0));
    }
    if (*failure == '\0' && filled == 0) {
        failure = "ERR: gzread() returned 0 (EOF)";
    }
    result.resize(filled);
    gzclose(file);
    if (*failure != '\0') {
        message += failure;
        return false;
    }
    image = std::move(result);
    return true;
}

std::size_t CheckBmpImage(BitmapInfoHeader& header, const std::uint8_t* image, std::size_t length)
{
    if (length <= kBmpHeaderBytes || image[0] != 'B' || image[1] != 'M') {
        return 0;
    }
    const std::size_t offset = Le32(image + 10);
    if (offset > length) {
        return 0;
    }
    header.size = 40;
    header.width = std::int32_t(Le32(image + 18));
    header.height = std::int32_t(Le32(image + 22));
    header.planes = std::uint16_t(Le16(image + 26));
    header.bitCount = std::uint16_t(Le16(image + 28));
    header.compression = Le32(image + 30);
    header.sizeImage = Le32(image + 34);
    header.xPelsPerMeter = std::int32_t(Le32(image + 38));
    header.yPelsPerMeter = std::int32_t(Le32(image + 42));
    header.clrUsed = Le32(image + 46);
    header.clrImportant = Le32(image + 50);
    // Only what draws without a colour table, and only pixels that lie inside the image.
    const std::int64_t width = header.width;
    const std::int64_t height = std::abs(std::int64_t(header.height));
    const bool usable = header.planes == 1 && header.compression == 0 &&
                        (header.bitCount == 24 || header.bitCount == 32) && offset >= kBmpHeaderBytes &&
                        width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
                        width * height <= kMaxPicturePixels;
    if (!usable) {
        return 0;
    }
    const std::int64_t stride = header.bitCount == 24 ? BitmapRowBytes(width) : width * 4;
    return std::uint64_t(offset) + std::uint64_t(stride * height) <= length ? offset : 0;
}

namespace {

using ImageLoader = bool (*)(const std::string&, std::string&, std::vector<std::uint8_t>&);

bool ReadImageSize(ImageLoader load, const std::string& path, PictureSize& size, std::string& message)
{
    std::vector<std::uint8_t> image;
    BitmapInfoHeader header;
    if (!load(path, message, image) || CheckBmpImage(header, image.data(), image.size()) == 0) {
        return false;
    }
    // A negative height marks a picture stored top down; its extent is the same.
    size = {header.width, std::abs(header.height)};
    return true;
}

} // namespace

bool PictureNameEndsWith(const std::string& name, std::string_view ending)
{
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool ReadZipPictureSize(const std::string& path, PictureSize& size, std::string& message)
{
    return ReadImageSize(LoadZipPicture, path, size, message);
}

bool ReadBinPictureSize(const std::string& path, PictureSize& size, std::string& message)
{
    return ReadImageSize(LoadBinPicture, path, size, message);
}

bool ReadGzPictureSize(const std::string& path, PictureSize& size, std::string& message)
{
    return ReadImageSize(LoadGzPicture, path, size, message);
}

bool LoadByExtension(const std::string& path, PictureSize& size, std::string& message)
{
    if (path.size() <= 4) {
        return false;
    }
    if (PictureNameEndsWith(path, ".jpg")) {
        return ReadJpegSize(path, size, message);
    }
    if (PictureNameEndsWith(path, ".png")) {
        return ReadPngSize(path, size, message);
    }
    if (PictureNameEndsWith(path, ".zip")) {
        return ReadZipPictureSize(path, size, message);
    }
    if (PictureNameEndsWith(path, ".bin")) {
        return ReadBinPictureSize(path, size, message);
    }
    if (path.size() > 7 && PictureNameEndsWith(path, ".bmp.gz")) {
        return ReadGzPictureSize(path, size, message);
    }
    return false;
}
