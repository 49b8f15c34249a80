// A loaded resource module: a data file holding a table of images, cursors, strings and
// bitmaps (ResourceFile.h). Opening reads the whole file into memory, checks it (size,
// signature, version, checksum, every entry inside the file) and indexes its table; nothing of
// a file that fails the check is used. Opens of the same file share one copy, freed with the
// last module object.
//
//   auto module = ResourceModule::Open(dir + "en-US/NavoraRes.nvres");
//   if (module) { auto png = module->FindImage("FTfacemap"); ... }
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/ResourceTable.h"

namespace navora::platform::system {

// A cursor picture with the pixel its pointer acts at (from the top-left corner).
struct CursorResource {
    std::span<const std::uint8_t> png;
    int hotSpotX = 0;
    int hotSpotY = 0;
};

class ResourceModule {
public:
    // The module at path, or null when the file cannot be read or is not a whole module file
    // (cut short, damaged, of another format or version).
    static std::unique_ptr<ResourceModule> Open(const std::string& path);

    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // The path the module was opened with.
    const std::string& Path() const { return modulePath; }
    // The loaded file's handle; two opens of the same (unchanged) file share it.
    void* NativeHandle() const { return moduleHandle; }
    // A number no other module object of this process has had or will have (even one opened
    // later at the same address): what caches of decoded resources key on.
    std::uint64_t Serial() const { return serial; }

    // PNG bytes of the named image; empty when the module has no such image.
    std::span<const std::uint8_t> FindImage(std::string_view name) const;
    // The named cursor; false (and out untouched) when absent.
    bool FindCursor(std::string_view name, CursorResource& out) const;
    // UTF-8 text of string id; false (and out untouched) when absent.
    bool FindString(int id, std::string_view& out) const;
    // PNG bytes of bitmap id; empty when absent.
    std::span<const std::uint8_t> FindBitmap(int id) const;

    // The string as a wide-character load would give it into a buffer of bufferChars
    // characters: at most bufferChars - 1 characters, cleared when absent. Returns the count.
    std::size_t LoadString(int id, std::wstring& out, std::size_t bufferChars = 1024) const;

private:
    ResourceModule(std::string path, void* handle);
    bool Index(const NavoraResourceTable& table);

    std::string modulePath;
    void* moduleHandle = nullptr;  // owned reference to the shared loaded file
    std::uint64_t serial;
    // Views into the loaded file's bytes; valid while the module is open.
    std::map<std::string, const NavoraResourceEntry*, std::less<>> images;
    std::map<std::string, const NavoraResourceEntry*, std::less<>> cursors;
    std::map<int, const NavoraResourceEntry*> strings;
    std::map<int, const NavoraResourceEntry*> bitmaps;
};

// Decodes UTF-8 into wide characters; a malformed sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace navora::platform::system
