/*
 * Reads and runs the script lines that open, inspect and operate the shot properties dialog.
 * Parsing checks only the sub-command and its word count and stores them in the command; whether a
 * control exists is found out when the command runs. The running half relies on the arguments the
 * parsing half stored, so a command must have passed the parser first. Answers go to one stream
 * and refusals, with the script's line number, to the other.
 */
#include "viewer/ui/DialogCommands.h"

#include "navora/NavoraShotDialog.h"
#include "platform/canvas/Utf8.h"
#include "viewer/Script.h"
#include "viewer/Session.h"
#include "viewer/ui/ShotDialogView.h"

namespace navora::viewer {

namespace {

// Returned as the error for a line that does not fit. It must not be empty, because an empty
// string means success.
const char* const kUsage =
    "dialog [open [SEQUENCE] | values | model | controls | set NAME VALUE | press ok|cancel|apply|preview|record | "
    "where NAME]";

// Joins the words from first onward with single spaces, so a value may hold several words: "Wide",
// "shot" becomes "Wide shot". Gives an empty string when there are none.
std::string Rest(const std::vector<std::string>& w, size_t first) {
    std::string text;
    for (size_t i = first; i < w.size(); ++i) text += (i > first ? " " : "") + w[i];
    return text;
}

}  // namespace

std::string ParseDialogCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    c.kind = CommandKind::kDialog;
    // Counts the words after "dialog". The list must hold at least that word, or the unsigned
    // subtraction wraps around.
    const size_t n = w.size() - 1;
    if (n == 0) return "";
    const std::string& sub = w[1];
    c.name = sub;
    if (sub == "values" || sub == "model" || sub == "controls") return n == 1 ? "" : kUsage;
    if (sub == "open") {
        // Stores one argument in either case, because the running half reads args[0] without
        // checking.
        c.args = {n >= 2 ? Rest(w, 2) : std::string("Sequence 1")};
        return "";
    }
    // Needs a control and at least one word of value; "dialog set" with a control alone falls
    // through to the usage.
    if (sub == "set" && n >= 3) {
        c.args = {w[2], Rest(w, 3)};
        return "";
    }
    if ((sub == "press" || sub == "where") && n == 2) {
        c.args = {w[2]};
        return "";
    }
    return kUsage;
}

void RunDialogCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err) {
    // The storyboard may have opened the engine's dialog since the last frame.
    session.FollowEngineShotDialog();
    ui::ShotDialogView& dialog = session.ShotDialog();
    const std::string line = "line " + std::to_string(c.line) + ": dialog " + c.name;
    if (c.name.empty()) {
        out << "dialog: " << (dialog.IsOpen() ? "open" : "closed") << std::endl;
    } else if (c.name == "open") {
        const std::u32string name = navora::platform::canvas::DecodeUtf8(c.args[0]);
        session.OpenShotDialog(NavoraShotDialogForNewShot(std::wstring(name.begin(), name.end())));
    } else if (c.name == "values") {
        out << "values: " << dialog.ValuesLine() << std::endl;
    } else if (c.name == "model") {
        // A temporary view opened on the stored model prints it in the same format as "values".
        // The session's own dialog and its edits not yet applied stay untouched.
        ui::ShotDialogView written;
        written.Open(session.ShotDialogValues());
        out << "model (" << session.ShotDialogWrites() << " writes): " << written.ValuesLine() << std::endl;
    } else if (c.name == "controls") {
        out << "controls: " << dialog.ControlsLine() << std::endl;
    } else if (c.name == "set" || c.name == "press") {
        const std::string why = c.name == "set" ? dialog.Set(c.args[0], c.args[1]) : dialog.Press(c.args[0]);
        if (!why.empty()) {
            err << line << " " << c.args[0] << ": " << why << "\n";
            return;
        }
        // The dialog acts on it in the next pass, as on a click.
        session.Draw();
    } else if (c.name == "where") {
        int x = 0, y = 0, w = 0, h = 0;
        if (!dialog.Where(c.args[0], x, y, w, h)) {
            err << line << " " << c.args[0] << ": not drawn\n";
            return;
        }
        // Integer halves: a control at x 10 with width 25 gives 10 + 12 = 22.
        out << "where " << c.args[0] << ": " << x + w / 2 << " " << y + h / 2 << std::endl;
    }
}

}  // namespace navora::viewer
