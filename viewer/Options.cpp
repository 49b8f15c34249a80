/*
 * Turns the command line into an Options value and that value into what a run needs: a model, its
 * axes and an output folder. ParseOptions checks what the arguments alone can show; conflicts that
 * depend on the model's default axes surface later in ResolveAxes, once the model is loaded.
 * Failures travel as a false result with a message in why, and PrepareHeadlessRun is where they
 * become printed lines and exit statuses. An empty model path stands for the sample scene
 * throughout, so loading, axes and document name all test for it. The help text is kept here by
 * hand, apart from the call list, which is built from CallTable.
 */
#include "viewer/Options.h"

#include <charconv>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "viewer/Axes.h"
#include "viewer/Model.h"
#include "viewer/Script.h"

namespace navora::viewer {

namespace {

// Splits at the first x and reads both sides, so 960x640 gives 960 and 640. A second x ends up in
// the height part and fails there: 12x34x5 leaves 34x5, which is not a whole number. The width is
// stored before the height is checked, so 800x0 returns false with width already 800; callers must
// not use the outputs after a failure.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        // from_chars skips no spaces and takes no plus sign, and it reports an empty string or an
        // overflowing number through ec. Comparing ptr with the end rejects trailing characters
        // such as the p in 640p, which it would otherwise leave unread. A minus sign does parse,
        // and the lower bound of 1 then refuses the result.
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && ptr == s.data() + s.size() && out >= 1 && out <= kMaxScriptSide;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

// Walks the arguments once from index 1, past the program name, and stops at the first error.
// Fields are written as they are met, so after a false result options holds whatever came before
// the error. An option given twice keeps its last value, whereas a second model file is an error.
// Rules that involve several options wait until the loop has ended, which lets the options come in
// any order.
bool ParseOptions(int argc, char** argv, Options& options, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference and advances it, so the loop does not read the value again as an
        // argument of its own. The value is taken even when it starts with a dash; --up -z depends
        // on that.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                why = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so an unknown option later on the line still fails. The
            // flag lifts the required-companion checks at the end, letting --headless --help pass
            // without a script or folder, but not the check for parallel axes.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-history") {
            options.keepHistory = false;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--out") {
            if (!value(options.out)) return false;
        } else if (arg == "--lang") {
            if (!value(options.language)) return false;
        } else if (arg == "--size") {
            std::string size;
            if (!value(size)) return false;
            if (!ParseSize(size, options.width, options.height)) {
                why = "--size expects WxH with whole numbers from 1 to " + std::to_string(kMaxScriptSide) + ", not '" +
                      size + "'";
                return false;
            }
        } else if (arg == "--storyboard") {
            if (!value(options.storyboard)) return false;
        } else if (arg == "--render-storyboard") {
            if (!value(options.renderStoryboard)) return false;
        } else if (arg == "--fps") {
            std::string text;
            if (!value(text)) return false;
            // ParseInt delivers its whole number in a double. The range of 1 to 1000 makes the
            // cast below exact, and it leaves 0 free to mean that --fps was not given.
            double fps = 0;
            if (!ParseInt(text, 1, 1000, fps)) {
                why = "--fps expects a whole number of frames a second from 1 to 1000, not '" + text + "'";
                return false;
            }
            options.fps = static_cast<int>(fps);
        } else if (arg == "--up" || arg == "--front") {
            std::string text;
            if (!value(text)) return false;
            // Both axis options share this branch, and the argument's own text picks the field to
            // fill and names the option in the message.
            const std::optional<int> axis = ParseAxis(text);
            if (!axis) {
                why = arg + " expects one of +x, -x, +y, -y, +z, -z, not '" + text + "'";
                return false;
            }
            (arg == "--up" ? options.up : options.front) = *axis;
        } else if (!arg.empty() && arg[0] == '-') {
            // The known options were all tested above, so what still starts with a dash is
            // unknown, a lone dash included. A model whose name begins with a dash can be given
            // with a folder in front, as in ./-part.obj.
            why = "unknown option '" + arg + "'";
            return false;
        } else if (options.model.empty()) {
            // An empty argument also lands here and leaves the path empty, so the sample scene
            // stays chosen and a later argument can still name the model.
            options.model = arg;
        } else {
            why = "one model file only ('" + options.model + "' and '" + arg + "')";
            return false;
        }
    }
    // Compares the axes only when both were given, since 0 means that the model's default applies
    // and the model is not loaded yet. Opposite directions lie on one line too, so --up +y with
    // --front -y is refused just like +y with +y. ResolveAxes deals with a single given axis.
    if (options.up != 0 && options.front != 0 && AxesParallel(options.up, options.front)) {
        why = "--up " + AxisName(options.up) + " and --front " + AxisName(options.front) +
              " are parallel; give two axes across each other";
        return false;
    }
    // Frames need a rate and a folder, and neither has a usable default: fps is still 0 and out
    // still empty if the options were left out. If --headless is given as well, the next check
    // applies on top and asks for a script too.
    if (!options.renderStoryboard.empty() && !options.help && (options.fps == 0 || options.out.empty())) {
        why = "--render-storyboard needs --fps N and --out DIR";
        return false;
    }
    if (options.headless && !options.help && (options.script.empty() || options.out.empty())) {
        why = "--headless needs --script FILE and --out DIR";
        return false;
    }
    return true;
}

