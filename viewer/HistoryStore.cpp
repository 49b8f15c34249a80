// Sections: [folder and key] [file bytes] [restore and save]
#include "viewer/HistoryStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "navora/INavoraEngine.h"
#include "navora/NavoraHistory.h"

namespace navora::viewer {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'N', 'V', 'V', 'H'};
constexpr size_t kFixedSize = 12;  // magic, version, key length, views length
const char* const kSampleSceneKey = "(sample scene)";

// Only the low 16 bits of the value are written, so a caller must keep it at or below 65535. The
// low byte goes first: 300 (0x012C) becomes 2C 01.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
// Reads four bytes with no length check of its own; DecodeHistoryFile tests the size before each
// call.
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// A variable naming an absolute folder, or "" (the XDG rules ignore relative paths).
std::string AbsoluteFolderFrom(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || value[0] != '/') return "";
    return value;
}

}  // namespace

// [folder and key]
std::string HistoryFolder() {
    std::string state = AbsoluteFolderFrom("XDG_STATE_HOME");
    if (state.empty()) {
        const std::string home = AbsoluteFolderFrom("HOME");
        if (home.empty()) return "";
        state = (fs::path(home) / ".local" / "state").string();
    }
    return (fs::path(state) / "navora-viewer" / "history").string();
}

// This text is both hashed into the file name and stored in the header, so a change to its
// spelling makes the files already written unreachable.
std::string HistoryKey::Text() const { return path + "\n" + std::to_string(size); }

HistoryKey HistoryKeyFor(const std::string& modelPath) {
    HistoryKey key;
    if (modelPath.empty()) {
        key.path = kSampleSceneKey;
        return key;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(modelPath, ec);
    if (ec) absolute = modelPath;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing model still gets
    // a key. If resolving fails, the absolute path stands in, and if even that failed, the path as
    // given.
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    key.path = (ec ? absolute : resolved).string();
    const uintmax_t size = fs::file_size(key.path, ec);
    // On failure file_size returns the largest uintmax_t, which must not end up in the key, hence
    // the 0.
    key.size = ec ? 0 : size;
    return key;
}

std::string HistoryFileName(const HistoryKey& key) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const char c : key.Text()) {
        // Where char is signed, a byte above 127 would be sign-extended and flip the upper bits of
        // the hash, so a path with non-ASCII letters would get another name. The cast keeps it to
        // 0..255.
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.history", static_cast<unsigned long long>(hash));
    return name;
}

// [file bytes]
std::vector<uint8_t> EncodeHistoryFile(const HistoryKey& key, const std::vector<uint8_t>& views) {
    const std::string text = key.Text();
    std::vector<uint8_t> out;
    // An empty result means "too large"; a real file has at least the 12 fixed bytes, so Save can
    // tell the two apart. The limits also keep both lengths within their 16-bit and 32-bit fields.
    if (text.size() > kMaxHistoryKey || views.size() > kMaxHistoryFile) return out;
    out.reserve(kFixedSize + text.size() + views.size());
    out.insert(out.end(), kMagic, kMagic + 4);
    Put16(out, kHistoryFileVersion);
    Put16(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    Put32(out, static_cast<uint32_t>(views.size()));
    out.insert(out.end(), views.begin(), views.end());
    return out;
}

std::string DecodeHistoryFile(const std::vector<uint8_t>& bytes, const HistoryKey& key, std::vector<uint8_t>& views) {
    views.clear();
    // Eight bytes cover the magic, the version and the key length, so the reads at offsets 4 and 6
    // stay inside the buffer.
    if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
        return "it is not a history file of this viewer";
    }
    const uint32_t version = Get16(&bytes[4]);
    if (version != kHistoryFileVersion) {
        return "it has version " + std::to_string(version) + ", this viewer reads version " +
               std::to_string(kHistoryFileVersion);
    }
    const size_t keyLength = Get16(&bytes[6]);
    // This has to come before the views' length is read: that field sits behind the key, and
    // kFixedSize already counts its four bytes. With a key of 20 bytes the length is at 28..31,
    // the views start at 32, and 100 bytes of views make a file of 132.
    if (keyLength > kMaxHistoryKey || bytes.size() < kFixedSize + keyLength) return "it is cut short";
    const std::string text(bytes.begin() + 8, bytes.begin() + 8 + static_cast<std::ptrdiff_t>(keyLength));
    const size_t viewsLength = Get32(&bytes[8 + keyLength]);
    const size_t expected = kFixedSize + keyLength + viewsLength;
    if (viewsLength > kMaxHistoryFile || bytes.size() < expected) return "it is cut short";
    if (bytes.size() > expected) return "it has bytes after its views";
    // The file name is only a hash, so two models could share one, or a file could have been
    // copied under another name. The full key decides.
    if (text != key.Text()) return "it was written for another model";
    views.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kFixedSize + keyLength), bytes.end());
    return "";
}

