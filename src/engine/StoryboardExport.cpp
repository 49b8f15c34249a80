// The exported functions of include/navora/NavoraStoryboard.h.
#include "navora/NavoraStoryboard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "engine/EngineStoryboard.h"
#include "engine/NavoraInstance.h"
#include "storyboard/ShotDialog.h"
#include "storyboard/StoryboardFile.h"
#include "viewmanager/ViewManager.h"

// Motion numbers cross this interface as plain ints, copied without conversion by
// NavoraStoryboardGetShot and NavoraStoryboardSetShot, so the public constants must equal the
// internal ones. A mismatch in the ones compared here stops the build.
static_assert(kNavoraMotionTrackLeft == Navora::kMotionTrackLeft && kNavoraMotionKeyframed == Navora::kMotionKeyframed);
static_assert(kNavoraMotionPanZoom == Navora::kMotionPanZoom && kNavoraMotionStatic == Navora::kMotionStatic);

namespace {

using Navora::EngineStoryboard;
using Navora::NavoraInstance;
using Navora::StoryboardSequence;
using Navora::StoryboardShot;

// Gives null for a null engine and for an INavoraEngine that is not a NavoraInstance, so callers
// test the result instead of the engine.
NavoraInstance* InstanceOf(INavoraEngine* engine) { return dynamic_cast<NavoraInstance*>(engine); }

// Null covers both a foreign engine and an instance with no storyboard attached, which lets the
// functions below refuse both cases with one test.
EngineStoryboard* StoryOf(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr ? instance->GetStoryboard() : nullptr;
}

// The wide text cut to `capacity` characters with its terminator.
void CopyText(const std::wstring& text, wchar_t* out, size_t capacity) {
    // With a capacity of 0 there is no room even for the terminator, and capacity - 1 below would
    // wrap round to the largest size_t.
    if (capacity == 0) return;
    // One place is kept for the terminator: "Pan left" with a capacity of 4 becomes "Pan" and the
    // terminator.
    const size_t n = std::min(text.size(), capacity - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = L'\0';
}

// At most `capacity` characters of a text that may lack its terminator there.
std::wstring TextOf(const wchar_t* text, size_t capacity) {
    // The scan tests n against the capacity before it reads text[n], so a text that fills its
    // array is never read past the end.
    size_t n = 0;
    while (n < capacity && text[n] != L'\0') ++n;
    return std::wstring(text, n);
}

// False for NaN as well as for infinities. A range test such as value < 0.0 cannot take its place,
// because each ordered comparison with NaN is false.
bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Turns a shot pointer into its sequence and shot indexes. Either output may be null when the
// caller does not want it, and neither is written when the shot is null or belongs to no sequence
// of the root.
bool Locate(const EngineStoryboard& story, const StoryboardShot* shot, int* sequence, int* index) {
    // The cast is there to reach the non-const Board(); the root is then held through a const
    // pointer and only read.
    const Navora::StoryboardRoot* root = const_cast<EngineStoryboard&>(story).Board().GetRoot();
    if (root == nullptr || shot == nullptr) return false;
    const StoryboardSequence* s = root->SequenceOf(shot);
    if (s == nullptr) return false;
    if (sequence != nullptr) *sequence = root->IndexOf(s);
    if (index != nullptr) *index = s->IndexOf(shot);
    return true;
}

// The result points into the open dialog itself, so writing through it changes the live dialog. It
// is null while there is no dialog; fetch it again on each call rather than keeping it.
Navora::ShotDialogModel* ModelOf(EngineStoryboard* story) {
    Navora::CShotPropDlg* dialog = story != nullptr ? story->Editor().GetDialog() : nullptr;
    return dialog != nullptr ? &dialog->model : nullptr;
}

}  // namespace

// [the storyboard]
extern "C" NAVORA_API bool NavoraAttachStoryboard(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    return instance != nullptr && instance->AttachStoryboard();
}

extern "C" NAVORA_API bool NavoraDetachStoryboard(INavoraEngine* engine) {
    NavoraInstance* instance = InstanceOf(engine);
    // Without a storyboard there is nothing to detach, so a second detach in a row returns false.
    if (instance == nullptr || instance->GetStoryboard() == nullptr) return false;
    instance->DetachStoryboard();
    return true;
}

extern "C" NAVORA_API bool NavoraShowStoryboard(INavoraEngine* engine, bool show) {
    NavoraInstance* instance = InstanceOf(engine);
    // Showing is passed on to the instance even when no storyboard is attached yet, while hiding
    // without one fails here.
    return instance != nullptr && (show || instance->GetStoryboard() != nullptr) && instance->ShowStoryboard(show);
}

extern "C" NAVORA_API bool NavoraIsStoryboardShown(INavoraEngine* engine) {
    const EngineStoryboard* story = StoryOf(engine);
    return story != nullptr && story->Board().IsStripShown();
}

extern "C" NAVORA_API bool NavoraGetStoryboardBounds(INavoraEngine* engine, double* left, double* top, double* right,
                                                     double* bottom) {
    EngineStoryboard* story = StoryOf(engine);
    const Navora::ViewManager* vm = InstanceOf(engine) != nullptr ? InstanceOf(engine)->GetViewManager() : nullptr;
    // All four outputs are required, and none is written unless the strip is shown.
    if (story == nullptr || vm == nullptr || !left || !top || !right || !bottom || !story->Board().IsStripShown()) {
        return false;
    }
    // The panel: 512 x 256 pixels from the strip's corner.
    const Navora::Storyboard& b = story->Board();
    // The strip's y counts up from the bottom of the view, but the bounds count rows down from the
    // top, so both edges are subtracted from the view height. With 1000 rows and a strip y of 20,
    // bottom is 980 and top is 724.
    const double rows = vm->GetViewHeight();
    *left = b.GetStripX();
    *right = b.GetStripX() + 512.0;
    *bottom = rows - b.GetStripY();
    *top = rows - (b.GetStripY() + 256.0);
    return true;
}

// [content]
extern "C" NAVORA_API int NavoraStoryboardSequenceCount(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    const Navora::StoryboardRoot* root = story != nullptr ? story->Board().GetRoot() : nullptr;
    // An attached storyboard without sequences gives 0; -1 is kept for having no storyboard or no
    // root.
    return root != nullptr ? static_cast<int>(root->sequences.size()) : -1;
}

extern "C" NAVORA_API int NavoraStoryboardShotCount(INavoraEngine* engine, int sequence) {
    EngineStoryboard* story = StoryOf(engine);
    const StoryboardSequence* s = story != nullptr ? story->SequenceAt(sequence) : nullptr;
    // As with the sequence count, -1 means the sequence was not found and 0 that it has no shots.
    return s != nullptr ? static_cast<int>(s->shots.size()) : -1;
}

extern "C" NAVORA_API bool NavoraStoryboardGetSequenceName(INavoraEngine* engine, int sequence, wchar_t* out,
                                                           int capacity) {
    EngineStoryboard* story = StoryOf(engine);
    const StoryboardSequence* s = story != nullptr ? story->SequenceAt(sequence) : nullptr;
    // The capacity must be known to be positive before the cast below, since a negative int would
    // turn into a huge size_t and defeat the cut in CopyText.
    if (s == nullptr || out == nullptr || capacity <= 0) return false;
    CopyText(s->name, out, static_cast<size_t>(capacity));
    return true;
}

extern "C" NAVORA_API int NavoraStoryboardOpenSequence(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    const Navora::StoryboardRoot* root = story != nullptr ? story->Board().GetRoot() : nullptr;
    return root != nullptr ? root->IndexOf(story->Board().GetOpenSequence()) : -1;
}

extern "C" NAVORA_API bool NavoraStoryboardSetOpenSequence(INavoraEngine* engine, int sequence) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardSequence* s = story != nullptr ? story->SequenceAt(sequence) : nullptr;
    if (s == nullptr) return false;
    story->Board().SetOpenSequence(s);
    // Functions that change the board directly ask the engine for a redraw themselves. Those that
    // go through the storyboard's Record, Change or Replace leave that call out.
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardRecord(INavoraEngine* engine, int sequence) {
    EngineStoryboard* story = StoryOf(engine);
    return story != nullptr && story->Record(sequence) != nullptr;
}

extern "C" NAVORA_API bool NavoraStoryboardDeleteShot(INavoraEngine* engine, int sequence, int shot) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    // The redraw is requested only after the board reports that the shot was deleted. The pointer
    // h is not used after this call.
    if (h == nullptr || !story->Board().DeleteShot(h)) return false;
    engine->Invalidate();
    return true;
}

