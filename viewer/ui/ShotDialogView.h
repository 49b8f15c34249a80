// ShotDialogView: the shot properties dialog drawn with ImGui over a ShotDialogModel. It
// edits a copy of the values; OK and Apply write the copy into the model (OK, and the close
// box, which writes back as the editor does when its dialog closes, also close the dialog),
// Cancel drops it. Every control is shown, enabled and captioned as NavoraShotDialogControls
// says for the edited values; the preview and record flags are the editor's and are taken
// from the model each pass.
//
// A script drives it by control name: Set("motion", "4"), Press("ok"); a press is acted on by
// the next Draw as a click would be.
//
//   ShotDialogView dialog;
//   dialog.Open(model);
//   ui.Pass([&] { if (dialog.Draw(model)) ApplyToShot(model); });
#pragma once

#include <map>
#include <string>
#include <vector>

#include "navora/NavoraShotDialog.h"

namespace navora::viewer::ui {

enum class DialogButton { kNone, kOk, kCancel, kApply, kPreview, kRecord, kClose };

// The dialog's own labels (the resource module holds only the captions that change).
struct DialogLabels {
    std::string shotName, shotKind, shotKinds[3], motion, motions[8], noMotion, panZoom, anchor, anchors[3],
        keepTarget, sideways, offset, towardRight, turn, tilt, reverse, transition, transitions[3], transitionTime, ok,
        cancel, apply;
};
// The labels in a language folder's language ("de-DE"; English for any other).
const DialogLabels& LabelsFor(const std::string& language);

class ShotDialogView {
public:
    // The control names a script sets, in the dialog's order.
    static const std::vector<std::string>& ControlNames();

    // Opens on a copy of the values, in the language of the loaded dialog texts.
    void Open(const Navora::ShotDialogModel& model);
    void Close() { open = false; }
    bool IsOpen() const { return open; }

    // Lays the dialog out (nothing when closed); true when OK, Apply or the close box wrote
    // the edited values into `model` in this pass.
    bool Draw(Navora::ShotDialogModel& model);
    // The button the last Draw acted on.
    DialogButton LastPress() const { return lastPress; }
    const Navora::ShotDialogModel& Edited() const { return edited; }
    // The editor's preview and record flags changed (Draw also takes them from the model).
    void SetFlags(bool preview, bool record) {
        edited.previewFlag = preview;
        edited.recordFlag = record;
    }

    // Sets a control of the edited values from text (numbers with '.', on/off, names as
    // UTF-8); "" when set, else why not (an unknown name, a value that does not fit, a
    // control that is hidden or disabled now).
    std::string Set(const std::string& name, const std::string& value);
    // Presses ok, cancel, apply, preview or record at the next Draw; "" or why not.
    std::string Press(const std::string& name);
    // The rectangle control `name` (or button, or "close" for the close box) was drawn in by
    // the last Draw (window pixels); false when it was not drawn.
    bool Where(const std::string& name, int& x, int& y, int& width, int& height) const;
    // The edited values as one line of name=value pairs, and the controls drawn by the last
    // Draw ("name", "name(disabled)"), joined by spaces.
    std::string ValuesLine() const;
    std::string ControlsLine() const;

private:
    // The control a name edits; 0 for those always shown and enabled.
    static int ControlIdOf(const std::string& name);
    std::string Caption(int textId);
    void Note(const std::string& name, bool enabled);

    bool open = false;
    Navora::ShotDialogModel edited;
    std::string shotName, sequenceName;  // UTF-8 copies the text fields edit
    std::string language;
    DialogButton queued = DialogButton::kNone;
    DialogButton lastPress = DialogButton::kNone;
    std::map<int, std::string> captions;
    struct Drawn {
        float x0, y0, x1, y1;
        bool enabled;
    };
    std::map<std::string, Drawn> drawn;
    std::vector<std::string> drawnOrder;
};

}  // namespace navora::viewer::ui
