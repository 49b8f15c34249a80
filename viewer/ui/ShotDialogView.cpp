/*
 * Draws the dialog and carries out scripted calls on one shared copy of the values, edited. Open
 * fills that copy; Draw asks NavoraShotDialogControls what the current values allow, lays the
 * widgets out over the copy, and turns a click or a queued press into writing back, closing or
 * neither. Set and Press work between passes: Set changes the copy at once, while Press leaves a
 * button for the next Draw to act on. Each pass notes the rectangles of what it drew, and Where
 * and ControlsLine answer from these notes, so they describe the last layout and not changes made
 * since.
 */
#include "viewer/ui/ShotDialogView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/canvas/Utf8.h"
#include "viewer/NumberText.h"

namespace navora::viewer::ui {

namespace {

using Navora::ShotDialogModel;

// Both are pixels, the column measured from the window's left edge, so a field runs from 190 to
// 380. The checkboxes without a label of their own start at the same column.
constexpr float kLabelColumn = 190.0f;
constexpr float kFieldWidth = 190.0f;

// The strings fill DialogLabels by position, so both tables must follow the order of its fields;
// two swapped strings still compile. Within an array the position is the number the model stores:
// motions[4], "Crane up", is motionIndex 4.
const DialogLabels kEnglish{
    "Name:", "Shot:", {"Camera motion", "Still view", "Keyframes"},
    "Motion:", {"Zoom in", "Zoom out", "Track left", "Track right", "Crane up", "Crane down", "Look", "Orbit"},
    "(none)", "Pan and zoom (kept)", "Anchor:", {"Starts at the view", "Centred on the view", "Ends at the view"},
    "Keep the target in view", "Move sideways", "Sideways by:", "To the right", "Turn by (degrees):",
    "Tilt by (degrees):", "Reverse", "Transition:", {"Fade through black", "Fade through white", "None"},
    "Transition (seconds):", "OK", "Cancel", "Apply"};

const DialogLabels kGerman{
    "Name:", "Aufnahme:", {"Kamerafahrt", "Standbild", "Schlüsselbilder"},
    "Bewegung:", {"Heranzoomen", "Wegzoomen", "Nach links fahren", "Nach rechts fahren", "Kran hoch", "Kran runter",
                  "Umsehen", "Umkreisen"},
    "(keine)", "Schwenk und Zoom (bleibt)", "Bezug:", {"Beginnt bei der Ansicht", "Um die Ansicht zentriert",
                                                      "Endet bei der Ansicht"},
    "Ziel im Blick behalten", "Seitlich versetzen", "Seitlich um:", "Nach rechts", "Drehen um (Grad):",
    "Neigen um (Grad):", "Umkehren", "Übergang:", {"Über Schwarz blenden", "Über Weiß blenden", "Keiner"},
    "Übergang (Sekunden):", "OK", "Abbrechen", "Übernehmen"};

// Each decoded code point becomes one wchar_t, which relies on wchar_t holding 32 bits as it does
// on Linux.
std::wstring Widen(const std::string& utf8) {
    const std::u32string code = navora::platform::canvas::DecodeUtf8(utf8);
    return std::wstring(code.begin(), code.end());
}

// The whole text has to be a number: "2.5" passes, while "", "2.5s", "+2.5" and " 2.5" fail.
// from_chars also reads "inf" and "nan", which isfinite turns away. It ignores the locale, so the
// decimal sign is '.' in German too. On failure out keeps its value; the range is not checked.
bool ParseNumber(const std::string& text, double& out) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// As ParseNumber, for whole numbers within lowest and highest, both included. With 0 to 7, "7" is
// taken, and "8", "-1" and "3.0" are refused with out left as it was.
bool ParseWhole(const std::string& text, int lowest, int highest, int& out) {
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < lowest || v > highest) return false;
    out = v;
    return true;
}

// The comma operator assigns out first and then returns true, so out changes only for a word that
// is known. The words are matched exactly, so "On" is refused.
bool ParseSwitch(const std::string& text, bool& out) {
    if (text == "on" || text == "true" || text == "1") return out = true, true;
    if (text == "off" || text == "false" || text == "0") return out = false, true;
    return false;
}

std::string Number(double v) { return GeneralText(v, 10); }

// One labelled row: the label in the first column, the field's width set for the second.
void Row(const std::string& label) {
    // Lowers the label by the frame padding so that its text lines up with the text inside the
    // framed field beside it.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(kLabelColumn);
    // Holds for the next widget alone, so the field has to follow its Row call directly.
    ImGui::SetNextItemWidth(kFieldWidth);
}

}  // namespace

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "de-DE" and "de-AT" give German, "nl-de" gives English. The result refers to a constant table
// and stays valid.
const DialogLabels& LabelsFor(const std::string& language) {
    return language.rfind("de", 0) == 0 ? kGerman : kEnglish;
}

