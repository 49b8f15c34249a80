// ShotEditor: what edits the shot the storyboard hands it (the one the user recorded or
// selected). This holds which shot is edited; an implementation shows its properties and writes
// them back (Exchange) when the edit ends.
#pragma once

namespace Navora {

class Storyboard;
struct StoryboardSequence;
struct StoryboardShot;

class ShotEditor {
public:
    explicit ShotEditor(Storyboard* board = nullptr) : storyboard(board) {}
    ShotEditor(const ShotEditor&) = delete;
    ShotEditor& operator=(const ShotEditor&) = delete;
    virtual ~ShotEditor() = default;                                            // 0
    // Ends an edit in progress, then holds the new pair: with both, loads the shot into the
    // editor, else hides it. True.
    virtual bool SetShot(StoryboardSequence* sequence, StoryboardShot* shot);  // 1
    // Shows the editor for the held shot; false without one.
    virtual bool Edit();                                                        // 2
    virtual bool IsVisible() = 0;                                               // 3
    virtual void SetPreviewFlag(bool on) = 0;                                   // 4
    virtual void SetRecordFlag(bool on) = 0;                                    // 5
    virtual bool Show(bool show) = 0;                                           // 6
    // apply: the editor's values into the shot; else the shot's into the editor.
    virtual void Exchange(bool apply) = 0;                                      // 7

    // Writes the values back, stops playback and lets the strip show the edited shot.
    void EndEditing();
    StoryboardShot* GetShot() const { return shot; }
    StoryboardSequence* GetSequence() const { return sequence; }
    Storyboard* GetStoryboard() const { return storyboard; }

protected:
    Storyboard* storyboard;                  // not owned
    StoryboardSequence* sequence = nullptr;  // not owned
    StoryboardShot* shot = nullptr;          // not owned
};

}  // namespace Navora
