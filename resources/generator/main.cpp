// navora_resgen: draws the pictures of one language and writes its two resource modules.
//
//   navora_resgen --source resources/de-DE --out build/resources/de-DE --modules build/lib/de-DE
//
// Reads <source>/NavoraRes.strings, NavoraBridgeRes.strings and Pictures.strings (lines
// "<id or key> <text>", '#' starts a comment line, \n \t \\ escapes), checks that every
// string the library asks for is there, and writes the module files
// <modules>/NavoraRes.nvres and <modules>/NavoraBridgeRes.nvres (ResourceFile.h; <modules> is
// <out> unless given) and every picture as <out>/png/<name>.png for inspection.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "platform/system/ResourceFile.h"

namespace fs = std::filesystem;
using namespace navora::resgen;
using navora::platform::system::kResourceFileExtension;
using navora::platform::system::ResourceFileEntry;
using navora::platform::system::WriteResourceFile;

namespace {

// Text ids 0..98 of the widgets are backed by these string resource ids (first, last).
constexpr int kWidgetStringRanges[][2] = {{1001, 1013}, {1101, 1107}, {1201, 1208}, {1301, 1311}, {1401, 1404},
                                          {1501, 1502}, {1601, 1602}, {1701, 1711}, {1801, 1809}, {1901, 1901},
                                          {1951, 1955}, {2001, 2002}, {2101, 2111}, {2201, 2213}};
// The shot properties dialog's strings.
constexpr int kDialogStringRange[2] = {10000, 10014};
// A string is read into a buffer of 1024 characters with its terminator.
constexpr std::size_t kMaxStringChars = 1023;

// main checks that Pictures.strings holds each of these keys before any picture is drawn. Further
// keys in the file are accepted, because nothing compares the table the other way round.
const char* kPictureKeys[] = {"face.top",   "face.bottom",   "face.right",    "face.left",
                              "face.back",  "face.front",    "compass.north", "compass.south",
                              "compass.west", "compass.east"};

// The constant false result lets a caller report and give up in one expression, either as return
// Fail(...) or as ok || Fail(...). main ignores the result where it returns an exit code instead.
bool Fail(const std::string& message) {
    std::cerr << "navora_resgen: " << message << "\n";
    return false;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that is the last character has no partner and is kept as it is. The test
        // also keeps the ++i below inside the string.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out.push_back(s[i]);
            continue;
        }
        const char c = s[++i];
        out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
    }
    return out;
}

// Counts code points by skipping UTF-8 continuation bytes, whose top two bits are 10. For example
// é is stored as C3 A9: C3 counts, A9 does not, so the result is 1 while size() is 2.
std::size_t Utf8Chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Reads "<key> <text>" lines.
bool ReadTable(const fs::path& path, std::map<std::string, std::string>& out) {
    std::ifstream in(path);
    if (!in) return Fail("cannot read " + path.string());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that error messages give the line
        // as an editor shows it.
        ++number;
        // A file with CRLF line ends may leave the carriage return on the line, where it would
        // become part of the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const auto keyEnd = line.find_first_of(" \t", start);
        // The text runs from the first non-blank after the key to the end of the line, so blanks
        // inside and after it are kept. A key with nothing but blanks behind it yields npos and is
        // refused.
        const auto textStart = keyEnd == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", keyEnd);
        if (textStart == std::string::npos) return Fail(path.string() + ":" + std::to_string(number) + ": no text");
        const std::string key = line.substr(start, keyEnd - start);
        // emplace does not overwrite, so a repeated key shows up as a false second member and
        // stops the run.
        if (!out.emplace(key, Unescape(line.substr(textStart))).second)
            return Fail(path.string() + ":" + std::to_string(number) + ": " + key + " given twice");
    }
    return true;
}

// Checks that the table holds exactly the ids of the ranges, each short enough.
bool ReadStrings(const fs::path& path, const std::vector<std::pair<int, int>>& ranges, std::map<int, std::string>& out) {
    std::map<std::string, std::string> table;
    if (!ReadTable(path, table)) return false;
    // The ranges include both ends, so {1501, 1502} asks for two ids. This set serves twice: the
    // first loop over the table refuses ids outside it, the last loop finds ids the table lacks.
    std::set<int> wanted;
    for (auto [first, last] : ranges)
        for (int id = first; id <= last; ++id) wanted.insert(id);
    for (const auto& [key, text] : table) {
        int id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // from_chars stops at the first character that is no digit and still reports success, so
        // the end pointer is compared too: 1001x parses as 1001 but is refused because the x is
        // left over.
        if (ec != std::errc() || end != key.data() + key.size() || !wanted.count(id))
            return Fail(path.string() + ": " + key + " is not a string id of this module");
        if (Utf8Chars(text) > kMaxStringChars) return Fail(path.string() + ": string " + key + " is too long");
        out.emplace(id, text);
    }
    for (int id : wanted) {
        if (!out.count(id)) return Fail(path.string() + ": string " + std::to_string(id) + " is missing");
    }
    return true;
}

