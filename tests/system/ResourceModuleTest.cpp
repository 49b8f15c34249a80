#include "platform/system/ResourceModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/system/ModulePath.h"
#include "platform/system/ResourceFile.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace navora::platform::system {
namespace {

using Navora::testing::BuiltLibraryDir;
using Navora::testing::BuiltModule;

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Width and height from a PNG's IHDR chunk (bytes 16..23, big-endian); zero when not a PNG.
PngSize SizeOf(std::span<const std::uint8_t> png) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0) return {};
    auto be = [&](std::size_t at) {
        return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) | (std::uint32_t(png[at + 2]) << 8) |
               png[at + 3];
    };
    return {be(16), be(20)};
}

// The cursor table's 24 names (ids 1..24).
const char* const kCursorNames[] = {
    "HROrbit",      "HRZoom",       "HRPan",        "HRLook",       "HRLookAt",     "HRWalk",
    "HRWalkF",      "HRWalkB",      "HRWalkR",      "HRWalkL",      "HRWalkFR",     "HRWalkFL",
    "HRWalkBR",     "HRWalkBL",     "HRWalkFastF",  "HRWalkFastB",  "HRWalkFastR",  "HRWalkFastL",
    "HRWalkFastFR", "HRWalkFastFL", "HRWalkFastBR", "HRWalkFastBL", "HRInvalidArea", "FTPointer"};

// The cube's images, ids 0..15 of the image table.
const char* const kCubeImages[] = {"FTfacemap", "FTfacetext", "FTedge",    "FTshadow",   "FTcompass", "FTcompassS",
                                   "FTcompasstext", "FThome", "FThomeS",   "FTlock",     "FTlockS",   "FTcontext",
                                   "FTcontextS", "FTarrows",  "FTarrowsS0", "FTarrowsS1"};

// The string resource ids behind text ids 0..98, as (first, last) runs of the string table.
const int kWidgetStringRuns[][2] = {{1001, 1013}, {1101, 1107}, {1201, 1208}, {1301, 1311}, {1401, 1404},
                                    {1501, 1502}, {1601, 1602}, {1701, 1711}, {1801, 1809}, {1901, 1901},
                                    {1951, 1955}, {2001, 2002}, {2101, 2111}, {2201, 2213}};

class BuiltModuleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        res = ResourceModule::Open(BuiltModule(GetParam(), "NavoraRes"));
        bridge = ResourceModule::Open(BuiltModule(GetParam(), "NavoraBridgeRes"));
        ASSERT_TRUE(res && bridge);
    }
    std::unique_ptr<ResourceModule> res, bridge;
};

TEST_P(BuiltModuleTest, HoldsEveryWidgetStringWithinTheBuffer) {
    int count = 0;
    for (const auto& run : kWidgetStringRuns) {
        for (int id = run[0]; id <= run[1]; ++id, ++count) {
            std::wstring text;
            EXPECT_GT(res->LoadString(id, text), 0u) << "string " << id;
            EXPECT_LT(text.size(), 1024u);
        }
    }
    EXPECT_EQ(count, 99);  // text ids 0..98
    // Default names are formatted with their number.
    std::string_view shot;
    ASSERT_TRUE(res->FindString(2002, shot));
    EXPECT_NE(shot.find("%d"), std::string_view::npos);
}

TEST_P(BuiltModuleTest, BridgeHoldsTheDialogStringsAndBitmaps) {
    for (int id = 10000; id <= 10014; ++id) {
        std::wstring text;
        EXPECT_GT(bridge->LoadString(id, text), 0u) << "string " << id;
    }
    for (int id : {120, 121, 122}) EXPECT_GT(SizeOf(bridge->FindBitmap(id)).width, 0u) << "bitmap " << id;
    EXPECT_TRUE(bridge->FindBitmap(123).empty());
    EXPECT_TRUE(bridge->FindImage("FTfacemap").empty());  // images live in the other module
}

