/*
 * Encodes 8-bit RGBA pixels as a PNG file through libpng. The Target form reads its pixels back
 * into a temporary buffer and hands that to the buffer form, which does the file and libpng work.
 * The error jump has to be set before the first call that writes.
 */
#include "platform/scene/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace navora::platform::scene {
namespace {

// Closes the file on each return of WritePng, also after a longjmp: the object exists before
// setjmp and its scope is left normally.
struct FileCloser {
    FILE* file;
    ~FileCloser() {
        if (file)
            std::fclose(file);
    }
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (rgba == nullptr || width <= 0 || height <= 0)
        return false;
    FileCloser out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Pointers into the caller's buffer, four bytes a pixel: at width 100, row 2 starts at byte
    // 800.
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = rgba + static_cast<size_t>(y) * width * 4;
    // libpng reports errors by longjmp; nothing with a destructor is created below.
    if (setjmp(png_jmpbuf(png))) {
        // Both pointers were set before setjmp and not changed since, so they still hold their
        // values after the jump.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out.file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const std::string& path, const Target& target) {
    if (target.Width() == 0 || target.Height() == 0)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(target.Width()) * target.Height() * 4);
    target.ReadBack(0, 0, target.Width(), target.Height(), bytes.data());
    return WritePng(path, target.Width(), target.Height(), bytes.data());
}

}  // namespace navora::platform::scene
