#include "platform/system/ResourceModule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/system/ResourceFile.h"

namespace navora::platform::system {

namespace {

// A table larger than this is not one of ours (ours hold a few hundred entries).
constexpr std::uint32_t kMaxEntries = 1u << 16;

std::span<const std::uint8_t> BytesOf(const NavoraResourceEntry* entry) {
    if (!entry || !entry->data || entry->size == 0) return {};
    return {entry->data, entry->size};
}

std::atomic<std::uint64_t> gNextSerial{1};

// What tells one file on disk from another, and a file from its rewritten self.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    auto Tie() const { return std::tie(device, inode, size, modifiedNs); }
    bool operator<(const FileIdentity& other) const { return Tie() < other.Tie(); }
};

// A module file read whole and checked; its entries point into its bytes. Shared by every
// module object opened on the same file, counted by references.
struct LoadedFile {
    FileIdentity identity;
    std::vector<std::uint8_t> bytes;
    std::vector<NavoraResourceEntry> entries;
    NavoraResourceTable table{};
    int references = 0;
};

using LoadedFiles = std::map<FileIdentity, LoadedFile*>;  // owns the files until their last release

// The table of loaded files exists only while some module holds a file: made by the first
// acquire, freed by the last release, so that a library unloaded after its modules were closed
// leaves nothing behind. The mutex is constant-initialised and needs no destructor, so modules
// held by other static objects can still be released during exit.
std::mutex gFilesMutex;
LoadedFiles* gFiles = nullptr;

// Reads exactly size bytes from fd; false when the file ends early or reading fails.
bool ReadWhole(int fd, std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The checked file at path, one more reference to it; null when it cannot be read or is not
// a whole module file. The bytes are read into memory rather than mapped: a file cut short
// under a mapping would fault on access instead of failing the check.
LoadedFile* AcquireFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > kResourceFileMaxSize) {
        close(fd);
        return nullptr;
    }
    FileIdentity identity{info.st_dev, info.st_ino, info.st_size,
                          std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    {
        std::lock_guard lock(gFilesMutex);
        auto it = gFiles ? gFiles->find(identity) : LoadedFiles::iterator{};
        if (gFiles && it != gFiles->end()) {
            ++it->second->references;
            close(fd);
            return it->second;
        }
    }
    auto file = std::make_unique<LoadedFile>();
    file->identity = identity;
    file->bytes.resize(static_cast<std::size_t>(info.st_size));
    const bool read = ReadWhole(fd, file->bytes.data(), file->bytes.size());
    close(fd);
    if (!read || CheckResourceFile(file->bytes, &file->entries) != ResourceFileFault::kNone) return nullptr;
    file->table = {kNavoraResourceMagic, kNavoraResourceVersion, static_cast<std::uint32_t>(file->entries.size()),
                   file->entries.data()};

    std::lock_guard lock(gFilesMutex);
    if (!gFiles) gFiles = new LoadedFiles;
    // Another thread may have read the same file meanwhile: its copy is the one shared.
    auto [it, added] = gFiles->emplace(identity, file.get());
    if (added) file.release();
    ++it->second->references;
    return it->second;
}

void ReleaseFile(LoadedFile* file) {
    std::lock_guard lock(gFilesMutex);
    if (--file->references > 0) return;
    gFiles->erase(file->identity);
    delete file;
    if (gFiles->empty()) {
        delete gFiles;
        gFiles = nullptr;
    }
}

}  // namespace

ResourceModule::ResourceModule(std::string path, void* handle)
    : modulePath(std::move(path)), moduleHandle(handle), serial(gNextSerial.fetch_add(1)) {}

std::unique_ptr<ResourceModule> ResourceModule::Open(const std::string& path) {
    if (path.empty()) return nullptr;
    LoadedFile* file = AcquireFile(path);
    if (!file) return nullptr;
    std::unique_ptr<ResourceModule> module(new ResourceModule(path, file));
    if (!module->Index(file->table)) return nullptr;  // the destructor releases the file
    return module;
}

ResourceModule::~ResourceModule() {
    if (moduleHandle) ReleaseFile(static_cast<LoadedFile*>(moduleHandle));
}

bool ResourceModule::Index(const NavoraResourceTable& table) {
    if (table.magic != kNavoraResourceMagic || table.version != kNavoraResourceVersion) return false;
    if (table.count > kMaxEntries || (table.count > 0 && !table.entries)) return false;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const NavoraResourceEntry* e = &table.entries[i];
        if (e->size > 0 && !e->data) continue;
        switch (e->kind) {
            case kNavoraResourceImage:
                if (e->name) images.emplace(e->name, e);
                break;
            case kNavoraResourceCursor:
                if (e->name) cursors.emplace(e->name, e);
                break;
            case kNavoraResourceString:
                strings.emplace(e->id, e);
                break;
            case kNavoraResourceBitmap:
                bitmaps.emplace(e->id, e);
                break;
            default:
                break;  // a kind this loader does not know is skipped
        }
    }
    return true;
}

std::span<const std::uint8_t> ResourceModule::FindImage(std::string_view name) const {
    auto it = images.find(name);
    return it == images.end() ? std::span<const std::uint8_t>{} : BytesOf(it->second);
}

bool ResourceModule::FindCursor(std::string_view name, CursorResource& out) const {
    auto it = cursors.find(name);
    if (it == cursors.end() || BytesOf(it->second).empty()) return false;
    out.png = BytesOf(it->second);
    out.hotSpotX = it->second->hotSpotX;
    out.hotSpotY = it->second->hotSpotY;
    return true;
}

bool ResourceModule::FindString(int id, std::string_view& out) const {
    auto it = strings.find(id);
    if (it == strings.end()) return false;
    const NavoraResourceEntry* e = it->second;
    out = e->size ? std::string_view(reinterpret_cast<const char*>(e->data), e->size) : std::string_view();
    return true;
}

std::span<const std::uint8_t> ResourceModule::FindBitmap(int id) const {
    auto it = bitmaps.find(id);
    return it == bitmaps.end() ? std::span<const std::uint8_t>{} : BytesOf(it->second);
}

std::size_t ResourceModule::LoadString(int id, std::wstring& out, std::size_t bufferChars) const {
    out.clear();
    std::string_view text;
    if (bufferChars == 0 || !FindString(id, text)) return 0;
    out = WideFromUtf8(text);
    if (out.size() > bufferChars - 1) out.resize(bufferChars - 1);
    return out.size();
}

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3, min = 0x10000;
        } else {
            out.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (j <= static_cast<std::size_t>(extra) || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(L'\xFFFD');
            i += j;  // skip the lead byte and the continuation bytes that were valid
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += j;
    }
    return out;
}

}  // namespace navora::platform::system
