// Sections: [names] [parsing] [running]
#include "viewer/WheelCommands.h"

#include <cmath>
#include <cstdio>

#include "navora/INavoraEngine.h"
#include "navora/NavoraBar.h"
#include "navora/NavoraWheel.h"
#include "viewer/Script.h"
#include "viewer/Session.h"

namespace navora::viewer {

// These three help lists are written by hand beside the lookup tables below, so a name added to a
// table must be added here too, or the usage texts will not offer it.
const char* const kWheelKindNames = "object, building, full, 2d, mini-object, mini-building, mini-full (or 0..6)";
const char* const kWedgeNames = "center, close, forward, look, menu, orbit, pan, rewind, walk, updown, zoom";
const char* const kBarItemNames =
    "close, customize, grip, more, cube, storyboard, a wheel kind name, or an id 1..13";

namespace {

// [names]
constexpr const char* kKindNames[kWheelKindCount] = {"object",      "building",      "full",     "2d",
                                                     "mini-object", "mini-building", "mini-full"};
// Names, titles and bar ids are parallel arrays indexed by kind. A new kind needs an entry at the
// same position in each and a larger kWheelKindCount; an array left short would be filled up with
// null pointers or zeros.
constexpr const char* kKindTitles[kWheelKindCount] = {
    "View object wheel",      "Tour building wheel",      "Full navigation wheel", "2D navigation wheel",
    "Mini view object wheel", "Mini tour building wheel", "Mini full navigation wheel"};
// The bar's wheel ids by kind.
constexpr int kBarIds[kWheelKindCount] = {kNavoraBarWheelObject,     kNavoraBarWheelBuilding,
                                          kNavoraBarWheelFull,       kNavoraBarWheelTwoD,
                                          kNavoraBarWheelMiniObject, kNavoraBarWheelMiniBuilding,
                                          kNavoraBarWheelMiniFull};
// Wedge names by code.
constexpr const char* kWedges[kNavoraWedgeCount] = {"center", "close", "forward", "look", "menu", "orbit",
                                                    "pan",    "rewind", "walk",   "updown", "zoom"};

// Bar items that are not wheels. The wheel entries live in kBarIds, so BarIdFor and BarItemName
// search this table first and then fall back on the wheel kinds.
struct BarName {
    const char* name;
    int id;
};
constexpr BarName kBarNames[] = {{"close", kNavoraBarClose}, {"customize", kNavoraBarCustomize},
                                 {"grip", kNavoraBarGrip},   {"more", kNavoraBarMore},
                                 {"cube", kNavoraBarCube},   {"storyboard", kNavoraBarStoryboard}};
// Indexed by dock code: the parser walks from kNavoraBarLinked to kNavoraBarBottom through this
// table, and `navbar get` uses the engine's answer as the index, so the order must follow the
// codes.
constexpr const char* kDocks[] = {"linked", "left", "top", "right", "bottom"};

// Matching is exact and case-sensitive, and a wedge has no numeric form, unlike wheel kinds and
// bar items: "pan" gives 6, its index in kWedges, while "Pan" and "6" give -1.
int WedgeFor(const std::string& word) {
    for (int code = 0; code < kNavoraWedgeCount; ++code) {
        if (word == kWedges[code]) return code;
    }
    return -1;
}

int BarIdFor(const std::string& word) {
    double id = 0;
    // Numbers are tried as bar ids before anything else, so "2" means bar item 2 and not wheel
    // kind 2.
    if (ParseInt(word, kNavoraBarClose, kNavoraBarStoryboard, id)) return static_cast<int>(id);
    for (const BarName& n : kBarNames) {
        if (word == n.name) return n.id;
    }
    const int kind = WheelKindFor(word);
    // WheelKindFor accepts digits as well, so without the length test "0", which is no bar id,
    // would be taken as kind 0 and select the object wheel's item. The kind names are all longer
    // than one character, "2d" being the shortest.
    return kind >= 0 && word.size() > 1 ? BarIdOfWheelKind(kind) : -1;
}

const char* BarItemName(int id) {
    for (const BarName& n : kBarNames) {
        if (id == n.id) return n.name;
    }
    const int kind = WheelKindOfBarId(id);
    // An id that is neither a named item nor a wheel is reported as "separator", so that word also
    // covers ids these tables do not know.
    return kind >= 0 ? kKindNames[kind] : "separator";
}

std::string Number(double v) {
    // JSON has no NaN or infinity, so these become null. Other values keep six significant digits:
    // 0.5 prints as 0.5 and 1234567 as 1.23457e+06.
    if (!std::isfinite(v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string Bounds(double left, double top, double right, double bottom) {
    return "[" + Number(left) + "," + Number(top) + "," + Number(right) + "," + Number(bottom) + "]";
}

}  // namespace

// Kinds out of range, kWheelClosed (8) among them, read as "closed", so callers need not check the
// kind first.
const char* WheelKindName(int kind) { return kind >= 0 && kind < kWheelKindCount ? kKindNames[kind] : "closed"; }

std::string WheelKindTitle(int kind) { return kind >= 0 && kind < kWheelKindCount ? kKindTitles[kind] : ""; }

int WheelKindFor(const std::string& word) {
    double kind = 0;
    // A number outside 0..6 is not refused here but falls through to the names, matches none of
    // them and ends as -1.
    if (ParseInt(word, 0, kWheelKindCount - 1, kind)) return static_cast<int>(kind);
    for (int k = 0; k < kWheelKindCount; ++k) {
        if (word == kKindNames[k]) return k;
    }
    return -1;
}

int BarIdOfWheelKind(int kind) { return kind >= 0 && kind < kWheelKindCount ? kBarIds[kind] : -1; }

int WheelKindOfBarId(int id) {
    // This undoes BarIdOfWheelKind only while the ids in kBarIds differ; with a duplicate the
    // lower kind would win.
    for (int k = 0; k < kWheelKindCount; ++k) {
        if (kBarIds[k] == id) return k;
    }
    return -1;
}

// [parsing]
std::string ParseWheelCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    // w must hold at least the verb: n counts the words after it and would wrap round on an empty
    // vector. What is stored in c.numbers is what RunWheelCommand later reads by index without
    // checking the size. c may already be partly filled when a usage text is returned, so a
    // refused command must not be run.
    const size_t n = w.size() - 1;
    if (w[0] == "wheel") {
        c.kind = CommandKind::kWheel;
        const std::string usage = std::string("wheel open KIND | wheel close | wheel drag WEDGE DX DY | wheel find WEDGE | wheel get, KIND one of ") +
                                  kWheelKindNames + ", WEDGE one of " + kWedgeNames;
        if (n < 1) return usage;
        c.name = w[1];
        if (c.name == "close" || c.name == "get") return n == 1 ? "" : usage;
        if (c.name == "open") {
            // The word count is tested in the same expression, so w[2] is read only when it
            // exists, and a missing or extra word ends as -1 just like an unknown name.
            const int kind = n == 2 ? WheelKindFor(w[2]) : -1;
            if (kind < 0) return usage;
            c.numbers = {static_cast<double>(kind)};
            return "";
        }
        if (c.name == "find") {
            const int code = n == 2 ? WedgeFor(w[2]) : -1;
            if (code < 0) return usage;
            c.numbers = {static_cast<double>(code)};
            return "";
        }
        if (c.name == "drag") {
            double dx = 0, dy = 0;
            const int code = n == 4 ? WedgeFor(w[2]) : -1;
            // The order of the tests matters: a wrong word count has already made code -1, which
            // stops the expression before w[3] and w[4] are read.
            if (code < 0 || !ParseInt(w[3], -kMaxScriptCoordinate, kMaxScriptCoordinate, dx) ||
                !ParseInt(w[4], -kMaxScriptCoordinate, kMaxScriptCoordinate, dy)) {
                return usage;
            }
            c.numbers = {static_cast<double>(code), dx, dy};
            return "";
        }
        return usage;
    }
    // Any verb other than "wheel" is treated as navbar, so the caller must send only these two
    // here.
    c.kind = CommandKind::kNavbar;
    const std::string usage = std::string("navbar click ID|NAME | navbar dock linked|left|top|right|bottom | navbar get, NAME one of ") +
                              kBarItemNames;
    if (n < 1) return usage;
    c.name = w[1];
    if (c.name == "get") return n == 1 ? "" : usage;
    if (c.name == "click") {
        const int id = n == 2 ? BarIdFor(w[2]) : -1;
        if (id < 0) return usage;
        c.numbers = {static_cast<double>(id)};
        return "";
    }
    // An unknown dock name leaves the loop without a match and reaches the same usage return as a
    // wrong word count.
    if (c.name == "dock" && n == 2) {
        for (int dock = kNavoraBarLinked; dock <= kNavoraBarBottom; ++dock) {
            if (w[2] == kDocks[dock]) {
                c.numbers = {static_cast<double>(dock)};
                return "";
            }
        }
    }
    return usage;
}

// [running]
std::optional<WheelDrag> RunWheelCommand(Session& session, const ScriptCommand& c, std::ostream& out,
                                         std::ostream& err) {
    // Expects a command that ParseWheelCommand accepted. Without an engine it is refused with its
    // script line, whatever it asks for.
    INavoraEngine* engine = session.Engine();
    const std::string what = (c.kind == CommandKind::kWheel ? "wheel " : "navbar ") + c.name;
    if (engine == nullptr) {
        err << "line " << c.line << ": " << what << ": no engine\n";
        return std::nullopt;
    }
    if (c.kind == CommandKind::kWheel) {
        if (c.name == "open") {
            session.OpenWheel(static_cast<int>(c.numbers[0]));
        } else if (c.name == "close") {
            session.CloseWheel();
        } else if (c.name == "get") {
            NavoraWheelState s;
            // Having no wheel state is an ordinary answer, so it goes to out and not to err.
            if (!NavoraGetWheelState(engine, &s)) {
                out << "wheel: none" << std::endl;
                return std::nullopt;
            }
            out << "wheel: {\"kind\":" << s.kind << ",\"name\":\"" << WheelKindName(s.kind) << "\",\"center\":["
                << Number(s.centerX) << "," << Number(s.centerY) << "],\"size\":[" << s.width << "," << s.height
                << "],\"hovered\":" << (s.hoveredWedge >= 0 ? "\"" + std::string(kWedges[s.hoveredWedge]) + "\"" : "null")
                << "}" << std::endl;
        } else if (c.name == "find") {
            const int code = static_cast<int>(c.numbers[0]);
            int x = 0, y = 0;
            if (NavoraFindWheelWedge(engine, code, &x, &y)) {
                out << "wedge " << kWedges[code] << " at " << x << " " << y << std::endl;
            } else {
                out << "wedge " << kWedges[code] << " not shown" << std::endl;
            }
        } else if (c.name == "drag") {
            const int code = static_cast<int>(c.numbers[0]);
            int x = 0, y = 0;
            // A wedge that is not on screen is a plain result for find but a refusal for drag,
            // which has no point to start from.
            if (!NavoraFindWheelWedge(engine, code, &x, &y)) {
                err << "line " << c.line << ": wheel drag " << kWedges[code] << ": no such wedge on screen\n";
                return std::nullopt;
            }
            // The parsed numbers are offsets from the wedge's pixel: a wedge found at 400 300 with
            // DX 50 and DY -20 gives a drag from (400, 300) to (450, 280).
            return WheelDrag{x, y, x + static_cast<int>(c.numbers[1]), y + static_cast<int>(c.numbers[2])};
        }
        return std::nullopt;
    }
    if (c.name == "click") {
        // A refused click is only reported; the redraw below is requested either way, and dock
        // does the same.
        if (!NavoraClickNavigationBarItem(engine, static_cast<int>(c.numbers[0]))) {
            err << "line " << c.line << ": navbar click: the bar has no item " << c.numbers[0] << "\n";
        }
        engine->Invalidate();
    } else if (c.name == "dock") {
        if (!NavoraSetNavigationBarDock(engine, static_cast<int>(c.numbers[0]))) {
            err << "line " << c.line << ": navbar dock: no bar\n";
        }
        engine->Invalidate();
    } else if (c.name == "get") {
        // The first call passes no buffer and only asks for the count, the second fills a vector
        // of that size. A count of zero or less leaves the list empty and prints "items":[].
        const int count = NavoraGetNavigationBarItems(engine, nullptr, 0);
        std::vector<NavoraBarItem> items(static_cast<size_t>(count > 0 ? count : 0));
        if (count > 0) NavoraGetNavigationBarItems(engine, items.data(), count);
        const int dock = NavoraGetNavigationBarDock(engine);
        // Starting from zero keeps the printed bounds defined even if the query leaves them
        // untouched.
        double l = 0, t = 0, r = 0, b = 0;
        const bool shown = NavoraGetNavigationBarBounds(engine, &l, &t, &r, &b);
        out << "navbar: {\"dock\":\"" << (dock >= 0 && dock <= kNavoraBarBottom ? kDocks[dock] : "none")
            << "\",\"shown\":" << (shown ? "true" : "false") << ",\"bounds\":" << Bounds(l, t, r, b) << ",\"items\":[";
        for (size_t i = 0; i < items.size(); ++i) {
            const NavoraBarItem& item = items[i];
            out << (i > 0 ? "," : "") << "{\"id\":" << item.id << ",\"name\":\"" << BarItemName(item.id)
                << "\",\"kind\":" << item.kind << ",\"state\":" << item.state
                << ",\"hidden\":" << (item.hidden ? "true" : "false")
                << ",\"overflowed\":" << (item.overflowed ? "true" : "false")
                << ",\"checked\":" << (item.checked ? "true" : "false")
                << ",\"bounds\":" << Bounds(item.left, item.top, item.right, item.bottom) << "}";
        }
        out << "]}" << std::endl;
    }
    return std::nullopt;
}

}  // namespace navora::viewer
