// Sections: [parsing] [settings] [view direction] [running]
#include "viewer/CubeCommands.h"

#include <cmath>
#include <cstdio>

#include "navora/INavoraEngine.h"
#include "navora/NavoraCube.h"
#include "platform/canvas/Utf8.h"
#include "viewer/NumberText.h"
#include "viewer/Script.h"
#include "viewer/Session.h"

namespace navora::viewer {

// Kept by hand beside kFields, which does the real matching; a field added there has to be named
// here too, or the usage message leaves it out.
const char* const kCubeFieldNames =
    "enabled, corner, sizeIndex, inactiveOpacityIndex (whole numbers), dragOrbitOption, fitAfterTransition, "
    "animateTransitions, keepUpright, compassShown, focusLocked, labelShown, labelStyle (0|1), label (the rest "
    "of the line), northAngle (degrees or nan)";

namespace {

// [parsing]
bool ParseBool(const std::string& word) { return word == "0" || word == "1" || word == "true" || word == "false"; }

// Decides which check ParseCube makes on the value of a field.
enum class FieldKind { kInt, kBool, kText, kAngle };

struct Field {
    const char* name;
    FieldKind kind;
};

// A new field needs an entry here and a branch in SetField: without the entry ParseCube refuses
// the name, without the branch the value parses and then changes nothing.
constexpr Field kFields[] = {
    {"enabled", FieldKind::kInt},           {"corner", FieldKind::kInt},
    {"sizeIndex", FieldKind::kInt},         {"inactiveOpacityIndex", FieldKind::kInt},
    {"dragOrbitOption", FieldKind::kBool},  {"fitAfterTransition", FieldKind::kBool},
    {"animateTransitions", FieldKind::kBool}, {"keepUpright", FieldKind::kBool},
    {"compassShown", FieldKind::kBool},     {"focusLocked", FieldKind::kBool},
    {"labelShown", FieldKind::kBool},       {"labelStyle", FieldKind::kBool},
    {"label", FieldKind::kText},            {"northAngle", FieldKind::kAngle},
};

// Matches the whole name, case as written. The result points into the static table, so it stays
// valid; null means an unknown field.
const Field* FindField(const std::string& name) {
    for (const Field& f : kFields) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// Puts one space between words, so {"cube", "set", "label", "My", "house"} from 3 gives "My
// house". A `first` at the end of the list gives an empty text, which is how `cube set label`
// without a value clears the label.
std::string Joined(const std::vector<std::string>& w, size_t first) {
    std::string text;
    for (size_t i = first; i < w.size(); ++i) text += (i > first ? " " : "") + w[i];
    return text;
}

// Returns "" on success, else the usage text. n counts the words after the verb, so w must hold at
// least the verb or the subtraction wraps. c.name is filled before the checks, so c is only
// meaningful when "" comes back.
std::string ParseCube(const std::vector<std::string>& w, ScriptCommand& c) {
    const size_t n = w.size() - 1;
    const std::string usage = "cube get | cube set FIELD VALUE | cube find INDEX (0..57) | cube button 2..5";
    if (n < 1) return usage;
    c.name = w[1];
    if (c.name == "get") return n == 1 ? "" : usage;
    if (c.name == "button") {
        double index = 0;
        if (n != 2 || !ParseInt(w[2], kNavoraCubeHome, kNavoraCubeLabel, index)) return usage;
        c.numbers = {index};
        return "";
    }
    if (c.name == "find") {
        double index = 0;
        if (n != 2 || !ParseInt(w[2], 0, kNavoraCubeIndexCount - 1, index)) return usage;
        c.numbers = {index};
        return "";
    }
    if (c.name != "set" || n < 2) return usage;
    const Field* field = FindField(w[2]);
    const std::string fieldUsage = std::string("cube set FIELD VALUE with FIELD one of ") + kCubeFieldNames;
    if (field == nullptr) return fieldUsage;
    // Stored before the value is checked; RunCubeCommand hands both texts to SetField, which
    // converts the value again.
    c.args = {w[2], Joined(w, 3)};
    double v = 0;
    // n == 3 comes first in each test because w[3] does not exist when the value is missing. Whole
    // numbers share one wide limit here, not a range of their own field. Text takes any number of
    // words, none included.
    switch (field->kind) {
    case FieldKind::kInt: return n == 3 && ParseInt(w[3], -kMaxScriptCoordinate, kMaxScriptCoordinate, v) ? "" : fieldUsage;
    case FieldKind::kBool: return n == 3 && ParseBool(w[3]) ? "" : fieldUsage;
    case FieldKind::kAngle: return n == 3 && (w[3] == "nan" || ParseReal(w[3], 1e9, v)) ? "" : fieldUsage;
    case FieldKind::kText: return "";
    }
    return fieldUsage;
}

// [settings]
void SetField(FacetorParams& p, const std::string& name, const std::string& value) {
    double v = 0;
    // ParseCube let only 0, 1, true and false through for the yes/no fields, so whatever is not
    // "1" or "true" means off.
    const bool flag = value == "1" || value == "true";
    if (name == "label") {
        // The label takes one element for each decoded char32_t, so the labelLength that Settings
        // prints counts those and not the bytes of the script line.
        const std::u32string decoded = navora::platform::canvas::DecodeUtf8(value);
        p.label.assign(decoded.begin(), decoded.end());
    } else if (name == "northAngle") {
        // "nan" is taken as a word before ParseReal is asked; a value that does not parse leaves
        // the angle as it was.
        p.northAngle = value == "nan" ? std::nan("") : (ParseReal(value, 1e9, v) ? v : p.northAngle);
    } else if (ParseInt(value, -kMaxScriptCoordinate, kMaxScriptCoordinate, v) && name == "enabled") {
        p.enabled = static_cast<int32_t>(v);
    } else if (name == "corner" && ParseInt(value, -kMaxScriptCoordinate, kMaxScriptCoordinate, v)) {
        p.corner = static_cast<int32_t>(v);
    } else if (name == "sizeIndex" && ParseInt(value, -kMaxScriptCoordinate, kMaxScriptCoordinate, v)) {
        p.sizeIndex = static_cast<int32_t>(v);
    } else if (name == "inactiveOpacityIndex" && ParseInt(value, -kMaxScriptCoordinate, kMaxScriptCoordinate, v)) {
        p.inactiveOpacityIndex = static_cast<int32_t>(v);
    } else if (name == "dragOrbitOption") p.dragOrbitOption = flag;
    else if (name == "fitAfterTransition") p.fitAfterTransition = flag;
    else if (name == "animateTransitions") p.animateTransitions = flag;
    else if (name == "keepUpright") p.keepUpright = flag;
    else if (name == "compassShown") p.compassShown = flag;
    else if (name == "focusLocked") p.focusLocked = flag;
    else if (name == "labelShown") p.labelShown = flag;
    else if (name == "labelStyle") p.labelStyle = flag;
}

// JSON has no literal for NaN or infinity, so a north angle set to "nan" is printed as null.
std::string Number(double v) {
    return std::isfinite(v) ? GeneralText(v, 9) : "null";
}

// Writes the JSON by hand. The engine must not be null here; RunCubeCommand checks that before it
// calls.
std::string Settings(Session& session) {
    FacetorParams p;
    session.Engine()->GetFacetorParams(p);
    std::string out = "{\"enabled\":" + std::to_string(p.enabled) + ",\"corner\":" + std::to_string(p.corner) +
                      ",\"sizeIndex\":" + std::to_string(p.sizeIndex) +
                      ",\"inactiveOpacityIndex\":" + std::to_string(p.inactiveOpacityIndex);
    // Each flag brings its own leading comma, which works because "enabled" is always written
    // first.
    auto flag = [&](const char* name, bool value) { out += std::string(",\"") + name + "\":" + (value ? "true" : "false"); };
    flag("dragOrbitOption", p.dragOrbitOption);
    flag("fitAfterTransition", p.fitAfterTransition);
    flag("animateTransitions", p.animateTransitions);
    flag("keepUpright", p.keepUpright);
    flag("compassShown", p.compassShown);
    flag("focusLocked", p.focusLocked);
    flag("labelShown", p.labelShown);
    flag("labelStyle", p.labelStyle);
    // Only the length of the label is printed, so no character of it needs JSON escaping.
    out += ",\"labelLength\":" + std::to_string(p.label.size()) + ",\"northAngle\":" + Number(p.northAngle);
    NavoraCubeState cube;
    // These keys are missing when the cube state can't be had, and the object is still closed
    // properly. "corner" above is the setting, "cornerInEffect" the one the state reports.
    if (NavoraGetCubeState(session.Engine(), &cube)) {
        out += ",\"side\":" + std::to_string(cube.side) + ",\"cornerInEffect\":" + std::to_string(cube.corner) +
               ",\"viewport\":[" + Number(cube.viewportLeft) + "," + Number(cube.viewportBottom) + "," +
               Number(cube.viewportWidth) + "," + Number(cube.viewportHeight) +
               "],\"current\":" + std::to_string(cube.currentRegion) + ",\"hovered\":" + std::to_string(cube.hoveredIndex);
    }
    return out + "}";
}

// [view direction]
// A direction or point, as much of vector algebra as the view command needs.
struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};

Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(const Vec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const Vec& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
// Unit length; a vector shorter than 0.0001 becomes zero.
Vec Normalized(const Vec& a) {
    const double length = Length(a);
    // The zero vector tells SetViewDirection to leave the camera alone: a direction of (0.00005,
    // 0, 0) passes the parser's test for zero but ends here.
    if (length <= 0.0001) return {};
    return {a.x / length, a.y / length, a.z / length};
}

// Moves the eye around a fixed target. v holds 3 or 6 numbers, as ParseCubeCommand ensures. With
// the target at the origin, the eye at (0, 0, 5) and up +y, "view 0 -2 0" gives direction (0, -1,
// 0) and eye (0, 5, 0), and up becomes +x because +y lies along the view.
void SetViewDirection(Session& session, const std::vector<double>& v) {
    Q3DCamera camera = session.Host().Camera();
    float eye[3], target[3], up[3];
    camera.getPosition(eye);
    camera.getTarget(target);
    camera.getUpVector(up);
    const Vec e{eye[0], eye[1], eye[2]}, t{target[0], target[1], target[2]};
    const Vec direction = Normalized({v[0], v[1], v[2]});
    Vec u = v.size() == 6 ? Vec{v[3], v[4], v[5]} : Vec{up[0], up[1], up[2]};
    if (Length(direction) == 0.0) return;
    // The direction has unit length, so the cross product's length is |u| times the sine of the
    // angle between them; scaling the limit by |u| makes this a test of the angle alone. A zero u
    // fails the strict comparison (0 < 0) and needs its own test.
    if (Length(Cross(direction, u)) < 1e-6 * Length(u) || Length(u) == 0.0) {
        // +y serves unless the direction is within about 26 degrees of the y axis, where +x is
        // sure to lie well across it.
        u = std::fabs(direction.y) < 0.9 ? Vec{0.0, 1.0, 0.0} : Vec{1.0, 0.0, 0.0};
    }
    // With the eye on the target the distance would be 0 and the new eye would land on the target
    // again, leaving no view direction; 1 stands in.
    const double distance = Length(e - t) > 0.0 ? Length(e - t) : 1.0;
    const Vec newEye = t - direction * distance;
    camera.setPosition(static_cast<float>(newEye.x), static_cast<float>(newEye.y), static_cast<float>(newEye.z));
    camera.setUpVector(static_cast<float>(u.x), static_cast<float>(u.y), static_cast<float>(u.z));
    session.Host().SetCamera(&camera);
    if (session.Engine() != nullptr) session.Engine()->Invalidate();
}

}  // namespace

// Any verb but menu and view is parsed as cube, so callers pass only those three. c must arrive
// with empty numbers, because the view numbers are appended and then read from index 0. Without
// arguments, name or numbers stay empty, which RunCubeCommand takes as the request to print.
std::string ParseCubeCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    const size_t n = w.size() - 1;
    if (w[0] == "menu") {
        c.kind = CommandKind::kMenu;
        if (n == 0) return "";
        if ((w[1] != "choose" && w[1] != "where") || n < 2) return "menu | menu choose N|TEXT | menu where N|TEXT";
        c.name = w[1];
        // Item texts contain spaces, so all remaining words form one text: "menu choose Fit view"
        // looks for "Fit view".
        c.args = {Joined(w, 2)};
        return "";
    }
    if (w[0] == "view") {
        c.kind = CommandKind::kView;
        const std::string usage = "view, or view DX DY DZ [UX UY UZ] with numbers, the direction not zero";
        if (n == 0) return "";
        if (n != 3 && n != 6) return usage;
        for (size_t i = 1; i <= n; ++i) {
            double v = 0;
            if (!ParseReal(w[i], 1e9, v)) return usage;
            c.numbers.push_back(v);
        }
        if (c.numbers[0] == 0.0 && c.numbers[1] == 0.0 && c.numbers[2] == 0.0) return usage;
        return "";
    }
    c.kind = CommandKind::kCube;
    return ParseCube(w, c);
}

// [running]
void RunCubeCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err) {
    // View and menu come before the engine check below, so they also run without an engine.
    if (c.kind == CommandKind::kView) {
        if (c.numbers.empty()) {
            out << "view: " << AxesText(session.Axes()) << std::endl;
        } else {
            SetViewDirection(session, c.numbers);
        }
        return;
    }
    if (c.kind == CommandKind::kMenu) {
        const ContextMenu& menu = session.Menu();
        if (c.name.empty()) {
            out << "menu: " << (menu.IsOpen() ? menu.Line() : "closed") << std::endl;
            return;
        }
        // Text wins over number: digits count as an index only when no item has that very text. If
        // neither fits, index stays -1 and is refused below.
        int index = menu.Find(c.args[0]);
        double number = -1;
        if (index < 0 && ParseInt(c.args[0], 0, 1000, number)) index = static_cast<int>(number);
        if (c.name == "where") {
            // The middle of the item's row, where a click chooses it.
            if (!menu.IsOpen() || index < 0 || index >= menu.Count()) {
                err << "line " << c.line << ": menu where " << c.args[0] << ": no such open item\n";
            } else {
                // Item 3 lies 4 + 3 * 22 + 11 = 81 pixels below the top, which ItemAt turns back
                // into (81 - 4) / 22 = 3.
                out << "menu item " << index << " at " << menu.Left() + ContextMenu::kWidth / 2 << " "
                    << menu.Top() + ContextMenu::kPadding + index * ContextMenu::kItemHeight + ContextMenu::kItemHeight / 2
                    << std::endl;
            }
            return;
        }
        if (!session.ChooseMenu(index)) err << "line " << c.line << ": menu choose " << c.args[0] << ": no such open item\n";
        return;
    }
    if (session.Engine() == nullptr) {
        err << "line " << c.line << ": cube " << c.name << ": no engine\n";
        return;
    }
    if (c.name == "get") {
        out << "cube: " << Settings(session) << std::endl;
    } else if (c.name == "set") {
        FacetorParams p;
        // SetFacetorParams takes the whole set, so the current values are read first; otherwise
        // every other field would go back to its default.
        session.Engine()->GetFacetorParams(p);
        SetField(p, c.args[0], c.args[1]);
        session.Engine()->SetFacetorParams(p);
        session.Engine()->Invalidate();
    } else if (c.name == "button") {
        const int index = static_cast<int>(c.numbers[0]);
        NavoraCubeRect r;
        if (!NavoraGetCubeButton(session.Engine(), index, &r)) return;
        // floor gives the pixel that holds the centre, also left of or below zero, where a plain
        // cast would round toward zero: -0.5 becomes -1, not 0.
        out << "button " << index << " at " << static_cast<int>(std::floor(r.centerX)) << " "
            << static_cast<int>(std::floor(r.centerY)) << " size " << Number(r.width) << " " << Number(r.height)
            << std::endl;
    } else if (c.name == "find") {
        int x = 0, y = 0;
        // ParseCube already limited this to a whole number in the region range, so the cast loses
        // nothing.
        const int index = static_cast<int>(c.numbers[0]);
        if (NavoraFindCubeRegion(session.Engine(), index, &x, &y)) {
            out << "region " << index << " at " << x << " " << y << std::endl;
        } else {
            out << "region " << index << " not shown" << std::endl;
        }
    }
}

}  // namespace navora::viewer
