// The camera history kept between runs: where its files go by the XDG rules, what keys them,
// the file's bytes (every truncation, corruption and another model's file refused), and a
// session's views written at the end and restored into the next session.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "navora/INavoraEngine.h"
#include "navora/NavoraHistory.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "viewer/HistoryStore.h"
#include "viewer/Model.h"
#include "viewer/Session.h"

namespace navora::viewer {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (unset for nullopt) and puts the old value back when it goes.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (before) {
            setenv(name, before->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> before;
};

// A fresh folder, removed with its contents.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "navora-history-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    std::string expected;
};
// Failure messages name the row.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
const FolderCase kFolders[] = {
    {"StateHomeWins", "/s/state", "/h", "/s/state/navora-viewer/history"},
    {"UnsetStateHomeFallsBackToHome", std::nullopt, "/h", "/h/.local/state/navora-viewer/history"},
    {"EmptyStateHomeFallsBackToHome", "", "/h", "/h/.local/state/navora-viewer/history"},
    // Relative paths in these variables are invalid and ignored.
    {"RelativeStateHomeIsIgnored", "state", "/h", "/h/.local/state/navora-viewer/history"},
    {"NeitherGivesAFolder", std::nullopt, std::nullopt, ""},
    {"RelativeHomeGivesNone", "", "home", ""},
};

class HistoryFolderRules : public ::testing::TestWithParam<FolderCase> {};

TEST_P(HistoryFolderRules, FollowTheXdgStateRules) {
    const FolderCase& c = GetParam();
    ScopedVariable state("XDG_STATE_HOME", c.stateHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(HistoryFolder(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HistoryFolderRules, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(HistoryKeys, OneFilePerModelPathAndSize) {
    TempFolder folder;
    const std::string model = folder.path + "/part.obj";
    { std::ofstream(model) << "v 0 0 0\n"; }
    const HistoryKey key = HistoryKeyFor(model);
    EXPECT_EQ(key.path, fs::canonical(model).string());
    EXPECT_EQ(key.size, 8u);
    // The same file by another spelling of its path is the same model.
    const HistoryKey again = HistoryKeyFor(folder.path + "/./sub/../part.obj");
    EXPECT_EQ(HistoryFileName(again), HistoryFileName(key));
    // A changed size is another model, and so is another path.
    { std::ofstream(model, std::ios::app) << "v 1 0 0\n"; }
    EXPECT_NE(HistoryFileName(HistoryKeyFor(model)), HistoryFileName(key));
    EXPECT_NE(HistoryFileName(HistoryKeyFor("")), HistoryFileName(key));
    EXPECT_EQ(HistoryKeyFor("").Text(), "(sample scene)\n0");
    // 16 hex digits and the suffix.
    EXPECT_EQ(HistoryFileName(key).size(), 16u + std::string(".history").size());
}

// The key, a newline and the size; then the views as the engine's bytes (stand-ins here: the
// wrapper does not read them).
HistoryKey Key() { return {"/models/a.obj", 1234}; }
const std::vector<uint8_t> kViews = {'N', 'V', 'R', 'H', 1, 2, 3, 4, 5};

TEST(HistoryFileBytes, LayoutIsTheDocumentedOne) {
    const std::vector<uint8_t> bytes = EncodeHistoryFile(Key(), kViews);
    const std::string key = "/models/a.obj\n1234";
    ASSERT_EQ(bytes.size(), 12 + key.size() + kViews.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "NVVH");
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 1);
    EXPECT_EQ(static_cast<size_t>(bytes[6] | bytes[7] << 8), key.size());
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 8 + static_cast<long>(key.size())), key);
    const size_t at = 8 + key.size();
    EXPECT_EQ(static_cast<size_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24), kViews.size());
    std::vector<uint8_t> views;
    EXPECT_EQ(DecodeHistoryFile(bytes, Key(), views), "");
    EXPECT_EQ(views, kViews);
}

TEST(HistoryFileBytes, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = EncodeHistoryFile(Key(), kViews);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> views = {9};
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_NE(DecodeHistoryFile(cut, Key(), views), "") << "cut to " << n;
        EXPECT_TRUE(views.empty());
    }
}

