// Damaged resource modules in a library folder: cut short at any length, bytes changed at
// random, another kind of file or a folder in their place. Each one counts as missing: loading
// fails with the one "Locale Resource Error" message naming the "en-US" path, nothing stays
// loaded, and the process goes on. Every load runs in a child process, so a crash fails the
// case instead of ending the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ResourceModules.h"
#include "navora/INavoraEngine.h"
#include "navora/Resources.h"
#include "platform/system/ResourceFile.h"
#include "support/BuiltModules.h"
#include "support/ChildProcess.h"
#include "support/RecordingMessageSink.h"
#include "support/ScratchFolder.h"

namespace Navora {
namespace {

namespace fs = std::filesystem;
namespace sys = navora::platform::system;
using Bytes = std::vector<std::uint8_t>;
using sys::testing::RecordingMessageSink;
using sys::testing::ScratchFolder;
using testing::BuiltLibraryDir;
using testing::BuiltModule;
using testing::RunInChild;

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// CRC-32 bit by bit from its definition (reflected polynomial 0xEDB88320, inverted in and out),
// independent of the loader's table-driven one.
std::uint32_t BitwiseCrc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Writes the checksum a changed file would have had if it had been written so (the checksum
// field, bytes 24..27, counts as zero), so that the checks after the checksum are reached.
Bytes Resealed(Bytes b) {
    PutU32(b, 24, 0);
    PutU32(b, 24, BitwiseCrc32(b));
    return b;
}

// The end of the entry table: a 32-byte header and 32 bytes per entry (count at byte 12).
std::size_t TableEnd(const Bytes& b) { return 32 + 32 * std::size_t(ReadU32(b, 12)); }

Bytes CutTo(const Bytes& b, std::size_t size) { return Bytes(b.begin(), b.begin() + std::min(size, b.size())); }

// count distinct bytes, chosen by seed, each changed to another value.
Bytes ChangeRandomBytes(Bytes b, unsigned seed, std::size_t count) {
    std::mt19937 rng(seed);
    std::set<std::size_t> at;
    while (at.size() < std::min(count, b.size())) at.insert(rng() % b.size());
    for (std::size_t i : at) b[i] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    return b;
}

// The built module, and a PNG and a shared object of the build to put in its place.
const Bytes& Good(const std::string& name) {
    static std::map<std::string, Bytes> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, ReadBytes(BuiltModule("en-US", name))).first;
    return it->second;
}

Bytes SomePng() {
    auto module = ResourceModule::Open(BuiltModule("en-US", kResourceModuleName));
    const auto png = module ? module->FindImage("FTfacemap") : std::span<const std::uint8_t>{};
    return Bytes(png.begin(), png.end());
}

struct Damage {
    const char* name;
    std::function<Bytes(const Bytes& good)> apply;  // null: a folder of the module's name instead
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage kDamages[] = {
    {"Empty", [](const Bytes&) { return Bytes(); }},
    {"OneByte", [](const Bytes& b) { return CutTo(b, 1); }},
    {"HalfAHeader", [](const Bytes& b) { return CutTo(b, 16); }},
    {"HeaderOnly", [](const Bytes& b) { return CutTo(b, 32); }},
    {"CutInTheEntryTable", [](const Bytes& b) { return CutTo(b, TableEnd(b) - 5); }},
    {"CutAtTheEndOfTheTable", [](const Bytes& b) { return CutTo(b, TableEnd(b)); }},
    {"CutTo4KB", [](const Bytes& b) { return CutTo(b, 4096); }},
    {"CutToHalf", [](const Bytes& b) { return CutTo(b, b.size() / 2); }},
    {"LastByteMissing", [](const Bytes& b) { return CutTo(b, b.size() - 1); }},
    {"OneByteAppended", [](Bytes b) {
         b.push_back(0);
         return b;
     }},
    {"OneBitInThePayload", [](Bytes b) {
         b[b.size() - 100] ^= 0x10;
         return b;
     }},
    {"OneBitInTheEntryTable", [](Bytes b) {
         b[TableEnd(b) - 20] ^= 0x01;
         return b;
     }},
    {"OneBitInTheChecksum", [](Bytes b) {
         b[25] ^= 0x80;
         return b;
     }},
    {"Garbage4KBInTheMiddle",
     [](Bytes b) {
         std::mt19937 rng(4096);
         const std::size_t from = std::min(b.size() / 2, b.size() - std::min<std::size_t>(b.size(), 4096));
         for (std::size_t i = from; i < std::min(b.size(), from + 4096); ++i)
             b[i] ^= static_cast<std::uint8_t>(1 + rng() % 255);
         return b;
     }},
    {"TwoRandomBytes", [](const Bytes& b) { return ChangeRandomBytes(b, 2, 2); }},
    {"SixteenRandomBytes", [](const Bytes& b) { return ChangeRandomBytes(b, 16, 16); }},
    {"OneInEveryHundredBytes", [](const Bytes& b) { return ChangeRandomBytes(b, 100, b.size() / 100); }},
    // Rewritten by an unknown writer: consistent, but of a format version this reader does not know.
    {"NewerFormatVersion", [](Bytes b) {
         PutU32(b, 8, 2);
         return Resealed(b);
     }},
    // Written consistently but with an entry pointing past the end of the file.
    {"EntryPastTheEnd", [](Bytes b) {
         PutU32(b, 32 + 16, static_cast<std::uint32_t>(b.size()));  // the first entry's data offset
         return Resealed(b);
     }},
    {"SharedObjectInItsPlace", [](const Bytes&) { return ReadBytes(BuiltLibraryDir() + "libNavoraPlatform.so"); }},
    {"PngInItsPlace", [](const Bytes&) { return SomePng(); }},
    {"TextInItsPlace", [](const Bytes&) { return Bytes{'L', 'o', 'c', 'a', 'l', 'e', '=', 'd', 'e', '\n'}; }},
    {"FolderInItsPlace", nullptr},
};

// A library folder with both "en-US" modules, one of them (name) replaced by what is given.
class DamagedModuleFolder {
public:
    explicit DamagedModuleFolder(std::string damagedName) : name(std::move(damagedName)) {
        for (const char* module : {kResourceModuleName, kBridgeResourceModuleName}) {
            if (module != name) folder.Link("lib/en-US/" + Path(module).filename().string(), BuiltModule("en-US", module));
        }
    }
    fs::path Path(const std::string& module) const {
        return folder.Path() / "lib" / "en-US" / (module + sys::kResourceFileExtension);
    }
    void Put(const Bytes& bytes) const { WriteBytes(Path(name), bytes); }
    void PutFolder() const { fs::create_directories(Path(name)); }

