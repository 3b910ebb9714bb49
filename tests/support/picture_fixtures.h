#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Picture files made by the tests. A pixel is given as red, green, blue of the picture's top-down
// coordinates.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};
using PixelAt = std::function<Rgb(int x, int y)>;

// A 24-bit uncompressed bottom-up BMP file image.
std::string MakeBmpImage(int width, int height, const PixelAt& pixel);

// A BMP file image in the recorder's ".bin" form, as the first entry of a zip archive (with a second
// entry behind it), and gzip-compressed.
std::string WrapAsBin(const std::string& bmp);
std::string WrapAsZip(const std::string& bmp);
std::string WrapAsGz(const std::string& bmp);

// Pictures written with libjpeg (quality 100; 3 components RGB, 1 greyscale of the green value, 4 CMYK)
// and libpng.
void WriteJpeg(const std::filesystem::path& path, int width, int height, const PixelAt& pixel,
               int components = 3);
void WritePng(const std::filesystem::path& path, int width, int height, const PixelAt& pixel);
