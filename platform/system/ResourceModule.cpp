#include "platform/system/ResourceModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace navora::platform::system {

namespace {

// A table larger than this is not one of ours (ours hold a few hundred entries).
constexpr std::uint32_t kMaxEntries = 1u << 16;

std::span<const std::uint8_t> BytesOf(const NavoraResourceEntry* entry) {
    if (!entry || !entry->data || entry->size == 0) return {};
    return {entry->data, entry->size};
}

std::atomic<std::uint64_t> gNextSerial{1};

}  // namespace

ResourceModule::ResourceModule(std::string path, void* handle)
    : modulePath(std::move(path)), moduleHandle(handle), serial(gNextSerial.fetch_add(1)) {}

std::unique_ptr<ResourceModule> ResourceModule::Open(const std::string& path) {
    if (path.empty()) return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    std::unique_ptr<ResourceModule> module(new ResourceModule(path, handle));
    auto entry = reinterpret_cast<NavoraResourceTableFunction>(dlsym(handle, kNavoraResourceTableSymbol));
    const NavoraResourceTable* table = entry ? entry() : nullptr;
    if (!table || !module->Index(*table)) return nullptr;  // the destructor closes the handle
    return module;
}

ResourceModule::~ResourceModule() {
    if (moduleHandle) dlclose(moduleHandle);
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