// Writes a module file: its pictures (images, cursors or bitmaps) and strings. The file is
// written beside its place and renamed into it, so that a reader never sees half a module.
bool WriteModule(const fs::path& path, const std::vector<std::pair<int, Picture>>& pictures,
                 const std::map<int, std::string>& strings) {
    std::vector<ResourceFileEntry> entries;
    for (const auto& [kind, p] : pictures) {
        // Bitmaps are identified by number and carry an empty name; images and cursors are
        // identified by name and carry the id -1.
        const bool named = kind != kNavoraResourceBitmap;
        entries.push_back({static_cast<std::uint32_t>(kind), named ? -1 : p.id, named ? std::string_view(p.name) : "",
                           p.png, p.hotSpotX, p.hotSpotY});
    }
    // The text goes in as its UTF-8 bytes with an explicit length, which does not count a
    // terminator.
    for (const auto& [id, text] : strings) {
        entries.push_back({kNavoraResourceString, id, "",
                           {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0, 0});
    }
    const std::vector<std::uint8_t> bytes = WriteResourceFile(entries);
    if (bytes.empty()) return Fail("cannot lay out " + path.string());
    // The suffix is appended to the whole file name, so the partial file lies in the target's own
    // folder and the rename stays within one file system.
    fs::path partial = path;
    partial += ".partial";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) return Fail("cannot write " + partial.string());
    }
    std::error_code ec;
    // An existing module of that name is replaced. The error_code overload reports failure through
    // ec instead of throwing, so it ends in Fail like the others.
    fs::rename(partial, path, ec);
    return !ec || Fail("cannot write " + path.string() + ": " + ec.message());
}

bool WritePng(const fs::path& dir, const Picture& p) {
    // Empty data is how a picture that failed to draw is recognised here.
    if (p.png.empty()) return Fail("picture " + p.name + " could not be drawn");
    std::ofstream out(dir / (p.name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(p.png.data()), static_cast<std::streamsize>(p.png.size()));
    return out.good() || Fail("cannot write " + p.name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path source, out, modules;
    // Arguments are taken in pairs of option and value. An option at the very end without a value
    // is not looked at, and an unknown option is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source")) source = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--modules")) modules = argv[i + 1];
    }
    // Exit code 2 means wrong usage; the failures further down return 1.
    if (source.empty() || out.empty()) {
        std::cerr << "usage: navora_resgen --source <language folder> --out <folder> [--modules <folder>]\n";
        return 2;
    }
    if (modules.empty()) modules = out;
    std::map<int, std::string> widgetStrings, dialogStrings;
    std::map<std::string, std::string> texts;
    std::vector<std::pair<int, int>> widgetRanges;
    for (const auto& r : kWidgetStringRanges) widgetRanges.emplace_back(r[0], r[1]);
    // The chain stops at the first file that fails, and the reader has already printed the reason.
    if (!ReadStrings(source / "NavoraRes.strings", widgetRanges, widgetStrings) ||
        !ReadStrings(source / "NavoraBridgeRes.strings", {{kDialogStringRange[0], kDialogStringRange[1]}}, dialogStrings) ||
        !ReadTable(source / "Pictures.strings", texts)) {
        return 1;
    }
    for (const char* key : kPictureKeys) {
        if (!texts.count(key)) {
            Fail(std::string("Pictures.strings: ") + key + " is missing");
            return 1;
        }
    }

    // Folders that already exist are no error. ec is not examined: if a folder cannot be made, the
    // first write into it fails and reports that.
    std::error_code ec;
    fs::create_directories(out / "png", ec);
    fs::create_directories(modules, ec);
    // Each list becomes one module: bridge takes the bitmaps and is written with the dialog
    // strings, res takes everything else and is written with the widget strings.
    std::vector<std::pair<int, Picture>> res, bridge;
    for (auto& p : CubeImages(texts)) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : ToolImages()) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : NavbarImages()) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : WheelImages(texts)) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : HistoryImages()) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : StoryboardImages()) res.emplace_back(kNavoraResourceImage, std::move(p));
    for (auto& p : Cursors()) res.emplace_back(kNavoraResourceCursor, std::move(p));
    for (auto& p : BridgeBitmaps()) bridge.emplace_back(kNavoraResourceBitmap, std::move(p));
    // All pictures of both lists are checked and written before the first module, so a picture
    // that could not be drawn leaves existing modules untouched.
    for (const auto* list : {&res, &bridge}) {
        for (const auto& [kind, p] : *list) {
            if (!WritePng(out / "png", p)) return 1;
        }
    }
    if (!WriteModule(modules / (std::string("NavoraRes") + kResourceFileExtension), res, widgetStrings) ||
        !WriteModule(modules / (std::string("NavoraBridgeRes") + kResourceFileExtension), bridge, dialogStrings)) {
        return 1;
    }
    return 0;
}