const std::vector<std::string>& ShotDialogView::ControlNames() {
    static const std::vector<std::string> names = {
        "name",   "sequence", "shotkind", "motion",         "anchor", "duration",      "value1",
        "flag",   "value2",   "hasoffset", "offset",        "offsetpositive", "angle", "anglenegative",
        "angle2", "angle2negative", "transition", "transitionduration"};
    return names;
}

// The numbers are the keys of the states NavoraShotDialogControls returns. Set and Press look a
// control up here before they act; 0 means there is no state to ask for. preview and record are
// here for Press, though Set does not know them.
int ShotDialogView::ControlIdOf(const std::string& name) {
    static const std::map<std::string, int> ids = {
        {"motion", 1008},       {"duration", 1009},   {"value1", 1012},        {"flag", 1036},
        {"value2", 1014},       {"hasoffset", 1016},  {"offset", 1017},        {"offsetpositive", 1019},
        {"angle", 1020},        {"anglenegative", 1022}, {"angle2", 1023},     {"angle2negative", 1025},
        {"transitionduration", 1005}, {"preview", 1027}, {"record", 1026}};
    const auto it = ids.find(name);
    return it == ids.end() ? 0 : it->second;
}

// Besides the values, this drops what an earlier opening left: a press still queued would
// otherwise act on the new shot, and cached captions could be in another language. Where finds
// nothing until the first Draw.
void ShotDialogView::Open(const ShotDialogModel& model) {
    edited = model;
    shotName = navora::platform::canvas::WideToUtf8(model.shotName);
    sequenceName = navora::platform::canvas::WideToUtf8(model.sequenceName);
    language = NavoraShotDialogLanguage();
    captions.clear();
    queued = DialogButton::kNone;
    lastPress = DialogButton::kNone;
    drawn.clear();
    drawnOrder.clear();
    open = true;
}

// Looks each text up once per opening and keeps it, an empty one included, so drawing every pass
// does not fetch and convert it again.
std::string ShotDialogView::Caption(int textId) {
    auto it = captions.find(textId);
    if (it == captions.end()) {
        it = captions.emplace(textId, navora::platform::canvas::WideToUtf8(NavoraShotDialogText(textId))).first;
    }
    return it->second;
}

// Must come right after the widget it names, because ImGui reports the rectangle of the last item
// submitted. For a number field that covers its step buttons as well, for a checkbox its label.
void ShotDialogView::Note(const std::string& name, bool enabled) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    drawn[name] = Drawn{a.x, a.y, b.x, b.y, enabled};
    drawnOrder.push_back(name);
}

