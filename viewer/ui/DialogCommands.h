// DialogCommands: the headless script's commands for the shot properties dialog.
//   dialog open [SEQUENCE]       open the dialog on the values of a new shot with every
//                                default, held by SEQUENCE ("Sequence 1")
//   dialog                       print "dialog: open" or "dialog: closed"
//   dialog values                print the edited values ("values: name=\"\" shotkind=1 ...")
//   dialog model                 print what OK and Apply wrote last, and how often
//   dialog controls              print the controls drawn, "(disabled)" after disabled ones
//   dialog set NAME VALUE...     set a control (ShotDialogView::ControlNames) as typed
//   dialog press ok|cancel|apply|preview|record
//   dialog where NAME            print the window pixel in the middle of the control
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace navora::viewer {

class Session;
struct ScriptCommand;

// Parses a dialog line (w[0] is "dialog") into c; "" when it fits, else what was expected.
std::string ParseDialogCommand(const std::vector<std::string>& w, ScriptCommand& c);
// Runs a parsed dialog command; what it prints goes to `out`, a refusal to `err`.
void RunDialogCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err);

}  // namespace navora::viewer