    // "" when loading both modules fails with exactly one resource error naming the damaged
    // module's path and nothing stays loaded; otherwise what happened instead.
    std::string RefusedOnce() const {
        RecordingMessageSink sink;
        LanguageEnvironment env;
        env.libraryDir = (folder.Path() / "lib").string() + "/";
        env.messages = &sink;
        ResourceModuleSet set;
        if (set.Load(env)) return name + " loaded";
        if (set.Resources() || set.BridgeResources()) return "a module stayed loaded";
        if (sink.messages.size() != 1) return std::to_string(sink.messages.size()) + " messages";
        const auto& shown = sink.messages[0];
        if (shown.caption != kResourceErrorCaption) return "caption '" + shown.caption + "'";
        if (shown.text != kResourceErrorText + Path(name).string()) return "text '" + shown.text + "'";
        return "";
    }

private:
    ScratchFolder folder;
    std::string name;
};

class DamagedModule : public ::testing::TestWithParam<std::tuple<const char*, Damage>> {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    }
};

TEST_P(DamagedModule, GivesTheResourceErrorOnceAndNoCrash) {
    const auto& [name, damage] = GetParam();
    const Bytes& good = Good(name);
    ASSERT_GT(good.size(), TableEnd(good));
    DamagedModuleFolder folder(name);
    if (damage.apply) {
        const Bytes bad = damage.apply(good);
        if (bad == good) GTEST_SKIP() << "the module is " << good.size() << " bytes long: " << damage.name << " leaves it whole";
        folder.Put(bad);
    } else {
        folder.PutFolder();
    }
    EXPECT_EQ(RunInChild([&] { return folder.RefusedOnce(); }), "");
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedModule,
                         ::testing::Combine(::testing::Values(kResourceModuleName, kBridgeResourceModuleName),
                                            ::testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

class DamagedModuleSweep : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    }
};

// Every length of the header and the first three entries byte by byte, the bytes around the
// end of the entry table and the file's last bytes, and the rest of the file in 512 steps:
// each cut is refused once.
TEST_P(DamagedModuleSweep, EveryTruncationLengthInSteps) {
    const Bytes& good = Good(GetParam());
    DamagedModuleFolder folder(GetParam());
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n < 32 + 3 * 32; ++n) lengths.insert(n);
    for (std::size_t n = TableEnd(good) - 2; n <= TableEnd(good) + 2; ++n) lengths.insert(n);
    for (std::size_t k = 0; k < 512; ++k) lengths.insert(good.size() * k / 512);
    for (std::size_t n = good.size() - 4; n < good.size(); ++n) lengths.insert(n);
    EXPECT_EQ(RunInChild([&]() -> std::string {
                  for (std::size_t n : lengths) {
                      folder.Put(CutTo(good, n));
                      if (std::string why = folder.RefusedOnce(); !why.empty())
                          return "cut to " + std::to_string(n) + " bytes: " + why;
                  }
                  return "";
              }),
              "");
}

// 500 single bytes, chosen at random over the whole file, each changed to a random other value.
TEST_P(DamagedModuleSweep, RandomSingleByteChanges) {
    const Bytes& good = Good(GetParam());
    DamagedModuleFolder folder(GetParam());
    EXPECT_EQ(RunInChild([&]() -> std::string {
                  for (unsigned seed = 1; seed <= 500; ++seed) {
                      folder.Put(ChangeRandomBytes(good, seed, 1));
                      if (std::string why = folder.RefusedOnce(); !why.empty())
                          return "seed " + std::to_string(seed) + ": " + why;
                  }
                  return "";
              }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Modules, DamagedModuleSweep,
                         ::testing::Values(kResourceModuleName, kBridgeResourceModuleName),
                         [](const auto& info) { return std::string(info.param); });

// The sweep's own check, on the whole module: it loads without a message.
TEST(DamagedModuleFolder, TheUndamagedModulesLoadWithoutAMessage) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    DamagedModuleFolder folder(kResourceModuleName);
    folder.Put(Good(kResourceModuleName));
    EXPECT_EQ(RunInChild([&] { return folder.RefusedOnce(); }), "NavoraRes loaded");
}

// A damaged module of the chosen language is passed over like a missing one: the "en-US"
// module loads in its place, without a message.
TEST(DamagedModuleFolder, ADamagedModuleOfTheChosenLanguageFallsBackToEnUs) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    ScratchFolder folder;
    const std::string ext = sys::kResourceFileExtension;
    for (const char* module : {kResourceModuleName, kBridgeResourceModuleName})
        folder.Link("lib/en-US/" + std::string(module) + ext, BuiltModule("en-US", module));
    folder.Link("lib/de-DE/" + std::string(kBridgeResourceModuleName) + ext, BuiltModule("de-DE", kBridgeResourceModuleName));
    // The German widget module cut short.
    WriteBytes(folder.Path() / "lib/de-DE" / (std::string(kResourceModuleName) + sys::kResourceFileExtension),
               CutTo(ReadBytes(BuiltModule("de-DE", kResourceModuleName)), 4096));
    folder.Write("settings/machine/SOFTWARE/Corvane/Velmont/Settings", "Locale=de-DE\n");
    EXPECT_EQ(RunInChild([&]() -> std::string {
                  sys::SettingsStore store(
                      {(folder.Path() / "settings/machine").string(), (folder.Path() / "settings/user").string()});
                  RecordingMessageSink sink;
                  LanguageEnvironment env;
                  env.libraryDir = (folder.Path() / "lib").string() + "/";
                  env.settings = &store;
                  env.messages = &sink;
                  ResourceModuleSet set;
                  if (!set.Load(env)) return "nothing loaded";
                  if (!sink.messages.empty()) return "a message: " + sink.messages[0].text;
                  const std::string res = LanguageFolderOf(set.Resources(), env);
                  const std::string bridge = LanguageFolderOf(set.BridgeResources(), env);
                  if (res != "en-US" || bridge != "de-DE") return "modules from " + res + " and " + bridge;
                  return "";
              }),
              "");
}

// What a host sees whose library folder is `dir`: "engine" when it gets one, otherwise the
// messages its handler was shown ("no engine, 1 message(s): Locale Resource Error").
std::string HostOutcome(const std::string& dir) {
    struct Shown {
        int count = 0;
        std::string captions;
    } shown;
    NavoraSetMessageHandler(
        [](const char* caption, const char*, int, void* context) {
            auto* s = static_cast<Shown*>(context);
            ++s->count;
            s->captions += caption;
        },
        &shown);
    ShutdownResources();
    NavoraSetResourceFolder(dir.c_str());
    INavoraEngine* engine = nullptr;
    NavoraEngine::CreateInstance(&engine);
    NavoraInitializeResources();  // repeats the first answer: no second message
    if (engine) {
        engine->Release();
        return "engine";
    }
    return "no engine, " + std::to_string(shown.count) + " message(s): " + shown.captions;
}

// Through the exported boundary, as a host meets it: a widget module cut to 4 KB in the folder
// the host names gives the host's handler one "Locale Resource Error" and no engine, where the
// whole module in the same place gives an engine.
TEST(DamagedModuleFolder, AHostGetsTheMessageOnceAndNoEngine) {
    if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
    DamagedModuleFolder folder(kResourceModuleName);
    const std::string dir = folder.Path(kResourceModuleName).parent_path().parent_path().string();
    folder.Put(Good(kResourceModuleName));
    EXPECT_EQ(RunInChild([&] {
                  const std::string outcome = HostOutcome(dir);
                  return outcome == "engine" ? "" : outcome;
              }),
              "");
    folder.Put(CutTo(Good(kResourceModuleName), 4096));
    EXPECT_EQ(RunInChild([&] {
                  const std::string outcome = HostOutcome(dir);
                  return outcome == "no engine, 1 message(s): Locale Resource Error" ? "" : outcome;
              }),
              "");
}

}  // namespace
}  // namespace Navora