bool ShotDialogView::Draw(ShotDialogModel& model) {
    lastPress = DialogButton::kNone;
    if (!open) return false;
    drawn.clear();
    drawnOrder.clear();
    // The flags are the editor's: it sets them while a preview or a recording runs.
    edited.previewFlag = model.previewFlag;
    edited.recordFlag = model.recordFlag;
    const DialogLabels& text = LabelsFor(language);
    // Asked after the flags are taken over, so the states fit this pass's flags, and once before
    // the widgets. A choice made further down therefore shows or hides other controls at the next
    // Draw.
    const std::map<int32_t, Navora::ControlState> states = NavoraShotDialogControls(edited);
    // A control the engine gives no state for counts as shown and enabled, with no caption of its
    // own.
    auto state = [&](int id) {
        const auto it = states.find(id);
        return it != states.end() ? it->second : Navora::ControlState{true, true, 0};
    };
    // A control's caption: the one its state names, else the one it keeps.
    auto caption = [&](int id, const std::string& kept) {
        // A text id of 0 means the state names no caption; a text that comes back empty falls to
        // the kept one as well.
        const int textId = state(id).captionText;
        const std::string c = textId != 0 ? Caption(textId) : std::string();
        return c.empty() ? kept : c;
    };

    const ImGuiIO& io = ImGui::GetIO();
    // The pivot of 0.5 puts the window's centre at the middle of the view, (400, 300) in one of
    // 800 by 600. Done only as the window appears, so it can be dragged afterwards.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    // ImGui takes the window's identity from the part after ###, so the window stays the same one
    // whatever the title says in the current language.
    const std::string title = Caption(10006) + "###shot properties";
    bool keepOpen = true;
    // ImGui clears keepOpen when the close box is clicked; that is looked at after End, once the
    // buttons have been seen.
    ImGui::Begin(title.c_str(), &keepOpen,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    {
        // The close box: at the right end of the title bar, as wide as the type is high.
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 corner = ImGui::GetWindowPos();
        const float right = corner.x + ImGui::GetWindowWidth() - style.FramePadding.x;
        const float size = ImGui::GetFontSize();
        // ImGui draws this box itself and Note cannot measure it, so it is worked out. With a
        // window at x 100, 400 wide, padding 6 by 3 and 13 px type, it spans x 481 to 494 and is
        // 19 high. It goes into drawn alone, which keeps it out of ControlsLine.
        drawn["close"] = Drawn{right - size, corner.y, right, corner.y + size + 2.0f * style.FramePadding.y, true};
    }

    Row(text.shotName);
    // The field edits the UTF-8 copy, and the wide name in edited follows whenever the text
    // changes.
    if (ImGui::InputText("##name", &shotName)) edited.shotName = Widen(shotName);
    Note("name", true);
    Row(Caption(10007).empty() ? "Sequence:" : Caption(10007));
    if (ImGui::InputText("##sequence", &sequenceName)) edited.sequenceName = Widen(sequenceName);
    Note("sequence", true);

    Row(text.shotKind);
    int kind = edited.shotKind;
    const char* kinds[3] = {text.shotKinds[0].c_str(), text.shotKinds[1].c_str(), text.shotKinds[2].c_str()};
    if (ImGui::Combo("##shotkind", &kind, kinds, 3)) edited.shotKind = kind;
    Note("shotkind", true);

    if (state(1008).shown) {
        Row(text.motion);
        const int index = edited.motionIndex;
        // A motion index outside 0 to 7 names no entry: the closed list then reads as pan and zoom
        // when panZoom is set, else as none. No entry is marked, and the index stays until one is
        // picked.
        const std::string preview = index >= 0 && index < 8 ? text.motions[index]
                                    : edited.panZoom        ? text.panZoom
                                                            : text.noMotion;
        if (ImGui::BeginCombo("##motion", preview.c_str())) {
            for (int i = 0; i < 8; ++i) {
                if (ImGui::Selectable(text.motions[i].c_str(), i == index)) edited.motionIndex = i;
            }
            ImGui::EndCombo();
        }
        Note("motion", true);
    }

    Row(text.anchor);
    int anchor = edited.anchor;
    const char* anchors[3] = {text.anchors[0].c_str(), text.anchors[1].c_str(), text.anchors[2].c_str()};
    if (ImGui::Combo("##anchor", &anchor, anchors, 3)) edited.anchor = anchor;
    Note("anchor", true);

    if (state(1009).shown) {
        Row(caption(1009, Caption(10000)));
        // The step buttons change the value by 0.5, or by 1.0 while Ctrl is held.
        ImGui::InputDouble("##duration", &edited.duration, 0.5, 1.0, "%.2f");
        Note("duration", true);
    }
    if (state(1012).shown) {
        // Control 1012 decides whether the row is there, but its caption comes from the state of
        // 1034; value2 below pairs 1014 with 1035 in the same way.
        Row(caption(1034, ""));
        ImGui::InputDouble("##value1", &edited.value1, 0.5, 1.0, "%.2f");
        Note("value1", true);
    }
    if (state(1036).shown) {
        ImGui::SetCursorPosX(kLabelColumn);
        ImGui::Checkbox(text.keepTarget.c_str(), &edited.flag);
        Note("flag", true);
    }
    if (state(1014).shown) {
        Row(caption(1035, ""));
        ImGui::InputDouble("##value2", &edited.value2, 0.5, 1.0, "%.2f");
        Note("value2", true);
        // The sideways switch has no test of its own: it comes and goes with value2.
        ImGui::SetCursorPosX(kLabelColumn);
        ImGui::Checkbox(text.sideways.c_str(), &edited.hasOffset);
        Note("hasoffset", true);
    }
    if (state(1017).shown) {
        const bool enabled = state(1017).enabled;
        // Greys out both widgets up to EndDisabled and keeps them from taking input, on the state
        // of 1017. The call is made in either case so that the pair stays balanced.
        ImGui::BeginDisabled(!enabled);
        Row(text.offset);
        ImGui::InputDouble("##offset", &edited.offset, 0.5, 1.0, "%.2f");
        Note("offset", enabled);
        ImGui::SetCursorPosX(kLabelColumn);
        ImGui::Checkbox(text.towardRight.c_str(), &edited.offsetPositive);
        Note("offsetpositive", state(1019).enabled);
        ImGui::EndDisabled();
    }
    // One state, that of 1020, covers both angles and their two switches.
    if (state(1020).shown) {
        Row(text.turn);
        ImGui::InputDouble("##angle", &edited.angle, 5.0, 15.0, "%.1f");
        Note("angle", true);
        ImGui::SetCursorPosX(kLabelColumn);
        // Both switches carry the same visible word; the part after ## is not shown but gives each
        // its own ImGui identity. Without it a click could not tell them apart.
        ImGui::Checkbox((text.reverse + "##angle").c_str(), &edited.angleNegative);
        Note("anglenegative", true);
        Row(text.tilt);
        ImGui::InputDouble("##angle2", &edited.angle2, 5.0, 15.0, "%.1f");
        Note("angle2", true);
        ImGui::SetCursorPosX(kLabelColumn);
        ImGui::Checkbox((text.reverse + "##angle2").c_str(), &edited.angle2Negative);
        Note("angle2negative", true);
    }

    ImGui::Separator();
    Row(text.transition);
    // A kind outside 0 to 2 is shown as entry 2, "None", but edited keeps the number, so OK writes
    // it back unchanged unless an entry is picked.
    const int transitionShown = edited.transitionKind >= 0 && edited.transitionKind <= 2 ? edited.transitionKind : 2;
    if (ImGui::BeginCombo("##transition", text.transitions[transitionShown].c_str())) {
        for (int i = 0; i < 3; ++i) {
            if (ImGui::Selectable(text.transitions[i].c_str(), i == edited.transitionKind)) edited.transitionKind = i;
        }
        ImGui::EndCombo();
    }
    Note("transition", true);
    if (state(1005).shown) {
        Row(text.transitionTime);
        ImGui::InputDouble("##transitionduration", &edited.transitionDuration, 0.25, 1.0, "%.2f");
        Note("transitionduration", true);
    }

    ImGui::Separator();
    // Starts from the scripted press and clears it, so it acts once. A real click in the same pass
    // replaces it.
    DialogButton pressed = queued;
    queued = DialogButton::kNone;
    // The identity after ### stays fixed while the caption may change with the state, so a press
    // and its release still meet on the same button.
    if (ImGui::Button((caption(1027, "Preview") + "###preview").c_str())) pressed = DialogButton::kPreview;
    Note("preview", true);
    if (state(1026).shown) {
        ImGui::SameLine();
        if (ImGui::Button((caption(1026, "Record") + "###record").c_str())) pressed = DialogButton::kRecord;
        Note("record", true);
    }
    ImGui::SameLine();
    if (ImGui::Button((text.ok + "###ok").c_str())) pressed = DialogButton::kOk;
    Note("ok", true);
    ImGui::SameLine();
    if (ImGui::Button((text.cancel + "###cancel").c_str())) pressed = DialogButton::kCancel;
    Note("cancel", true);
    ImGui::SameLine();
    if (ImGui::Button((text.apply + "###apply").c_str())) pressed = DialogButton::kApply;
    Note("apply", true);
    ImGui::End();
    // The close box counts only when no button was pressed in the same pass, so a queued Cancel is
    // not turned into a write.
    if (!keepOpen && pressed == DialogButton::kNone) pressed = DialogButton::kClose;

    // Preview and Record neither write nor close, and Draw returns false for them; a caller learns
    // of them through LastPress.
    lastPress = pressed;
    switch (pressed) {
    case DialogButton::kOk:
    case DialogButton::kClose:
        // The flags in edited were taken from the model at the start of this pass, so this copy
        // leaves them as they were.
        model = edited;
        open = false;
        return true;
    case DialogButton::kApply: model = edited; return true;
    case DialogButton::kCancel: open = false; return false;
    default: return false;
    }
}

std::string ShotDialogView::Set(const std::string& name, const std::string& value) {
    if (!open) return "the dialog is not open";
    const std::vector<std::string>& names = ControlNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string all;
        for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
        return "no control " + name + " (one of " + all + ")";
    }
    if (const int id = ControlIdOf(name); id != 0) {
        // Worked out afresh from the edited values, not from the last Draw, so each Set sees what
        // the ones before it changed. A control that another one reveals can be set as soon as
        // that other is set.
        const auto states = NavoraShotDialogControls(edited);
        // Controls the dialog decides on only by their group (the field of 1009, 1012, ...).
        const auto it = states.find(id);
        if (it != states.end() && !it->second.shown) return name + " is hidden now";
        if (it != states.end() && !it->second.enabled) return name + " is disabled now";
    }
    ShotDialogModel& m = edited;
    bool ok = true;
    if (name == "name") {
        // Both copies change together: the text field shows shotName, while OK and Apply write the
        // wide one.
        shotName = value;
        m.shotName = Widen(value);
    } else if (name == "sequence") {
        sequenceName = value;
        m.sequenceName = Widen(value);
    } else if (name == "shotkind") {
        // A refused value leaves the model as it was: "3" gives "shotkind does not take 3", and
        // the old kind stays.
        ok = ParseWhole(value, 0, 2, m.shotKind);
    } else if (name == "motion") {
        ok = ParseWhole(value, 0, 7, m.motionIndex);
    } else if (name == "anchor") {
        ok = ParseWhole(value, 0, 2, m.anchor);
    } else if (name == "transition") {
        ok = ParseWhole(value, 0, 2, m.transitionKind);
    } else if (name == "duration") {
        ok = ParseNumber(value, m.duration);
    } else if (name == "transitionduration") {
        ok = ParseNumber(value, m.transitionDuration);
    } else if (name == "value1") {
        ok = ParseNumber(value, m.value1);
    } else if (name == "value2") {
        ok = ParseNumber(value, m.value2);
    } else if (name == "offset") {
        ok = ParseNumber(value, m.offset);
    } else if (name == "angle") {
        ok = ParseNumber(value, m.angle);
    } else if (name == "angle2") {
        ok = ParseNumber(value, m.angle2);
    } else if (name == "flag") {
        ok = ParseSwitch(value, m.flag);
    } else if (name == "hasoffset") {
        ok = ParseSwitch(value, m.hasOffset);
    } else if (name == "offsetpositive") {
        ok = ParseSwitch(value, m.offsetPositive);
    } else if (name == "anglenegative") {
        ok = ParseSwitch(value, m.angleNegative);
    } else if (name == "angle2negative") {
        ok = ParseSwitch(value, m.angle2Negative);
    }
    return ok ? "" : name + " does not take " + value;
}

