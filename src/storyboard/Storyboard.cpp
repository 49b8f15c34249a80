#include "storyboard/Storyboard.h"

#include "core/CameraOperations.h"
#include "storyboard/StoryboardObserver.h"

namespace Navora {

Storyboard::~Storyboard() = default;

void Storyboard::SetCameraOperations(CameraOperations* ops) { camera = ops; }
void Storyboard::SetRenderer(Renderer* r) { renderer = r; }
void Storyboard::SetHistory(RewindHistory* h) { history = h; }
void Storyboard::SetShotEditor(ShotEditor* editor) { shotEditor = editor; }
void Storyboard::SetUndoQueue(UndoQueue* queue) { undoQueue = queue; }

// The storyboard holds no shots: it initialises with camera operations and a renderer, draws
// nothing and handles no event.
bool Storyboard::Initialize() { return camera != nullptr && renderer != nullptr; }
bool Storyboard::Shutdown() { return true; }
void Storyboard::Draw() {}
bool Storyboard::OnMouseMove(int, int) { return false; }
bool Storyboard::OnButtonDown(int, int) { return false; }
bool Storyboard::OnButtonUp(int, int) { return false; }
bool Storyboard::OnKeyDown(int) { return false; }
bool Storyboard::OnKeyUp(int) { return false; }
bool Storyboard::OnRightButtonUp() { return false; }

void Storyboard::SetStripOrigin(int x, int y) {
    stripX = x + 15;
    stripY = y + 15;
}

void Storyboard::SetStripSize(int width, int height) {
    stripWidth = width;
    stripHeight = height;
    if (stripShown && camera != nullptr) camera->UpdateView();
}

bool Storyboard::AddObserver(StoryboardObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Storyboard::RemoveObserver(StoryboardObserver* observer) { observers.erase(observer); }

}  // namespace Navora
