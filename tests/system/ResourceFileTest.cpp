#include "platform/system/ResourceFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace navora::platform::system {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Navora::testing::RunInChild;

}  // namespace

void PrintTo(ResourceFileFault fault, std::ostream* os) { *os << ResourceFileFaultText(fault); }

namespace {

std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// CRC-32 bit by bit from its definition (reflected polynomial 0xEDB88320, inverted in and out).
std::uint32_t BitwiseCrc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// The checksum a file changed by hand would carry had it been written so (its own field as zero).
Bytes Resealed(Bytes b) {
    PutU32(b, 24, 0);
    PutU32(b, 24, BitwiseCrc32(b.data(), b.size()));
    return b;
}

const std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
const std::uint8_t kText[] = {'Z', 'o', 'o', 'm'};

// Three entries of three kinds: a named image, a numbered string, a cursor without data.
Bytes SmallModule() {
    const ResourceFileEntry entries[] = {
        {kNavoraResourceImage, -1, "FTfacemap", kPng, 0, 0},
        {kNavoraResourceString, 1003, "", kText, 0, 0},
        {kNavoraResourceCursor, -1, "HROrbit", {}, 16, -2},
    };
    return WriteResourceFile(entries);
}

TEST(Crc32, MatchesTheStandardCheckValueAndTheBitwiseDefinition) {
    // The check value every CRC-32 catalogue gives for "123456789".
    const std::string nine = "123456789";
    EXPECT_EQ(Crc32({reinterpret_cast<const std::uint8_t*>(nine.data()), nine.size()}), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
    // Every length around the eight-byte steps, whole and split in two at every point.
    std::mt19937 rng(7);
    Bytes data(70);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    for (std::size_t n = 0; n <= data.size(); ++n) {
        const std::span<const std::uint8_t> whole(data.data(), n);
        const std::uint32_t expected = BitwiseCrc32(data.data(), n);
        EXPECT_EQ(Crc32(whole), expected) << n;
        for (std::size_t split = 0; split <= n; ++split)
            ASSERT_EQ(Crc32(whole.subspan(split), Crc32(whole.first(split))), expected) << n << " split " << split;
    }
}

TEST(ResourceFile, LayoutOfOneEntryByHand) {
    const std::uint8_t data[] = {7, 8, 9};
    const ResourceFileEntry entry{kNavoraResourceImage, -1, "ab", data, 3, 4};
    const Bytes b = WriteResourceFile({&entry, 1});
    // 32 header + 32 entry + "ab\0" + 3 data bytes.
    ASSERT_EQ(b.size(), 70u);
    EXPECT_EQ(std::memcmp(b.data(), "NVRES\r\n\x1A", 8), 0);
    EXPECT_EQ(ReadU32(b, 8), 1u);    // version
    EXPECT_EQ(ReadU32(b, 12), 1u);   // count
    EXPECT_EQ(ReadU32(b, 16), 70u);  // size, low word
    EXPECT_EQ(ReadU32(b, 20), 0u);   // size, high word
    EXPECT_EQ(ReadU32(b, 28), 0u);   // reserved
    EXPECT_EQ(ReadU32(b, 32), std::uint32_t(kNavoraResourceImage));
    EXPECT_EQ(ReadU32(b, 36), 0xFFFFFFFFu);  // id -1
    EXPECT_EQ(ReadU32(b, 40), 64u);          // name offset
    EXPECT_EQ(ReadU32(b, 44), 2u);           // name size
    EXPECT_EQ(ReadU32(b, 48), 67u);          // data offset: after the name's NUL
    EXPECT_EQ(ReadU32(b, 52), 3u);
    EXPECT_EQ(ReadU32(b, 56), 3u);  // hot spot
    EXPECT_EQ(ReadU32(b, 60), 4u);
    EXPECT_EQ(Bytes(b.begin() + 64, b.end()), (Bytes{'a', 'b', 0, 7, 8, 9}));
    // The checksum over the file with its own field as zero.
    Bytes zeroed(b.begin(), b.begin() + 24);
    zeroed.insert(zeroed.end(), 4, 0);
    zeroed.insert(zeroed.end(), b.begin() + 28, b.end());
    EXPECT_EQ(ReadU32(b, 24), BitwiseCrc32(zeroed.data(), zeroed.size()));
}

TEST(ResourceFile, EntriesReadBackAsWritten) {
    const Bytes b = SmallModule();
    std::vector<NavoraResourceEntry> entries;
    ASSERT_EQ(CheckResourceFile(b, &entries), ResourceFileFault::kNone);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, kNavoraResourceImage);
    EXPECT_STREQ(entries[0].name, "FTfacemap");
    EXPECT_EQ(Bytes(entries[0].data, entries[0].data + entries[0].size), Bytes(std::begin(kPng), std::end(kPng)));
    EXPECT_EQ(entries[1].kind, kNavoraResourceString);
    EXPECT_EQ(entries[1].id, 1003);
    EXPECT_EQ(entries[1].name, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[1].data), entries[1].size), "Zoom");
    EXPECT_EQ(entries[2].kind, kNavoraResourceCursor);
    EXPECT_STREQ(entries[2].name, "HROrbit");
    EXPECT_EQ(entries[2].data, nullptr);
    EXPECT_EQ(entries[2].size, 0u);
    EXPECT_EQ(entries[2].hotSpotX, 16);
    EXPECT_EQ(entries[2].hotSpotY, -2);
    // The records point into the file's own bytes.
    EXPECT_GE(entries[0].data, b.data());
    EXPECT_LE(entries[0].data + entries[0].size, b.data() + b.size());
}

