// Options: the viewer's command line.
//
//   navora-viewer [MODEL] [--size WxH] [--lang LANG] [--up AXIS] [--front AXIS] [--no-history]
//   navora-viewer --headless --script FILE --out DIR [--size WxH] [--lang LANG] [--up AXIS]
//                 [--front AXIS] [--no-history] [--storyboard FILE] [MODEL]
//   navora-viewer --render-storyboard FILE --fps N --out DIR [--size WxH] [--lang LANG] [MODEL]
#pragma once

#include <iosfwd>
#include <string>

namespace navora::viewer {

inline constexpr int kStatusUsage = 2;     // a bad command line or script line
inline constexpr int kStatusModel = 3;     // the model cannot be read
inline constexpr int kStatusNoDisplay = 4; // window mode without a display
inline constexpr int kStatusOutput = 5;    // a snapshot cannot be written

struct Options {
    std::string model;  // "" for the sample scene
    int width = 960;
    int height = 640;
    std::string language;  // "" for the user's own
    bool headless = false;
    std::string script;
    std::string out;
    bool help = false;
    int up = 0;     // the document's up axis (Axes.h code), 0: the model's default
    int front = 0;  // its front axis
    bool keepHistory = true;  // read the camera history at start and write it at exit (HistoryStore.h)
    std::string storyboard;        // a storyboard file loaded at start
    std::string renderStoryboard;  // a storyboard file whose playback is rendered to frames
    int fps = 0;                   // the frame rate of that rendering
};

// False, with `why`, for an unknown option, a missing value, a bad size or axis, or an up and
// a front axis that are parallel.
bool ParseOptions(int argc, char** argv, Options& options, std::string& why);

// The --help text: both modes, the script language, the call names and the window keys.
std::string HelpText();

// Runs the mode; the result is the process's exit status.
int RunHeadless(const Options& options, const std::string& executablePath);
int RunWindow(const Options& options, const std::string& executablePath);

// The model of the options: the file, or the sample scene without one. False, with `why`,
// when the file cannot be read.
class Model;
bool LoadOptionsModel(const Options& options, Model& model, std::string& why);

// The document's axes: the sample scene's, or the model file's defaults (Axes.h), with --up and
// --front put in. False, with `why`, when an axis given is parallel to the other default.
struct DocumentAxes;
bool ResolveAxes(const Options& options, const Model& model, DocumentAxes& axes, std::string& why);

// What a run without a window needs before it starts: the model, its axes and the output
// folder (made when missing). 0, or the exit status, with the message written to `err`.
int PrepareHeadlessRun(const Options& options, Model& model, DocumentAxes& axes, std::ostream& err);

// The name the document goes by (the cube's label, the window title): the model's file name
// without its folders, or "sample scene".
std::string DocumentName(const Options& options);

}  // namespace navora::viewer
