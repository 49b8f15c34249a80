#include "platform/canvas/Png.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace nc = navora::platform::canvas;

namespace navora::platform::canvas {

namespace {

// A 2 × 2 image with one pixel per corner; the half-transparent one checks that alpha stays
// straight (not premultiplied) through a round trip.
nc::ArgbImage Corners() {
    nc::ArgbImage image = nc::MakeImage(2, 2);
    image.Set(0, 0, nc::Color{255, 255, 0, 0});
    image.Set(1, 0, nc::Color{255, 0, 255, 0});
    image.Set(0, 1, nc::Color{255, 0, 0, 255});
    image.Set(1, 1, nc::Color{128, 10, 20, 30});
    return image;
}

// CRC-32 of the PNG format (polynomial 0xEDB88320), written out here so that a test can build
// a well-formed header with values of its choice.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

TEST(Png, RoundTripKeepsEveryChannelExactly) {
    const nc::ArgbImage source = Corners();
    const std::vector<uint8_t> png = nc::EncodePng(source);
    ASSERT_FALSE(png.empty());
    const auto decoded = nc::DecodePng(png.data(), png.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->bytes, source.bytes);
    // Memory order of a pixel is B, G, R, A: the top-left pixel is pure red.
    const std::array<uint8_t, 4> topLeft{decoded->bytes[0], decoded->bytes[1], decoded->bytes[2], decoded->bytes[3]};
    EXPECT_EQ(topLeft, (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST(Png, EmptyAndNullInputFail) {
    const uint8_t one = 0x89;
    EXPECT_FALSE(nc::DecodePng(nullptr, 0).has_value());
    EXPECT_FALSE(nc::DecodePng(nullptr, 100).has_value());
    EXPECT_FALSE(nc::DecodePng(&one, 0).has_value());
    EXPECT_FALSE(nc::DecodePng(&one, 1).has_value());
    EXPECT_TRUE(nc::EncodePng(nc::ArgbImage{}).empty());
}

TEST(Png, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> png = nc::EncodePng(Corners());
    ASSERT_FALSE(png.empty());
    // Every proper prefix loses at least the end of the IEND chunk or image data.
    for (size_t length = 0; length + 12 < png.size(); ++length) {
        const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_FALSE(nc::DecodePng(cut.data(), cut.size()).has_value()) << "prefix of " << length << " bytes";
    }
}

TEST(Png, CorruptBytesNeverCrash) {
    const std::vector<uint8_t> png = nc::EncodePng(Corners());
    ASSERT_FALSE(png.empty());
    // Each byte in turn overwritten with three patterns: whatever decodes must be a whole image.
    for (size_t i = 0; i < png.size(); ++i) {
        for (uint8_t pattern : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x5A}}) {
            std::vector<uint8_t> bad = png;
            if (bad[i] == pattern) continue;
            bad[i] = pattern;
            const auto decoded = nc::DecodePng(bad.data(), bad.size());
            if (decoded) {
                EXPECT_TRUE(decoded->IsValid()) << "byte " << i;
            }
        }
    }
    // A corrupted signature byte or a corrupted IHDR (checked by its CRC) is always refused.
    for (size_t i = 0; i < 33; ++i) {
        std::vector<uint8_t> bad = png;
        bad[i] ^= 0x01;
        EXPECT_FALSE(nc::DecodePng(bad.data(), bad.size()).has_value()) << "byte " << i;
    }
}

TEST(Png, OversizedHeaderIsRefusedBeforeAllocating) {
    // A valid signature and IHDR claiming 100000 × 100000 pixels, then nothing.
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> chunk{'I', 'H', 'D', 'R'};
    PutBigEndian(chunk, 100000);
    PutBigEndian(chunk, 100000);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutBigEndian(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    PutBigEndian(png, Crc32(chunk.data(), chunk.size()));
    EXPECT_FALSE(nc::DecodePng(png.data(), png.size()).has_value());
}

// The encoded corners with one chunk put in after IHDR (which ends 33 bytes in); the chunk
// claims `claimed` bytes of body and holds `body`, so a claim past the end of the file can be
// made.
std::vector<uint8_t> WithChunkAfterHeader(const char* kind, const std::vector<uint8_t>& body, uint32_t claimed) {
    std::vector<uint8_t> png = nc::EncodePng(Corners());
    std::vector<uint8_t> chunk;
    PutBigEndian(chunk, claimed);
    std::vector<uint8_t> typed(kind, kind + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    chunk.insert(chunk.end(), typed.begin(), typed.end());
    PutBigEndian(chunk, Crc32(typed.data(), typed.size()));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

TEST(Png, ChunksBeforeTheImageDataMustFitInTheFile) {
    const std::vector<uint8_t> text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    // A well-formed text chunk before the image data changes nothing.
    const std::vector<uint8_t> good = WithChunkAfterHeader("tEXt", text, static_cast<uint32_t>(text.size()));
    const auto decoded = nc::DecodePng(good.data(), good.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytes, Corners().bytes);
    // The same chunk claiming far more than the file holds, or more than a PNG chunk may hold,
    // is refused, however the file goes on.
    for (const uint32_t claimed : {8000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        for (const char* kind : {"tEXt", "zTXt", "abCd"}) {
            const std::vector<uint8_t> bad = WithChunkAfterHeader(kind, text, claimed);
            EXPECT_FALSE(nc::DecodePng(bad.data(), bad.size()).has_value()) << kind << " of " << claimed;
        }
    }
}

TEST(Png, InvalidImagesAreNotEncoded) {
    nc::ArgbImage shortBuffer;
    shortBuffer.width = 2;
    shortBuffer.height = 2;
    shortBuffer.bytes.assign(15, 0);
    EXPECT_TRUE(nc::EncodePng(shortBuffer).empty());
    EXPECT_FALSE(nc::MakeImage(0, 5).IsValid());
    EXPECT_FALSE(nc::MakeImage(nc::kMaxImageSide + 1, 1).IsValid());
    EXPECT_FALSE(nc::WritePngFile(shortBuffer, "/nonexistent-dir/x.png"));
}

}  // namespace navora::platform::canvas
