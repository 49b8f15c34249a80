// CubeCommands: the headless script's commands for the orientation cube, its context menu
// and the view direction.
//   menu                         print the open menu's items as one line ("menu: closed")
//   menu choose N|TEXT           choose item N (0-based) or the item with that text
//   menu where N|TEXT            print the window pixel in the middle of that item's row
//                                ("menu item 3 at X Y")
//   cube get                     print the cube settings as one JSON line
//   cube set FIELD VALUE         change one cube setting through the engine
//   cube find INDEX              print the window pixel nearest the middle of the pixels the
//                                cube's own hit test maps to region INDEX (0..57)
//   view DX DY DZ [UX UY UZ]     the camera looks along (DX, DY, DZ) at its target, at the
//                                same distance; up (UX, UY, UZ) or the up it had
//   view                         print the document's axes ("view: up +y front -z (sample scene)")
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace navora::viewer {

class Session;
struct ScriptCommand;

// The cube settings `cube set` knows, for --help and messages.
extern const char* const kCubeFieldNames;

// Parses a menu, cube or view line (w[0] is the verb) into c; "" when it fits, else what was
// expected.
std::string ParseCubeCommand(const std::vector<std::string>& w, ScriptCommand& c);
// Runs a parsed menu, cube or view command; what it prints goes to `out`, a refusal to `err`
// (a menu that is not open, a region not on screen).
void RunCubeCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err);

}  // namespace navora::viewer
