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
        "  middle drag   pan               Shift + middle drag   orbit\n"
        "  mouse wheel   zoom toward the cursor\n"
        "  F             FitView           L   LevelView\n"
        "  H             StoreHomeView     Q   quit\n"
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
        "  tool orbit|pan|zoom|window|none  select the tool a left drag uses (orbit at start)\n"
        "  call NAME ARGS...             call an engine operation:\n";
    for (const CallSpec& spec : CallTable()) {
        text += std::string("                                  ") + spec.name +
                (spec.arguments[0] != '\0' ? " " : "") + spec.arguments + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 done, 2 a bad command line or script line, 3 a model that cannot be read,\n"
        "4 no display for the window mode, 5 a snapshot that cannot be written.\n";
    return text;
}

}  // namespace navora::viewer
