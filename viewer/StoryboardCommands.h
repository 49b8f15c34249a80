// StoryboardCommands: the viewer's storyboard — the headless script's storyboard commands, its
// file on disk, the shot dialog's opening for the viewer's dialog view, and rendering a
// storyboard's playback to numbered PNG frames.
//   storyboard show|hide           open or close the strip
//   storyboard record              the view as a new shot of the open sequence (a new sequence
//                                  when none is open)
//   storyboard play [shot|sequence|all] [loop]   the selected shot, the open sequence, or all
//   storyboard pause|resume|stop
//   storyboard select N            shot N (from 1) of the open sequence: selected, its dialog opens
//   storyboard move A B            shot A of the open sequence moves to place B
//   storyboard rename N TEXT       shot N gets the name TEXT (the rest of the line)
//   storyboard motion N NAME       shot N gets the motion NAME (kMotionNames) with its defaults
//   storyboard undo|redo
//   storyboard save FILE|load FILE the storyboard file (JSON)
//   storyboard get                 the storyboard as one JSON line
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "navora/NavoraStoryboard.h"

class INavoraEngine;

namespace navora::viewer {

class Session;
struct ScriptCommand;
struct Options;

inline constexpr int kStatusStoryboard = 6;  // a storyboard file that cannot be read or written

// "track-left", "track-right", "zoom-in", "zoom-out", "crane-up", "crane-down", "look", "orbit",
// "pan-zoom", "static", "keyframed" (motions 0..10).
extern const char* const kMotionNames;
const char* MotionName(int motion);
int MotionFor(const std::string& word);

// Parses a storyboard line (w[0] is the verb) into c; "" when it fits, else what was expected.
std::string ParseStoryboardCommand(const std::vector<std::string>& w, ScriptCommand& c);
// Runs a parsed storyboard command; what it prints goes to `out`, a refusal to `err`.
void RunStoryboardCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err);
// The storyboard as one JSON line (shown, state, open sequence, selected and playing shot, undo
// and redo, dialog, sequences with their shots); "null" without one.
std::string StoryboardJson(INavoraEngine* engine);

// The storyboard file at `path` replaces the engine's storyboard (made when there is none);
// false with `why` ("cannot read ...", or the file's problem) and the storyboard as it was.
bool LoadStoryboardFile(INavoraEngine* engine, const std::string& path, std::string& why);
bool SaveStoryboardFile(INavoraEngine* engine, const std::string& path, std::string& why);

// The shot properties dialog as the viewer's dialog view draws it: the values and, by control
// id, whether each control shows, is enabled, and its caption.
struct ShotDialogControl {
    int id = 0;
    bool shown = false;
    bool enabled = true;
    std::wstring caption;
};
struct ShotDialogView {
    NavoraShotDialog values;
    std::vector<ShotDialogControl> controls;
};
// Selects the shot (sequence and shot from 0) and opens its dialog; false without one.
bool OpenShotDialog(INavoraEngine* engine, int sequence, int shot, ShotDialogView& view);
// The open dialog's values and controls as they are now; false when none is open.
bool ReadShotDialog(INavoraEngine* engine, ShotDialogView& view);
// The user changed values: the controls follow (ReadShotDialog shows them), the shot gets them
// when the dialog closes (NavoraCloseShotDialog) or another shot is selected.
bool EditShotDialog(INavoraEngine* engine, const NavoraShotDialog& values);

// --render-storyboard FILE --fps N --out DIR: plays the whole storyboard from the start on a
// clock stepping 1/N s and writes each frame as DIR/frame_00000.png, ...; the exit status.
int RunRenderStoryboard(const Options& options, const std::string& executablePath);

}  // namespace navora::viewer
