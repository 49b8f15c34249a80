// The storyboard's content: shots recorded from a camera, grouped into named sequences under a
// root. Each list owns its elements; moving one between owners hands its unique_ptr over.
//
//   StoryboardRoot root;
//   auto& seq = root.Append(std::make_unique<StoryboardSequence>(L"Walk round"));
//   seq.Append(std::make_unique<StoryboardShot>(camera.GetCameraFrame()));
//   StartMotion(camera, *seq.shots.front());   // the shot's motion as a camera animation
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraFrame.h"

namespace Navora {

class CameraOperations;

// ShotMotion.
enum ShotMotion : int32_t {
    kMotionTrackLeft = 0,
    kMotionTrackRight = 1,
    kMotionZoomIn = 2,
    kMotionZoomOut = 3,
    kMotionCraneUp = 4,    // rising while moving back
    kMotionCraneDown = 5,  // descending while moving forward
    kMotionLook = 6,
    kMotionOrbit = 7,
    kMotionPanZoom = 8,
    kMotionStatic = 9,
    kMotionKeyframed = 10,
};
inline constexpr int kShotMotionCount = 11;

// Transition kinds: the fade into a shot.
inline constexpr int kFadeThroughBlack = 0;
inline constexpr int kFadeThroughWhite = 1;

struct StoryboardKeyframe {
    CameraFrame view;
    double time = 0.0;  // seconds from the shot's start
};

struct StoryboardShot {
    StoryboardShot() = default;
    explicit StoryboardShot(const CameraFrame& start) : startView(start) {}

    CameraFrame startView;
    int32_t anchor = 0;  // 0 the motion starts at the start view, 1 centred on it, 2 ends at it
    double duration = 3.0;
    double amount = 0.0;
    double angle = 0.0;  // degrees
    double amount2 = 0.0;
    bool flag = false;
    std::wstring name;
    int32_t motion = kMotionStatic;
    int32_t transitionKind = kFadeThroughBlack;  // 0 black, 1 white, other values no fade
    double transitionDuration = 1.0;
    double extent = 0.0;
    double angle2 = 0.0;  // degrees
    std::vector<StoryboardKeyframe> keyframes;  // motion 10 only

    friend bool operator==(const StoryboardShot& a, const StoryboardShot& b);
};

struct StoryboardSequence {
    StoryboardSequence() = default;
    explicit StoryboardSequence(std::wstring n) : name(std::move(n)) {}

    std::wstring name;
    std::vector<std::unique_ptr<StoryboardShot>> shots;

    int IndexOf(const StoryboardShot* shot) const;
    StoryboardShot* ShotAt(int index) const;
    StoryboardShot& Append(std::unique_ptr<StoryboardShot> shot);
    // At index, or appended when the index is not below the count.
    StoryboardShot& Insert(int index, std::unique_ptr<StoryboardShot> shot);
    // Takes the shot out; null when it is not in the sequence.
    std::unique_ptr<StoryboardShot> Remove(const StoryboardShot* shot);
    // Moves the shot before `before` (to the end when before is null or not here after the
    // shot was taken out). False when the shot is not in the sequence.
    bool Move(const StoryboardShot* shot, const StoryboardShot* before);
};

struct StoryboardRoot {
    StoryboardRoot() = default;
    explicit StoryboardRoot(std::wstring n) : name(std::move(n)) {}

    std::wstring name;
    std::vector<std::unique_ptr<StoryboardSequence>> sequences;

    int IndexOf(const StoryboardSequence* sequence) const;
    StoryboardSequence* SequenceAt(int index) const;
    StoryboardSequence& Append(std::unique_ptr<StoryboardSequence> sequence);
    StoryboardSequence& Insert(int index, std::unique_ptr<StoryboardSequence> sequence);
    std::unique_ptr<StoryboardSequence> Remove(const StoryboardSequence* sequence);
    bool Move(const StoryboardSequence* sequence, const StoryboardSequence* before);
    // The sequence holding the shot, or null.
    StoryboardSequence* SequenceOf(const StoryboardShot* shot) const;
};

// The parameters a new shot of its motion starts with; false (nothing changed) for a motion
// above 10.
bool DefaultShotParameters(StoryboardShot& shot);

// A zoom plays towards the start view's target: its pivot is moved there (the shot keeps
// that). Done before the camera is put at the start view, so that the camera and the zoom's
// ratio both see the same view.
void PrepareStartView(StoryboardShot& shot);

// Starts the shot's motion from the camera's current view as the matching camera animation.
// A zoom takes its ratio against the start view's distance, after the start view's pivot was
// set to its target (the shot keeps that). False when the motion is above 10 or the
// animation did not start.
bool StartMotion(CameraOperations& camera, StoryboardShot& shot);

// The pattern with its first "%d" replaced by n (no other conversion is read), at most 255
// characters.
std::wstring FormatName(const std::wstring& pattern, int n);
// The smallest n >= 1 whose name, formatted from `pattern`, no element of `names` has (a
// pattern without "%d" gives itself).
std::wstring DefaultName(const std::wstring& pattern, const std::vector<const std::wstring*>& names);

}  // namespace Navora