TEST_P(BuiltModuleTest, CursorsAreAbout32PixelsWithHotSpotsInside) {
    for (const char* name : kCursorNames) {
        CursorResource cursor;
        ASSERT_TRUE(res->FindCursor(name, cursor)) << name;
        const PngSize size = SizeOf(cursor.png);
        EXPECT_EQ(size.width, 32u) << name;
        EXPECT_EQ(size.height, 32u) << name;
        EXPECT_GE(cursor.hotSpotX, 0);
        EXPECT_LT(cursor.hotSpotX, 32);
        EXPECT_GE(cursor.hotSpotY, 0);
        EXPECT_LT(cursor.hotSpotY, 32);
    }
    // The pointer acts at its tip in the top-left corner; the orbit cursor at its centre.
    CursorResource pointer, orbit;
    ASSERT_TRUE(res->FindCursor("FTPointer", pointer) && res->FindCursor("HROrbit", orbit));
    EXPECT_LE(pointer.hotSpotX + pointer.hotSpotY, 4);
    EXPECT_EQ(orbit.hotSpotX, 16);
    EXPECT_EQ(orbit.hotSpotY, 16);
}

TEST_P(BuiltModuleTest, CubeImagesFollowTheirStripLayouts) {
    for (const char* name : kCubeImages) EXPECT_GT(SizeOf(res->FindImage(name)).width, 0u) << name;
    const PngSize faces = SizeOf(res->FindImage("FTfacemap"));
    EXPECT_EQ(faces.height, 6 * faces.width);  // six square tiles
    const PngSize text = SizeOf(res->FindImage("FTfacetext"));
    EXPECT_EQ(text.width, faces.width);
    EXPECT_EQ(text.height, faces.height);
    const PngSize letters = SizeOf(res->FindImage("FTcompasstext"));
    EXPECT_EQ(letters.height, 4 * letters.width);  // four square letter tiles
    // The cube's largest side is 170 px: face tiles must not be magnified there.
    EXPECT_GE(faces.width, 170u);
}

// The walk indicator is drawn 60 pixels square (two margins of 30) around the walk centre: a
// square picture no smaller than that, inked at its centre and on its ring, clear in its
// corners and between the ring and the centre, so that the scene shows through the dead zone;
// the walking picture's ink is blue, the waiting one's grey.
TEST(ResourceModule, WalkIndicatorsAreRingsAroundAClearDeadZone) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    const auto res = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    ASSERT_TRUE(res);
    for (const auto& [name, blue] : {std::pair{"HRwalkA", true}, std::pair{"HRwalkI", false}}) {
        const auto image = Navora::DecodeResourceImage(res->FindImage(name));
        ASSERT_TRUE(image && image->IsValid()) << name;
        const int n = image->width;
        ASSERT_EQ(image->height, n) << name;
        EXPECT_GE(n, 60) << name;
        EXPECT_GT(image->At(n / 2, n / 2).a, 200) << name;  // the centre the walk steers from
        EXPECT_LT(image->At(0, 0).a, 16) << name;
        EXPECT_LT(image->At(n - 1, n - 1).a, 16) << name;
        // On the diagonal, half-way out to the ring: no ticks there (they point along the axes).
        EXPECT_LT(image->At(n / 2 + n / 8, n / 2 + n / 8).a, 16) << name;
        // The ring crosses the row through the centre at 0.4 of the side from it; its ink.
        int ringX = -1;
        for (int x = n - 1; x > n / 2 && ringX < 0; --x) {
            const auto p = image->At(x, n / 2);
            if (p.a > 200 && p.r + p.g + p.b < 3 * 200) ringX = x;  // ink, not the white halo
        }
        ASSERT_GT(ringX, 0) << name;
        const auto ink = image->At(ringX, n / 2);
        if (blue) {
            EXPECT_GT(ink.b, ink.r + 80) << name;
        } else {
            EXPECT_LT(std::abs(ink.b - ink.r), 30) << name;
        }
    }
}

