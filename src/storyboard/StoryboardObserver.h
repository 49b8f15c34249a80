// StoryboardObserver: told what the storyboard does. Constructed with its storyboard, which it
// keeps; registered with Storyboard::AddObserver.
#pragma once

namespace Navora {

class Storyboard;
struct StoryboardShot;
struct StoryboardSequence;
struct StoryboardRoot;

class StoryboardObserver {
public:
    explicit StoryboardObserver(Storyboard* owner) : storyboard(owner) {}
    StoryboardObserver(const StoryboardObserver&) = delete;
    StoryboardObserver& operator=(const StoryboardObserver&) = delete;

    virtual ~StoryboardObserver() = default;                     // 0
    virtual void OnShown(bool readOnly) = 0;                     // 1: the strip was shown
    virtual void OnHidden() = 0;                                 // 2: the strip was hidden
    virtual void OnUnusedNotification(int value) = 0;            // 3: never sent
    virtual void OnAction(int code) = 0;                         // 4
    virtual void OnShotAdded() = 0;                              // 5
    virtual void OnPlayAll(StoryboardRoot* root) = 0;            // 6
    virtual void OnPlaySequence(StoryboardSequence* sequence) = 0;  // 7
    virtual void OnPlayShot(StoryboardShot* shot) = 0;           // 8
    virtual void OnUnusedNotification2(int a, int b) = 0;        // 9: never sent
    virtual void OnGoToShot(StoryboardShot* shot) = 0;           // 10

    Storyboard* GetStoryboard() const { return storyboard; }

protected:
    Storyboard* storyboard;  // not owned
};

}  // namespace Navora
