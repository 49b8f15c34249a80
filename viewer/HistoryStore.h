// HistoryStore: the camera history kept from one run of the viewer to the next. At exit the
// views the engine recorded (cameras only) go into a small file in the user's state folder, one
// file per model, keyed by the model's absolute path and size; at start they come back, and the
// view the viewer starts in follows them.
//
//   KeptHistory kept(HistoryKeyFor(options.model), HistoryFolder());
//   session.Start(model, title, axes);
//   kept.Restore(session.Engine(), std::cerr);   // a missing or refused file: a message only
//   ... the session runs ...
//   kept.Save(session.Engine(), std::cerr);      // before the session ends
//
// The file wraps the engine's own checked format of saved views (NavoraHistory.h) in a header
// that names the model, all little-endian:
//   offset  size  field
//   0       4     magic "NVVH"
//   4       2     version (1)
//   6       2     key length n (at most kMaxHistoryKey)
//   8       n     the key: the model's path, a newline, its size in bytes in decimal
//   8 + n   4     length m of the saved views
//   12 + n  m     the saved views
// A file whose sizes do not add up, of another magic or version, made for another model, or
// whose views the engine refuses is refused whole and the running views stay as they are.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class INavoraEngine;

namespace navora::viewer {

inline constexpr uint16_t kHistoryFileVersion = 1;
inline constexpr size_t kMaxHistoryKey = 4096;
// Far more than the engine's 100 views take (about 14 kB); a larger file is not one of ours.
inline constexpr uintmax_t kMaxHistoryFile = 16u << 20;

// The folder the files go into: $XDG_STATE_HOME/navora-viewer/history, or
// $HOME/.local/state/navora-viewer/history when XDG_STATE_HOME is unset, empty or not an
// absolute path; "" when neither names an absolute folder.
std::string HistoryFolder();

// What a model's views are kept under.
struct HistoryKey {
    std::string path;   // the model file's absolute path; "(sample scene)" without a file
    uintmax_t size = 0; // its size in bytes; 0 for the sample scene
    // The key as the file spells it: path, newline, size.
    std::string Text() const;
};
// The key of a model file ("" for the sample scene): its path made absolute with the links
// resolved, and its size (0 when it cannot be read).
HistoryKey HistoryKeyFor(const std::string& modelPath);
// The file name of a key: 16 hex digits of the key text's 64-bit FNV-1a hash, ".history".
std::string HistoryFileName(const HistoryKey& key);

// The file's bytes for the saved views of `key`.
std::vector<uint8_t> EncodeHistoryFile(const HistoryKey& key, const std::vector<uint8_t>& views);
// The saved views of a file made for `key`: "" with `views` filled in, or why the file is
// refused (with `views` empty). The views themselves are checked by the engine.
std::string DecodeHistoryFile(const std::vector<uint8_t>& bytes, const HistoryKey& key, std::vector<uint8_t>& views);

// One model's kept history. Restore and Save write one line to `log` for what they did or
// refused; neither throws, and a refusal changes nothing in the engine.
class KeptHistory {
public:
    // folder "" keeps nothing (both say so).
    KeptHistory(HistoryKey key, std::string folder);

    // Reads the model's file and appends its views to the engine's history, then records the
    // current camera after them. False when there was no file, it was refused, or there is
    // no engine or history.
    bool Restore(INavoraEngine* engine, std::ostream& log);
    // Writes the engine's views to the model's file (through a temporary file renamed over
    // it, so that an interrupted write leaves the old file). Nothing is written when there are
    // no views and no file to replace. False when nothing was written.
    bool Save(INavoraEngine* engine, std::ostream& log);

    // The model's file: folder / HistoryFileName(key); "" without a folder.
    const std::string& Path() const { return path; }

private:
    HistoryKey key;
    std::string folder;
    std::string path;
};

}  // namespace navora::viewer