// Loading the sample scene cannot fail here, so why is written only on the path that reads a file.
bool LoadOptionsModel(const Options& options, Model& model, std::string& why) {
    if (options.model.empty()) {
        model = SampleScene();
        return true;
    }
    return LoadModelFile(options.model, model, why);
}

// Needs the model already loaded, because the axes named in the file's own metadata feed the
// defaults. The defaults go in first and the given options replace them, so one option can clash
// with the default of the other. For an STL file, with up +z and front -y, --up +y alone is
// parallel to the default front and fails, although ParseOptions accepted it; adding --front +z
// resolves that.
bool ResolveAxes(const Options& options, const Model& model, DocumentAxes& axes, std::string& why) {
    axes = options.model.empty() ? SampleSceneAxes() : DefaultAxesFor(options.model, model.fileAxes);
    return ApplyAxisOptions(axes, options.up, options.front, why);
}

// Stops at the first failure and returns its status, with one message line on err. The order
// matters: the axes depend on the loaded model, and the folder comes last so that an unreadable
// model or a bad axis leaves no new folder behind. An axis conflict counts as a usage error, since
// the command line caused it. On a nonzero result model and axes may be only partly set up and
// should not be used.
int PrepareHeadlessRun(const Options& options, Model& model, DocumentAxes& axes, std::ostream& err) {
    std::string why;
    if (!LoadOptionsModel(options, model, why)) {
        err << "navora-viewer: " << why << "\n";
        return kStatusModel;
    }
    if (!ResolveAxes(options, model, axes, why)) {
        err << "navora-viewer: " << why << "\n";
        return kStatusUsage;
    }
    std::error_code ec;
    // Creates missing parent folders as well. Its result is ignored because the test below settles
    // the matter: a folder that already exists passes, while a regular file of that name or a
    // failed creation does not. Passing ec makes both calls report file system errors there
    // instead of throwing.
    std::filesystem::create_directories(options.out, ec);
    if (!std::filesystem::is_directory(options.out, ec)) {
        err << "navora-viewer: cannot create the output folder " << options.out << "\n";
        return kStatusOutput;
    }
    return 0;
}

// For models/gear.stl this gives gear.stl. A path ending in a separator has an empty filename
// part, and then the whole path is returned so that the name is never blank.
std::string DocumentName(const Options& options) {
    if (options.model.empty()) return "sample scene";
    const std::string name = std::filesystem::path(options.model).filename().string();
    return name.empty() ? options.model : name;
}