// Moves a shot within its own sequence, to stand before the shot that now has index `before`. In a
// sequence of 3 shots, 0 to 2 name a shot, -1 and 3 both mean that there is no shot to stand
// before, and 4 is refused.
extern "C" NAVORA_API bool NavoraStoryboardMoveShot(INavoraEngine* engine, int sequence, int shot, int before) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    if (h == nullptr) return false;
    const int count = NavoraStoryboardShotCount(engine, sequence);
    if (before < -1 || before > count) return false;
    // The index is resolved to a pointer before anything moves, so it refers to the order the host
    // saw, not to the order after the shot has been taken out.
    StoryboardShot* target = before >= 0 && before < count ? story->ShotAt(sequence, before) : nullptr;
    if (target == h) return true;  // before itself: where it is
    if (!story->Board().MoveShot(h, target)) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardSelectShot(INavoraEngine* engine, int sequence, int shot) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    if (h == nullptr) return false;
    // The shot's sequence is opened first, so the selection is made in the sequence that is open.
    story->Board().SetOpenSequence(story->SequenceAt(sequence));
    story->Board().SelectShot(h);
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardGetSelected(INavoraEngine* engine, int* sequence, int* shot) {
    EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr || sequence == nullptr || shot == nullptr) return false;
    int s = -1, h = -1;
    // The selected shot is the one the editor holds. Locate fails when the editor holds none, and
    // the locals keep the host's variables unchanged in that case.
    if (!Locate(*story, story->Editor().GetShot(), &s, &h)) return false;
    *sequence = s;
    *shot = h;
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardGetShot(INavoraEngine* engine, int sequence, int shot,
                                                   NavoraStoryboardShot* out) {
    EngineStoryboard* story = StoryOf(engine);
    const StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    if (h == nullptr || out == nullptr) return false;
    // The record is filled here and copied to the host whole at the end.
    NavoraStoryboardShot o;
    CopyText(h->name, o.name, std::size(o.name));
    o.motion = h->motion;
    o.anchor = h->anchor;
    o.duration = h->duration;
    o.amount = h->amount;
    o.angle = h->angle;
    o.amount2 = h->amount2;
    o.flag = h->flag;
    o.extent = h->extent;
    o.angle2 = h->angle2;
    o.transitionKind = h->transitionKind;
    o.transitionDuration = h->transitionDuration;
    const Navora::CameraFrame& f = h->startView;
    // The two arrays pair each vector with the output triple of the same index, so their orders
    // must be kept in step.
    const Navora::Vector3* views[3] = {&f.eye, &f.target, &f.up};
    double* outs[3] = {o.eye, o.target, o.up};
    for (int i = 0; i < 3; ++i) {
        outs[i][0] = views[i]->x;
        outs[i][1] = views[i]->y;
        outs[i][2] = views[i]->z;
    }
    // Only the number of keyframes is reported, not the keyframes themselves;
    // NavoraStoryboardSetShot does not read this field back.
    o.keyframes = static_cast<int>(h->keyframes.size());
    *out = o;
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardSetShot(INavoraEngine* engine, int sequence, int shot,
                                                   const NavoraStoryboardShot* in) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    // The motion must lie in 0 to kShotMotionCount - 1; nothing has been changed when it does not.
    if (h == nullptr || in == nullptr || in->motion < 0 || in->motion >= Navora::kShotMotionCount) return false;
    // The finite test is needed beside the tests for negative durations: a NaN duration is not
    // less than 0.0 and would pass those alone.
    if (!Finite({in->duration, in->amount, in->angle, in->amount2, in->extent, in->angle2, in->transitionDuration,
                 in->eye[0], in->eye[1], in->eye[2], in->target[0], in->target[1], in->target[2], in->up[0],
                 in->up[1], in->up[2]}) ||
        in->duration < 0.0 || in->transitionDuration < 0.0) {
        return false;
    }
    // The edit starts from a copy of the shot, so whatever the public record does not carry, such
    // as the keyframes, keeps its value. The shot itself is left alone until Change receives the
    // finished copy.
    StoryboardShot values = *h;
    // The length is limited to one less than the array, the same number of characters that
    // CopyText can hand out. A name without a terminator is cut there instead of being read beyond
    // its array.
    values.name = TextOf(in->name, std::size(in->name) - 1);
    values.motion = in->motion;
    values.anchor = in->anchor;
    values.duration = in->duration;
    values.amount = in->amount;
    values.angle = in->angle;
    values.amount2 = in->amount2;
    values.flag = in->flag;
    values.extent = in->extent;
    values.angle2 = in->angle2;
    values.transitionKind = in->transitionKind;
    values.transitionDuration = in->transitionDuration;
    // Only eye, target and up are replaced; the other members of the start view stay as they were
    // in the copied shot.
    values.startView.eye = Navora::Vector3(in->eye[0], in->eye[1], in->eye[2]);
    values.startView.target = Navora::Vector3(in->target[0], in->target[1], in->target[2]);
    values.startView.up = Navora::Vector3(in->up[0], in->up[1], in->up[2]);
    // Change gets the sequence, the existing shot and its new values together. The copy is moved
    // from, so it must not be used after this line.
    return story->Change(story->SequenceAt(sequence), h, std::move(values));
}