// The cube maps each face so that a plainly drawn picture reads the right way from outside, so
// no tile may be drawn mirrored. "FRONT" and "RIGHT" start with a letter whose stem fills the
// leftmost ink column from the top of the word to its foot; drawn mirrored, the leftmost ink
// would be the bar of their closing "T", one stroke high.
TEST(ResourceModule, FaceNamesAreNotDrawnMirrored) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    const auto res = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    ASSERT_TRUE(res);
    const auto image = Navora::DecodeResourceImage(res->FindImage("FTfacetext"));
    ASSERT_TRUE(image && image->IsValid());
    const int t = image->width;
    for (const auto& [tile, name] : {std::pair{5, "FRONT"}, std::pair{2, "RIGHT"}}) {
        const int top = (5 - tile) * t;  // tile 0 is the bottom of the strip
        int left = t, inkTop = t, inkBottom = -1;
        for (int y = 0; y < t; ++y) {
            for (int x = 0; x < t; ++x) {
                if (image->At(x, top + y).a < 128) continue;
                left = std::min(left, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
        ASSERT_LT(left, t) << name << ": no ink";
        int stemTop = t, stemBottom = -1;
        for (int y = 0; y < t; ++y) {
            for (int x = left; x < left + 2; ++x) {
                if (image->At(x, top + y).a < 128) continue;
                stemTop = std::min(stemTop, y);
                stemBottom = std::max(stemBottom, y);
            }
        }
        EXPECT_GT(stemBottom - stemTop, 0.7 * (inkBottom - inkTop)) << name;
    }
}

TEST_P(BuiltModuleTest, AbsentEntriesGiveEmptyResults) {
    EXPECT_TRUE(res->FindImage("HRNoSuchImage").empty());
    EXPECT_TRUE(res->FindImage("").empty());
    CursorResource cursor{{}, 7, 9};
    EXPECT_FALSE(res->FindCursor("HRNoSuchCursor", cursor));
    EXPECT_EQ(cursor.hotSpotX, 7);
    std::wstring text = L"stale";
    EXPECT_EQ(res->LoadString(999, text), 0u);
    EXPECT_TRUE(text.empty());
    std::string_view view = "kept";
    EXPECT_FALSE(res->FindString(10000, view));  // the dialog's strings live in the bridge module
    EXPECT_EQ(view, "kept");
}

INSTANTIATE_TEST_SUITE_P(Languages, BuiltModuleTest, ::testing::Values("en-US", "de-DE"),
                         [](const auto& info) { return std::string(info.param[0] == 'e' ? "English" : "German"); });

TEST(ResourceModule, LoadStringTruncatesToTheBuffer) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    auto res = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    ASSERT_TRUE(res);
    std::wstring whole, cut;
    ASSERT_GT(res->LoadString(1001, whole), 4u);
    // A buffer of 5 characters holds 4 and the terminator.
    EXPECT_EQ(res->LoadString(1001, cut, 5), 4u);
    EXPECT_EQ(cut, whole.substr(0, 4));
    EXPECT_EQ(res->LoadString(1001, cut, 0), 0u);
}

TEST(ResourceModule, GermanTextsDecodeFromUtf8) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    auto res = ResourceModule::Open(BuiltModule("de-DE", "NavoraRes"));
    ASSERT_TRUE(res);
    std::wstring text;
    res->LoadString(2111, text);
    EXPECT_EQ(text, L"L\u00f6schen");
}

TEST(ResourceModule, OpeningTheSameFileTwiceSharesTheHandle) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    auto a = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    auto b = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->NativeHandle(), b->NativeHandle());
    b.reset();  // releases one reference only: a still reads its table
    EXPECT_FALSE(a->FindImage("FTfacemap").empty());
}

// A module file of one string with the given text.
std::string OneStringModule(std::string_view text) {
    const ResourceFileEntry entry{kNavoraResourceString, 1001, "",
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0, 0};
    const auto bytes = WriteResourceFile({&entry, 1});
    return std::string(bytes.begin(), bytes.end());
}

// The module keeps its own copy of the file: cutting the file to nothing on disk while the
// module is open (which faults a reader of a mapping of it) leaves every lookup as it was.
TEST(ResourceModule, AFileCutShortWhileOpenLeavesTheModuleWhole) {
    testing::ScratchFolder folder;
    const auto path = folder.Write("en-US/NavoraRes.nvres", OneStringModule("Orbit"));
    EXPECT_EQ(Navora::testing::RunInChild([&]() -> std::string {
                  auto module = ResourceModule::Open(path.string());
                  if (!module) return "did not open";
                  std::filesystem::resize_file(path, 0);
                  std::string_view text;
                  if (!module->FindString(1001, text)) return "string gone";
                  return text == "Orbit" ? "" : "string reads '" + std::string(text) + "'";
              }),
              "");
}

