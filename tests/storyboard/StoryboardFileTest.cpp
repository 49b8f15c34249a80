// The storyboard file: a storyboard with a shot of every motion reads back exactly; every cut of
// the text and random damage to it is refused with a message (or, where the damage still leaves
// a storyboard file, gives one that saves and reads back consistently); the named faults name
// where they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "storyboard/StoryboardFile.h"
#include "support/StoryboardFileInput.h"

namespace Navora {
namespace {

// Builds a camera whose fields vary with k, so that a mix-up between shots or fields shows when
// they are compared. For k = 3 the projection is 1, orthoOnAligned is true and the blend is 0.375.
CameraFrame View(double k) {
    CameraFrame f;
    // A third has no exact binary or short decimal form, so it reads back equal only if enough
    // digits are written.
    f.eye = Vector3(1.0 / 3.0 + k, -2.5e-7 * k, 5.0);
    f.target = Vector3(0.1 * k, 0.2, -0.3);
    f.up = Vector3(0.0, 1.0, 1e-12);
    f.pivot = Vector3(0.7, k, 0.0);
    f.halfAngleX = 30.0 + k;
    f.halfAngleY = 22.5;
    f.fieldWidth = 4.0 / 3.0;
    f.fieldHeight = 1.0;
    // Stays at 0 or 1, because the loader refuses a projection it does not know, such as 4.
    f.projection = static_cast<uint32_t>(static_cast<int>(k) % 2);
    f.orthoOnAligned = static_cast<int>(k) % 3 == 0;
    // Steps of an eighth from 0 to 0.875, which a double holds exactly.
    f.projectionBlend = 0.125 * (static_cast<int>(k) % 8);
    return f;
}

// Two sequences; the first holds one shot of every motion, each with its own values in every
// field (thirds and tiny numbers that print with many digits, names beyond ASCII).
StoryboardRoot Sample() {
    StoryboardRoot root(L"Tour");
    auto& a = root.Append(std::make_unique<StoryboardSequence>(L"Outside \u00e4\u00f6\u00fc"));
    // Shot m has motion m, so a position in the file tells the motion. The fault table below
    // relies on this when it expects motion 3 at shots[3].
    for (int m = 0; m < kShotMotionCount; ++m) {
        auto shot = std::make_unique<StoryboardShot>(View(m));
        shot->motion = m;
        // Cycles through 0, 1 and 2 to stay within the anchors the loader accepts.
        shot->anchor = m % 3;
        shot->duration = 1.0 + m / 7.0;
        // The minus applies to the integer, so shot 0 gets 0.0 and not a negative zero.
        shot->amount = -m / 3.0;
        shot->angle = 45.0 - m;
        shot->amount2 = m * 1e-9;
        shot->flag = m % 2 == 1;
        // The last character lies beyond U+FFFF, so it takes two units where wchar_t has 16 bits
        // and four bytes in UTF-8.
        shot->name = L"Shot " + std::to_wstring(m) + L" \u4e2d\U0001F3E0";
        shot->transitionKind = m % 4;
        shot->transitionDuration = 0.5 + m;
        shot->extent = 1e6 + m;
        shot->angle2 = -m * 0.1;
        if (m == kMotionKeyframed) {
            // Times 0, 0.75 and 1.5; the second is the one the KeyframeTime fault replaces.
            for (int k = 0; k < 3; ++k) shot->keyframes.push_back({View(10 + k), 0.75 * k});
        }
        a.Append(std::move(shot));
    }
    // Covers an empty sequence name. The sequence still needs its one shot, since a sequence
    // without shots is refused on reading.
    root.Append(std::make_unique<StoryboardSequence>(L"")).Append(std::make_unique<StoryboardShot>(View(20)));
    return root;
}

TEST(StoryboardFile, EveryMotionAndValueReadsBackExactly) {
    const StoryboardRoot root = Sample();
    const std::string text = SaveStoryboardText(root);
    std::unique_ptr<StoryboardRoot> back;
    std::string problem;
    ASSERT_TRUE(LoadStoryboardText(text, back, problem)) << problem;
    EXPECT_TRUE(testing::SameStoryboard(root, *back));
    // Saving again must give the same bytes, which also catches a difference that the comparison
    // of the objects would not look at.
    EXPECT_EQ(SaveStoryboardText(*back), text);
}

TEST(StoryboardFile, EveryCutOfTheTextIsRefusedAndLeavesTheOutputAlone) {
    const std::string text = SaveStoryboardText(Sample());
    // The text ends with a line end after the closing brace; every shorter prefix lacks the brace.
    const size_t closing = text.rfind('}');
    // Starts with the empty text and ends with everything up to but not including the closing
    // brace.
    for (size_t n = 0; n <= closing; ++n) {
        // A new object for each cut, so that one failure cannot spoil the checks that follow. The
        // pointer is compared as well, because a refused load must neither replace nor release
        // what the caller holds.
        auto kept = std::make_unique<StoryboardRoot>(L"kept");
        StoryboardRoot* before = kept.get();
        std::string problem;
        EXPECT_FALSE(LoadStoryboardText(std::string_view(text).substr(0, n), kept, problem)) << n;
        EXPECT_FALSE(problem.empty()) << n;
        EXPECT_EQ(kept.get(), before) << n;
    }
}

TEST(StoryboardFile, RandomDamageIsRefusedOrGivesAConsistentStoryboard) {
    const std::string text = SaveStoryboardText(Sample());
    // A fixed seed repeats the same damage on every run, so a failing trial can be reproduced.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<size_t> where(0, text.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string damaged = text;
        // One to four bytes are overwritten. Positions are drawn independently, so two changes may
        // hit the same byte.
        const int changes = 1 + trial % 4;
        for (int c = 0; c < changes; ++c) damaged[where(random)] = static_cast<char>(byte(random));
        std::unique_ptr<StoryboardRoot> out;
        std::string problem;
        if (!LoadStoryboardText(damaged, out, problem)) {
            ++refused;
            EXPECT_FALSE(problem.empty());
            // Nothing half read may be handed out with a refusal.
            EXPECT_EQ(out, nullptr);
            continue;
        }
        // Damage that leaves a valid file (a digit changed, say) gives a storyboard that saves
        // and reads back as itself.
        std::unique_ptr<StoryboardRoot> again;
        ASSERT_TRUE(LoadStoryboardText(SaveStoryboardText(*out), again, problem)) << problem;
        EXPECT_TRUE(testing::SameStoryboard(*out, *again));
    }
    // Guards the test itself: a loader that accepted everything would never enter the branch
    // above.
    EXPECT_GT(refused, 0);
}

struct Fault {
    const char* name;
    // Only the first occurrence is replaced, so the text has to be chosen with the order of the
    // saved shots in mind.
    const char* from;  // replaced once in the saved text
    const char* to;
    const char* message;  // a part of the problem's text
};

class StoryboardFileFault : public ::testing::TestWithParam<Fault> {};

TEST_P(StoryboardFileFault, IsRefusedNamingWhereAndWhat) {
    std::string text = SaveStoryboardText(Sample());
    const size_t at = text.find(GetParam().from);
    // If the saved format changes and the text is no longer found, the test stops here instead of
    // loading an undamaged file.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::unique_ptr<StoryboardRoot> out;
    std::string problem;
    EXPECT_FALSE(LoadStoryboardText(text, out, problem));
    EXPECT_NE(problem.find(GetParam().message), std::string::npos) << problem;
}

// The expected places follow from the sample: anchor 2 first occurs in shot 2, since 2 % 3 is 2,
// and duration 1.0 belongs to shot 0, where m / 7.0 is 0. The comma after 1.0 keeps the match to
// that whole number. ShortVector puts a number in front of the three, so the list is refused for
// having four.
INSTANTIATE_TEST_SUITE_P(
    Table, StoryboardFileFault,
    ::testing::Values(
        Fault{"ForeignFormat", "\"navora-storyboard\"", "\"navora-history\"", "not a storyboard file"},
        Fault{"NewerVersion", "\"version\": 1", "\"version\": 2", "version: 2 is newer"},
        Fault{"VersionNotWhole", "\"version\": 1", "\"version\": 1.5", "version: not a whole number"},
        Fault{"MotionOutOfRange", "\"motion\": 3", "\"motion\": 12", "sequences[0].shots[3].motion: 12 is not a motion"},
        Fault{"AnchorOutOfRange", "\"anchor\": 2", "\"anchor\": 7", "sequences[0].shots[2].anchor"},
        Fault{"NegativeDuration", "\"duration\": 1.0,", "\"duration\": -1.0,", "shots[0].duration: out of range"},
        Fault{"NameNotText", "\"name\": \"Tour\"", "\"name\": 3", "name: not a text"},
        Fault{"MissingShots", "\"shots\":", "\"shotz\":", "sequences[0]: missing \"shots\""},
        Fault{"ShortVector", "\"eye\": [", "\"eye\": [1, ", "start.eye: not a list of three numbers"},
        Fault{"FlagNotBool", "\"flag\": true", "\"flag\": 1", "flag: not true or false"},
        Fault{"ProjectionUnknown", "\"projection\": 1", "\"projection\": 4", "start.projection: 4 is not a projection"},
        Fault{"KeyframeTime", "\"time\": 0.75", "\"time\": \"soon\"", "keyframes[1].time: not a number"},
        Fault{"NotAnObject", "{", "[", "not JSON"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(StoryboardFile, ASequenceWithoutShotsIsRefused) {
    StoryboardRoot root = Sample();
    // Added as the third sequence, hence index 2 in the message. Saving accepts it; the refusal
    // comes from the loader.
    root.Append(std::make_unique<StoryboardSequence>(L"empty"));
    std::unique_ptr<StoryboardRoot> out;
    std::string problem;
    EXPECT_FALSE(LoadStoryboardText(SaveStoryboardText(root), out, problem));
    EXPECT_EQ(problem, "sequences[2].shots: a sequence without shots");
}

TEST(StoryboardFile, TopLevelThatIsNoObjectIsRefused) {
    std::unique_ptr<StoryboardRoot> out;
    std::string problem;
    EXPECT_FALSE(LoadStoryboardText("[1, 2]", out, problem));
    EXPECT_NE(problem.find("not a JSON object"), std::string::npos) << problem;
    EXPECT_FALSE(LoadStoryboardText("", out, problem));
    // The name's escape is the second half of a surrogate pair without its first, which stands for
    // no character.
    EXPECT_FALSE(LoadStoryboardText("{\"format\": \"navora-storyboard\", \"version\": 1, \"name\": \"\\udc00\", \"sequences\": []}", out, problem));
}

TEST(StoryboardFile, Utf8ConversionRefusesMalformedBytes) {
    std::wstring out = L"kept";
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80", "a\xff"}) {
        EXPECT_FALSE(FromUtf8(bad, out)) << bad;
        // The output must stay whole even when the start of the input was good, as in the last
        // case, where a valid letter comes before the bad byte.
        EXPECT_EQ(out, L"kept");
    }
    ASSERT_TRUE(FromUtf8("\xe2\x82\xac\xf0\x9f\x8f\xa0", out));
    EXPECT_EQ(out, L"\u20ac\U0001F3E0");
    // The other direction does not refuse: a lone surrogate cannot be written in UTF-8 and becomes
    // the replacement character U+FFFD.
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd");
}

// The fuzz target's seeds, and what fuzz runs kept, through the fuzz target's check.
TEST(StoryboardFile, EveryKeptFuzzInputIsRefusedCleanlyOrReadsBackAsItself) {
    int seen = 0;
    for (const std::string root : {NAVORA_FUZZ_CORPUS_DIR, NAVORA_REGRESSION_INPUT_DIR}) {
        const std::filesystem::path dir = std::filesystem::path(root) / "storyboardfile";
        // Either directory may be absent, for example when no fuzz run has kept an input; the
        // count at the end makes sure that something was read.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            // Binary mode keeps the bytes as they were stored, without any conversion of line
            // ends.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto fault = testing::CheckStoryboardFileInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            EXPECT_FALSE(fault.has_value()) << entry.path() << ": " << fault.value_or("");
            ++seen;
        }
    }
    // Without this the test would pass with nothing checked if the directories were missing or
    // empty.
    EXPECT_GE(seen, 2);
}

}  // namespace
}  // namespace Navora