extern "C" NAVORA_API bool NavoraStoryboardRenameShot(INavoraEngine* engine, int sequence, int shot,
                                                      const wchar_t* name) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    if (h == nullptr || name == nullptr) return false;
    StoryboardShot values = *h;
    // Reading stops at the terminator or after 255 characters, whichever comes first, so a longer
    // name is cut rather than refused.
    values.name = TextOf(name, 255);
    return story->Change(story->SequenceAt(sequence), h, std::move(values));
}

extern "C" NAVORA_API bool NavoraStoryboardSetShotMotion(INavoraEngine* engine, int sequence, int shot, int motion) {
    EngineStoryboard* story = StoryOf(engine);
    StoryboardShot* h = story != nullptr ? story->ShotAt(sequence, shot) : nullptr;
    if (h == nullptr || motion < 0 || motion >= Navora::kShotMotionCount) return false;
    StoryboardShot values = *h;
    values.motion = motion;
    // The new motion has to be stored before this call, because the shot is all the function is
    // given to choose the defaults from. It also runs when the motion is the one the shot already
    // had.
    Navora::DefaultShotParameters(values);
    return story->Change(story->SequenceAt(sequence), h, std::move(values));
}

// [playback]
extern "C" NAVORA_API bool NavoraStoryboardPlay(INavoraEngine* engine, int what, int sequence, int shot, bool loop) {
    EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr) return false;
    Navora::Storyboard& b = story->Board();
    bool started = false;
    // The loop setting is passed on before the request is looked at, so it is in place when
    // playback starts, and it also takes effect when nothing can be started.
    b.SetLoop(loop);
    if (what == kNavoraPlayShot) {
        StoryboardShot* h = story->ShotAt(sequence, shot);
        started = h != nullptr && b.PlayShot(h);
    } else if (what == kNavoraPlaySequence) {
        StoryboardSequence* s = story->SequenceAt(sequence);
        started = s != nullptr && b.PlaySequence(s);
    } else if (what == kNavoraPlayAll) {
        // Playing everything ignores both indexes. A value of `what` that matches none of the
        // three kinds leaves started false.
        started = b.PlayAll(b.GetRoot());
    }
    // The redraw is requested whether or not playback started.
    engine->Invalidate();
    return started;
}

