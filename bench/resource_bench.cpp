// What loading a resource module costs: opening the built "en-US" modules (read whole, checked,
// indexed) and releasing them again, against reading the same file into memory and nothing
// else, and the CRC-32 that the check runs over every byte.
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/system/ResourceFile.h"
#include "platform/system/ResourceModule.h"
#include "tests/support/BuiltModules.h"

namespace {

using navora::platform::system::ResourceModule;

// The file's bytes in one read into a buffer of its size, as the loader reads them.
std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_OpenModule(benchmark::State& state, const char* name) {
    const std::string path = Navora::testing::BuiltModule("en-US", name);
    const auto size = ReadWhole(path).size();
    if (size == 0) {
        state.SkipWithError("no built module");
        return;
    }
    for (auto _ : state) {
        // The only open of the file: each one reads and checks it again.
        auto module = ResourceModule::Open(path);
        benchmark::DoNotOptimize(module.get());
        if (!module) state.SkipWithError("the module did not open");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(BM_OpenModule, NavoraRes, "NavoraRes")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenModule, NavoraBridgeRes, "NavoraBridgeRes")->Unit(benchmark::kMicrosecond);

// The floor under opening: the file's bytes into memory.
void BM_ReadFileOnly(benchmark::State& state, const char* name) {
    const std::string path = Navora::testing::BuiltModule("en-US", name);
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = ReadWhole(path);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(BM_ReadFileOnly, NavoraRes, "NavoraRes")->Unit(benchmark::kMicrosecond);

void BM_Crc32(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    for (auto _ : state) benchmark::DoNotOptimize(navora::platform::system::Crc32(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Crc32)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