// Nothing happens to the values here; the button waits in queued until Draw. A second press before
// that replaces the first.
std::string ShotDialogView::Press(const std::string& name) {
    if (!open) return "the dialog is not open";
    static const std::map<std::string, DialogButton> buttons = {{"ok", DialogButton::kOk},
                                                                {"cancel", DialogButton::kCancel},
                                                                {"apply", DialogButton::kApply},
                                                                {"preview", DialogButton::kPreview},
                                                                {"record", DialogButton::kRecord}};
    const auto it = buttons.find(name);
    if (it == buttons.end()) return "no button " + name + " (one of ok, cancel, apply, preview, record)";
    // ok, cancel and apply have no id and skip this test.
    if (const int id = ControlIdOf(name); id != 0) {
        const auto states = NavoraShotDialogControls(edited);
        const auto s = states.find(id);
        if (s != states.end() && !s->second.shown) return name + " is hidden now";
    }
    queued = it->second;
    return "";
}

bool ShotDialogView::Where(const std::string& name, int& x, int& y, int& width, int& height) const {
    const auto it = drawn.find(name);
    if (it == drawn.end()) return false;
    x = static_cast<int>(std::floor(it->second.x0));
    y = static_cast<int>(std::floor(it->second.y0));
    // Rounds outward so the whole pixels cover the drawn rectangle: from 10.4 to 50.2 gives x 10
    // and width 51 - 10 = 41. When the name is not found the four outputs are left alone.
    width = static_cast<int>(std::ceil(it->second.x1)) - x;
    height = static_cast<int>(std::ceil(it->second.y1)) - y;
    return true;
}

