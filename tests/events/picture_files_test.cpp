/*
 * Exercises the readers that turn picture files into Windows bitmap data. Wrapped bitmaps (.bin,
 * .zip and .bmp.gz) unpack to a whole BMP file, whose headers CheckBmpImage then judges, while
 * JPEG and PNG decode straight to bottom-up BGR rows with a filled header. LoadByExtension chooses
 * a reader by the name's ending and reports only the picture's size and a message. Test pictures
 * are made from a function of pixel coordinates, so the same function supplies the expected
 * colours. Damaged input comes from changing or cutting bytes of good files.
 */
#include "events/picture_files.h"
#include "support/file_bytes.h"
#include "support/picture_fixtures.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Four quarters of solid colours, so that JPEG's rounding stays small.
Rgb Quarters(int x, int y, int width, int height)
{
    // Halves are cut with integer division: at width 13 the right half starts at x = 6, so it is
    // one column wider. The four colours differ, so a picture that is flipped or has red and blue
    // swapped is noticed.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom) {
        return right ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
    }
    return right ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
}

PixelAt QuartersOf(int width, int height)
{
    // The sizes are captured by value, because the returned function is used after this call has
    // ended.
    return [=](int x, int y) { return Quarters(x, y, width, height); };
}

// The folder belongs to one test and vanishes with it, so tests may reuse names such as wide.jpg.
// Within a test the files stay, and some steps read again what an earlier one wrote.
class PictureFiles : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = Path(name);
        WriteFileBytes(path, bytes);
        return path.string();
    }
    fs::path Path(const std::string& name) const { return fs::path(m_dir.path().toStdString()) / name; }

    // The pixel of a bottom-up BGR buffer at top-down coordinates.
    static Rgb At(const std::vector<std::uint8_t>& pixels, const BitmapInfoHeader& header, int x, int y)
    {
        // The last picture line is stored first: with height 16, y = 3 is stored row 12. The row
        // length must come from BitmapRowBytes, since padding can make it longer than three bytes
        // a pixel.
        const std::size_t row =
            std::size_t(BitmapRowBytes(header.width)) * std::size_t(header.height - 1 - y);
        // The bytes lie as blue, green, red, so they are returned in reverse.
        const std::uint8_t* p = pixels.data() + row + std::size_t(x) * 3;
        return {p[2], p[1], p[0]};
    }

    static void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance)
    {
        EXPECT_NEAR(actual.red, expected.red, tolerance);
        EXPECT_NEAR(actual.green, expected.green, tolerance);
        EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    }

private:
    QTemporaryDir m_dir;
};

using ImageLoader = bool (*)(const std::string&, std::string&, std::vector<std::uint8_t>&);

TEST_F(PictureFiles, CompressedFormsGiveTheSameBitmapFile)
{
    // An odd width makes the rows need padding: 13 pixels take 39 bytes, stored as 40. A loader
    // that lost the padding would fail the byte comparison below.
    const std::string bmp = MakeBmpImage(13, 7, QuartersOf(13, 7));
    const struct
    {
        std::string name;
        std::string bytes;
        ImageLoader load;
    } forms[] = {{"p.bin", WrapAsBin(bmp), LoadBinPicture},
                 {"p.zip", WrapAsZip(bmp), LoadZipPicture},
                 {"p.bmp.gz", WrapAsGz(bmp), LoadGzPicture},
                 {"P.BMP.GZ", WrapAsGz(bmp), LoadGzPicture}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string path = Write(form.name, form.bytes);
        std::string message;
        std::vector<std::uint8_t> image;
        ASSERT_TRUE(form.load(path, message, image)) << message;
        EXPECT_EQ(std::string(image.begin(), image.end()), bmp);
        BitmapInfoHeader header;
        // The result is the offset of the pixel data, here the 14 bytes of the file header plus 40
        // of the info header. 0 means that the image is refused.
        EXPECT_EQ(CheckBmpImage(header, image.data(), image.size()), 54U);
        EXPECT_EQ(header.width, 13);
        EXPECT_EQ(header.height, 7);
        EXPECT_EQ(header.bitCount, 24);
        PictureSize size;
        // The second way in must agree with the direct call, and a success must leave the message
        // empty.
        EXPECT_TRUE(LoadByExtension(path, size, message)) << message;
        EXPECT_EQ(size.width, 13);
        EXPECT_EQ(size.height, 7);
        EXPECT_EQ(message, "");
    }
}

