// JPEG and PNG pictures, through libjpeg(-turbo) and libpng's simplified API.
#include "events/picture_files.h"
#include "platform/regular_file.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>
#include <png.h>

namespace {

struct JpegErrorManager
{
    // Must stay the first member: JpegErrorExit turns libjpeg's pointer to it back into a pointer
    // to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char text[JMSG_LENGTH_MAX]{};
};

// A fatal decoder error returns to the decoding function instead of ending the process.
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, error->text);
    std::longjmp(error->jump, 1);
}

// Stands in for libjpeg's own output, which would print warnings to stderr.
void JpegQuiet(j_common_ptr) {}

bool SizeAllowed(std::int64_t width, std::int64_t height)
{
    // The sides are tested before the product, which keeps it far from overflow. 16384 x 4096 is
    // exactly the pixel limit and passes; 16384 x 4097 does not.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::string TooLarge(const std::string& path, std::int64_t width, std::int64_t height)
{
    return "Picture too large: " + std::to_string(width) + " x " + std::to_string(height) + " in " + path +
           "\r\n";
}

void FillHeader(BitmapInfoHeader& header, std::int32_t width, std::int32_t height, std::size_t bytes)
{
    header = BitmapInfoHeader{};
    header.width = width;
    header.height = height;
    header.sizeImage = std::uint32_t(bytes);
}

void StoreRow(const JSAMPLE* rgb, std::uint8_t* bgr, JDIMENSION width)
{
    // libjpeg gives red first, the bitmap wants blue first. Only width * 3 bytes are written, so
    // the row's padding keeps the zeros it was allocated with.
    for (JDIMENSION x = 0; x < width; ++x, rgb += 3, bgr += 3) {
        bgr[0] = rgb[2];
        bgr[1] = rgb[1];
        bgr[2] = rgb[0];
    }
}

// kRefused means the header was read and the size is known, but the pixels were not decoded; the
// caller words the message.
enum class JpegResult
{
    kDone,
    kFailed,
    kRefused
};

// Nothing with a destructor lives in this frame: a decoder error jumps back into it. The pixels
// belong to the caller.
JpegResult RunJpeg(std::FILE* file, JpegErrorManager& error, PictureSize& size,
                   std::vector<std::uint8_t>* pixels)
{
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.output_message = JpegQuiet;
    // Set before the decoder is created, since creating it can already fail. The zeroed info makes
    // destroying it harmless even then.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return JpegResult::kFailed;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Stored ahead of the checks below, so that a refused picture's size can still be reported.
    size = {std::int32_t(info.image_width), std::int32_t(info.image_height)};
    JpegResult result = JpegResult::kDone;
    if (pixels) {
        // libjpeg has no conversion from these two colour spaces to RGB, so they are turned away
        // before decoding starts.
        if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ||
            !SizeAllowed(info.image_width, info.image_height)) {
            result = JpegResult::kRefused;
        } else {
            // Has to come after jpeg_read_header, which sets a default here, and before
            // jpeg_start_decompress, which acts on it.
            info.out_color_space = JCS_RGB;
            jpeg_start_decompress(&info);
            const std::size_t stride = std::size_t(BitmapRowBytes(info.output_width));
            pixels->assign(stride * info.output_height, 0);
            // The row belongs to the decoder's image pool, so libjpeg releases it, also after a
            // jump.
            JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                       info.output_width * 3, 1);
            while (info.output_scanline < info.output_height) {
                // Taken before the read, which advances output_scanline. File rows run top down
                // and the buffer bottom up: with 4 rows, scanline 0 lands in row 3.
                const std::size_t y = info.output_height - 1 - info.output_scanline;
                jpeg_read_scanlines(&info, row, 1);
                StoreRow(row[0], pixels->data() + y * stride, info.output_width);
            }
            jpeg_finish_decompress(&info);
        }
    }
    jpeg_destroy_decompress(&info);
    return result;
}

