/*
 * Keeps the storyboard's sequences and shots, edits them, plays them through the camera, and
 * caches their thumbnails and tiles. Moves and deletions go to the undo queue as commands when
 * there is one; otherwise they are made on the spot and followed by Refresh, which drops cached
 * entries for content that has left the root. Playback is polled: Draw calls Advance, which
 * notices that the camera's shot has ended and starts the one FindNext names, and then the fade is
 * worked out and drawn. The caches are keyed by plain pointers, so they have to be pruned whenever
 * content goes.
 */
#include "storyboard/Storyboard.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "core/Shot.h"
#include "core/ShotParameters.h"
#include "render/Icons.h"
#include "render/Material.h"
#include "render/Rect2.h"
#include "render/Renderer.h"
#include "storyboard/ShotEditor.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardObserver.h"
#include "storyboard/UndoQueue.h"

namespace Navora {

namespace {

constexpr int kSequenceNameText = 73;
constexpr int kShotNameText = 74;
constexpr double kGoToSeconds = 0.25;

// The result is a pattern with %d for DefaultName. The fallback serves both when there is no
// renderer and when it yields an empty text.
std::wstring NameText(Renderer* renderer, int textId, const wchar_t* fallback) {
    std::wstring text;
    if (renderer != nullptr) renderer->GetString(text, textId);
    return text.empty() ? std::wstring(fallback) : text;
}

// The fade into a shot: half its transition (at most half the shot), none for other kinds.
double FadeSpan(const StoryboardShot& shot) {
    // A transition of 2 seconds gives a fade of 1 second in a 5-second shot, but 0.75 in a shot of
    // 1.5 seconds.
    if (shot.transitionKind != kFadeThroughBlack && shot.transitionKind != kFadeThroughWhite) return 0.0;
    return std::min(shot.transitionDuration, shot.duration) / 2.0;
}

}  // namespace

Storyboard::Storyboard() = default;

// The icons go back through the renderer, so it must still exist here or have been taken away
// earlier with SetRenderer(nullptr).
Storyboard::~Storyboard() { ReleaseIcons(); }

void Storyboard::SetCameraOperations(CameraOperations* ops) { camera = ops; }
void Storyboard::SetRenderer(Renderer* r) {
    // The icons belong to the renderer that made them, so they are released while the member still
    // points to it.
    if (r != renderer) ReleaseIcons();
    renderer = r;
}
void Storyboard::SetHistory(RewindHistory* h) { history = h; }
void Storyboard::SetShotEditor(ShotEditor* editor) { shotEditor = editor; }
void Storyboard::SetUndoQueue(UndoQueue* queue) { undoQueue = queue; }

bool Storyboard::Initialize() {
    SetRoot(std::make_unique<StoryboardRoot>());
    return true;
}

bool Storyboard::Shutdown() {
    SetShotEditor(nullptr);
    SetRoot(nullptr);
    // SetRoot(nullptr) puts a fresh empty root in place; this removes that one too.
    roots.clear();
    ShowStrip(false);
    return true;
}

// ---------------------------------------------------------------- content

void Storyboard::SetRoot(std::unique_ptr<StoryboardRoot> root) {
    // Whatever points into the old content is let go first, and the content itself is destroyed
    // last, at roots.clear(). Letting go of the editor's shot still writes the edited values into
    // that shot, so it must exist until then.
    StopPlayback();
    if (shotEditor != nullptr) shotEditor->SetShot(nullptr, nullptr);
    // A queue's commands point into the old content, which goes now.
    if (undoQueue != nullptr) undoQueue->Clear();
    // Comes after the editor is released, because ending an edit makes a new thumbnail for the
    // edited shot.
    ReleaseIcons();
    shownShots.clear();
    openSequences.clear();
    sequenceTiles.clear();
    shotTiles.clear();
    sequenceScroll = shotScroll = 0;
    draggedShot = nullptr;
    draggedSequence = nullptr;
    roots.clear();
    roots.push_back(root ? std::move(root) : std::make_unique<StoryboardRoot>());
    historyPending = false;
}

// Pushes nothing on the undo queue. AddShot does that when the sequence gets its first shot, so
// that undoing takes both away in one step.
StoryboardSequence* Storyboard::NewSequence() {
    StoryboardRoot* root = GetRoot();
    if (root == nullptr || readOnly) return nullptr;
    std::vector<const std::wstring*> names;
    for (const auto& s : root->sequences) names.push_back(&s->name);
    const std::wstring name = DefaultName(NameText(renderer, kSequenceNameText, L"Sequence #%d"), names);
    StoryboardSequence& sequence = root->Append(std::make_unique<StoryboardSequence>(name));
    sequenceTiles.clear();
    shotTiles.clear();
    return &sequence;
}

StoryboardShot* Storyboard::AddShot(StoryboardSequence* sequence) {
    if (sequence == nullptr || camera == nullptr || shotEditor == nullptr || readOnly) return nullptr;
    CameraFrame start;
    camera->GetCamera(start);
    auto created = std::make_unique<StoryboardShot>(start);
    // An orthographic camera starts with a pan-zoom, other projections with a zoom in.
    created->motion = start.projection == kOrthographic ? kMotionPanZoom : kMotionZoomIn;
    Navora::DefaultShotParameters(*created);
    std::vector<const std::wstring*> names;
    for (const auto& s : sequence->shots) names.push_back(&s->name);
    created->name = DefaultName(NameText(renderer, kShotNameText, L"Shot #%d"), names);
    StoryboardShot& shot = sequence->Append(std::move(created));
    GetThumbnail(&shot);
    shownShots[sequence] = &shot;
    // The strip lays its tiles out again with the new one.
    sequenceTiles.clear();
    shotTiles.clear();
    // SetShot first ends an edit in progress, and that can run Refresh, which drops the thumbnails
    // of shots outside the root. The new shot is therefore appended to its sequence before this
    // call.
    shotEditor->SetShot(sequence, &shot);
    shotEditor->Edit();
    if (undoQueue != nullptr) {
        // One shot means that the sequence was empty until now, so the command covers the whole
        // sequence. The edit is already made, hence false; the deletions and moves, which leave
        // the work to their command, pass true.
        if (sequence->shots.size() == 1) {
            undoQueue->Push(std::make_unique<AddSequenceCommand>(*this, GetRoot(), sequence), false);
        } else {
            undoQueue->Push(std::make_unique<AddShotCommand>(*this, sequence, &shot), false);
        }
    }
    for (StoryboardObserver* o : observers) o->OnShotAdded();
    return &shot;
}

bool Storyboard::DeleteShot(StoryboardShot* shot) {
    StoryboardRoot* root = GetRoot();
    StoryboardSequence* sequence = root != nullptr ? root->SequenceOf(shot) : nullptr;
    if (sequence == nullptr || readOnly) return false;
    StopPlayback();
    // The sequence's thumbnail shows its first shot, so it is outdated once that shot goes.
    if (sequence->ShotAt(0) == shot) ReleaseSequenceThumbnail(sequence);
    if (undoQueue != nullptr) {
        // Deleting the last shot deletes its sequence as well, in one command.
        if (sequence->shots.size() == 1) {
            undoQueue->Push(std::make_unique<DeleteSequenceCommand>(*this, root, sequence), true);
        } else {
            undoQueue->Push(std::make_unique<DeleteShotCommand>(*this, sequence, shot), true);
        }
        return true;
    }
    // Without a queue the edit is made at once, and a sequence left empty goes with it.
    if (shotEditor != nullptr && (shotEditor->GetShot() == shot)) shotEditor->SetShot(nullptr, nullptr);
    sequence->Remove(shot);
    if (shownShots[sequence] == shot) shownShots.erase(sequence);
    if (sequence->shots.empty()) {
        if (shotEditor != nullptr && shotEditor->GetSequence() == sequence) shotEditor->SetShot(nullptr, nullptr);
        shownShots.erase(sequence);
        root->Remove(sequence);
    }
    Refresh();
    return true;
}

bool Storyboard::MoveShot(StoryboardShot* shot, StoryboardShot* target) {
    StoryboardRoot* root = GetRoot();
    StoryboardSequence* sequence = root != nullptr ? root->SequenceOf(shot) : nullptr;
    if (sequence == nullptr || readOnly || shot == target) return false;
    // A null target is allowed and passed on; any other target must lie in the same sequence, so a
    // shot cannot move to another one this way.
    if (target != nullptr && sequence->IndexOf(target) < 0) return false;
    if (undoQueue != nullptr) {
        undoQueue->Push(std::make_unique<MoveShotCommand>(*this, sequence, shot, target), true);
    } else {
        sequence->Move(shot, target);
        Refresh();
    }
    return true;
}

bool Storyboard::MoveSequence(StoryboardSequence* sequence, StoryboardSequence* target) {
    StoryboardRoot* root = GetRoot();
    // Here too a null target is allowed, while a sequence or target that is not in the root is
    // refused.
    if (root == nullptr || root->IndexOf(sequence) < 0 || readOnly || sequence == target) return false;
    if (target != nullptr && root->IndexOf(target) < 0) return false;
    if (undoQueue != nullptr) {
        undoQueue->Push(std::make_unique<MoveSequenceCommand>(*this, root, sequence, target), true);
    } else {
        root->Move(sequence, target);
        Refresh();
    }
    return true;
}

// Null when no shot is recorded as shown for the sequence.
StoryboardShot* Storyboard::GetShownShot(const StoryboardSequence* sequence) const {
    const auto it = shownShots.find(sequence);
    return it != shownShots.end() ? it->second : nullptr;
}

bool Storyboard::InRoot(const StoryboardShot* shot) const {
    const StoryboardRoot* root = GetRoot();
    return root != nullptr && root->SequenceOf(shot) != nullptr;
}

// Call this after a change to the content. It prunes the thumbnails, the shown shots and the open
// sequences against the current root, then throws the tiles away.
void Storyboard::Refresh() {
    // Icons of shots no longer in the storyboard go; they are made again if the shot returns.
    for (auto it = thumbnails.begin(); it != thumbnails.end();) {
        if (InRoot(it->first)) {
            ++it;
            continue;
        }
        if (renderer != nullptr && it->second != nullptr) renderer->ReleaseDynamicIcon(&it->second);
        it = thumbnails.erase(it);
    }
    const StoryboardRoot* root = GetRoot();
    for (auto it = shownShots.begin(); it != shownShots.end();) {
        // The order of the tests matters: the sequence is looked up in the root before it is
        // dereferenced, since the key may point to one that has been removed.
        const bool kept = root != nullptr && root->IndexOf(it->first) >= 0 && it->first->IndexOf(it->second) >= 0;
        it = kept ? std::next(it) : shownShots.erase(it);
    }
    // A sequence thumbnail shows the sequence's first shot: it goes with its sequence, and is
    // made again when the first shot changed.
    for (auto it = sequenceThumbnails.begin(); it != sequenceThumbnails.end();) {
        if (root != nullptr && root->IndexOf(it->first) >= 0) {
            ++it;
            continue;
        }
        if (renderer != nullptr && it->second != nullptr) renderer->ReleaseDynamicIcon(&it->second);
        it = sequenceThumbnails.erase(it);
    }
    for (auto it = openSequences.begin(); it != openSequences.end();) {
        const bool kept = root != nullptr && it->first == root && root->IndexOf(it->second) >= 0;
        it = kept ? std::next(it) : openSequences.erase(it);
    }
    sequenceTiles.clear();
    shotTiles.clear();
    // A hidden strip is left without tiles; Draw lays them out once it is shown.
    if (stripShown) LayOut();
    if (camera != nullptr) camera->UpdateView();
}

void Storyboard::SelectShot(StoryboardShot* shot) {
    // Playback ends even when the shot turns out not to be in the root.
    StopPlayback();
    StoryboardRoot* root = GetRoot();
    StoryboardSequence* sequence = root != nullptr ? root->SequenceOf(shot) : nullptr;
    if (sequence == nullptr) return;
    if (shotEditor != nullptr) {
        shotEditor->SetShot(sequence, shot);
        shotEditor->Edit();
    }
    // Selecting the shot that is already shown skips the refresh.
    if (shownShots[sequence] != shot) {
        shownShots[sequence] = shot;
        Refresh();
    }
}

DynamicIcon2D* Storyboard::GetThumbnail(const StoryboardShot* shot) {
    if (shot == nullptr || renderer == nullptr) return nullptr;
    auto it = thumbnails.find(shot);
    // A null icon from a failed rendering is cached as well, so it is not tried again until the
    // entry is dropped by Refresh, RestoreShotIcons or ReleaseIcons.
    if (it != thumbnails.end()) return it->second;
    DynamicIcon2D* icon = renderer->RenderThumbnail(kShotThumbnailWidth, kShotThumbnailHeight, &shot->startView);
    thumbnails[shot] = icon;
    return icon;
}

// Makes the shot's thumbnail anew. The old entry has to go first, since GetThumbnail would
// otherwise return it.
void Storyboard::RestoreShotIcons(StoryboardSequence* sequence, StoryboardShot* shot) {
    auto it = thumbnails.find(shot);
    if (it != thumbnails.end()) {
        if (renderer != nullptr && it->second != nullptr) renderer->ReleaseDynamicIcon(&it->second);
        thumbnails.erase(it);
    }
    GetThumbnail(shot);
    if (sequence != nullptr && sequence->ShotAt(0) == shot) ReleaseSequenceThumbnail(sequence);
    Refresh();
}

void Storyboard::ReleaseIcons() {
    for (auto& [shot, icon] : thumbnails) {
        if (renderer != nullptr && icon != nullptr) renderer->ReleaseDynamicIcon(&icon);
    }
    thumbnails.clear();
    for (auto& [sequence, icon] : sequenceThumbnails) {
        if (renderer != nullptr && icon != nullptr) renderer->ReleaseDynamicIcon(&icon);
    }
    sequenceThumbnails.clear();
}

// ---------------------------------------------------------------- playback

bool Storyboard::StartShot(StoryboardShot* shot) {
    if (shot == nullptr || camera == nullptr) return false;
    // Taken before the camera jumps to the start view, so the history gets the view the user had
    // when playback began.
    const CameraFrame before = camera->GetCameraFrame();
    PrepareStartView(*shot);
    camera->SetCamera(shot->startView);
    const bool started = StartMotion(*camera, *shot);
    if (started && history != nullptr) {
        history->BeginChange(before);
        // Tells Advance that a change is open and has to be closed once the camera rests.
        historyPending = true;
    }
    return started;
}

bool Storyboard::PlayShot(StoryboardShot* shot) {
    if (shot == nullptr || camera == nullptr) return false;
    for (StoryboardObserver* o : observers) o->OnPlayShot(shot);
    playing = true;
    playAllRoot = nullptr;
    sequenceIndex = 0;
    // Without a sequence, FindNext has nothing to follow: the shot ends the playback, or repeats
    // itself when looping.
    currentSequence = nullptr;
    shotIndex = 0;
    paused = false;
    // Forgets an earlier pause, so Resume cannot bring back the playback this one replaces.
    saved = Saved{};
    currentShot = shot;
    return StartShot(shot);
}

bool Storyboard::PlaySequence(StoryboardSequence* sequence) {
    StoryboardShot* first = sequence != nullptr ? sequence->ShotAt(0) : nullptr;
    if (first == nullptr || camera == nullptr) return false;
    for (StoryboardObserver* o : observers) o->OnPlaySequence(sequence);
    playing = true;
    paused = false;
    saved = Saved{};
    // With no root set, FindNext stays within this sequence.
    playAllRoot = nullptr;
    sequenceIndex = 0;
    currentSequence = sequence;
    shotIndex = 0;
    currentShot = first;
    return StartShot(first);
}

// Needs a shot in the first sequence; without one nothing changes and the observers are not told.
bool Storyboard::PlayAll(StoryboardRoot* root) {
    StoryboardSequence* sequence = root != nullptr ? root->SequenceAt(0) : nullptr;
    StoryboardShot* first = sequence != nullptr ? sequence->ShotAt(0) : nullptr;
    if (first == nullptr || camera == nullptr) return false;
    for (StoryboardObserver* o : observers) o->OnPlayAll(root);
    playing = true;
    paused = false;
    saved = Saved{};
    playAllRoot = root;
    sequenceIndex = 0;
    currentSequence = sequence;
    shotIndex = 0;
    currentShot = first;
    return StartShot(first);
}

bool Storyboard::Pause() {
    if (!playing || paused || camera == nullptr) return false;
    saved.playAllRoot = playAllRoot;
    saved.sequenceIndex = sequenceIndex;
    saved.sequence = currentSequence;
    saved.shotIndex = shotIndex;
    saved.shot = currentShot;
    const Shot* running = camera->GetShot();
    // Read before StopShot, while the camera still has the running shot.
    saved.elapsed = running != nullptr ? running->GetElapsed() : 0.0;
    camera->StopShot();
    // After a pause, paused is true and playing false. Resume and StopPlayback tell a pause from a
    // running playback by these two flags.
    playing = false;
    paused = true;
    fadeAlpha = 0.0;
    return true;
}

bool Storyboard::Resume() {
    if (!paused || playing || camera == nullptr) return false;
    playAllRoot = saved.playAllRoot;
    sequenceIndex = saved.sequenceIndex;
    currentSequence = saved.sequence;
    shotIndex = saved.shotIndex;
    StoryboardShot* shot = saved.shot;
    // Without a saved shot, the saved position in the sequence is used, and failing that the
    // sequence's first shot.
    if (shot == nullptr && currentSequence != nullptr) {
        shot = currentSequence->ShotAt(shotIndex);
        if (shot == nullptr) shot = currentSequence->ShotAt(0);
    }
    // Copied out because the saved state is cleared on the next line.
    const double elapsed = saved.elapsed;
    saved = Saved{};
    paused = false;
    if (shot == nullptr) {
        EndPlayback();
        return false;
    }
    currentShot = shot;
    playing = true;
    const bool started = StartShot(shot);
    // The shot starts over from its start view and is then stepped forward: paused at 1.2 seconds
    // of 3, it goes on with 1.8 left, wherever the camera was moved meanwhile.
    if (started && elapsed > 0.0) camera->StepShot(elapsed);
    return started;
}

// A paused playback has already stopped the camera, so forgetting the saved state is enough. The
// result is false when there was nothing to stop.
bool Storyboard::StopPlayback() {
    if (paused) {
        paused = false;
        saved = Saved{};
        return true;
    }
    if (!playing) return false;
    if (camera != nullptr && camera->IsShotActive()) camera->StopShot();
    EndPlayback();
    return true;
}

void Storyboard::EndPlayback() {
    playing = false;
    playAllRoot = nullptr;
    currentSequence = nullptr;
    currentShot = nullptr;
    sequenceIndex = shotIndex = 0;
    fadeAlpha = 0.0;
}

// Moves the camera to the shot's start view without playing the shot. As playing stays false,
// Advance does not go on to a following shot; it just closes the history change when the
// transition ends.
bool Storyboard::GoToShot(StoryboardShot* shot) {
    if (shot == nullptr || camera == nullptr) return false;
    StopPlayback();
    for (StoryboardObserver* o : observers) o->OnGoToShot(shot);
    currentShot = nullptr;
    const CameraFrame before = camera->GetCameraFrame();
    TransitionShotParameters p;
    p.view = shot->startView;
    p.easeSpan = 1.0;
    p.duration = kGoToSeconds;
    const bool started = camera->PlayTransitionShot(p);
    if (started && history != nullptr) {
        history->BeginChange(before);
        historyPending = true;
    }
    return started;
}

bool Storyboard::GoToSequence(StoryboardSequence* sequence) {
    // For an empty sequence the first shot is null, which GoToShot answers with false.
    return sequence != nullptr && GoToShot(sequence->ShotAt(0));
}

// Works out what follows the current shot without changing anything. Advance uses it to go on and
// UpdateFade to look ahead, so the fade out always matches the shot that comes. With sequences of
// 2 and 3 shots in a full playback, position (0, 1) is followed by (1, 0), and (1, 2) by (0, 0)
// when looping or by nothing otherwise.
Storyboard::Next Storyboard::FindNext() const {
    Next n;
    auto firstOf = [](StoryboardSequence* s) { return s != nullptr ? s->ShotAt(0) : nullptr; };
    if (currentSequence != nullptr) {
        const int last = static_cast<int>(currentSequence->shots.size()) - 1;
        if (shotIndex < last) {
            n = {currentSequence->ShotAt(shotIndex + 1), currentSequence, sequenceIndex, shotIndex + 1};
        } else if (playAllRoot != nullptr) {
            const int lastSequence = static_cast<int>(playAllRoot->sequences.size()) - 1;
            if (sequenceIndex < lastSequence) {
                StoryboardSequence* s = playAllRoot->SequenceAt(sequenceIndex + 1);
                n = {firstOf(s), s, sequenceIndex + 1, 0};
            } else if (loop) {
                StoryboardSequence* s = playAllRoot->SequenceAt(0);
                n = {firstOf(s), s, 0, 0};
            }
        } else if (loop) {
            n = {firstOf(currentSequence), currentSequence, sequenceIndex, 0};
        }
    } else if (loop) {
        // A shot played by itself is its own successor when looping.
        n = {currentShot, nullptr, 0, 0};
    }
    return n;
}

void Storyboard::Advance() {
    if (camera == nullptr) return;
    // Playing without an active camera shot means that the current shot has run out.
    if (playing && !camera->IsShotActive()) {
        const Next n = FindNext();
        if (n.shot != nullptr) {
            currentShot = n.shot;
            currentSequence = n.sequence;
            sequenceIndex = n.sequenceIndex;
            shotIndex = n.shotIndex;
            // Within one playback the history hears only where it began and where it ended.
            PrepareStartView(*n.shot);
            camera->SetCamera(n.shot->startView);
            // A shot that cannot start ends the playback instead of being skipped.
            if (!StartMotion(*camera, *n.shot)) EndPlayback();
        } else {
            EndPlayback();
        }
    }
    // A pause gets here too, since it stops the camera and clears playing. The history change is
    // closed then, and Resume opens a new one through StartShot.
    if (!playing && !camera->IsShotActive() && historyPending) {
        if (history != nullptr) history->EndChange(camera->GetCameraFrame());
        historyPending = false;
    }
}

void Storyboard::UpdateFade() {
    fadeAlpha = 0.0;
    fadeKind = -1;
    const Shot* running = camera != nullptr ? camera->GetShot() : nullptr;
    if (!playing || currentShot == nullptr || running == nullptr) return;
    const double elapsed = running->GetElapsed();
    const double progress = running->GetProgress();
    // Into this shot.
    const double in = FadeSpan(*currentShot);
    if (in > 0.0 && elapsed < in) {
        fadeKind = currentShot->transitionKind;
        // The fade weakens from 1 to 0 over the span: a quarter of a second into a span of 1
        // second, alpha is 0.75.
        fadeAlpha = 1.0 - elapsed / in;
    }
    // Out of it, into the shot that follows.
    const Next next = FindNext();
    // The progress must be above zero because it is the divisor below.
    if (next.shot != nullptr && progress > 0.0) {
        const double out = FadeSpan(*next.shot);
        // Elapsed time divided by progress gives the full length: 3 seconds at 0.75 make 4, so 1
        // remains. With a span of 2 seconds, alpha is then 1 - 1 / 2 = 0.5.
        const double remaining = elapsed / progress - elapsed;
        if (out > 0.0 && remaining < out) {
            const double alpha = 1.0 - remaining / out;
            // In a short shot both fades can overlap; the stronger one wins and brings its own
            // colour.
            if (alpha > fadeAlpha) {
                fadeAlpha = alpha;
                fadeKind = next.shot->transitionKind;
            }
        }
    }
    fadeAlpha = std::clamp(fadeAlpha, 0.0, 1.0);
}

void Storyboard::DrawFade() {
    if (fadeAlpha <= 0.0 || renderer == nullptr || camera == nullptr) return;
    const double w = camera->GetParameters().viewWidth, h = camera->GetParameters().viewHeight;
    // Written as a negation so that a size that is not a number is refused as well.
    if (!(w > 0.0 && h > 0.0)) return;
    // EndOverlay is called only after a successful BeginOverlay, so a refusal has to leave here.
    if (!renderer->BeginOverlay(Rect2(w / 2, h / 2, w / 2, h / 2), camera->GetCameraFrame(), kOverlay2D)) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Four corners as x, y, z, going round the view from (0, 0) by way of (w, 0) and (w, h) to (0,
    // h).
    const std::array<float, 12> quad = {0.0f, 0.0f, 0.0f, fw, 0.0f, 0.0f, fw, fh, 0.0f, 0.0f, fh, 0.0f};
    Material m;
    m.red = m.green = m.blue = fadeKind == kFadeThroughWhite ? 1.0f : 0.0f;
    m.opacity = static_cast<float>(fadeAlpha);
    renderer->DrawQuads(4, quad.data(), nullptr, m);
    renderer->EndOverlay();
}

void Storyboard::Draw() {
    // Advance runs first, so that the fade belongs to the shot that is running now. The strip is
    // drawn after the fade and thus stays visible on top of it.
    Advance();
    UpdateFade();
    DrawFade();
    if (stripShown && camera != nullptr && renderer != nullptr) {
        LayOut();
        DrawStrip();
    }
    // Playback moves on from within Draw, so the view has to keep updating while it runs.
    if ((playing || fadeAlpha > 0.0) && camera != nullptr) camera->UpdateView();
}

// ---------------------------------------------------------------- strip state

void Storyboard::SetStripOrigin(int x, int y) {
    // The origin is stored 15 pixels in from the given corner, so (0, 0) becomes (15, 15). The
    // comparison uses the shifted values, and an unchanged origin costs no refresh.
    if (stripX == x + 15 && stripY == y + 15) return;
    stripX = x + 15;
    stripY = y + 15;
    Refresh();
}

void Storyboard::SetStripSize(int width, int height) {
    stripWidth = width;
    stripHeight = height;
    // The tiles depend on the strip's size; the next Draw with the strip shown lays them out
    // again.
    sequenceTiles.clear();
    shotTiles.clear();
    if (stripShown && camera != nullptr) camera->UpdateView();
}

bool Storyboard::AddObserver(StoryboardObserver* observer) {
    if (observer == nullptr) return false;
    // The plain pointer is called during playback and when shots are added, so an observer has to
    // be removed before it is destroyed.
    observers.insert(observer);
    return true;
}

void Storyboard::RemoveObserver(StoryboardObserver* observer) { observers.erase(observer); }

}  // namespace Navora