// The image a compressed form unpacks to takes the room its picture needs, not that of the largest
// picture: a window that keeps many small pictures keeps little memory.
TEST_F(PictureFiles, CompressedFormsHoldOnlyTheRoomTheirPictureNeeds)
{
    const std::string bmp = MakeBmpImage(13, 7, QuartersOf(13, 7));
    std::string unsizedZip = WrapAsZip(bmp);
    // Bytes 22 to 25 of a zip's local header give the unpacked size. With zeros there, the loader
    // cannot take its buffer size from that field.
    unsizedZip.replace(22, 4, std::string(4, '\0'));
    const struct
    {
        std::string name;
        std::string bytes;
        ImageLoader load;
    } forms[] = {{"p.bin", WrapAsBin(bmp), LoadBinPicture},
                 {"unsized.zip", unsizedZip, LoadZipPicture},
                 {"p.bmp.gz", WrapAsGz(bmp), LoadGzPicture},
                 {"long.bmp.gz", WrapAsGz(bmp + std::string(100000, 'x')), LoadGzPicture}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        std::string message;
        std::vector<std::uint8_t> image;
        ASSERT_TRUE(form.load(Write(form.name, form.bytes), message, image)) << message;
        // Only the start is compared, because the last form has 100000 bytes behind its bitmap and
        // the loader may hand some of them on.
        EXPECT_EQ(std::string(image.begin(), image.begin() + std::ptrdiff_t(bmp.size())), bmp);
        // The bound is on capacity, not size, since a vector shrunk with resize keeps its old
        // memory. Twice the size leaves room for ordinary growth.
        EXPECT_LE(image.capacity(), 2 * image.size());
    }
}

TEST_F(PictureFiles, JpegAndPngGiveTheirPixelsBottomUp)
{
    const struct
    {
        std::string name;
        bool greyscale;
        int tolerance;
    } cases[] = {{"colour.jpg", false, 4}, {"grey.jpg", true, 4}, {"exact.png", false, 0}};
    const int width = 32;
    const int height = 16;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Path(c.name);
        const PixelAt pixel = [&](int x, int y) {
            const Rgb rgb = Quarters(x, y, width, height);
            // Grey takes the green value for all three colours, so the red and blue quarters turn
            // black and the green and white ones white. The decoded picture must still have 24
            // bits a pixel.
            return c.greyscale ? Rgb{rgb.green, rgb.green, rgb.green} : rgb;
        };
        if (c.name.ends_with(".png")) {
            WritePng(path, width, height, pixel);
        } else {
            WriteJpeg(path, width, height, pixel, c.greyscale ? 1 : 3);
        }
        std::string message;
        std::vector<std::uint8_t> pixels;
        BitmapInfoHeader header;
        const bool decoded = c.name.ends_with(".png") ? DecodePng(path.string(), message, pixels, header)
                                                      : DecodeJpeg(path.string(), message, pixels, header);
        ASSERT_TRUE(decoded) << message;
        EXPECT_EQ(header.size, 40U);
        EXPECT_EQ(header.width, width);
        EXPECT_EQ(header.height, height);
        EXPECT_EQ(header.bitCount, 24);
        EXPECT_EQ(header.xPelsPerMeter, 3779);
        EXPECT_EQ(header.sizeImage, pixels.size());
        // 32 pixels take 96 bytes, already a multiple of four, so there is no padding and the
        // buffer is 96 * 16 = 1536 bytes.
        ASSERT_EQ(pixels.size(), std::size_t(width * 3 * height));
        // One point in each quarter, well away from the borders at x = 16 and y = 8, where JPEG
        // may blend neighbouring colours.
        for (const auto& [x, y] : {std::pair{3, 3}, {28, 3}, {3, 12}, {28, 12}}) {
            ExpectNear(At(pixels, header, x, y), pixel(x, y), c.tolerance);
        }
        PictureSize size;
        EXPECT_TRUE(LoadByExtension(path.string(), size, message));
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
    }
}

