// CommaDecimalLocale: the process switched, for the object's lifetime, to a numeric locale that
// writes a comma before the decimals (de_DE.UTF-8), as a host may switch it: setlocale(LC_ALL)
// for printf and strtod, and std::locale::global for streams made afterwards. Both come back
// as they were at the end.
//
// When the machine lacks the locale (scripts/setup.sh generates it), it is compiled with
// localedef into a folder of the temporary directory, shared by later runs, and found through
// LOCPATH. When neither gives a locale that writes "0,5", Available() is false and Missing()
// says what is missing.
//
//   CommaDecimalLocale comma;
//   if (!comma.Available()) GTEST_SKIP() << comma.Missing();
#pragma once

#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace Navora::testing {

class CommaDecimalLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaDecimalLocale() : previousC(std::setlocale(LC_ALL, nullptr)), previousCpp(std::locale()) {
        if (const char* path = std::getenv("LOCPATH"))
            previousLocPath = path;
        if (!std::setlocale(LC_ALL, kName) && !UseCompiledLocale())
            return;
        try {
            std::locale::global(std::locale(kName));
        } catch (const std::runtime_error&) {
            missing = std::string("the C++ library does not know the locale ") + kName;
            return;
        }
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        if (std::string(text) != "0,5") {
            missing = std::string(kName) + " writes 0.5 as '" + text + "', not with a comma";
            return;
        }
        available = true;
    }
    ~CommaDecimalLocale() {
        std::locale::global(previousCpp);
        std::setlocale(LC_ALL, previousC.c_str());
        if (setLocPath) {
            if (previousLocPath)
                setenv("LOCPATH", previousLocPath->c_str(), 1);
            else
                unsetenv("LOCPATH");
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Available() const { return available; }
    const std::string& Missing() const { return missing; }

private:
    // Compiles the locale once into <temp>/navora-locales-<uid>/ (each run into a folder of its
    // own, renamed into place, so that parallel tests never see half a locale) and selects it.
    bool UseCompiledLocale() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path root =
            fs::temp_directory_path(ec) / ("navora-locales-" + std::to_string(getuid()));
        const fs::path target = root / kName;
        if (!fs::exists(target / "LC_NUMERIC", ec)) {
            fs::create_directories(root, ec);
            const fs::path work = root / ("partial-" + std::to_string(getpid()));
            fs::remove_all(work, ec);
            fs::create_directories(work, ec);
            // -c: write the locale even when its sources give warnings.
            const std::string command =
                "localedef -c -i de_DE -f UTF-8 '" + (work / kName).string() + "' >/dev/null 2>&1";
            const int status = std::system(command.c_str());
            if (fs::exists(work / kName / "LC_NUMERIC", ec))
                fs::rename(work / kName, target, ec);
            fs::remove_all(work, ec);
            if (!fs::exists(target / "LC_NUMERIC", ec)) {
                missing = std::string("the locale ") + kName +
                          " is not installed and could not be compiled (localedef -i de_DE -f "
                          "UTF-8 gave " +
                          std::to_string(status) +
                          "; it needs the package locales): run scripts/setup.sh";
                return false;
            }
        }
        setenv("LOCPATH", root.c_str(), 1);
        setLocPath = true;
        if (std::setlocale(LC_ALL, kName))
            return true;
        missing = std::string("the compiled locale ") + target.string() + " does not load";
        return false;
    }

    std::string previousC;
    std::locale previousCpp;
    std::optional<std::string> previousLocPath;
    bool setLocPath = false;
    bool available = false;
    std::string missing;
};

}  // namespace Navora::testing
