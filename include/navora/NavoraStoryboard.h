// The storyboard, for a host that wants one: camera shots recorded from the view, grouped into
// sequences, edited in a shot properties dialog the host draws, reordered and renamed with undo
// and redo, played back (one shot, a sequence or everything, optionally looping), and kept in a
// small JSON file. Its strip shows above the bottom edge of the view and takes the pointer there.
//
//   NavoraShowStoryboard(engine, true);                       // after Attach: the strip opens
//   NavoraStoryboardRecord(engine, -1);                       // a new sequence with the view as shot 0
//   NavoraStoryboardRecord(engine, 0);                        // another shot into it
//   NavoraStoryboardSetShotMotion(engine, 0, 1, kNavoraMotionOrbit);
//   NavoraStoryboardPlay(engine, kNavoraPlaySequence, 0, 0, false);
//   NavoraStoryboardUndo(engine);                             // the motion change goes
//   int size = NavoraStoryboardSave(engine, nullptr, 0);      // the file's bytes
//
// The engine makes the storyboard on the first of NavoraAttachStoryboard, NavoraShowStoryboard
// (true) or a click on the navigation bar's storyboard button; the button opens and closes the
// strip. While the strip shows, Delete removes its selected shot and Escape stops playback.
// Sequences and shots are addressed by their index in the storyboard (0 first).
//
// Every function returns false (or -1, or 0 for sizes) and leaves its outputs alone for a null
// engine, for an engine this library did not create, while the engine has no storyboard, and for
// an index that names no sequence or shot.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

// Shot motions.
inline constexpr int kNavoraMotionTrackLeft = 0;
inline constexpr int kNavoraMotionTrackRight = 1;
inline constexpr int kNavoraMotionZoomIn = 2;
inline constexpr int kNavoraMotionZoomOut = 3;
inline constexpr int kNavoraMotionCraneUp = 4;
inline constexpr int kNavoraMotionCraneDown = 5;
inline constexpr int kNavoraMotionLook = 6;
inline constexpr int kNavoraMotionOrbit = 7;
inline constexpr int kNavoraMotionPanZoom = 8;
inline constexpr int kNavoraMotionStatic = 9;
inline constexpr int kNavoraMotionKeyframed = 10;

// What NavoraStoryboardPlay plays.
inline constexpr int kNavoraPlayShot = 0;
inline constexpr int kNavoraPlaySequence = 1;
inline constexpr int kNavoraPlayAll = 2;

// Playback states.
inline constexpr int kNavoraStoryboardStopped = 0;
inline constexpr int kNavoraStoryboardPlaying = 1;
inline constexpr int kNavoraStoryboardPaused = 2;

// One shot's properties. Names are cut to fit and always terminated.
struct NavoraStoryboardShot {
    wchar_t name[256] = {};
    int motion = kNavoraMotionStatic;
    int anchor = 0;  // 0 the motion starts at the start view, 1 is centred on it, 2 ends at it
    double duration = 3.0;
    double amount = 0.0;
    double angle = 0.0;  // degrees
    double amount2 = 0.0;
    bool flag = false;
    double extent = 0.0;
    double angle2 = 0.0;  // degrees
    int transitionKind = 0;  // the fade into the shot: 0 through black, 1 through white, 2 none
    double transitionDuration = 1.0;
    double eye[3] = {};  // the start view
    double target[3] = {};
    double up[3] = {};
    int keyframes = 0;  // read only
};

// The values of the shot properties dialog, as its controls show and edit them.
struct NavoraShotDialog {
    wchar_t shotName[256] = {};
    wchar_t sequenceName[256] = {};
    int motionIndex = -1;  // 0 zoom in, 1 zoom out, 2 track left, 3 track right, 4 crane up,
                           // 5 crane down, 6 look, 7 orbit; -1 none chosen
    int transitionKind = 0;
    double transitionDuration = 0.0;
    int shotKind = 0;  // 0 camera motion, 1 static, 2 keyframed
    int anchor = 0;
    double duration = 0.0;
    double value1 = 0.0;
    double value2 = 0.0;
    bool hasOffset = false;
    bool offsetPositive = false;
    double offset = 0.0;
    bool flag = false;
    bool angleNegative = false;
    double angle = 0.0;
    bool angle2Negative = false;
    double angle2 = 0.0;
};

