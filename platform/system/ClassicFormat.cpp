#include "platform/system/ClassicFormat.h"

#include <locale.h>

#include <cstdio>

namespace navora::platform::system {

namespace {

// The C locale as an object of its own; made once and kept for the process.
locale_t ClassicLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Makes the C locale the calling thread's for its lifetime (uselocale is per thread, so other
// threads and the host's own setting are untouched) and restores what was there before.
class ScopedClassicLocale {
public:
    ScopedClassicLocale()
        : previous(ClassicLocale() ? uselocale(ClassicLocale()) : static_cast<locale_t>(nullptr)) {}
    ~ScopedClassicLocale() {
        if (previous)
            uselocale(previous);
    }
    ScopedClassicLocale(const ScopedClassicLocale&) = delete;
    ScopedClassicLocale& operator=(const ScopedClassicLocale&) = delete;

private:
    locale_t previous;
};

}  // namespace

int VFormatClassic(char* buffer, std::size_t size, const char* format, va_list args) {
    ScopedClassicLocale classic;
    return std::vsnprintf(buffer, size, format, args);
}

int FormatClassic(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = VFormatClassic(buffer, size, format, args);
    va_end(args);
    return n;
}

std::string ClassicString(const char* format, ...) {
    char small[256];
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int n = VFormatClassic(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        VFormatClassic(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

}  // namespace navora::platform::system