// Reads edited, so it shows changes not yet applied. The pairs run in the order of ControlNames,
// with the two flags added at the end, and switches print as on or off, which Set reads back.
std::string ShotDialogView::ValuesLine() const {
    const ShotDialogModel& m = edited;
    std::ostringstream line;
    line << "name=\"" << navora::platform::canvas::WideToUtf8(m.shotName) << "\" sequence=\""
         << navora::platform::canvas::WideToUtf8(m.sequenceName) << "\" shotkind=" << m.shotKind
         << " motion=" << m.motionIndex << " anchor=" << m.anchor << " duration=" << Number(m.duration)
         << " value1=" << Number(m.value1) << " flag=" << (m.flag ? "on" : "off") << " value2=" << Number(m.value2)
         << " hasoffset=" << (m.hasOffset ? "on" : "off") << " offset=" << Number(m.offset)
         << " offsetpositive=" << (m.offsetPositive ? "on" : "off") << " angle=" << Number(m.angle)
         << " anglenegative=" << (m.angleNegative ? "on" : "off") << " angle2=" << Number(m.angle2)
         << " angle2negative=" << (m.angle2Negative ? "on" : "off") << " transition=" << m.transitionKind
         << " transitionduration=" << Number(m.transitionDuration) << " preview=" << (m.previewFlag ? "on" : "off")
         << " record=" << (m.recordFlag ? "on" : "off");
    return line.str();
}

std::string ShotDialogView::ControlsLine() const {
    std::string line;
    for (const std::string& name : drawnOrder) {
        // at finds each name because Note adds to both containers and they are cleared together.
        // Only offset and offsetpositive can carry the mark, as the other controls are noted as
        // enabled.
        line += (line.empty() ? "" : " ") + name + (drawn.at(name).enabled ? "" : "(disabled)");
    }
    return line;
}

}  // namespace navora::viewer::ui