extern "C" NAVORA_API bool NavoraStoryboardPause(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    // A refusal by the board is passed on as false without a redraw; NavoraStoryboardResume and
    // NavoraStoryboardStop work the same way.
    if (story == nullptr || !story->Board().Pause()) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardResume(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr || !story->Board().Resume()) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardStop(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr || !story->Board().StopPlayback()) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API int NavoraStoryboardGetState(INavoraEngine* engine) {
    const EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr) return -1;
    // Playing is tested before paused, and stopped is what remains when neither holds. No
    // storyboard at all is -1, apart from these states.
    if (story->Board().IsPlaying()) return kNavoraStoryboardPlaying;
    return story->Board().IsPaused() ? kNavoraStoryboardPaused : kNavoraStoryboardStopped;
}

extern "C" NAVORA_API bool NavoraStoryboardGetPlaying(INavoraEngine* engine, int* sequence, int* shot) {
    EngineStoryboard* story = StoryOf(engine);
    // Both outputs are required here although Locate would accept nulls, and they stay untouched
    // when the board is not playing.
    if (story == nullptr || sequence == nullptr || shot == nullptr || !story->Board().IsPlaying()) return false;
    return Locate(*story, story->Board().GetCurrentShot(), sequence, shot);
}

// [undo]
extern "C" NAVORA_API bool NavoraStoryboardUndo(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    // The step is taken by the storyboard's queue, and the redraw follows only when the queue
    // reports success.
    if (story == nullptr || !story->Queue().Undo()) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardRedo(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    if (story == nullptr || !story->Queue().Redo()) return false;
    engine->Invalidate();
    return true;
}

extern "C" NAVORA_API bool NavoraStoryboardCanUndo(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    return story != nullptr && story->Queue().CanUndo();
}

extern "C" NAVORA_API bool NavoraStoryboardCanRedo(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    return story != nullptr && story->Queue().CanRedo();
}

// [file]
extern "C" NAVORA_API int NavoraStoryboardSave(INavoraEngine* engine, char* out, int capacity) {
    // The host can call twice: first with a null buffer to learn the size, then with a buffer of
    // that size. Each call writes the dialog's edits into the shot first, so an edit between the
    // two calls may change the size.
    EngineStoryboard* story = StoryOf(engine);
    const Navora::StoryboardRoot* root = story != nullptr ? story->Board().GetRoot() : nullptr;
    if (root == nullptr) return -1;
    // The dialog's edits count: they are written into the edited shot first.
    story->Editor().Exchange(true);
    const std::string text = Navora::SaveStoryboardText(*root);
    // The size is returned as an int, so a text too long for one is reported as a failure.
    if (text.size() > static_cast<size_t>(INT32_MAX)) return -1;
    // The text is copied whole or not at all, without a terminator. For a text of 1200 bytes, a
    // capacity of 1000 copies nothing and still returns 1200. The sign is tested first because the
    // cast would make a negative capacity look huge.
    if (out != nullptr && capacity >= 0 && static_cast<size_t>(capacity) >= text.size()) {
        std::memcpy(out, text.data(), text.size());
    }
    return static_cast<int>(text.size());
}

extern "C" NAVORA_API bool NavoraStoryboardLoad(INavoraEngine* engine, const char* text, int size, char* problem,
                                                int capacity) {
    EngineStoryboard* story = StoryOf(engine);
    std::string why;
    std::unique_ptr<Navora::StoryboardRoot> root;
    // Each refusal leaves its reason in why and falls out of the chain to the code that reports
    // it; only a successful load returns from inside.
    if (story == nullptr) {
        why = "no storyboard";
    } else if (text == nullptr || size < 0) {
        why = "no text";
    } else if (Navora::LoadStoryboardText(std::string_view(text, static_cast<size_t>(size)), root, why)) {
        // The text has been read completely into a separate root by now, so one that fails to load
        // never reaches Replace and the present storyboard stays.
        story->Replace(std::move(root));
        return true;
    }
    // The reason is optional and is cut to fit with its terminator. On success the problem buffer
    // is not written, so the host should go by the return value.
    if (problem != nullptr && capacity > 0) {
        const size_t n = std::min(why.size(), static_cast<size_t>(capacity) - 1);
        std::memcpy(problem, why.data(), n);
        problem[n] = '\0';
    }
    return false;
}

// [dialog]
extern "C" NAVORA_API bool NavoraIsShotDialogShown(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    return story != nullptr && story->Editor().IsVisible();
}

extern "C" NAVORA_API bool NavoraGetShotDialog(INavoraEngine* engine, NavoraShotDialog* out) {
    // ModelOf accepts the null that StoryOf may return, so a foreign engine, a missing storyboard
    // and a closed dialog all end in the one test below.
    const Navora::ShotDialogModel* m = ModelOf(StoryOf(engine));
    if (m == nullptr || out == nullptr) return false;
    NavoraShotDialog o;
    CopyText(m->shotName, o.shotName, std::size(o.shotName));
    CopyText(m->sequenceName, o.sequenceName, std::size(o.sequenceName));
    o.motionIndex = m->motionIndex;
    o.transitionKind = m->transitionKind;
    o.transitionDuration = m->transitionDuration;
    o.shotKind = m->shotKind;
    o.anchor = m->anchor;
    o.duration = m->duration;
    o.value1 = m->value1;
    o.value2 = m->value2;
    o.hasOffset = m->hasOffset;
    o.offsetPositive = m->offsetPositive;
    o.offset = m->offset;
    o.flag = m->flag;
    o.angleNegative = m->angleNegative;
    o.angle = m->angle;
    o.angle2Negative = m->angle2Negative;
    o.angle2 = m->angle2;
    *out = o;
    return true;
}

extern "C" NAVORA_API bool NavoraSetShotDialog(INavoraEngine* engine, const NavoraShotDialog* in) {
    EngineStoryboard* story = StoryOf(engine);
    Navora::ShotDialogModel* m = ModelOf(story);
    if (m == nullptr || in == nullptr) return false;
    // The numbers are checked before the first field is written, so a refused record leaves the
    // dialog as it was.
    if (!Finite({in->transitionDuration, in->duration, in->value1, in->value2, in->offset, in->angle, in->angle2})) {
        return false;
    }
    // These writes go to the dialog's model, not to the shot. The edits reach the shot through the
    // editor's Exchange, as NavoraStoryboardSave does before it writes the text.
    m->shotName = TextOf(in->shotName, std::size(in->shotName) - 1);
    m->sequenceName = TextOf(in->sequenceName, std::size(in->sequenceName) - 1);
    m->motionIndex = in->motionIndex;
    m->transitionKind = in->transitionKind;
    m->transitionDuration = in->transitionDuration;
    m->shotKind = in->shotKind;
    m->anchor = in->anchor;
    m->duration = in->duration;
    m->value1 = in->value1;
    m->value2 = in->value2;
    m->hasOffset = in->hasOffset;
    m->offsetPositive = in->offsetPositive;
    m->offset = in->offset;
    m->flag = in->flag;
    m->angleNegative = in->angleNegative;
    m->angle = in->angle;
    m->angle2Negative = in->angle2Negative;
    m->angle2 = in->angle2;
    // Called once, after the last field, so that the controls are updated from the complete new
    // model and not from a mixture of old and new values.
    story->Editor().UpdateControls();
    return true;
}

extern "C" NAVORA_API bool NavoraGetShotDialogControl(INavoraEngine* engine, int id, bool* shown, bool* enabled,
                                                      wchar_t* caption, int capacity) {
    EngineStoryboard* story = StoryOf(engine);
    const Navora::EngineShotDialogWindow* window = story != nullptr ? story->DialogWindow() : nullptr;
    // The lookup gives null when there is no storyboard, no dialog window or no control with this
    // id, and all three return false.
    const Navora::EngineShotDialogWindow::Control* c = window != nullptr ? window->Find(id) : nullptr;
    if (c == nullptr) return false;
    // Each output is optional, so a host can ask for just the state or just the caption.
    if (shown != nullptr) *shown = c->shown;
    if (enabled != nullptr) *enabled = c->enabled;
    if (caption != nullptr && capacity > 0) CopyText(c->caption, caption, static_cast<size_t>(capacity));
    return true;
}

extern "C" NAVORA_API bool NavoraCloseShotDialog(INavoraEngine* engine) {
    EngineStoryboard* story = StoryOf(engine);
    // The test is for a dialog that exists, not for one that is visible as in
    // NavoraIsShotDialogShown.
    if (story == nullptr || story->Editor().GetDialog() == nullptr) return false;
    story->Editor().CloseEditor();
    engine->Invalidate();
    return true;
}