TEST_F(PictureFiles, OddWidthRowsArePaddedWithZeros)
{
    const fs::path path = Path("wide.jpg");
    WriteJpeg(path, 1366, 2, [](int, int) { return Rgb{200, 100, 50}; });
    std::string message;
    std::vector<std::uint8_t> pixels;
    BitmapInfoHeader header;
    ASSERT_TRUE(DecodeJpeg(path.string(), message, pixels, header)) << message;
    // 1366 pixels take 4098 bytes, which round up to 4100. The two fill bytes of the first row are
    // therefore 4098 and 4099, and those of the second 8198 and 8199.
    ASSERT_EQ(BitmapRowBytes(header.width), 4100);
    ASSERT_EQ(pixels.size(), 8200U);
    for (const std::size_t fill : {4098U, 4099U, 8198U, 8199U}) {
        EXPECT_EQ(pixels[fill], 0) << fill;
    }
    // The last pixel of the bottom line ends right before the first row's fill bytes, so this
    // shows that the padding did not overwrite it.
    ExpectNear(At(pixels, header, 1365, 1), Rgb{200, 100, 50}, 4);
}

// The header bytes of a BMP image changed at an offset.
std::string Patched(std::string bmp, std::size_t offset, std::uint32_t value, int bytes)
{
    // The value is stored lowest byte first, as BMP and zip fields are: 16385 is 0x4001 and gives
    // 01 40 00 00 over four bytes. The string is taken by value, so the caller's image stays good
    // for the next case.
    for (int i = 0; i < bytes; ++i) {
        bmp[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    }
    return bmp;
}

// A picture stored top down (a negative height) is as tall as its rows, in every compressed form.
TEST_F(PictureFiles, ATopDownPictureReportsItsExtent)
{
    // Offset 22 holds the height in a BMP file. -7 is stored as 0xFFFFFFF9, and the size reported
    // below must be 7, neither negative nor huge.
    const std::string topDown = Patched(MakeBmpImage(13, 7, QuartersOf(13, 7)), 22, std::uint32_t(-7), 4);
    const struct
    {
        const char* name;
        std::string bytes;
    } forms[] = {{"down.bin", WrapAsBin(topDown)},
                 {"down.zip", WrapAsZip(topDown)},
                 {"down.bmp.gz", WrapAsGz(topDown)}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        std::string message;
        PictureSize size;
        EXPECT_TRUE(LoadByExtension(Write(form.name, form.bytes), size, message)) << message;
        EXPECT_EQ(size.width, 13);
        EXPECT_EQ(size.height, 7);
    }
}

TEST_F(PictureFiles, DamagedFilesGiveTheirMessage)
{
    const std::string bmp = MakeBmpImage(8, 4, QuartersOf(8, 4));
    // This good picture is only the raw material for the two damaged ones, and is not loaded
    // itself.
    WriteJpeg(Path("good.jpg"), 16, 16, QuartersOf(16, 16));
    const std::string jpeg = ReadFileBytes(Path("good.jpg"));
    // Cut inside its header; and with a 12-bit precision claimed in its frame header.
    const std::string cutJpeg = jpeg.substr(0, 40);
    std::string preciseJpeg = jpeg;
    preciseJpeg[jpeg.find("\xFF\xC0") + 4] = 12;
    std::string zip4GiB = WrapAsZip(bmp);
    // In a zip the same offset holds the unpacked size, which now claims one byte less than 4 GiB
    // for a tiny bitmap. The loader must answer with a format error.
    zip4GiB = Patched(zip4GiB, 22, 0xFFFFFFFF, 4);
    std::string badChecksum = WrapAsBin(bmp);
    // One bit of the last byte is enough: the packed data is still complete, but its checksum no
    // longer agrees.
    badChecksum.back() ^= 1;
    const std::string gz = WrapAsGz(bmp);
    const struct
    {
        std::string name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"magic.bin", "XVEL.RZ8.BMP" + WrapAsBin(bmp).substr(12), " unknown bin-file header"},
        {"header.bin", ".VEL.RZ8", " error reading bin-file header"},
        {"short.bin", ".VEL.RZ8.BMP\x01\x02\x03", " error reading bin-file"},
        {"checksum.bin", badChecksum, " uncompress failed (zlib error)"},
        {"huge.zip", zip4GiB, " error zip-file format"},
        {"nozip.zip", "PK\x01\x02" + std::string(40, '\0'), " error zip-file format"},
        {"cut.zip", WrapAsZip(bmp).substr(0, 60), " error zip-file format"},
        {"cut.bmp.gz", gz.substr(0, gz.size() / 2), "gzread() failed"},
        {"empty.bmp.gz", WrapAsGz(""), "ERR: gzread() returned 0 (EOF)"},
        {"corrupt.jpg", cutJpeg, "Can't decode file:"},
        {"precision.jpg", preciseJpeg, "Can't decode file:"},
        {"text.png", "not a png", "Can't open/process file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        PictureSize size;
        EXPECT_FALSE(LoadByExtension(Write(c.name, c.bytes), size, message));
        // A search rather than an equality, because a message may also carry the path and a detail
        // from the library.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    std::vector<std::uint8_t> pixels;
    BitmapInfoHeader header;
    std::string message;
    // Four components make a CMYK JPEG. The file is well formed, so it is refused for its colour
    // space and not for damage.
    WriteJpeg(Path("cmyk.jpg"), 8, 8, QuartersOf(8, 8), 4);
    EXPECT_FALSE(DecodeJpeg(Path("cmyk.jpg").string(), message, pixels, header));
    EXPECT_EQ(message,
              "Can't decode file:" + Path("cmyk.jpg").string() + " (CMYK pictures are not supported)\r\n");
    // Cleared so that the check below judges only the text of the next call. That call reads
    // corrupt.jpg, which the loop above left on disk, so it has to stay after the loop.
    message.clear();
    EXPECT_FALSE(DecodeJpeg(Path("corrupt.jpg").string(), message, pixels, header));
    EXPECT_TRUE(message.starts_with("Can't decode file:" + Path("corrupt.jpg").string() + " (")) << message;
}

TEST_F(PictureFiles, MissingAndSpecialFilesAreNotOpened)
{
    // Opening a pipe for reading normally waits until something writes to it. A loader that opened
    // it without looking at its type could hang the test here.
    ASSERT_EQ(::mkfifo(Path("pipe.bin").c_str(), 0600), 0);
    fs::create_directory(Path("folder.jpg"));
    for (const std::string name : {"missing.jpg", "pipe.bin", "folder.jpg"}) {
        std::string message;
        PictureSize size;
        EXPECT_FALSE(LoadByExtension(Path(name).string(), size, message));
        // The three names give the same message, so a caller cannot tell a missing file from one
        // of the wrong kind.
        EXPECT_EQ(message, "Can't open file:" + Path(name).string() + "\r\n");
    }
}

TEST_F(PictureFiles, OversizedPicturesAreRefusedBeforeDecoding)
{
    const auto solid = [](int, int) { return Rgb{10, 20, 30}; };
    // One row of 16385 pixels is a small file and a small buffer, so it is the width that is
    // refused, not the amount of memory.
    WriteJpeg(Path("wide.jpg"), 16385, 1, solid);
    WritePng(Path("wide.png"), 16385, 1, solid);
    for (const std::string name : {"wide.jpg", "wide.png"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name).string();
        std::string message;
        std::vector<std::uint8_t> pixels;
        BitmapInfoHeader header;
        EXPECT_FALSE(name.ends_with(".png") ? DecodePng(path, message, pixels, header)
                                            : DecodeJpeg(path, message, pixels, header));
        EXPECT_EQ(message, "Picture too large: 16385 x 1 in " + path + "\r\n");
        // An empty buffer shows that the size was judged before room for the pixels was made.
        EXPECT_TRUE(pixels.empty());
    }
}

TEST_F(PictureFiles, CheckBmpImageTakesOnlyDrawableImagesWithinTheirLength)
{
    const std::string bmp = MakeBmpImage(5, 3, QuartersOf(5, 3));
    // Offset 28 holds the bits per pixel. The rows grow with it, from 16 bytes (15 and one of
    // padding) to 5 * 4 = 20.
    std::string bits32 = Patched(bmp, 28, 32, 2);
    // Three rows now need 60 bytes and the 24-bit image has 48, so 12 are added. Without them the
    // case would be refused as too short.
    bits32.append(std::size_t(5 * 4 * 3) - (bmp.size() - 54), '\0');
    // The patched offsets are BMP header fields: 10 is where the pixels start, 18 the width, 22
    // the height, 26 the planes, 28 the bits per pixel and 30 the compression. The lowest height,
    // 0x80000000, is a case of its own because its positive value does not fit in 32 signed bits.
    const struct
    {
        std::string name;
        std::string image;
        std::size_t offset;
    } cases[] = {
        {"good", bmp, 54},
        {"top-down", Patched(bmp, 22, std::uint32_t(-3), 4), 54},
        {"32 bits", bits32, 54},
        {"planes 2", Patched(bmp, 26, 2, 2), 0},
        {"54 bytes", bmp.substr(0, 54), 0},
        {"not BM", "XM" + bmp.substr(2), 0},
        {"short pixel data", bmp.substr(0, bmp.size() - 1), 0},
        {"offset past end", Patched(bmp, 10, std::uint32_t(bmp.size() + 1), 4), 0},
        {"offset in header", Patched(bmp, 10, 20, 4), 0},
        {"8 bits", Patched(bmp, 28, 8, 2), 0},
        {"compressed", Patched(bmp, 30, 1, 4), 0},
        {"width 0", Patched(bmp, 18, 0, 4), 0},
        {"negative width", Patched(bmp, 18, std::uint32_t(-5), 4), 0},
        {"height 0", Patched(bmp, 22, 0, 4), 0},
        {"lowest height", Patched(bmp, 22, 0x80000000U, 4), 0},
        {"too wide", Patched(bmp, 18, 16385, 4), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInfoHeader header;
        EXPECT_EQ(
            CheckBmpImage(header, reinterpret_cast<const std::uint8_t*>(c.image.data()), c.image.size()),
            c.offset);
    }
}

TEST_F(PictureFiles, LoadByExtensionChoosesByEndingWithoutRegardToCase)
{
    WriteJpeg(Path("UPPER.JPG"), 6, 4, QuartersOf(6, 4));
    Write("a.bmp.gz", WrapAsGz(MakeBmpImage(3, 2, QuartersOf(3, 2))));
    // The content is as good as that of a.bmp.gz. Only the name differs, and .gz alone does not
    // select a reader.
    Write("only.gz", WrapAsGz(MakeBmpImage(3, 2, QuartersOf(3, 2))));
    const struct
    {
        std::string name;
        bool found;
        int width;
    } cases[] = {{"UPPER.JPG", true, 6}, {"a.bmp.gz", true, 3}, {"only.gz", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        PictureSize size;
        EXPECT_EQ(LoadByExtension(Path(c.name).string(), size, message), c.found);
        // The size is fresh in each pass, so a width of 0 shows that it was left alone when no
        // reader was chosen.
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(message, "");
    }
    // Names alone, which no file answers: only the message tells which reader was asked.
    const struct
    {
        std::string path;
        std::string message;
    } names[] = {{"x.bmp.gz", "Can't open file:x.bmp.gz\r\n"}, {".bmp.gz", ""}, {".jpg", ""}, {"", ""}};
    // x.bmp.gz reaches the gzip reader, which says that it cannot open the file. A name that is
    // only an ending, or empty, selects no reader, so it fails without a message.
    for (const auto& name : names) {
        SCOPED_TRACE(name.path);
        std::string message;
        PictureSize size;
        EXPECT_FALSE(LoadByExtension(name.path, size, message));
        EXPECT_EQ(message, name.message);
    }
}

} // namespace
