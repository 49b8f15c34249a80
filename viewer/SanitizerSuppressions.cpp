// Leak reports the sanitizer build of the viewer must not count: allocations that third-party
// libraries make once per process and never free, fontconfig's parsed configuration (first
// font lookup) and the display libraries behind SDL's video subsystem. Read by LeakSanitizer
// at exit; unused in other builds.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libX11.so\n"
           "leak:libSDL2\n"
           "leak:libdbus-1.so\n"
           "leak:libxcb.so\n";
}