TEST(ResourceFile, AnEmptyTableIsAWholeFile) {
    const Bytes b = WriteResourceFile({});
    EXPECT_EQ(b.size(), 32u);
    std::vector<NavoraResourceEntry> entries(1);
    EXPECT_EQ(CheckResourceFile(b, &entries), ResourceFileFault::kNone);
    EXPECT_TRUE(entries.empty());
}

TEST(ResourceFile, TheWriterRefusesANameWithANulByte) {
    const ResourceFileEntry entry{kNavoraResourceImage, -1, std::string_view("a\0b", 3), kPng, 0, 0};
    EXPECT_TRUE(WriteResourceFile({&entry, 1}).empty());
}

// fuzz/make_corpus.py lays the format out on its own (Python's struct and zlib.crc32): its
// seed reads back with the entries it wrote.
TEST(ResourceFile, TheSeedOfAnotherWriterReadsBack) {
    std::ifstream in(std::string(NAVORA_FUZZ_CORPUS_DIR) + "resourcefile/three_entries.nvres", std::ios::binary);
    const Bytes b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<NavoraResourceEntry> entries;
    ASSERT_EQ(CheckResourceFile(b, &entries), ResourceFileFault::kNone);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_STREQ(entries[0].name, "FTfacemap");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[0].data), 4), "\x89PNG");
    EXPECT_EQ(entries[1].id, 1001);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[1].data), entries[1].size), "Zoom");
    EXPECT_STREQ(entries[2].name, "HROrbit");
    EXPECT_EQ(entries[2].size, 0u);
    EXPECT_EQ(entries[2].hotSpotX, 16);
}

