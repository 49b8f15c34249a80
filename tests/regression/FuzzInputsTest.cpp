// Every committed fuzz input played again: the seeds of fuzz/corpus/<target>/ and the inputs
// fuzz runs found, kept in tests/regression/inputs/<target>/ under the name of what they broke.
// The engine's and the resource images' inputs go through the same calls and checks as their
// fuzz targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "render/ResourceImage.h"
#include "support/EngineCallStream.h"
#include "support/PickStream.h"
#include "support/ResourceFileInput.h"

namespace Navora {
namespace {

// A file that cannot be opened gives an empty vector instead of an error, so its test plays it as
// an input of zero bytes. Binary mode keeps every byte as stored, line ends included.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input files of a target: its seeds, then its regression inputs.
std::vector<std::filesystem::path> Inputs(const std::string& target) {
    std::vector<std::filesystem::path> files;
    // A directory missing under either root is skipped, so a target may have only seeds or only
    // regression inputs. If both are missing the list comes back empty, which each test asserts
    // against: its loop would otherwise pass without running.
    for (const std::string root : {NAVORA_FUZZ_CORPUS_DIR, NAVORA_REGRESSION_INPUT_DIR}) {
        const std::filesystem::path dir = std::filesystem::path(root) / target;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Names starting with a dot are skipped, so a placeholder such as .gitkeep is not
            // played. Subdirectories are not entered.
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
        }
    }
    return files;
}

TEST(FuzzInputs, EngineCallStreamsKeepEveryInvariant) {
    const auto files = Inputs("engine");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = ReadBytes(file);
        // Each file gets a fresh stream, so no state carries over from one input to the next.
        testing::EngineCallStream stream;
        const auto failure = stream.Run(bytes.data(), bytes.size());
        EXPECT_FALSE(failure.has_value()) << file << ":\n" << failure.value_or("");
    }
}

TEST(FuzzInputs, ResourceImagesDecodeWholeOrNotAtAll) {
    const auto files = Inputs("resourceimage");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = ReadBytes(file);
        const std::span<const uint8_t> view(bytes);
        // The lookup ignores the name and answers each request with the whole input. The view does
        // not own the bytes, so the vector must outlive both decode calls.
        const ResourceLookup lookup = [view](std::string_view) { return view; };
        if (const auto texture = DecodeTextureImage(0, lookup)) {
            // A refused image passes; only a decoded one is checked, at four bytes per pixel, so 2
            // by 2 needs 16. The cast comes first so that the product is computed as size_t and
            // cannot overflow int.
            EXPECT_EQ(texture->pixels.size(), static_cast<size_t>(texture->width) * texture->height * 4) << file;
        }
        if (const auto icon = DecodePixelIcon(1, lookup)) {
            EXPECT_NE(icon->GetPixels(), nullptr) << file;
        }
    }
}

TEST(FuzzInputs, PicksThroughTheHierarchyMatchTheFaceByFaceSearch) {
    const auto files = Inputs("pick");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = ReadBytes(file);
        const auto failure = navora::platform::scene::testing::RunPickStream(bytes.data(), bytes.size());
        // An expectation, not an assertion, lets the loop go on, so one run names every file that
        // fails.
        EXPECT_FALSE(failure.has_value()) << file << ": " << failure.value_or("");
    }
}

TEST(FuzzInputs, ResourceFilesTheCheckAcceptsHoldTheirEntriesInside) {
    const auto files = Inputs("resourcefile");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::vector<uint8_t> bytes = ReadBytes(file);
        const auto failure = navora::platform::system::testing::CheckResourceFileInput(bytes.data(), bytes.size());
        EXPECT_FALSE(failure.has_value()) << file << ": " << failure.value_or("");
    }
}

}  // namespace
}  // namespace Navora
