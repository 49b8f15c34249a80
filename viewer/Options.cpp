#include "viewer/Options.h"

#include <charconv>
#include <string_view>

#include "viewer/Model.h"
#include "viewer/Script.h"

namespace navora::viewer {

namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && ptr == s.data() + s.size() && out >= 1 && out <= kMaxScriptSide;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                why = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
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
        } else if (!arg.empty() && arg[0] == '-') {
            why = "unknown option '" + arg + "'";
            return false;
        } else if (options.model.empty()) {
            options.model = arg;
        } else {
            why = "one model file only ('" + options.model + "' and '" + arg + "')";
            return false;
        }
    }
    if (options.headless && !options.help && (options.script.empty() || options.out.empty())) {
        why = "--headless needs --script FILE and --out DIR";
        return false;
    }
    return true;
}

bool LoadOptionsModel(const Options& options, Model& model, std::string& why) {
    if (options.model.empty()) {
        model = SampleScene();
        return true;
    }
    return LoadModelFile(options.model, model, why);
}

std::string HelpText() {
    std::string text =
        "Usage:\n"
        "  navora-viewer [MODEL] [--size WxH] [--lang LANG]\n"
        "  navora-viewer --headless --script FILE --out DIR [--size WxH] [--lang LANG] [MODEL]\n"
        "\n"
        "MODEL is any file assimp reads (OBJ, STL, PLY, glTF, ...); without one the sample scene\n"
        "is shown. LANG names the resource language folder (en-US, de-DE). The window is 960x640\n"
        "unless --size says otherwise.\n"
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
        "  F             FitView           L   LevelView\n"
        "  H             StoreHomeView     Q   quit\n"
        "  C             cube compass on/off   T   cube label on/off\n"
        "  B             back to the previous view of the camera history\n"
        "  N             the next host tool: pan, orbit, zoom, turntable, none; while one is\n"
        "                chosen the left button drives it (orbit: Control turns vertically,\n"
        "                Shift horizontally, both or a press near a corner rolls; turntable:\n"
        "                Shift keeps the first axis), Escape cancels its drag\n"
        "  right click or the menu button on the cube: the viewer's menu (home, fit, set home,\n"
        "                orthographic/perspective, cube corner, size, compass, label); click an\n"
        "                item, Escape or a click outside closes it\n"
        "  Escape        quit (when the engine does not take it)\n"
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
        "                                escape, a-z, 0-9\n"
        "  wait MS                       advance the clock, an Update every 16 ms\n"
        "  snap NAME                     write DIR/NAME.png of the whole window\n"
        "  camera                        print the host camera as one JSON line\n"
        "  camera set EX EY EZ TX TY TZ  put the eye at E looking at T (up +y, same field)\n"
        "  tool NAME                     select the tool a left drag uses (orbit at start): orbit,\n"
        "                                pan, zoom, window, look, lookmove, lookat, walk, height,\n"
        "                                roll or none\n"
        "  trigger NAME                  the host tool a left drag drives instead: pan, orbit,\n"
        "                                zoom, turntable, or none (back to the selected tool)\n"
        "  history back                  back to the previous view of the camera history\n"
        "  history count                 print \"history N\", N views recorded (-1: no history)\n"
        "  menu                          print the open menu's items on one line\n"
        "  menu choose N|TEXT            choose item N (from 0) or the item of that text\n"
        "  view DX DY DZ [UX UY UZ]      look along a direction at the target (same distance)\n"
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
        "  call NAME ARGS...             call an engine operation:\n";
    for (const CallSpec& signature : CallTable()) {
        text += std::string("                                  ") + signature.name +
                (signature.arguments[0] != '\0' ? " " : "") + signature.arguments + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 done, 2 a bad command line or script line, 3 a model that cannot be read,\n"
        "4 no display for the window mode, 5 a snapshot that cannot be written.\n";
    return text;
}

}  // namespace navora::viewer
