// The checks a model file passes before the model library reads it: each refusal with a file
// that would harm the reader, and valid files of the same kind that pass and are read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "viewer/Model.h"
#include "viewer/ModelFile.h"

namespace navora::viewer {
namespace {

struct CheckCase {
    const char* name;
    const char* fileName;
    std::string bytes;
    const char* refusal;  // what the reason names; null: the file passes and reads as one triangle
};

// The header of a triangle in ASCII PLY, with `extra` lines after the format line and `face`
// as the face element's lines.
std::string Ply(const std::string& extra = "", const std::string& end = "end_header\n") {
    return "ply\nformat ascii 1.0\n" + extra +
           "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
           "element face 1\nproperty list uchar int vertex_indices\n" +
           end + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
}

// The triangle in little-endian binary PLY, with a UTF-8 comment: the body holds NUL bytes
// and line ends of its own, read after the header.
std::string BinaryPly() {
    std::string out =
        "ply\nformat binary_little_endian 1.0\ncomment \xc3\xa9t\xc3\xa9\nelement vertex 3\nproperty float x\n"
        "property float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
    auto put = [&out](const void* data, size_t size) { out.append(static_cast<const char*>(data), size); };
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    put(points, sizeof points);
    const unsigned char corners = 3;
    put(&corners, 1);
    const int32_t face[3] = {0, 1, 2};
    put(face, sizeof face);
    return out;
}

std::string Off(const std::string& counts = "3 1 0\n", const std::string& face = "3 0 1 2\n") {
    return "OFF\n" + counts + "0 0 0\n1 0 0\n0 1 0\n" + face;
}

class ModelChecks : public testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("navora-checks-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(ModelChecks, RefuseWhatHarmsTheReaderOnly) {
    const CheckCase& c = GetParam();
    const std::string path = (folder / c.fileName).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << c.bytes;
    }
    std::string why;
    const bool passes = ModelFilePassesChecks(path, why);
    if (c.refusal != nullptr) {
        EXPECT_FALSE(passes);
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        EXPECT_NE(why.find(path), std::string::npos) << why;
        return;
    }
    ASSERT_TRUE(passes) << why;
    // What passes is what the model library reads: the one triangle.
    Model model;
    ASSERT_TRUE(LoadModelFile(path, model, why, 30)) << why;
    EXPECT_EQ(model.TriangleCount(), 1);
}

const char* const kPlyRefusal = "PLY header";
const char* const kOffRefusal = "OFF file";

INSTANTIATE_TEST_SUITE_P(
    Ply, ModelChecks,
    testing::Values(
        // Refused: assimp's reader never returns on a header without its end, wherever the
        // words "end_header" stand otherwise.
        CheckCase{"NoEnd", "a.ply", Ply("", ""), kPlyRefusal},
        CheckCase{"EndOnlyInAComment", "a.ply", Ply("", "comment end_header\n"), kPlyRefusal},
        CheckCase{"EndGluedToAWord", "a.ply", Ply("", "end_headerx\n"), kPlyRefusal},
        CheckCase{"MixedCaseMagicNoEnd", "a.ply", "Ply\nformat ascii 1.0\nelement vertex 1\nproper 0 0\n", kPlyRefusal},
        // Refused: counts the reader would size its arrays by.
        CheckCase{"CountBeyondTheFile", "a.ply", Ply("element extra 99999999\nproperty float w\n"), kPlyRefusal},
        CheckCase{"ElementWithoutCount", "a.ply", Ply("element extra\n"), kPlyRefusal},
        CheckCase{"PropertyRunOn", "a.ply", Ply("element extra 1\nproperty float \xff\xff" "element face 1\n"),
                  kPlyRefusal},
        CheckCase{"ListPropertyShort", "a.ply", Ply("element extra 1\nproperty list uchar w\n"), kPlyRefusal},
        // A form feed ends a line for the reader: the huge count after it is an element line.
        CheckCase{"CountAfterAFormFeed", "a.ply", Ply("comment made here\felement extra 99999999\n"), kPlyRefusal},
        // Passing: text the reader skips.
        CheckCase{"Plain", "a.ply", Ply(), nullptr},
        CheckCase{"Utf8Comment", "a.ply", Ply("comment cr\xc3\xa9\xc3\xa9 par le scanner \xe2\x80\x94 2020\n"),
                  nullptr},
        CheckCase{"Utf8ObjInfo", "a.ply", Ply("obj_info num_cols 640 \xe2\x80\x94 scanner\n"), nullptr},
        CheckCase{"FreeTextLine", "a.ply", Ply("This file was written by a scanner, (c) 2020.\n"), nullptr},
        CheckCase{"UnknownKeyword", "a.ply", Ply("author Jane Doe\n"), nullptr},
        CheckCase{"BlankLine", "a.ply", Ply("\n\n"), nullptr},
        CheckCase{"ControlCharacterInAComment", "a.ply", Ply("comment bell \x07 and tab\there\n"), nullptr},
        CheckCase{"IndentedLines", "a.ply", Ply("   comment indented\n"), nullptr},
        CheckCase{"WordsAfterTheEnd", "a.ply", Ply("", "end_header written by hand\n"), nullptr},
        CheckCase{"CrLf", "a.ply", "ply\r\nformat ascii 1.0\r\nelement vertex 3\r\nproperty float x\r\nproperty float y\r\n"
                                   "property float z\r\nelement face 1\r\nproperty list uchar int vertex_indices\r\n"
                                   "end_header\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2\r\n",
                  nullptr},
        // A carriage return ends a line for the reader too: the vertex element after it is read.
        CheckCase{"ElementAfterACarriageReturn", "a.ply",
                  "ply\nformat ascii 1.0\ncomment hidden\relement vertex 3\nproperty float x\nproperty float y\n"
                  "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                  "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
                  nullptr},
        CheckCase{"BinaryBody", "a.ply", BinaryPly(), nullptr}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Off, ModelChecks,
    testing::Values(
        // Refused: the reader reads outside its arrays on counts, corners and words that do
        // not match.
        CheckCase{"MorePointsThanLines", "a.off", Off("9 1 0\n"), kOffRefusal},
        CheckCase{"CornerPastThePoints", "a.off", Off("3 1 0\n", "3 0 1 7\n"), kOffRefusal},
        CheckCase{"OneCornerFace", "a.off", Off("3 1 0\n", "1 0\n"), kOffRefusal},
        CheckCase{"WordAmongPoints", "a.off", "OFF\n3 1 0\n0 0 0\n1 zwei 0\n0 1 0\n3 0 1 2\n", kOffRefusal},
        // assimp splits lines at other control characters than the checks' reading does.
        CheckCase{"ControlCharacterInAPoint", "a.off", "OFF\n3 1 0\n0 0 0\n1\x01 0 0\n0 1 0\n3 0 1 2\n", kOffRefusal},
        // Passing.
        CheckCase{"PlainOff", "a.off", Off(), nullptr},
        CheckCase{"CountsOnTheMagicLine", "a.off", "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", nullptr},
        CheckCase{"Comments", "a.off", "OFF # a triangle\n# counts\n3 1 0\n0 0 0\n1 0 0 # x\n0 1 0\n3 0 1 2\n",
                  nullptr},
        CheckCase{"FaceColour", "a.off", Off("3 1 0\n", "3 0 1 2 0.9 0.1 0.1\n"), nullptr},
        CheckCase{"OffCrLf", "a.off", "OFF\r\n3 1 0\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2\r\n", nullptr}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(ModelChecksFile, OnlyRegularFilesAndOtherFormatsPassUnread) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("navora-checks-" + std::to_string(getpid()) + "-files");
    std::filesystem::create_directories(folder);
    std::string why;
    EXPECT_FALSE(ModelFilePassesChecks(folder.string(), why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    EXPECT_FALSE(ModelFilePassesChecks((folder / "missing.obj").string(), why));
    EXPECT_NE(why.find("no such file"), std::string::npos) << why;
    // A file of another format is not held to the PLY or OFF rules, whatever it holds.
    const std::string obj = (folder / "a.obj").string();
    {
        std::ofstream out(obj, std::ios::binary);
        out << "# plyers and OFFsets\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    }
    EXPECT_TRUE(ModelFilePassesChecks(obj, why)) << why;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace navora::viewer
