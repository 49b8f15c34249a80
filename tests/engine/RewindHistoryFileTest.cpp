// The saved camera history's file: the layout, a bit-exact round trip, and refusal of every
// truncated, lengthened or damaged file; the engine keeps its saved views in this form.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/RewindHistoryFile.h"
#include "support/CaseName.h"
#include "support/EngineStandIns.h"

namespace Navora::testing {
namespace {

uint64_t Bits(double d) {
    uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// Frames with awkward numbers: signed zeros, the smallest subnormal, the largest double, an
// orthographic view with its flag and blend.
std::vector<CameraFrame> AwkwardFrames() {
    CameraFrame a;
    a.eye = {1.0, -0.0, 1e-300};
    a.target = {std::numeric_limits<double>::denorm_min(), 0.0, -7.25};
    a.up = {0.0, 1.0, 0.0};
    a.pivot = {std::numeric_limits<double>::max(), -1.0, 0.1};
    a.halfAngleX = 30.000000000000004;
    a.halfAngleY = 22.5;
    a.fieldWidth = 1.0 / 3.0;
    a.fieldHeight = 2.0 / 3.0;
    CameraFrame b = a;
    b.projection = kOrthographic;
    b.orthoOnAligned = true;
    b.projectionBlend = 0.75;
    b.eye.x = -std::numeric_limits<double>::max();
    CameraFrame c;  // all defaults
    return {a, b, c};
}

void ExpectBitEqual(const CameraFrame& x, const CameraFrame& y) {
    const double xs[] = {x.eye.x, x.eye.y, x.eye.z, x.target.x, x.target.y, x.target.z, x.up.x, x.up.y,
                         x.up.z, x.pivot.x, x.pivot.y, x.pivot.z, x.halfAngleX, x.halfAngleY, x.fieldWidth,
                         x.fieldHeight, x.projectionBlend};
    const double ys[] = {y.eye.x, y.eye.y, y.eye.z, y.target.x, y.target.y, y.target.z, y.up.x, y.up.y,
                         y.up.z, y.pivot.x, y.pivot.y, y.pivot.z, y.halfAngleX, y.halfAngleY, y.fieldWidth,
                         y.fieldHeight, y.projectionBlend};
    for (size_t i = 0; i < std::size(xs); ++i) EXPECT_EQ(Bits(xs[i]), Bits(ys[i])) << "number " << i;
    EXPECT_EQ(x.projection, y.projection);
    EXPECT_EQ(x.orthoOnAligned, y.orthoOnAligned);
}

// Rewrites both checksums after a deliberate change, so that only the content checks remain.
void Reseal(std::vector<uint8_t>& bytes) {
    const uint32_t head = SavedHistoryCrc32(bytes.data(), 16);
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<uint8_t>(head >> (8 * i));
    const uint32_t all = SavedHistoryCrc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(all >> (8 * i));
}

TEST(SavedHistoryFile, CrcIsTheStandardOne) {
    // The check value of CRC-32 over the nine digits, as its catalogue gives it.
    const char* digits = "123456789";
    EXPECT_EQ(SavedHistoryCrc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    EXPECT_EQ(SavedHistoryCrc32(nullptr, 0), 0u);
}

TEST(SavedHistoryFile, LayoutOfHeaderAndSizes) {
    const std::vector<uint8_t> bytes = EncodeSavedHistory(AwkwardFrames());
    ASSERT_EQ(bytes.size(), 20u + 3u * 141u + 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "NVRH");
    EXPECT_EQ(bytes[4], 1);  // version 1, little-endian
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 20);
    EXPECT_EQ(bytes[8], 141);
    EXPECT_EQ(bytes[12], 3);  // the count
    // The first number of the first frame is eye.x = 1.0: 0x3FF0000000000000, low byte first.
    EXPECT_EQ(bytes[20 + 7], 0x3F);
    EXPECT_EQ(bytes[20 + 6], 0xF0);
    EXPECT_EQ(EncodeSavedHistory({}).size(), 24u);
}

TEST(SavedHistoryFile, RoundTripIsBitForBit) {
    const std::vector<CameraFrame> frames = AwkwardFrames();
    const std::vector<uint8_t> bytes = EncodeSavedHistory(frames);
    std::vector<CameraFrame> back;
    ASSERT_TRUE(DecodeSavedHistory(bytes, back));
    ASSERT_EQ(back.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) ExpectBitEqual(frames[i], back[i]);
    EXPECT_EQ(EncodeSavedHistory(back), bytes);
    std::vector<CameraFrame> none{CameraFrame{}};
    ASSERT_TRUE(DecodeSavedHistory(EncodeSavedHistory({}), none));
    EXPECT_TRUE(none.empty());
}

TEST(SavedHistoryFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = EncodeSavedHistory(AwkwardFrames());
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<CameraFrame> out{CameraFrame{}};
        EXPECT_FALSE(DecodeSavedHistory(bytes.data(), n, out)) << "length " << n;
        EXPECT_TRUE(out.empty()) << "length " << n;
    }
}

TEST(SavedHistoryFile, TrailingBytesAreRefused) {
    std::vector<uint8_t> bytes = EncodeSavedHistory(AwkwardFrames());
    bytes.push_back(0);
    std::vector<CameraFrame> out;
    EXPECT_FALSE(DecodeSavedHistory(bytes, out));
}

TEST(SavedHistoryFile, EverySingleByteChangeIsRefused) {
    const std::vector<uint8_t> good = EncodeSavedHistory(AwkwardFrames());
    for (size_t i = 0; i < good.size(); ++i) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> bad = good;
            bad[i] ^= mask;
            std::vector<CameraFrame> out;
            EXPECT_FALSE(DecodeSavedHistory(bad, out)) << "byte " << i << " mask " << int(mask);
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(SavedHistoryFile, RandomCorruptionIsRefused) {
    const std::vector<uint8_t> good = EncodeSavedHistory(AwkwardFrames());
    std::mt19937 random(20261225u);
    std::uniform_int_distribution<size_t> where(0, good.size() - 1);
    std::uniform_int_distribution<int> value(1, 255);
    std::uniform_int_distribution<int> howMany(1, 12);
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> bad = good;
        const int n = howMany(random);
        for (int k = 0; k < n; ++k) bad[where(random)] ^= static_cast<uint8_t>(value(random));
        if (bad == good) continue;  // the changes cancelled out
        std::vector<CameraFrame> out;
        EXPECT_FALSE(DecodeSavedHistory(bad, out)) << "trial " << trial;
    }
}

// Sealed files whose content is wrong: the checks behind the checksums.
struct ContentCase {
    const char* name;
    size_t offset;  // into the file
    std::vector<uint8_t> value;
};
// Failure messages name the row.
inline void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }
// The first frame's numbers start at 20; its projection sits at 20 + 128, its flag at 152,
// its blend at 153.
const ContentCase kContent[] = {
    {"VersionTwo", 4, {2, 0}},
    {"HeaderSize", 6, {21, 0}},
    {"FrameSize", 8, {140, 0}},
    {"Reserved", 10, {1, 0}},
    {"CountOneMore", 12, {4, 0, 0, 0}},
    {"CountHuge", 12, {0xFF, 0xFF, 0xFF, 0xFF}},
    {"ProjectionTwo", 148, {2, 0, 0, 0}},
    {"FlagTwo", 152, {2}},
    {"NotANumberEye", 20, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}},
    {"InfiniteBlend", 153, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}},
};

class SavedHistoryContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(SavedHistoryContent, IsRefusedEvenWhenSealed) {
    std::vector<uint8_t> bytes = EncodeSavedHistory(AwkwardFrames());
    const ContentCase& c = GetParam();
    std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    Reseal(bytes);
    std::vector<CameraFrame> out;
    EXPECT_FALSE(DecodeSavedHistory(bytes, out));
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, SavedHistoryContent, ::testing::ValuesIn(kContent), CaseName());

TEST(SavedHistoryFile, EngineKeepsTheSavedViewsAsAFile) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    rig.wheel->frames = AwkwardFrames();
    rig.engine->SaveRewindHistory();
    const std::vector<uint8_t> file = rig.engine->GetSavedHistory();
    EXPECT_EQ(file, EncodeSavedHistory(AwkwardFrames()));

    // A damaged file is refused and the kept views stay.
    std::vector<uint8_t> damaged = file;
    damaged[30] ^= 0x10;
    EXPECT_FALSE(rig.engine->SetSavedHistory(damaged));
    EXPECT_EQ(rig.engine->GetSavedHistory(), file);

    // An intact one from elsewhere replaces them and is restored into the wheel.
    CameraFrame other;
    other.eye = {4.0, 5.0, 6.0};
    EXPECT_TRUE(rig.engine->SetSavedHistory(EncodeSavedHistory({other})));
    rig.wheel->frames.clear();
    rig.engine->RestoreRewindHistory();
    ASSERT_EQ(rig.wheel->frames.size(), 1u);
    EXPECT_EQ(rig.wheel->frames[0].eye, other.eye);
}

TEST(SavedHistoryFile, NothingSavedRestoresNothing) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    rig.engine->ShowHelmring(true, 0);
    ASSERT_NE(rig.wheel, nullptr);
    rig.engine->RestoreRewindHistory();
    EXPECT_TRUE(rig.wheel->frames.empty());
}

}  // namespace
}  // namespace Navora::testing
