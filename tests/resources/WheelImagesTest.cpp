// The navigation wheel's artwork in the built resource modules: hit images painted in exactly
// their kind's key colours (no blends between keys), pictures the hit image's size whose
// highlight lies on the wedge's own key area, the balloon's two sets, the gauges, and every
// image and text the wheel reads in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/ResourceModule.h"
#include "render/ResourceImage.h"
#include "support/BuiltModules.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

using navora::platform::canvas::ArgbImage;
using navora::platform::system::ResourceModule;

// A key colour as the wheel's tables give it, each channel 0, 0.5 or 1.
struct Key {
    double r, g, b;
};

// A pixel of a key colour: each 8-bit channel within one step of key × 255 (0.5 may land on
// 127 or 128; the menu matches colours within a distance of 0.14, far wider).
bool Matches(const navora::platform::canvas::Color& c, const Key& k) {
    auto near = [](int v, double want) { return std::abs(v - want * 255.0) <= 1.0; };
    return near(c.r, k.r) && near(c.g, k.g) && near(c.b, k.b);
}

// A wedge picture and the key of the region it highlights.
struct Wedge {
    const char* picture;
    Key key;
};

struct KindCase {
    const char* name;
    const char* regions;
    const char* disabled;
    const char* words;         // null for the mini kinds
    std::vector<Key> keys;     // every region's key; the default region's black may appear too
    std::vector<Wedge> wedges;
};

// The region tables of the seven kinds; for the balloon the keys its hover and press rules
// name for each set.
const Key kCyan{0, 1, 1}, kDarkGreen{0, 0.5, 0}, kYellow{1, 1, 0}, kBlue{0, 0, 1}, kRed{1, 0, 0}, kGreen{0, 1, 0},
    kPurple{0.5, 0, 0.5}, kNavy{0, 0, 0.5}, kMaroon{0.5, 0, 0}, kGrey{0.5, 0.5, 0.5}, kMagenta{1, 0, 1},
    kOlive{0.5, 0.5, 0}, kBlack{0, 0, 0};

const KindCase kKinds[] = {
    {"ViewObject", "EHRRegions", "EHRDisabled", "EHRWords",
     {kCyan, kDarkGreen, kYellow, kBlue, kRed, kGreen},
     {{"EHRX", kCyan}, {"EHRM", kDarkGreen}, {"EHRR", kYellow}, {"EHRC", kBlue}, {"EHRO", kRed}, {"EHRZ", kGreen}}},
    {"TourBuilding", "IHRRegions", "IHRDisabled", "IHRWords",
     {kCyan, kDarkGreen, kBlue, kGreen, kRed, kYellow},
     {{"IHRX", kCyan}, {"IHRM", kDarkGreen}, {"IHRR", kBlue}, {"IHRF", kGreen}, {"IHRL", kRed}, {"IHRH", kYellow}}},
    {"FullNavigation", "FHRRegions", "FHRDisabled", "FHRWords",
     {kCyan, kPurple, kRed, kBlue, kYellow, kGreen, kNavy, kMaroon, kDarkGreen, kGrey},
     {{"FHRX", kCyan}, {"FHRM", kPurple}, {"FHRR", kRed}, {"FHRO", kBlue}, {"FHRZ", kYellow}, {"FHRP", kGreen},
      {"FHRL", kNavy}, {"FHRW", kMaroon}, {"FHRH", kDarkGreen}, {"FHRC", kGrey}}},
    {"TwoDimensional", "DHRREGIONS", "DHRDISABLED", "DHRWORDS",
     {kCyan, kDarkGreen, kBlue, kRed, kGreen},
     {{"DHRX", kCyan}, {"DHRM", kDarkGreen}, {"DHRR", kBlue}, {"DHRZ", kRed}, {"DHRP", kGreen}}},
    {"MiniViewObject", "MMHRRegions", "MMHRDisabled", nullptr,
     {kMagenta, kRed, kBlue, kYellow, kGreen},
     {{"MMHRR", kRed}, {"MMHRO", kBlue}, {"MMHRZ", kYellow}, {"MMHRP", kGreen}}},
    {"MiniTourBuilding", "MM2HRRegions", "MM2HRDisabled", nullptr,
     {kPurple, kMaroon, kNavy, kDarkGreen, kRed},
     {{"MM2HRW", kMaroon}, {"MM2HRL", kNavy}, {"MM2HRH", kDarkGreen}, {"MM2HRR", kRed}}},
    {"MiniFullNavigation", "MMEHRREGIONS", "MMEHRDISABLED", nullptr,
     {kPurple, kRed, kBlue, kYellow, kGreen, kMaroon, kNavy, kDarkGreen, kOlive},
     {{"MMEHRR", kRed}, {"MMEHRO", kBlue}, {"MMEHRZ", kYellow}, {"MMEHRP", kGreen}, {"MMEHRW", kMaroon},
      {"MMEHRL", kNavy}, {"MMEHRH", kDarkGreen}, {"MMEHRC", kOlive}}},
    {"FamiliarBalloon", "HRFAMILIARREGIONS", "HRFAMILIARDEFAULT", nullptr,
     {kRed, kNavy, kCyan, kMaroon, kDarkGreen, kYellow, kGreen, kMagenta, kBlue},
     {{"HRFAMILIARVO", kYellow}, {"HRFAMILIARTB", kGreen}, {"HRFAMILIARFN", kMagenta}, {"HRFAMILIARLW", kBlue}}},
    {"NewBalloon", "HRNEWREGIONS", "HRNEWDEFAULT", nullptr,
     {kRed, kNavy, kCyan, kMaroon, kDarkGreen, kOlive, kPurple},
     {{"HRNEWVO", kOlive}, {"HRNEWTB", kPurple}}},
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class WheelArtwork : public ::testing::TestWithParam<KindCase> {
protected:
    static void SetUpTestSuite() {
        if (BuiltLibraryDir().empty()) return;
        for (const char* language : {"en-US", "de-DE"}) {
            modules()[language] = ResourceModule::Open(BuiltModule(language, "NavoraRes"));
        }
    }
    static void TearDownTestSuite() { modules().clear(); }
    static std::map<std::string, std::unique_ptr<ResourceModule>>& modules() {
        static std::map<std::string, std::unique_ptr<ResourceModule>> m;
        return m;
    }
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        for (const auto& [language, module] : modules()) ASSERT_TRUE(module) << language;
    }
    static std::optional<ArgbImage> Image(const std::string& language, const char* name) {
        return DecodeResourceImage(modules()[language]->FindImage(name));
    }
};