// [restore and save]
KeptHistory::KeptHistory(HistoryKey historyKey, std::string stateFolder)
    : key(std::move(historyKey)), folder(std::move(stateFolder)) {
    // Without a folder the path stays empty, which is what Restore and Save test.
    if (!folder.empty()) path = (fs::path(folder) / HistoryFileName(key)).string();
}

bool KeptHistory::Restore(INavoraEngine* engine, std::ostream& log) {
    const std::string prefix = "navora-viewer: history: ";
    if (path.empty()) {
        log << prefix << "no state folder (neither XDG_STATE_HOME nor HOME is an absolute path); views are not kept\n";
        return false;
    }
    if (engine == nullptr || NavoraHistoryCount(engine) < 0) {
        log << prefix << "no camera history to restore into\n";
        return false;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        log << prefix << "no views kept for this model yet (" << path << ")\n";
        return false;
    }
    auto refuse = [&](const std::string& why) {
        log << prefix << path << " refused: " << why << "; nothing restored\n";
        return false;
    };
    if (!fs::is_regular_file(status)) return refuse("it is not a regular file");
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return refuse("its size cannot be read");
    // The size is bounded before the buffer is allocated, so a huge file costs no memory.
    if (size > kMaxHistoryFile) return refuse("it is larger than any history file");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // The read fails if the file shrank since its size was taken, and the peek catches one that
    // grew. An empty file passes here and is refused by DecodeHistoryFile as too short.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        return refuse("it cannot be read whole");
    }
    std::vector<uint8_t> views;
    if (const std::string why = DecodeHistoryFile(bytes, key, views); !why.empty()) return refuse(why);
    // The engine has to accept the bytes before RestoreRewindHistory is called.
    if (views.empty() || !NavoraHistorySetSaved(engine, views.data(), static_cast<int>(views.size()))) {
        return refuse("its views are damaged");
    }
    const int before = NavoraHistoryCount(engine);
    engine->RestoreRewindHistory();
    // The number restored is the growth of the history: 1 view before and 13 after gives 12.
    const int restored = NavoraHistoryCount(engine) - before;
    // The view this run starts in comes after the restored ones, so that a step back goes to
    // the newest of them and the next navigation starts from here.
    if (restored > 0) NavoraHistoryRecordView(engine);
    log << prefix << restored << (restored == 1 ? " view" : " views") << " restored from " << path << "\n";
    return restored > 0;
}

bool KeptHistory::Save(INavoraEngine* engine, std::ostream& log) {
    const std::string prefix = "navora-viewer: history: ";
    if (path.empty() || engine == nullptr) return false;
    const int count = NavoraHistoryCount(engine);
    std::error_code ec;
    // With no views but an older file present, the save goes on, so that the old views can be
    // replaced.
    if (count < 0 || (count == 0 && !fs::exists(path, ec))) return false;
    engine->SaveRewindHistory();
    const int size = NavoraHistorySavedSize(engine);
    // A negative size is taken as 0, since the cast to size_t would turn it into an enormous
    // allocation.
    std::vector<uint8_t> views(static_cast<size_t>(size > 0 ? size : 0));
    if (size <= 0 || !NavoraHistoryGetSaved(engine, views.data(), size)) {
        log << prefix << "the engine gave no views to keep; " << path << " left as it was\n";
        return false;
    }
    const std::vector<uint8_t> bytes = EncodeHistoryFile(key, views);
    if (bytes.empty()) {
        log << prefix << "the model's path is too long to key a file; views are not kept\n";
        return false;
    }
    fs::create_directories(folder, ec);
    // The process id keeps two viewers from writing the same temporary file. It lies beside the
    // target because a rename replaces a file in one step only within one file system.
    const std::string temporary = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        written = out && out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may reach the disk only on closing, so a full disk can first show here.
        // The stream is therefore checked after close and before the rename replaces the old file.
        out.close();
        written = written && !out.fail();
    }
    if (written) {
        fs::rename(temporary, path, ec);
        written = !ec;
    }
    if (!written) {
        // A failed removal is ignored; the message reports the write that failed. A folder that
        // could not be created also ends here, because the temporary file cannot be opened.
        fs::remove(temporary, ec);
        log << prefix << "cannot write " << path << "; views are not kept\n";
        return false;
    }
    log << prefix << count << (count == 1 ? " view" : " views") << " kept in " << path << "\n";
    return true;
}

}  // namespace navora::viewer
