// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Write(relative, text) creates the parents it needs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace navora::platform::system::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "navora-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as a string with a final '/'.
    std::string Dir() const { return path_.string() + "/"; }

    std::filesystem::path Write(std::string_view relative, std::string_view text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A symbolic link at relative pointing to target, with the parents it needs.
    void Link(std::string_view relative, const std::filesystem::path& target) const {
        const auto link = path_ / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }

private:
    std::filesystem::path path_;
};

}  // namespace navora::platform::system::testing
