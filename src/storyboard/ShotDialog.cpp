/*
 * Translates a shot into the values of its properties dialog and back, and derives from those
 * values how the dialog's controls look. A shot stores general numbers (amount, amount2, extent,
 * two angles) whose use depends on its motion; LoadShot spreads them over the dialog's fields, and
 * ApplyShot gathers them again. The two switches must stay mirror images, or opening and closing
 * the dialog would alter a shot. ControlStates reads the model and changes nothing.
 */
#include "storyboard/ShotDialog.h"

#include <cmath>

#include "storyboard/StoryboardModel.h"

namespace Navora {

namespace {

// Dialog motion index -> shot motion.
constexpr int32_t kMotionOfIndex[8] = {kMotionZoomIn,  kMotionZoomOut,  kMotionTrackLeft, kMotionTrackRight,
                                       kMotionCraneUp, kMotionCraneDown, kMotionLook,      kMotionOrbit};

// Caption 0 means that the caption stays as it is. A later entry for the same id replaces an
// earlier one.
void Set(std::map<int32_t, ControlState>& out, std::initializer_list<int32_t> ids, bool shown, bool enabled = true) {
    for (int32_t id : ids) out[id] = ControlState{shown, enabled, 0};
}

}  // namespace

// Index 4 gives kMotionCraneUp; -1 or 8 gives kMotionStatic, so the -1 of IndexOfMotion does not
// lead back to the motion it came from.
int32_t MotionOfIndex(int32_t index) { return index >= 0 && index < 8 ? kMotionOfIndex[index] : kMotionStatic; }

// The order of the table matters beyond this search: ControlStates tests the numbers directly,
// with 0 to 3 for zoom and track, 4 and 5 for crane, 6 and 7 for look and orbit.
int32_t IndexOfMotion(int32_t motion) {
    for (int32_t i = 0; i < 8; ++i) {
        if (kMotionOfIndex[i] == motion) return i;
    }
    return -1;
}

void LoadShot(ShotDialogModel& m, const StoryboardSequence& sequence, const StoryboardShot& shot) {
    // Cleared for each load, since ApplyShot combines this flag with a missing index to write
    // kMotionPanZoom.
    m.panZoom = false;
    switch (shot.motion) {
        case kMotionTrackLeft:
        case kMotionTrackRight:
            m.shotKind = kDialogCameraMotion;
            m.motionIndex = IndexOfMotion(shot.motion);
            // A track keeps its distance in amount2, whereas a zoom keeps it in amount; both use
            // the dialog's value1.
            m.value1 = shot.amount2;
            m.flag = shot.flag;
            break;
        case kMotionZoomIn:
        case kMotionZoomOut:
            m.shotKind = kDialogCameraMotion;
            m.motionIndex = IndexOfMotion(shot.motion);
            m.value1 = shot.amount;
            break;
        case kMotionCraneUp:
        case kMotionCraneDown:
            m.shotKind = kDialogCameraMotion;
            m.motionIndex = IndexOfMotion(shot.motion);
            m.value1 = shot.extent;
            m.value2 = shot.amount;
            // The sign is split off for the dialog: -2.5 becomes offset 2.5 with offsetPositive
            // false, and 0 switches hasOffset off.
            m.offset = std::fabs(shot.amount2);
            m.offsetPositive = shot.amount2 > 0.0;
            m.hasOffset = shot.amount2 != 0.0;
            m.flag = shot.flag;
            break;
        case kMotionLook:
        case kMotionOrbit:
            m.shotKind = kDialogCameraMotion;
            m.motionIndex = IndexOfMotion(shot.motion);
            // Angles are split the same way: -30 is shown as 30 with the negative flag set.
            m.angle = std::fabs(shot.angle);
            m.angleNegative = shot.angle < 0.0;
            m.angle2 = std::fabs(shot.angle2);
            m.angle2Negative = shot.angle2 < 0.0;
            break;
        case kMotionPanZoom:
            // No index stands for it: none is chosen, and the values wait unchanged for the
            // apply (a previous shot's index would otherwise turn it into that motion).
            m.shotKind = kDialogCameraMotion;
            m.motionIndex = -1;
            m.panZoom = true;
            m.panZoomAmount = shot.amount;
            m.panZoomRight = shot.amount2;
            m.panZoomUp = shot.extent;
            break;
        case kMotionStatic:
            m.shotKind = kDialogStatic;
            break;
        case kMotionKeyframed:
            m.shotKind = kDialogKeyframed;
            break;
        default:
            break;
    }
    m.shotName = shot.name;
    m.sequenceName = sequence.name;
    m.transitionKind = shot.transitionKind;
    m.transitionDuration = shot.transitionDuration;
    m.anchor = shot.anchor;
    m.duration = shot.duration;
    m.recordFlag = false;
}

void ApplyShot(const ShotDialogModel& m, StoryboardSequence& sequence, StoryboardShot& shot) {
    int32_t motion = kMotionStatic;
    if (m.shotKind == kDialogStatic) {
        motion = kMotionStatic;
    } else if (m.shotKind == kDialogKeyframed) {
        motion = kMotionKeyframed;
    } else if (m.panZoom && m.motionIndex < 0) {
        // An index chosen in the dialog is 0 or more and wins over the remembered pan-zoom.
        motion = kMotionPanZoom;
    } else {
        motion = MotionOfIndex(m.motionIndex);
    }
    shot.motion = motion;
    shot.name = m.shotName;
    sequence.name = m.sequenceName;
    shot.transitionKind = m.transitionKind;
    shot.transitionDuration = m.transitionDuration;
    shot.anchor = m.anchor;
    shot.duration = m.duration;
    // Everything starts at zero, so numbers the new motion does not use are cleared: a crane shot
    // turned into a zoom loses its extent, its amount2 and its flag.
    double amount = 0.0, amount2 = 0.0, extent = 0.0, angle = 0.0, angle2 = 0.0;
    bool flag = false;
    switch (motion) {
        case kMotionTrackLeft:
        case kMotionTrackRight:
            amount2 = m.value1;
            flag = m.flag;
            break;
        case kMotionCraneUp:
        case kMotionCraneDown:
            amount = m.value2;
            extent = m.value1;
            amount2 = m.hasOffset ? (m.offsetPositive ? m.offset : -m.offset) : 0.0;
            flag = m.flag;
            break;
        case kMotionLook:
        case kMotionOrbit:
            // The test for a positive angle keeps a zero with the negative flag set from being
            // stored as -0.0.
            angle = m.angleNegative && m.angle > 0.0 ? -m.angle : m.angle;
            angle2 = m.angle2Negative && m.angle2 > 0.0 ? -m.angle2 : m.angle2;
            break;
        case kMotionZoomIn:
        case kMotionZoomOut:
            amount = m.value1;
            break;
        case kMotionPanZoom:
            amount = m.panZoomAmount;
            amount2 = m.panZoomRight;
            extent = m.panZoomUp;
            break;
        default:
            break;
    }
    shot.amount = amount;
    shot.amount2 = amount2;
    shot.extent = extent;
    shot.angle = angle;
    shot.angle2 = angle2;
    shot.flag = flag;
}

std::map<int32_t, ControlState> ControlStates(const ShotDialogModel& m) {
    std::map<int32_t, ControlState> out;
    const bool motionKind = m.shotKind == kDialogCameraMotion;
    const int32_t i = m.motionIndex;
    Set(out, {1030, 1005, 1006, 1031}, m.transitionKind != kDialogNoTransition);
    Set(out, {1010, 1008}, motionKind);

    ControlState anchorLabel{m.shotKind != kDialogKeyframed, true, 0};
    if (motionKind) {
        // Anchors 0, 1 and 2 take captions 10001, 10002 and 10003; another value leaves the
        // caption alone.
        if (m.anchor >= 0 && m.anchor <= 2) anchorLabel.captionText = 10001 + m.anchor;
    } else {
        anchorLabel.captionText = 10000;
    }
    out[1009] = anchorLabel;
    out[1026] = ControlState{m.shotKind == kDialogKeyframed, true, m.recordFlag ? 10014 : 10013};
    out[1027] = ControlState{true, true, m.previewFlag ? 10005 : 10004};

    // A pan-zoom shot has index -1, so neither the distance controls nor the angle controls appear
    // for it.
    const bool distance = motionKind && i >= 0 && i <= 5;
    const bool crane = motionKind && (i == 4 || i == 5);
    // Indices 0 to 3 share one caption, and each crane direction has its own. A hidden label gets
    // 0, which leaves its text untouched.
    out[1034] = ControlState{distance, true, !distance ? 0 : i <= 3 ? 10008 : i == 4 ? 10009 : 10010};
    Set(out, {1012, 1013}, distance);
    // Indices 2 to 5 are the track and crane motions, the same ones whose flag LoadShot and
    // ApplyShot carry.
    Set(out, {1036}, motionKind && i >= 2 && i <= 5);
    out[1035] = ControlState{crane, true, !crane ? 0 : i == 4 ? 10012 : 10011};
    Set(out, {1014, 1015, 1016}, crane);
    // Shown for both crane motions, but greyed out until the model has an offset.
    Set(out, {1017, 1018, 1019}, crane, m.hasOffset);
    Set(out, {1020, 1021, 1022, 1023, 1024, 1025, 1037, 1038}, motionKind && (i == 6 || i == 7));
    return out;
}

}  // namespace Navora