TEST_P(WheelArtwork, HitImagesHoldExactlyTheKindsKeysAndNoBlends) {
    const KindCase& c = GetParam();
    for (const char* language : {"en-US", "de-DE"}) {
        const auto hit = Image(language, c.regions);
        ASSERT_TRUE(hit) << language << " " << c.regions;
        std::vector<long> area(c.keys.size(), 0);
        long strays = 0;
        for (int y = 0; y < hit->height; ++y) {
            for (int x = 0; x < hit->width; ++x) {
                const auto p = hit->At(x, y);
                if (p.a == 0) continue;
                bool known = p.a == 255 && Matches(p, kBlack);  // the default region
                for (std::size_t k = 0; k < c.keys.size(); ++k) {
                    if (p.a == 255 && Matches(p, c.keys[k])) {
                        ++area[k];
                        known = true;
                    }
                }
                if (!known && strays++ == 0) {
                    ADD_FAILURE() << language << " " << c.regions << ": pixel (" << x << ", " << y << ") a=" << int(p.a)
                                  << " rgb=" << int(p.r) << "," << int(p.g) << "," << int(p.b);
                }
            }
        }
        EXPECT_EQ(strays, 0) << language << " " << c.regions;
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            EXPECT_GT(area[k], 0) << language << " " << c.regions << ": no area of key " << c.keys[k].r << ","
                                  << c.keys[k].g << "," << c.keys[k].b;
        }
    }
}

TEST_P(WheelArtwork, PicturesHaveTheHitImagesSize) {
    const KindCase& c = GetParam();
    for (const char* language : {"en-US", "de-DE"}) {
        const auto hit = Image(language, c.regions);
        ASSERT_TRUE(hit) << language << " " << c.regions;
        std::vector<const char*> names{c.disabled};
        if (c.words != nullptr) names.push_back(c.words);
        for (const Wedge& w : c.wedges) names.push_back(w.picture);
        for (const char* name : names) {
            const auto picture = Image(language, name);
            ASSERT_TRUE(picture) << language << " " << name;
            EXPECT_EQ(picture->width, hit->width) << language << " " << name;
            EXPECT_EQ(picture->height, hit->height) << language << " " << name;
        }
    }
}