struct FaultCase {
    const char* name;
    Bytes (*damage)(Bytes);
    ResourceFileFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Entry 0 (the image) has its record at 32: name offset 40, name size 44, data offset 48,
// data size 52. The count is at 12, the reserved word at 28.
const FaultCase kFaultCases[] = {
    {"Empty", [](Bytes) { return Bytes(); }, ResourceFileFault::kTooShort},
    {"ShorterThanTheHeader", [](Bytes b) { return Bytes(b.begin(), b.begin() + 31); }, ResourceFileFault::kTooShort},
    {"AnotherSignature",
     [](Bytes b) {
         b[0] = 0x7F;  // what a shared object starts with
         return Resealed(b);
     },
     ResourceFileFault::kNotModule},
    {"TextMangledLineEnd",
     [](Bytes b) {
         b[5] = '\n';  // "\r\n" turned into "\n" by a text-mode copy, shifting the rest
         b.erase(b.begin() + 6);
         return b;
     },
     ResourceFileFault::kNotModule},
    {"NewerVersion",
     [](Bytes b) {
         PutU32(b, 8, 2);
         return Resealed(b);
     },
     ResourceFileFault::kVersion},
    {"CutByOneByte", [](Bytes b) { return Bytes(b.begin(), b.end() - 1); }, ResourceFileFault::kSize},
    {"OneByteAppended",
     [](Bytes b) {
         b.push_back(0);
         return b;
     },
     ResourceFileFault::kSize},
    {"SizeAbove4GB",
     [](Bytes b) {
         PutU32(b, 20, 1);
         return Resealed(b);
     },
     ResourceFileFault::kSize},
    {"OneBitInTheData",
     [](Bytes b) {
         b[b.size() - 1] ^= 0x01;
         return b;
     },
     ResourceFileFault::kChecksum},
    {"OneBitInTheChecksum",
     [](Bytes b) {
         b[24] ^= 0x01;
         return b;
     },
     ResourceFileFault::kChecksum},
    {"OneBitInTheCount",
     [](Bytes b) {
         b[12] ^= 0x01;
         return b;
     },
     ResourceFileFault::kChecksum},
    {"ReservedWordSet",
     [](Bytes b) {
         PutU32(b, 28, 1);
         return Resealed(b);
     },
     ResourceFileFault::kTable},
    {"TableLongerThanTheFile",
     [](Bytes b) {
         PutU32(b, 12, 1000);
         return Resealed(b);
     },
     ResourceFileFault::kTable},
    {"CountBeyondAnyModule",
     [](Bytes b) {
         PutU32(b, 12, 0xFFFFFFFFu);
         return Resealed(b);
     },
     ResourceFileFault::kTable},
    {"DataPastTheEnd",
     [](Bytes b) {
         PutU32(b, 52, ReadU32(b, 52) + 1000);
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"DataWrappingAround",
     [](Bytes b) {
         PutU32(b, 48, 0xFFFFFFF0u);
         PutU32(b, 52, 0x20);
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"DataInsideTheTable",
     [](Bytes b) {
         PutU32(b, 48, 8);
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"EmptyDataWithAnOffset",
     [](Bytes b) {
         PutU32(b, 32 * 3 + 16, 100);  // the cursor (entry 2) has no data
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"NameWithoutItsNul",
     [](Bytes b) {
         b[ReadU32(b, 40) + ReadU32(b, 44)] = 'x';
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"NameWithANulInside",
     [](Bytes b) {
         b[ReadU32(b, 40) + 2] = 0;
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
    {"NamePastTheEnd",
     [](Bytes b) {
         PutU32(b, 40, static_cast<std::uint32_t>(b.size() - 2));
         return Resealed(b);
     },
     ResourceFileFault::kEntry},
};

class ResourceFileFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ResourceFileFaults, AreNamedAndLeaveNoEntries) {
    const Bytes bad = GetParam().damage(SmallModule());
    std::vector<NavoraResourceEntry> entries(2);
    EXPECT_EQ(CheckResourceFile(bad, &entries), GetParam().fault) << ResourceFileFaultText(CheckResourceFile(bad, nullptr));
    EXPECT_TRUE(entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ResourceFileFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Exhaustively on a small file, in a child process (a crash fails the test): every cut, each
// in a buffer of exactly its own length, and every single bit flipped.
TEST(ResourceFile, EveryCutAndEveryBitFlipIsRefused) {
    const Bytes good = SmallModule();
    EXPECT_EQ(RunInChild([&]() -> std::string {
                  for (std::size_t n = 0; n < good.size(); ++n) {
                      const Bytes cut(good.begin(), good.begin() + n);
                      if (CheckResourceFile(cut, nullptr) == ResourceFileFault::kNone)
                          return "cut to " + std::to_string(n) + " passes";
                  }
                  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
                      Bytes flipped = good;
                      flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
                      if (CheckResourceFile(flipped, nullptr) == ResourceFileFault::kNone)
                          return "bit " + std::to_string(bit) + " flipped passes";
                  }
                  return "";
              }),
              "");
}

// Random files that carry a correct signature, version, size and checksum, so that every
// structural check is reached: none is read outside its buffer (the sanitizer build would
// stop the child), and any it accepts has every entry inside the file.
TEST(ResourceFile, ConsistentlySealedRandomTablesStayInsideTheFile) {
    EXPECT_EQ(RunInChild([]() -> std::string {
                  std::mt19937 rng(11);
                  for (int round = 0; round < 2000; ++round) {
                      Bytes b = SmallModule();
                      // Random words over the entry table, some of them small enough to be offsets.
                      for (int k = 0; k < 3; ++k) {
                          const std::size_t at = 32 + 4 * (rng() % 24);
                          PutU32(b, at, rng() % 2 ? rng() % (b.size() + 8) : rng());
                      }
                      b = Resealed(b);
                      std::vector<NavoraResourceEntry> entries;
                      if (CheckResourceFile(b, &entries) != ResourceFileFault::kNone) continue;
                      for (const auto& e : entries) {
                          if (e.size && (e.data < b.data() + 128 || e.data + e.size > b.data() + b.size()))
                              return "round " + std::to_string(round) + ": data outside the payload";
                          if (e.name && (std::strlen(e.name) == 0 ||
                                         reinterpret_cast<const std::uint8_t*>(e.name) < b.data() + 128))
                              return "round " + std::to_string(round) + ": name outside the payload";
                      }
                  }
                  return "";
              }),
              "");
}

}  // namespace
}  // namespace navora::platform::system