extern "C" {

// Makes the storyboard (its strip hidden); true when there is one already. False before Attach.
NAVORA_API bool NavoraAttachStoryboard(INavoraEngine* engine);
// Takes the storyboard away with its content, undo history and dialog.
NAVORA_API bool NavoraDetachStoryboard(INavoraEngine* engine);
// Opens or closes the strip (opening makes the storyboard when needed).
NAVORA_API bool NavoraShowStoryboard(INavoraEngine* engine, bool show);
NAVORA_API bool NavoraIsStoryboardShown(INavoraEngine* engine);
// The strip's panel in window pixels (y down; it may reach past a small view); false while it is
// closed.
NAVORA_API bool NavoraGetStoryboardBounds(INavoraEngine* engine, double* left, double* top, double* right,
                                          double* bottom);

// The number of sequences, and of shots in one; -1 without a storyboard or such a sequence.
NAVORA_API int NavoraStoryboardSequenceCount(INavoraEngine* engine);
NAVORA_API int NavoraStoryboardShotCount(INavoraEngine* engine, int sequence);
// A sequence's name into `out` (cut to `capacity` characters with the terminator).
NAVORA_API bool NavoraStoryboardGetSequenceName(INavoraEngine* engine, int sequence, wchar_t* out, int capacity);
// The sequence whose shots the strip shows, -1 for none; and choosing it.
NAVORA_API int NavoraStoryboardOpenSequence(INavoraEngine* engine);
NAVORA_API bool NavoraStoryboardSetOpenSequence(INavoraEngine* engine, int sequence);

// Records the current view as a new shot at the end of the sequence; -1 (or the sequence count)
// starts a new sequence, which opens. The new shot is selected and its dialog opens. Undoable.
NAVORA_API bool NavoraStoryboardRecord(INavoraEngine* engine, int sequence);
// Deletes the shot (its sequence with it when it was the only one). Undoable.
NAVORA_API bool NavoraStoryboardDeleteShot(INavoraEngine* engine, int sequence, int shot);
// Moves the shot before another shot of its sequence; `before` -1 or the shot count moves it to
// the end. Undoable.
NAVORA_API bool NavoraStoryboardMoveShot(INavoraEngine* engine, int sequence, int shot, int before);
// Selects the shot as a click on its tile does: playback stops and its dialog opens.
NAVORA_API bool NavoraStoryboardSelectShot(INavoraEngine* engine, int sequence, int shot);
// The selected shot (the one the dialog edits); false when none is.
NAVORA_API bool NavoraStoryboardGetSelected(INavoraEngine* engine, int* sequence, int* shot);

NAVORA_API bool NavoraStoryboardGetShot(INavoraEngine* engine, int sequence, int shot, NavoraStoryboardShot* out);
// Replaces the shot's properties and start view (not its keyframes). Undoable. False for a
// motion outside 0..10 or a value that is not a finite number.
NAVORA_API bool NavoraStoryboardSetShot(INavoraEngine* engine, int sequence, int shot, const NavoraStoryboardShot* in);
// The shot's name (at most 255 characters are kept). Undoable.
NAVORA_API bool NavoraStoryboardRenameShot(INavoraEngine* engine, int sequence, int shot, const wchar_t* name);
// The shot's motion with that motion's default parameters. Undoable.
NAVORA_API bool NavoraStoryboardSetShotMotion(INavoraEngine* engine, int sequence, int shot, int motion);

// Plays a shot, a sequence (its shots in order, from the first) or everything (the `sequence`
// and `shot` arguments are not read), looping when asked. False when there is nothing to play.
NAVORA_API bool NavoraStoryboardPlay(INavoraEngine* engine, int what, int sequence, int shot, bool loop);
NAVORA_API bool NavoraStoryboardPause(INavoraEngine* engine);
// Continues a paused playback where it stopped.
NAVORA_API bool NavoraStoryboardResume(INavoraEngine* engine);
NAVORA_API bool NavoraStoryboardStop(INavoraEngine* engine);
// kNavoraStoryboardStopped, Playing or Paused; -1 without a storyboard.
NAVORA_API int NavoraStoryboardGetState(INavoraEngine* engine);
// The shot playing now; false when none plays.
NAVORA_API bool NavoraStoryboardGetPlaying(INavoraEngine* engine, int* sequence, int* shot);

NAVORA_API bool NavoraStoryboardUndo(INavoraEngine* engine);
NAVORA_API bool NavoraStoryboardRedo(INavoraEngine* engine);
NAVORA_API bool NavoraStoryboardCanUndo(INavoraEngine* engine);
NAVORA_API bool NavoraStoryboardCanRedo(INavoraEngine* engine);

// The storyboard as the text of a storyboard file (UTF-8 JSON, versioned): its size in bytes,
// and the bytes into `out` when `capacity` is at least that size (nothing written otherwise; no
// terminator is added). -1 without a storyboard.
NAVORA_API int NavoraStoryboardSave(INavoraEngine* engine, char* out, int capacity);
// Replaces the storyboard with the file's content (playback stops, undo and redo are emptied).
// A text that is not an intact storyboard file is refused: false, the storyboard as it was, and
// what is wrong (where and why) into `problem` (cut to `capacity` bytes with the terminator).
NAVORA_API bool NavoraStoryboardLoad(INavoraEngine* engine, const char* text, int size, char* problem, int capacity);

// The shot properties dialog: whether it shows, its values, and a control's state (shown,
// enabled, caption) by control id; false for a control the dialog does not set.
NAVORA_API bool NavoraIsShotDialogShown(INavoraEngine* engine);
NAVORA_API bool NavoraGetShotDialog(INavoraEngine* engine, NavoraShotDialog* out);
// New values from the host's controls; the controls' states follow them.
NAVORA_API bool NavoraSetShotDialog(INavoraEngine* engine, const NavoraShotDialog* in);
NAVORA_API bool NavoraGetShotDialogControl(INavoraEngine* engine, int id, bool* shown, bool* enabled, wchar_t* caption,
                                           int capacity);
// Closes the dialog as its close box does: its values go into the shot.
NAVORA_API bool NavoraCloseShotDialog(INavoraEngine* engine);

}  // extern "C"