// A wedge's picture differs from the plain one only on its own key area (give or take the
// two pixels of its anti-aliased outline), and it does differ at the middle of that area.
TEST_P(WheelArtwork, HighlightsLieOnTheirWedgesKeyArea) {
    const KindCase& c = GetParam();
    const auto hit = Image("en-US", c.regions);
    const auto plain = Image("en-US", c.disabled);
    ASSERT_TRUE(hit && plain);
    auto keyNear = [&](int x, int y, const Key& k) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const auto p = hit->At(x + dx, y + dy);
                if (p.a == 255 && Matches(p, k)) return true;
            }
        }
        return false;
    };
    for (const Wedge& w : c.wedges) {
        const auto lit = Image("en-US", w.picture);
        ASSERT_TRUE(lit) << w.picture;
        long outside = 0;
        const int w0 = hit->width, h0 = hit->height;
        std::vector<char> inside(static_cast<std::size_t>(w0) * h0, 0);
        for (int y = 0; y < h0; ++y) {
            for (int x = 0; x < w0; ++x) {
                const auto h = hit->At(x, y);
                inside[static_cast<std::size_t>(y) * w0 + x] = h.a == 255 && Matches(h, w.key);
                const auto a = lit->At(x, y), b = plain->At(x, y);
                const int change = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
                if (change > 40 && !keyNear(x, y, w.key) && outside++ == 0) {
                    ADD_FAILURE() << w.picture << " changes (" << x << ", " << y << ") off its key area";
                }
            }
        }
        EXPECT_EQ(outside, 0) << w.picture;
        // The deepest point of the area: what is left when it is worn down pixel by pixel.
        auto at = [&](const std::vector<char>& m, int x, int y) {
            return x >= 0 && y >= 0 && x < w0 && y < h0 && m[static_cast<std::size_t>(y) * w0 + x];
        };
        int deepX = -1, deepY = -1;
        for (std::vector<char> area = inside;;) {
            std::vector<char> worn(area.size(), 0);
            bool any = false;
            for (int y = 0; y < h0; ++y) {
                for (int x = 0; x < w0; ++x) {
                    if (!at(area, x, y)) continue;
                    deepX = x;
                    deepY = y;
                    const bool keep = at(area, x - 1, y) && at(area, x + 1, y) && at(area, x, y - 1) && at(area, x, y + 1);
                    worn[static_cast<std::size_t>(y) * w0 + x] = keep;
                    any = any || keep;
                }
            }
            if (!any) break;
            area.swap(worn);
        }
        ASSERT_GE(deepX, 0) << w.picture << ": no key area";
        const auto a = lit->At(deepX, deepY), b = plain->At(deepX, deepY);
        EXPECT_NE(a, b) << w.picture << " is not lit at (" << deepX << ", " << deepY << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, WheelArtwork, ::testing::ValuesIn(kKinds), CaseName());

class WheelModules : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        res = ResourceModule::Open(BuiltModule(GetParam(), "NavoraRes"));
        ASSERT_TRUE(res);
    }
    std::unique_ptr<ResourceModule> res;
};

// The wheel's images of the image table (ids 16..101) apart from those of the camera history's
// timeline (borders, brackets and the rewind gauge, ids 89..92 and 100).
const char* const kWheelImages[] = {
    "EHRWords", "EHRRegions", "EHRDisabled", "EHRX", "EHRM", "EHRR", "EHRC", "EHRO", "EHRZ", "IHRWords",
    "IHRRegions", "IHRDisabled", "IHRX", "IHRM", "IHRR", "IHRF", "IHRL", "IHRH", "FHRWords", "FHRRegions",
    "FHRDisabled", "FHRX", "FHRM", "FHRR", "FHRO", "FHRZ", "FHRP", "FHRL", "FHRW", "FHRH", "FHRC",
    "MMHRRegions", "MMHRDisabled", "MMHRR", "MMHRO", "MMHRZ", "MMHRP", "MM2HRRegions", "MM2HRDisabled", "MM2HRW",
    "MM2HRH", "MM2HRL", "MM2HRR", "MMEHRREGIONS", "MMEHRDISABLED", "MMEHRR", "MMEHRO", "MMEHRZ", "MMEHRP",
    "MMEHRC", "MMEHRW", "MMEHRL", "MMEHRH", "DHRWORDS", "DHRREGIONS", "DHRDISABLED", "DHRP", "DHRR", "DHRZ",
    "DHRX", "DHRM", "HRFAMILIARWHEELONLY", "HRFAMILIARDEFAULT", "HRFAMILIARVO", "HRFAMILIARTB", "HRFAMILIARFN",
    "HRFAMILIARLW", "HRFAMILIARREGIONS", "HRNEWWHEELONLY", "HRNEWDEFAULT", "HRNEWVO", "HRNEWTB", "HRNEWREGIONS",
    "HRwalkI", "HRwalkA", "HRheight", "HRheighthandleI", "HRheighthandleA", "HRforward", "HRforwardhandle",
    "HRroll"};

