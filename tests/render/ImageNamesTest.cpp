/*
 * Checks the table that pairs image ids with resource names, in both directions. The parameterised
 * cases look up chosen pairs by id and by name, while a separate test walks the full id range to
 * show that no name is empty or used twice, then tries ids and names outside the table.
 */
#include "render/ImageNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Navora {

// Entries of the image table checked against the list they were written from: the ends of each
// widget's range and a few in between.
struct NameCase {
    int id;
    const char* name;
};

class ImageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageNames, IdAndNameMatch) {
    EXPECT_EQ(Navora::ImageResourceName(GetParam().id), GetParam().name);
    EXPECT_EQ(Navora::ImageIdOfName(GetParam().name), GetParam().id);
}

// The image name doubles as the test's name, so an entry added here must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ImageNames,
                         ::testing::Values(NameCase{0, "FTfacemap"}, NameCase{6, "FTcompasstext"},
                                           NameCase{15, "FTarrowsS1"}, NameCase{16, "EHRWords"},
                                           NameCase{59, "MMEHRREGIONS"}, NameCase{101, "HRroll"},
                                           NameCase{102, "PTBORDERNORMAL"}, NameCase{130, "PTCLOSEBUTTONHIGHTLIGHT"},
                                           NameCase{146, "PTSEQUENCEBAR"}, NameCase{147, "NAVBARCLOSE"},
                                           NameCase{170, "NAVBARPICTRAIL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageNamesTable, HasOneDistinctNameForEachOf171Ids) {
    // The set drops repeats, so its size reaches 171 only if no two ids share a name.
    std::set<std::string> names;
    for (int id = 0; id < Navora::kImageNameCount; ++id) {
        const std::string_view name = Navora::ImageResourceName(id);
        EXPECT_FALSE(name.empty()) << id;
        names.emplace(name);
    }
    EXPECT_EQ(names.size(), 171u);
    for (int id : {-1, 171, 172, 173, 1000}) EXPECT_TRUE(Navora::ImageResourceName(id).empty()) << id;
    EXPECT_EQ(Navora::ImageIdOfName("fthome"), -1);  // names are case-sensitive
    EXPECT_EQ(Navora::ImageIdOfName(""), -1);
}

}  // namespace Navora