// Builds the text from one long literal, the rows of the call table and a closing literal. The
// literal repeats facts that live elsewhere, and nothing ties them together: the option names of
// ParseOptions, the 960x640 default of Options, the tool keys of Navigation and the tool names in
// kToolNames. A change to one of those needs the same change here.
std::string HelpText() {
    std::string text =
        "Usage:\n"
        "  navora-viewer [MODEL] [--size WxH] [--lang LANG] [--up AXIS] [--front AXIS]\n"
        "                [--no-history]\n"
        "  navora-viewer --headless --script FILE --out DIR [--size WxH] [--lang LANG]\n"
        "                [--up AXIS] [--front AXIS] [--no-history] [--storyboard FILE] [MODEL]\n"
        "  navora-viewer --render-storyboard FILE --fps N --out DIR [--size WxH] [--lang LANG]\n"
        "                [MODEL]\n"
        "\n"
        "--storyboard FILE loads a storyboard file (JSON) at start. --render-storyboard plays the\n"
        "whole storyboard of FILE once on a clock stepping 1/N s and writes every frame to\n"
        "DIR/frame_00000.png, frame_00001.png, ... (for any video encoder), without a window.\n"
        "\n"
        "MODEL is any file assimp reads (OBJ, STL, PLY, glTF, ...); without one the sample scene\n"
        "is shown. LANG names the resource language folder (en-US, de-DE). The window is 960x640\n"
        "unless --size says otherwise.\n"
        "Points are read in single precision (the model library's: about 7 digits, which is\n"
        "all a model far from the origin keeps). One lying farther from the origin than 1000\n"
        "times its size is moved to it, its box centre subtracted in double precision after\n"
        "the node transforms, so that drawing it loses nothing more; its cameras are then\n"
        "given in the moved coordinates.\n"
        "\n"
        "--up and --front name the model's up axis and the axis its front faces (+x, -x, +y, -y,\n"
        "+z, -z; not parallel): the cube's Front looks at that side and the tools keep that up.\n"
        "Without them: the file's own axes where its metadata names them (FBX), else by format:\n"
        "  glTF, OBJ, PLY and others  up +y, front +z\n"
        "  COLLADA, 3DS               up +y, front +z (the reader turns the file's up axis to +y)\n"
        "  STL                        up +z, front -y\n"
        "  the sample scene           up +y, front -z\n"
        "The menu changes them while the viewer runs; the script line 'view' prints them.\n"
        "\n"
        "The camera history (the rewind wedge's views) is kept from one run to the next: at exit\n"
        "its views go into $XDG_STATE_HOME/navora-viewer/history/ (~/.local/state/... without\n"
        "it), one file per model by its path and size, and the next run on the same model starts\n"
        "with them. A file that is damaged or another model's is refused with a message.\n"
        "--no-history neither reads nor writes it.\n"
        "\n"
        "Window mode: the mouse and the keyboard go to the navigation engine.\n"
        "  left drag     the selected tool (orbit at start)\n"
        "  O  orbit      P  pan            Z  zoom (drag; a click zooms a step, Shift out)\n"
        "  W  window zoom (drag a rectangle; Control centres it)\n"
        "  K  look (drag to turn the view about the eye)\n"
        "  M  look-move (look; the arrow keys slide while dragging)\n"
        "  A  look-at (click a surface: the view flies to face it)\n"
        "  G  walk (hold the button: the cursor's offset from the ring steers, above walks\n"
        "     forward; Up / Down raise and lower the eye; + shows the fast-walk cursors)\n"
        "  U  height (drag up or down to raise or lower the eye)\n"
        "  R  roll (drag sideways to turn the view about its axis)\n"
        "  middle drag   pan               Shift + middle drag   orbit\n"
        "  mouse wheel   zoom toward the cursor\n"
        "  F             fit the view      L   level the view\n"
        "  H             set the current view as home (the cube's home button goes there)\n"
        "  C             cube compass on/off   T   cube label on/off\n"
        "  B             back to the previous view of the camera history\n"
        "  X             the next host tool: pan, orbit, zoom, turntable, none; while one is\n"
        "                chosen the left button drives it (orbit: Control turns vertically,\n"
        "                Shift horizontally, both or a press near a corner rolls; turntable:\n"
        "                Shift keeps the first axis), Escape cancels its drag\n"
        "  N             open the navigation wheel at the cursor (the last kind), or close it;\n"
        "                the menu's \"Navigation wheel...\" opens any of the seven kinds\n"
        "  S             open or close the storyboard strip (recorded shots; also the bar's\n"
        "                storyboard button); Delete removes the selected shot, Escape stops\n"
        "                playback\n"
        "  navigation bar (under the cube): cube on/off, the wheels (the arrow lists all seven),\n"
        "                customise (which buttons show), its grip drags it to an edge\n"
        "  right click (in the view or on the cube) or the cube's menu button: the viewer's menu\n"
        "                (home, fit, set home, orthographic/perspective, cube corner, size,\n"
        "                compass, label, up and front axes); click an item, Escape or a click\n"
        "                outside closes it\n"
        "  Escape        closes the menu; otherwise it goes to the engine (it does not quit)\n"
        "  Control+Q or the window's close button   quit\n"
        "\n"
        "Headless mode runs the script on a virtual clock and writes snapshots into DIR.\n"
        "Script commands, one a line ('#' starts a comment), window pixels with y down:\n"
        "  size W H                      resize the window\n"
        "  move X Y                      move the mouse\n"
        "  press X Y [left|middle|right] press a button (left by default)\n"
        "  release X Y [BUTTON]          release it\n"
        "  drag X0 Y0 X1 Y1 [STEPS] [BUTTON]  press, STEPS moves a frame apart (10), release\n"
        "  scroll NOTCHES                mouse wheel at the mouse (wheel zoom toward it), positive\n"
        "                                away from the user; fractions are parts of a notch\n"
        "  key down|up|tap NAME          shift, control, space, up, down, left, right, plus,\n"
        "                                keypadplus, escape, a-z, 0-9: the window's keys\n"
        "                                (key down control, key tap q ends the script)\n"
        "  wait MS                       advance the clock, an Update every 16 ms\n"
        "  snap NAME                     write DIR/NAME.png of the whole window\n"
        "  camera                        print the host camera as one JSON line\n"
        "  camera set EX EY EZ TX TY TZ  put the eye at E looking at T (the document's up, same field)\n"
        "  tool NAME                     select the tool a left drag uses (orbit at start): orbit,\n"
        "                                pan, zoom, window, look, lookmove, lookat, walk, height,\n"
        "                                roll or none\n"
        "  trigger NAME                  the host tool a left drag drives instead: pan, orbit,\n"
        "                                zoom, turntable, or none (back to the selected tool)\n"
        "  history back                  back to the previous view of the camera history\n"
        "  history count                 print \"history N\", N views recorded (-1: no history)\n"
        "  history scrub X               hold the open wheel's rewind wedge until the timeline\n"
        "                                shows, drag to window x X (scrubbing), release there\n"
        "  menu                          print the open menu's items on one line\n"
        "  menu choose N|TEXT            choose item N (from 0) or the item of that text\n"
        "  menu where N|TEXT             print the middle pixel of that item's row (to click it)\n"
        "  view DX DY DZ [UX UY UZ]      look along a direction at the target (same distance)\n"
        "  view                          print the document's axes: view: up +y front +z (...)\n"
        "  cube get                      print the cube settings and state as one JSON line\n"
        "  cube find INDEX               print the window pixel of cube region INDEX (0..57)\n"
        "                                found by the cube's own hit test\n"
        "  cube button 2..5              print the middle pixel of the home, lock, menu or label\n"
        "                                button\n"
        "  cube set FIELD VALUE          change a cube setting; FIELD one of\n"
        "                                enabled corner sizeIndex inactiveOpacityIndex\n"
        "                                dragOrbitOption fitAfterTransition animateTransitions\n"
        "                                keepUpright compassShown focusLocked labelShown\n"
        "                                labelStyle (0|1), label TEXT, northAngle DEG|nan\n"
        "  wheel open KIND               open the wheel of KIND at the mouse: 0..6 or object,\n"
        "                                building, full, 2d, mini-object, mini-building, mini-full\n"
        "  wheel close                   close it\n"
        "  wheel drag WEDGE DX DY        press the open kind's WEDGE (center, close, forward, look,\n"
        "                                menu, orbit, pan, rewind, walk, updown, zoom), drag by\n"
        "                                DX DY in 10 frames, release\n"
        "  wheel find WEDGE              print the window pixel of that wedge\n"
        "  wheel get                     print the wheel (kind, centre, size, hovered wedge) as JSON\n"
        "  navbar click ID|NAME          click a bar item: close, customize, grip, more, cube,\n"
        "                                storyboard, a wheel kind name, or its id 1..13\n"
        "  navbar dock linked|left|top|right|bottom   dock the bar\n"
        "  navbar get                    print the bar's dock, bounds and items as one JSON line\n"
        "                                (the bar's menus open as the viewer's menu: menu choose)\n"
        "  storyboard show|hide          open or close the storyboard strip\n"
        "  storyboard record             the view as a new shot of the open sequence\n"
        "  storyboard play [shot|sequence|all] [loop]   the selected shot, the open sequence\n"
        "                                or everything (the default)\n"
        "  storyboard pause|resume|stop|undo|redo\n"
        "  storyboard select N           shot N (from 1) of the open sequence; its dialog opens\n"
        "  storyboard move A B           shot A of the open sequence to place B\n"
        "  storyboard rename N TEXT      shot N is named TEXT (the rest of the line)\n"
        "  storyboard motion N NAME      shot N gets motion NAME with its defaults: track-left,\n"
        "                                track-right, zoom-in, zoom-out, crane-up, crane-down,\n"
        "                                look, orbit, pan-zoom, static, keyframed\n"
        "  storyboard save FILE|load FILE   the storyboard file (a bad file changes nothing)\n"
        "  storyboard get                print the storyboard as one JSON line\n"
        "  dialog open [SEQUENCE]        open the shot properties dialog on a new shot's values\n"
        "  dialog [values|model|controls] print open or closed, the edited values, what OK and\n"
        "                                Apply wrote last, or the controls shown\n"
        "  dialog set NAME VALUE         set a control: name sequence shotkind motion anchor\n"
        "                                duration value1 flag value2 hasoffset offset\n"
        "                                offsetpositive angle anglenegative angle2 angle2negative\n"
        "                                transition transitionduration\n"
        "  dialog press BUTTON           ok, cancel, apply, preview or record\n"
        "  dialog where NAME             print the middle pixel of a control (to click it)\n"
        "  call NAME ARGS...             call an engine operation:\n";
    // One row per table entry, continuing the call line that ends the literal above, so a call
    // added to the table shows up in the help without an edit here. The space after the name is
    // added only when there are arguments, which keeps rows without them free of trailing blanks.
    // Reading the first character means that arguments must be an empty string, not null, for a
    // call that takes none.
    for (const CallSpec& signature : CallTable()) {
        text += std::string("                                  ") + signature.name +
                (signature.arguments[0] != '\0' ? " " : "") + signature.arguments + "\n";
    }
    // The status numbers are typed out rather than taken from the kStatus constants, so
    // renumbering one of those means editing this text as well.
    text +=
        "\n"
        "Exit status: 0 done, 2 a bad command line or script line, 3 a model that cannot be read,\n"
        "4 no display for the window mode, 5 a snapshot that cannot be written, 6 a storyboard\n"
        "file that cannot be read.\n";
    return text;
}

}  // namespace navora::viewer