TEST_P(WheelModules, HoldEveryWheelImage) {
    for (const char* name : kWheelImages) {
        const auto image = DecodeResourceImage(res->FindImage(name));
        EXPECT_TRUE(image && image->IsValid()) << name;
    }
}

// Text ids 0..66 are the wheel's: tooltips, messages (the close message is 32), pivot labels,
// the balloon, hints and wedge labels; their string resources by the string table's runs.
TEST_P(WheelModules, HoldEveryWheelText) {
    const int runs[][2] = {{1001, 1013}, {1101, 1107}, {1201, 1208}, {1301, 1311}, {1401, 1404},
                           {1501, 1502}, {1601, 1602}, {1701, 1711}, {1801, 1809}};
    int textId = 0;
    for (const auto& run : runs) {
        for (int id = run[0]; id <= run[1]; ++id, ++textId) {
            std::wstring text;
            EXPECT_GT(res->LoadString(id, text), 0u) << "text id " << textId << " (string " << id << ")";
        }
    }
    EXPECT_EQ(textId, 67);
}

INSTANTIATE_TEST_SUITE_P(Languages, WheelModules, ::testing::Values("en-US", "de-DE"),
                         [](const auto& info) { return std::string(info.param[0] == 'e' ? "English" : "German"); });

// The words layers carry each language's names: German "ZURÜCK" for "REWIND" and the like
// change every one of them, while the wheels' own pictures hold no words and stay the same.
TEST(WheelArtworkLanguages, WordsAreTranslatedAndPicturesAreNot) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    const auto en = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    const auto de = ResourceModule::Open(BuiltModule("de-DE", "NavoraRes"));
    ASSERT_TRUE(en && de);
    auto bytes = [](const ResourceModule& m, const char* name) {
        const auto s = m.FindImage(name);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    for (const char* words : {"EHRWords", "IHRWords", "FHRWords", "DHRWORDS"}) {
        EXPECT_FALSE(bytes(*en, words).empty()) << words;
        EXPECT_NE(bytes(*en, words), bytes(*de, words)) << words;
    }
    for (const char* picture : {"EHRDisabled", "FHRZ", "MMEHRL", "DHRP"}) {
        EXPECT_EQ(bytes(*en, picture), bytes(*de, picture)) << picture;
    }
}

// The gauges as the wedges draw them: the up/down scale and the roll dial 128 x 128, the
// handles 32 x 32, the forward gauge 128 x 256. The roll dial's band carries the 39.5..45.5
// pixel tick all round and leaves the pivot at its centre clear; the up/down scale runs 43
// pixels either side of its centre, where the handles go.
TEST(WheelArtworkGauges, FitHowTheWedgesDrawThem) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP();
    const auto res = ResourceModule::Open(BuiltModule("en-US", "NavoraRes"));
    ASSERT_TRUE(res);
    auto image = [&](const char* name) { return DecodeResourceImage(res->FindImage(name)); };
    const struct {
        const char* name;
        int width, height;  // as drawn, or a multiple of it
    } sizes[] = {{"HRheight", 128, 128}, {"HRheighthandleI", 32, 32}, {"HRheighthandleA", 32, 32},
                 {"HRforward", 128, 256}, {"HRforwardhandle", 1, 1},   {"HRroll", 128, 128}};
    for (const auto& s : sizes) {
        const auto i = image(s.name);
        ASSERT_TRUE(i) << s.name;
        EXPECT_EQ(i->width * s.height, i->height * s.width) << s.name << ": drawn stretched";
    }
    const auto roll = image("HRroll");
    ASSERT_TRUE(roll);
    const double k = roll->width / 128.0, c = roll->width / 2.0;
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double a = degrees * M_PI / 180.0;
        const auto p = roll->At(static_cast<int>(c + 42.5 * k * std::cos(a)), static_cast<int>(c + 42.5 * k * std::sin(a)));
        EXPECT_GT(p.a, 100) << "roll band at " << degrees << " degrees";
    }
    EXPECT_EQ(roll->At(static_cast<int>(c), static_cast<int>(c)).a, 0);
    const auto height = image("HRheight");
    ASSERT_TRUE(height);
    const int hc = height->width / 2;
    const double hk = height->width / 128.0;
    for (int dy : {-43, -20, 0, 20, 43}) {
        EXPECT_GT(height->At(hc, hc + static_cast<int>(dy * hk)).a, 200) << "scale at " << dy;
    }
}

}  // namespace
}  // namespace Navora::testing
