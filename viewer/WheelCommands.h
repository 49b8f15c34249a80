// WheelCommands: the headless script's commands for the navigation wheel and the navigation
// bar, and the names both use.
//   wheel open KIND              open the wheel of KIND (0..6 or a name) at the mouse
//   wheel close                  close it
//   wheel drag WEDGE DX DY       press on the named wedge of the open kind, drag by (DX, DY)
//                                in 10 frames, release
//   wheel find WEDGE             print the window pixel of the open kind's wedge ("wedge pan at
//                                X Y", or "wedge pan not shown")
//   wheel get                    print the wheel as one JSON line (kind, centre, hovered wedge)
//   navbar click ID|NAME         what a click on the bar's item does
//   navbar dock linked|left|top|right|bottom
//   navbar get                   print the bar's dock, bounds and items as one JSON line
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace navora::viewer {

class Session;
struct ScriptCommand;

inline constexpr int kWheelKindCount = 7;
inline constexpr int kWheelClosed = 8;

// "object", "building", "full", "2d", "mini-object", "mini-building", "mini-full" (0..6).
const char* WheelKindName(int kind);
// "View object wheel" ... for menus.
std::string WheelKindTitle(int kind);
// A kind from its number or name; -1 for anything else.
int WheelKindFor(const std::string& word);
// The navigation bar's item id of a wheel kind (its fly-out entry), and back (-1 for another id).
int BarIdOfWheelKind(int kind);
int WheelKindOfBarId(int id);

// The names the commands know, for --help and messages.
extern const char* const kWheelKindNames;
extern const char* const kWedgeNames;
extern const char* const kBarItemNames;

// Parses a wheel or navbar line (w[0] is the verb) into c; "" when it fits, else what was
// expected.
std::string ParseWheelCommand(const std::vector<std::string>& w, ScriptCommand& c);

// A drag the caller makes with its own frames: from (x0, y0) to (x1, y1), window pixels.
struct WheelDrag {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Runs a parsed wheel or navbar command; what it prints goes to `out`, a refusal to `err`.
// `wheel drag` returns the drag to make (nothing when the wedge is not on screen).
std::optional<WheelDrag> RunWheelCommand(Session& session, const ScriptCommand& c, std::ostream& out,
                                         std::ostream& err);

}  // namespace navora::viewer