TEST(HistoryFileBytes, EveryChangedHeaderByteIsRefused) {
    // Every byte before the views: magic, version, lengths and key. (A changed byte among the
    // views is the engine's to refuse; see the session test below.)
    const std::vector<uint8_t> bytes = EncodeHistoryFile(Key(), kViews);
    for (size_t i = 0; i + kViews.size() < bytes.size(); ++i) {
        std::vector<uint8_t> damaged = bytes;
        damaged[i] ^= 0x01;
        std::vector<uint8_t> views;
        EXPECT_NE(DecodeHistoryFile(damaged, Key(), views), "") << "byte " << i;
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> views;
    EXPECT_EQ(DecodeHistoryFile(longer, Key(), views), "it has bytes after its views");
}

TEST(HistoryFileBytes, AnotherModelsFileIsRefusedAsSuch) {
    const std::vector<uint8_t> bytes = EncodeHistoryFile(HistoryKey{"/models/a.obj", 1235}, kViews);
    std::vector<uint8_t> views;
    EXPECT_EQ(DecodeHistoryFile(bytes, Key(), views), "it was written for another model");
    EXPECT_TRUE(views.empty());
}

// Two sessions on the sample scene, one after the other, keeping the history in a scratch
// state folder.
class KeptSessions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ChooseResources("/proc/self/exe", "en-US"); }

    // A session that moves the camera to `views` places (one history view each).
    static void Navigate(Session& session, int views) {
        for (int i = 0; i < views; ++i) {
            const float a = 0.3f * static_cast<float>(i + 1);
            session.PlaceCamera({12.0f * std::sin(a), 5.0f, 12.0f * std::cos(a)}, {0.0f, 1.0f, 0.0f});
        }
    }

    TempFolder state;
    ScopedVariable useState{"XDG_STATE_HOME", state.path};
    navora::platform::system::ManualClock clock{1000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    navora::platform::system::BasicWindow window{320, 240};
    KeptHistory kept{HistoryKeyFor(""), HistoryFolder()};
    std::ostringstream log;
};

TEST_F(KeptSessions, TheViewsOfOneRunStartTheNext) {
    ASSERT_EQ(kept.Path().rfind(state.path, 0), 0u) << "inside the scratch state folder";
    int recorded = 0;
    {
        Session first(window);
        ASSERT_TRUE(first.Start(SampleScene(), "sample"));
        EXPECT_FALSE(kept.Restore(first.Engine(), log));
        EXPECT_NE(log.str().find("no views kept for this model yet"), std::string::npos) << log.str();
        Navigate(first, 3);
        recorded = NavoraHistoryCount(first.Engine());
        ASSERT_GE(recorded, 3);
        ASSERT_TRUE(kept.Save(first.Engine(), log));
    }
    EXPECT_TRUE(fs::is_regular_file(kept.Path()));
    Session second(window);
    ASSERT_TRUE(second.Start(SampleScene(), "sample"));
    ASSERT_TRUE(kept.Restore(second.Engine(), log));
    // The restored views, then the view this run starts in.
    EXPECT_EQ(NavoraHistoryCount(second.Engine()), recorded + 1);
    EXPECT_NE(log.str().find(std::to_string(recorded) + " views restored"), std::string::npos) << log.str();
}

TEST_F(KeptSessions, ADamagedFileIsRefusedAndTheRunningViewsStay) {
    {
        Session first(window);
        ASSERT_TRUE(first.Start(SampleScene(), "sample"));
        Navigate(first, 2);
        ASSERT_TRUE(kept.Save(first.Engine(), log));
    }
    std::vector<char> bytes;
    {
        std::ifstream in(kept.Path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    // A byte among the engine's views: the wrapper passes them, the engine's check refuses.
    bytes[bytes.size() - 30] ^= 0x10;
    { std::ofstream(kept.Path(), std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size())); }

    Session second(window);
    ASSERT_TRUE(second.Start(SampleScene(), "sample"));
    Navigate(second, 1);
    const int running = NavoraHistoryCount(second.Engine());
    ASSERT_GE(running, 1);
    log.str("");
    EXPECT_FALSE(kept.Restore(second.Engine(), log));
    EXPECT_NE(log.str().find("refused: its views are damaged"), std::string::npos) << log.str();
    EXPECT_EQ(NavoraHistoryCount(second.Engine()), running);
}

TEST_F(KeptSessions, NothingToKeepWritesNoFile) {
    Session session(window);
    ASSERT_TRUE(session.Start(SampleScene(), "sample"));
    EXPECT_EQ(NavoraHistoryCount(session.Engine()), 0);
    EXPECT_FALSE(kept.Save(session.Engine(), log));
    EXPECT_FALSE(fs::exists(kept.Path()));
}

}  // namespace
}  // namespace navora::viewer
