// Pictures saved as compressed PNG files (screenshots, the picture a test
// or a tool asks for): 8-bit RGB, written by libpng with its standard
// settings, so the same picture always gives the same bytes.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/canvas.h"

namespace {

// A failed write (a full disk) is the caller's to name, in its own line:
// libpng's own messages are not printed.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// The part that may jump back from libpng's error handler holds nothing
// that needs destroying.
bool writeRows(std::FILE* file, png_bytep* rows, int32_t width, int32_t height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<png_byte> rgb(stride * static_cast<size_t>(height));
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        png_bytep row = &rgb[stride * static_cast<size_t>(y)];
        rows[static_cast<size_t>(y)] = row;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            row[3 * x] = static_cast<png_byte>(p >> 16);
            row[3 * x + 1] = static_cast<png_byte>(p >> 8);
            row[3 * x + 2] = static_cast<png_byte>(p);
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = writeRows(file, rows.data(), width, height);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