// Opens share a file only while it is unchanged: a file rewritten on disk is read again by the
// next open, and the module opened before keeps what it read.
TEST(ResourceModule, AFileRewrittenOnDiskIsReadAgainByTheNextOpen) {
    testing::ScratchFolder folder;
    const auto path = folder.Write("NavoraRes.nvres", OneStringModule("Orbit"));
    auto before = ResourceModule::Open(path.string());
    ASSERT_TRUE(before);
    folder.Write("NavoraRes.nvres", OneStringModule("Look around"));
    auto after = ResourceModule::Open(path.string());
    ASSERT_TRUE(after);
    EXPECT_NE(before->NativeHandle(), after->NativeHandle());
    std::string_view old, now;
    ASSERT_TRUE(before->FindString(1001, old) && after->FindString(1001, now));
    EXPECT_EQ(old, "Orbit");
    EXPECT_EQ(now, "Look around");
}

TEST(ResourceModule, FilesThatAreNotResourceModulesDoNotOpen) {
    testing::ScratchFolder folder;
    EXPECT_FALSE(ResourceModule::Open(""));
    EXPECT_FALSE(ResourceModule::Open(folder.Dir() + "missing.so"));
    EXPECT_FALSE(ResourceModule::Open(folder.Write("text.so", "not an object file").string()));
    EXPECT_FALSE(ResourceModule::Open(folder.Write("truncated.so", std::string("\x7f" "ELF\x02\x01\x01", 7)).string()));
    if (!BuiltLibraryDir().empty()) {
        // A real shared object without a resource table.
        EXPECT_FALSE(ResourceModule::Open(BuiltLibraryDir() + "libNavoraBridge.so"));
    }
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Expected code points from the UTF-8 definition (RFC 3629); bad sequences become U+FFFD.
const Utf8Case kUtf8Cases[] = {
    {"Ascii", "Pan", L"Pan"},
    {"TwoByte", "\xc3\xbc", L"\u00fc"},
    {"ThreeByte", "\xe2\x82\xac", L"\u20ac"},
    {"FourByte", "\xf0\x9f\x98\x80", std::wstring(1, wchar_t(0x1F600))},
    {"LoneContinuation", "a\x80" "b", L"a\ufffdb"},
    {"TruncatedSequence", "\xe2\x82", L"\ufffd"},
    {"Overlong", "\xc0\xaf", L"\ufffd"},
    {"Surrogate", "\xed\xa0\x80", L"\ufffd"},
};

class WideFromUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(WideFromUtf8Test, Decodes) { EXPECT_EQ(WideFromUtf8(GetParam().utf8), GetParam().wide); }

INSTANTIATE_TEST_SUITE_P(Table, WideFromUtf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModulePath, LanguageFolderIsTheModulesParentFolder) {
    EXPECT_EQ(LanguageFolderOfPath("/opt/navora/lib/de-DE/NavoraRes.nvres"), "de-DE");
    EXPECT_EQ(LanguageFolderOfPath("en-US/NavoraRes.nvres"), "en-US");
    EXPECT_EQ(LanguageFolderOfPath("/NavoraRes.nvres"), "");
    EXPECT_EQ(LanguageFolderOfPath("NavoraRes.nvres"), "");
    EXPECT_EQ(DirectoryOf("/a/b/c.so"), "/a/b/");
    EXPECT_EQ(DirectoryOf("c.so"), "");
}

TEST(ModulePath, OwnLibraryDirectoryIsAnExistingFolder) {
    const std::string dir = OwnLibraryDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

void CodeOfThisTest() {}

TEST(ModulePath, TheObjectAtAnAddressIsTheOneHoldingIt) {
    // This test and the platform code are linked into one program here, so both name the
    // same object; no address names no object.
    EXPECT_EQ(DirectoryOfObjectAt(reinterpret_cast<const void*>(&CodeOfThisTest)), OwnLibraryDirectory());
    EXPECT_EQ(DirectoryOfObjectAt(nullptr), "./");
}

}  // namespace
}  // namespace navora::platform::system
