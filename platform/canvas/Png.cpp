#include "platform/canvas/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace navora::platform::canvas {

namespace {

// The smallest PNG (signature, IHDR, IDAT, IEND) is well over this; shorter input is not a PNG.
constexpr size_t kPngSignatureSize = 8;

struct ImageReader {
    png_image image{};
    ImageReader() {
        image.version = PNG_IMAGE_VERSION;
    }
    ~ImageReader() { png_image_free(&image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
};

uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The chunks before the image data all fit in the bytes: the decoder reads each of them whole
// before the first IDAT, so a file where one runs past the end can only fail, and the decoder
// would first allocate and clear a buffer of the length it claims (megabytes for a damaged
// text chunk of a few bytes). Chunk lengths above 2^31 - 1 are not allowed in a PNG.
bool HeaderChunksFit(const uint8_t* data, size_t size) {
    size_t at = kPngSignatureSize;
    while (true) {
        if (size - at < 8) return false;
        const uint32_t length = ReadU32(data + at);
        if (length > 0x7FFFFFFFu) return false;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return true;
        if (length > size - at - 8 || size - at - 8 - length < 4) return false;
        at += 12 + static_cast<size_t>(length);
    }
}

}  // namespace

std::optional<ArgbImage> DecodePng(const uint8_t* data, size_t size) {
    if (data == nullptr || size < kPngSignatureSize) return std::nullopt;
    if (png_sig_cmp(data, 0, kPngSignatureSize) != 0) return std::nullopt;
    if (!HeaderChunksFit(data, size)) return std::nullopt;

    ImageReader reader;
    if (png_image_begin_read_from_memory(&reader.image, data, size) == 0) return std::nullopt;
    if (!ImageSizeAllowed(reader.image.width, reader.image.height)) return std::nullopt;

    reader.image.format = PNG_FORMAT_BGRA;  // straight alpha, 8 bits per channel
    ArgbImage out = MakeImage(static_cast<int>(reader.image.width), static_cast<int>(reader.image.height));
    if (!out.IsValid() || out.bytes.size() != PNG_IMAGE_SIZE(reader.image)) return std::nullopt;

    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(reader.image));
    if (png_image_finish_read(&reader.image, nullptr, out.bytes.data(), stride, nullptr) == 0) {
        return std::nullopt;
    }
    // Warnings (an odd colour profile, a damaged ancillary chunk) leave the pixels intact.
    if (PNG_IMAGE_FAILED(reader.image)) return std::nullopt;
    return out;
}

std::vector<uint8_t> EncodePng(const ArgbImage& image) {
    if (!image.IsValid()) return {};
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_BGRA;

    png_alloc_size_t size = 0;
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(header));
    if (png_image_write_to_memory(&header, nullptr, &size, 0, image.bytes.data(), stride, nullptr) == 0 ||
        size == 0) {
        png_image_free(&header);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (png_image_write_to_memory(&header, out.data(), &size, 0, image.bytes.data(), stride, nullptr) == 0) {
        png_image_free(&header);
        return {};
    }
    png_image_free(&header);
    out.resize(size);
    return out;
}

bool WritePngFile(const ArgbImage& image, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(image);
    if (png.empty() || path.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    return std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}

}  // namespace navora::platform::canvas
