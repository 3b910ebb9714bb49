/*
 * Builds picture files from a pixel function, so that a test knows the colour to expect at each
 * point. MakeBmpImage makes the plain image in memory, and the Wrap functions pack such an image
 * through the shared Deflate, each with its own framing. WriteJpeg and WritePng go straight to a
 * file and leave the encoding to the libraries.
 */
#include "support/picture_fixtures.h"
#include "support/file_bytes.h"

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {

// Appends the low byte first: 0x04034B50 in 4 bytes becomes 50 4B 03 04. At most 4 bytes may be
// asked for, as the value has 32 bits.
void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += char((value >> (8 * i)) & 0xFF);
    }
}

// The window bits choose the framing: negative gives a raw deflate stream, and 16 added to the
// maximum gives a gzip file.
std::string Deflate(const std::string& data, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets a single deflate call finish the stream; the surplus is cut off
    // afterwards.
    std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string ZipLocalEntry(const std::string& name, const std::string& data)
{
    const std::string packed = Deflate(data, -MAX_WBITS);
    std::string out;
    PutLe(out, 0x04034B50, 4);
    PutLe(out, 20, 2);
    PutLe(out, 0, 2);
    PutLe(out, 8, 2);
    PutLe(out, 0, 4);
    // The checksum is taken over the unpacked data. The packed size follows it, then the unpacked
    // one.
    PutLe(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()))), 4);
    PutLe(out, std::uint32_t(packed.size()), 4);
    PutLe(out, std::uint32_t(data.size()), 4);
    PutLe(out, std::uint32_t(name.size()), 2);
    PutLe(out, 0, 2);
    return out + name + packed;
}

} // namespace

std::string MakeBmpImage(int width, int height, const PixelAt& pixel)
{
    // Each BMP row is padded to a multiple of 4 bytes: width 3 needs 9 bytes and takes 12, width 4
    // needs 12 and takes 12.
    const int stride = (width * 3 + 3) & ~3;
    std::string bmp = "BM";
    PutLe(bmp, std::uint32_t(54 + stride * height), 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, std::uint32_t(width), 4);
    PutLe(bmp, std::uint32_t(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, std::uint32_t(stride * height), 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    // A positive height in the header means the bottom row comes first, so the rows are asked for
    // from the last to the first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb rgb = pixel(x, y);
            bmp += char(rgb.blue);
            bmp += char(rgb.green);
            bmp += char(rgb.red);
        }
        bmp.append(std::size_t(stride - width * 3), '\0');
    }
    return bmp;
}

std::string WrapAsBin(const std::string& bmp)
{
    std::string bin = ".VEL.RZ8.BMP";
    bin += '\x5A';
    bin += Deflate(bmp, -MAX_WBITS);
    // The checksum is of the unpacked picture and stands low byte first, whereas a zlib stream
    // ends with its own high byte first.
    PutLe(bin, std::uint32_t(adler32(1, reinterpret_cast<const Bytef*>(bmp.data()), uInt(bmp.size()))), 4);
    return bin;
}

std::string WrapAsZip(const std::string& bmp)
{
    // The end record has only zeros behind its signature and no central directory precedes it, so
    // a reader finds the picture by its local header.
    return ZipLocalEntry("PICTURE.BMP", bmp) + ZipLocalEntry("OTHER.BMP", "BMother") + "PK\x05\x06" +
           std::string(18, '\0');
}

std::string WrapAsGz(const std::string& bmp)
{
    return Deflate(bmp, MAX_WBITS + 16);
}

void WriteJpeg(const std::filesystem::path& path, int width, int height, const PixelAt& pixel, int components)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager has to be in place before the compressor is created, because creation
    // already reports through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // jpeg_set_defaults derives its settings from the input colour space, so this comes first; the
    // quality comes after it, or the defaults would replace it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(components));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const Rgb rgb = pixel(x, int(info.next_scanline));
            const JSAMPLE values[] = {rgb.red, rgb.green, rgb.blue, 0};
            // One component starts at the green value. Four take red, green and blue as the first
            // three inks with 0 as the last.
            const JSAMPLE* from = components == 1 ? values + 1 : values;
            std::copy(from, from + components, row.begin() + x * components);
        }
        JSAMPROW rows[] = {row.data()};
        // This call advances next_scanline, which drives the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WritePng(const std::filesystem::path& path, int width, int height, const PixelAt& pixel)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb value = pixel(x, y);
            rgb.insert(rgb.end(), {value.red, value.green, value.blue});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows lie tightly packed, as they were collected
    // above.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("png write failed");
    }
}
