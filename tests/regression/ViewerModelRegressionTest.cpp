// Model files that once stopped the viewer, kept in tests/regression/inputs/viewermodel/.
#include <gtest/gtest.h>

#include <string>

#include "viewer/Model.h"
#include "viewer/ModelFile.h"

namespace navora::viewer {
namespace {

std::string Input(const std::string& name) {
    std::string path = NAVORA_REGRESSION_INPUT_DIR;
    path.append("viewermodel/").append(name);
    return path;
}

// An OFF file whose second point runs into the third ("0 0 0*1 0 0"): the importer made a mesh
// whose faces contradict its primitive-type flags, and the triangulation step aborted the
// process on its own assertion. The file is refused with the importer's reason instead.
TEST(ViewerModelRegression, FaceKindsAgainstTheirFlagsAreRefused) {
    Model model;
    std::string why;
    EXPECT_FALSE(LoadModelFile(Input("face_kinds_against_their_flags.off"), model, why));
    EXPECT_EQ(why.rfind("cannot read ", 0), 0u) << why;
    EXPECT_TRUE(model.parts.empty());
}

// A PLY file whose third point reads "0&1 nan": assimp's importer loses the mesh it had begun
// (a leak inside assimp, suppressed for the sanitizer build); the viewer refuses the file.
TEST(ViewerModelRegression, PlyPointWithAStrayByteIsRefused) {
    Model model;
    std::string why;
    EXPECT_FALSE(LoadModelFile(Input("ply_point_with_stray_byte.ply"), model, why));
    EXPECT_EQ(why.rfind("cannot read ", 0), 0u) << why;
}

// PLY headers that break off ("proper 0 0") and never end, one of them after the magic "ply/":
// assimp's reader read on at the end of the file for ever. The viewer refuses a PLY header
// without its end before assimp sees it.
TEST(ViewerModelRegression, PlyHeadersWithoutTheirEndAreRefused) {
    for (const char* name : {"ply_header_without_end.ply", "ply_magic_with_trailing_byte.ply",
                             // a property line run on into the next element: a list property
                             // whose count asked assimp for 32 GB
                             "ply_property_line_run_on.ply", "ply_magic_in_mixed_case.ply"}) {
        Model model;
        std::string why;
        EXPECT_FALSE(LoadModelFile(Input(name), model, why)) << name;
        EXPECT_NE(why.find("PLY header"), std::string::npos) << why;
    }
}

// An OFF file with a quad naming one corner twice ("3 0 1 0 0" after a bad point count): a
// post-processing step failed, and the C interface's release of the failed import crashed.
// Loaded through the importer object, the file gives a model or a reason, never a crash.
TEST(ViewerModelRegression, OffFaceRepeatingACornerGivesAModelOrAReason) {
    Model model;
    std::string why;
    if (LoadModelFile(Input("off_face_repeating_a_corner.off"), model, why)) {
        for (const ModelPart& part : model.parts) {
            for (int index : part.triangles) EXPECT_LT(index, part.PointCount());
        }
    } else {
        EXPECT_EQ(why.rfind("cannot read ", 0), 0u) << why;
    }
}

// An OFF file with words among its points ("2mal", "outer loop"): assimp's reader read outside
// its arrays. The viewer checks an OFF file's counts, points and corners before assimp.
TEST(ViewerModelRegression, OffWithWordsAmongPointsIsRefused) {
    Model model;
    std::string why;
    EXPECT_FALSE(LoadModelFile(Input("off_with_words_among_points.off"), model, why));
    EXPECT_NE(why.find("OFF file"), std::string::npos) << why;
}

// An OFF file with a one-corner face and a vertical tab among its numbers: assimp's reader read
// outside its arrays after the checks above accepted it. Faces need three corners, and words
// hold no control characters.
TEST(ViewerModelRegression, OffWithOneCornerFaceAndControlCharacterIsRefused) {
    Model model;
    std::string why;
    EXPECT_FALSE(LoadModelFile(Input("off_one_corner_face.off"), model, why));
    EXPECT_NE(why.find("OFF file"), std::string::npos) << why;
}

// A first word "\x03OFF1" and a point count of 23 digits: assimp read it as OFF and asked for
// 26 GB. The OFF checks apply to every first word holding the letters.
TEST(ViewerModelRegression, OffMagicInsideTheFirstWordIsChecked) {
    Model model;
    std::string why;
    EXPECT_FALSE(LoadModelFile(Input("off_magic_inside_first_word.off"), model, why));
    EXPECT_NE(why.find("OFF file"), std::string::npos) << why;
}

// An OFF face whose corner count has 40 digits: the check converted the count to a size
// (undefined beyond its range, found by the model fuzz target, which runs the checks in its own
// process). The count is compared as a number now and the file refused.
TEST(ViewerModelRegression, OffCornerCountBeyondAnySizeIsRefused) {
    std::string why;
    EXPECT_FALSE(ModelFilePassesChecks(Input("off_corner_count_beyond_any_size.off"), why));
    EXPECT_NE(why.find("OFF file"), std::string::npos) << why;
}

// A PLY file with NUL bytes among its points and a face naming point 20 of 3: assimp's reader
// read freed or foreign memory and, depending on what the process had done before, crashed.
// The viewer reads every model in a child process, so the file gives a model or a reason.
TEST(ViewerModelRegression, PlyFacePastItsPointsGivesAModelOrAReason) {
    Model model;
    std::string why;
    if (LoadModelFile(Input("ply_face_past_its_points_with_nul_bytes.ply"), model, why)) {
        for (const ModelPart& part : model.parts) {
            for (int index : part.triangles) EXPECT_LT(index, part.PointCount());
        }
    } else {
        EXPECT_EQ(why.rfind("cannot read ", 0), 0u) << why;
    }
}

}  // namespace
}  // namespace navora::viewer
