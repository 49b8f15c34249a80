// Storyboard: recorded camera shots in named sequences, played back as camera animations, with
// an on-screen strip. This header holds its virtual interface and the strip state the view
// manager reads and sets. It holds no shots: it draws nothing and its handlers report nothing
// handled.
#pragma once

#include <cstdint>
#include <set>

namespace Navora {

class CameraOperations;
class Renderer;
class RewindHistory;
class StoryboardObserver;
class ShotEditor;
class UndoQueue;

class Storyboard {
public:
    Storyboard() = default;
    Storyboard(const Storyboard&) = delete;
    Storyboard& operator=(const Storyboard&) = delete;

    // Virtual operations, slot order.
    virtual ~Storyboard();                                    // 0
    virtual void SetCameraOperations(CameraOperations* ops);  // 1
    virtual void SetRenderer(Renderer* r);                    // 2
    virtual void SetHistory(RewindHistory* h);                // 3
    virtual void SetShotEditor(ShotEditor* editor);           // 4
    virtual void SetUndoQueue(UndoQueue* queue);              // 5
    virtual bool Initialize();                                // 6
    virtual bool Shutdown();                                  // 7
    virtual void Draw();                                      // 8
    virtual bool OnMouseMove(int x, int y);                   // 9
    virtual bool OnButtonDown(int x, int y);                  // 10
    virtual bool OnButtonUp(int x, int y);                    // 11
    virtual bool OnKeyDown(int key);                          // 12
    virtual bool OnKeyUp(int key);                            // 13
    virtual bool OnRightButtonUp();                           // 14

    // The strip is on screen.
    bool IsStripShown() const { return stripShown; }
    // Pixels above the bottom edge that the strip keeps for itself while it is shown, else 0.
    int GetReservedBottom() const { return stripShown ? kReservedBottom : 0; }
    bool IsPlaying() const { return playing; }
    // A press or drag on the strip is in progress.
    bool IsBusy() const { return buttonDown || dragging; }
    // The panel's bottom-left corner is (x + 15, y + 15).
    void SetStripOrigin(int x, int y);
    void SetStripSize(int width, int height);
    int GetStripX() const { return stripX; }
    int GetStripY() const { return stripY; }
    int GetStripWidth() const { return stripWidth; }
    int GetStripHeight() const { return stripHeight; }

    bool AddObserver(StoryboardObserver* observer);
    void RemoveObserver(StoryboardObserver* observer);

protected:
    // For subclasses that stand in for playback and the strip's own showing.
    void SetPlaying(bool on) { playing = on; }
    void SetStripShown(bool on) { stripShown = on; }

private:
    static constexpr int kReservedBottom = 300;

    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    RewindHistory* history = nullptr;    // not owned
    ShotEditor* shotEditor = nullptr;    // not owned
    UndoQueue* undoQueue = nullptr;      // not owned
    bool stripShown = false;
    bool playing = false;
    bool buttonDown = false;
    bool dragging = false;
    int32_t stripX = 15;
    int32_t stripY = 15;
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    std::set<StoryboardObserver*> observers;  // not owned
};

}  // namespace Navora
