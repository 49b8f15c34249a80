// Leak reports the sanitizer build must not count: allocations that third-party libraries make
// once per process and never free. Read by LeakSanitizer at exit; unused in other builds.

// fontconfig keeps parts of its parsed configuration (loaded on the first font lookup) without
// any pointer to them left. Visible by default: the build hides symbols, and the sanitizer
// runtime looks this one up by name.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           // assimp's PLY importer loses a mesh on some malformed files (a regression input).
           "leak:libassimp.so\n";
}