JpegResult ReadJpeg(const std::string& path, std::string& message, PictureSize& size,
                    std::vector<std::uint8_t>* pixels)
{
    int openError = 0;
    const FilePtr file = OpenRegularStream(path, openError);
    if (!file) {
        message += "Can't open file:" + path + "\r\n";
        return JpegResult::kFailed;
    }
    // Lives here rather than in RunJpeg so that the error text outlasts the decoder, and the file
    // is closed on each outcome.
    JpegErrorManager error;
    const JpegResult result = RunJpeg(file.get(), error, size, pixels);
    if (result == JpegResult::kFailed) {
        message += "Can't decode file:" + path + " (" + error.text + ")\r\n";
    }
    return result;
}

} // namespace

bool ReadJpegSize(const std::string& path, PictureSize& size, std::string& message)
{
    // With no pixel buffer RunJpeg stops after the header and refuses nothing, so oversized and
    // CMYK pictures still give their size.
    return ReadJpeg(path, message, size, nullptr) == JpegResult::kDone;
}

bool DecodeJpeg(const std::string& path, std::string& message, std::vector<std::uint8_t>& pixels,
                BitmapInfoHeader& header)
{
    PictureSize size;
    // Decoding goes into a local buffer; the caller's pixels and header stay untouched on failure.
    std::vector<std::uint8_t> decoded;
    const JpegResult result = ReadJpeg(path, message, size, &decoded);
    if (result == JpegResult::kRefused) {
        // A refusal has two causes, so an allowed size leaves only the colour space.
        message += SizeAllowed(size.width, size.height)
                       ? "Can't decode file:" + path + " (CMYK pictures are not supported)\r\n"
                       : TooLarge(path, size.width, size.height);
    }
    if (result != JpegResult::kDone) {
        return false;
    }
    FillHeader(header, size.width, size.height, decoded.size());
    pixels = std::move(decoded);
    return true;
}

namespace {

struct PngImage
{
    png_image image{};
    // libpng's simplified API checks the version before it reads, and the rest of the struct must
    // be zero.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// Reads only the PNG's header. The stream is handed to the caller because png_image_finish_read
// goes on reading from it, so it must stay open until then.
bool BeginPng(PngImage& png, const std::string& path, std::string& message, FilePtr& file)
{
    int openError = 0;
    file = OpenRegularStream(path, openError);
    if (!file || !png_image_begin_read_from_stdio(&png.image, file.get())) {
        message += "Can't open/process file: " + path + "\r\n";
        return false;
    }
    return true;
}

} // namespace

bool ReadPngSize(const std::string& path, PictureSize& size, std::string& message)
{
    PngImage png;
    FilePtr file;
    if (!BeginPng(png, path, message, file)) {
        return false;
    }
    size = {std::int32_t(png.image.width), std::int32_t(png.image.height)};
    return true;
}

bool DecodePng(const std::string& path, std::string& message, std::vector<std::uint8_t>& pixels,
               BitmapInfoHeader& header)
{
    PngImage png;
    FilePtr file;
    if (!BeginPng(png, path, message, file)) {
        return false;
    }
    // Widened to 64 bits so that the limit check and stride * height are computed without
    // wrapping.
    const std::int64_t width = png.image.width;
    const std::int64_t height = png.image.height;
    if (!SizeAllowed(width, height)) {
        message += TooLarge(path, width, height);
        return false;
    }
    // Chosen between begin and finish, as libpng converts to the format set here: 8 bits a
    // channel, without alpha.
    png.image.format = PNG_FORMAT_BGR;
    const std::int64_t stride = BitmapRowBytes(width);
    const auto bytes = std::size_t(stride * height);
    std::vector<std::uint8_t> decoded;
    // Even an allowed picture can need about 192 MiB (16384 x 4096 x 3 bytes), so running out of
    // memory becomes a message.
    try {
        decoded.resize(bytes);
    } catch (const std::bad_alloc&) {
        message += "png read: out of memory: " + std::to_string(bytes) + " bytes\n";
        return false;
    }
    // The negative stride makes libpng store the rows bottom-up, though the pointer is still the
    // buffer's start. With no background given, transparent pixels are blended onto the buffer's
    // zeros, that is onto black.
    if (!png_image_finish_read(&png.image, nullptr, decoded.data(), png_int_32(-stride), nullptr)) {
        message += "png read " + path + " error: " + png.image.message + "\n";
        return false;
    }
    FillHeader(header, std::int32_t(width), std::int32_t(height), bytes);
    pixels = std::move(decoded);
    return true;
}
