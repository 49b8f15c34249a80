// The first-contact balloon: a pinned menu that offers the wheels when the library is used for
// the first time, in two sets of pictures (the familiar and the new one). Hovering its first
// choices expands it; a press on an expanded choice opens that wheel.
#include <array>
#include <memory>

#include "render/ImageNames.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "core/CameraOperations.h"
#include "wheel/Helmring.h"
#include "wheel/RegionListener.h"
#include "wheel/TrackMenu.h"

namespace Navora {

namespace {

// The balloon pictures, in the wheel's order.
enum Picture {
    // The values index both kPictureNames and balloonPictures, so a new picture needs the same
    // position in the enum and the name table, and the array sizes must follow.
    kFamiliarWheelOnly, kFamiliarDefault, kFamiliarVO, kFamiliarTB, kFamiliarFN, kFamiliarLW,
    kNewWheelOnly, kNewDefault, kNewVO, kNewTB,
};
constexpr const char* kPictureNames[10] = {
    "HRFAMILIARWHEELONLY", "HRFAMILIARDEFAULT", "HRFAMILIARVO", "HRFAMILIARTB", "HRFAMILIARFN",
    "HRFAMILIARLW",        "HRNEWWHEELONLY",    "HRNEWDEFAULT", "HRNEWVO",      "HRNEWTB",
};

constexpr Vector3 kRed{1.0, 0.0, 0.0}, kNavy{0.0, 0.0, 0.5}, kCyan{0.0, 1.0, 1.0}, kMaroon{0.5, 0.0, 0.0}, kGreen{0.0, 0.5, 0.0},
    kYellow{1.0, 1.0, 0.0}, kLime{0.0, 1.0, 0.0}, kMagenta{1.0, 0.0, 1.0}, kBlue{0.0, 0.0, 1.0}, kOlive{0.5, 0.5, 0.0}, kPurple{0.5, 0.0, 0.5};
// Each key names one region of the balloon. Both picture sets register the same list; BalloonHover
// decides which keys count for the set on show.
constexpr std::array<Vector3, 11> kBalloonKeys = {kRed,  kNavy,    kCyan, kMaroon, kGreen, kYellow,
                                                  kLime, kMagenta, kBlue, kOlive,  kPurple};

constexpr int kBalloonSide = 512;
// Pictures and menu are placed by their centre, so half the side turns a top left corner into a
// centre: origin (100, 50) gives (356, 306).
constexpr int kBalloonHalf = kBalloonSide / 2;

bool Is(const Vector3& a, const Vector3& b) { return TrackMenu::KeysMatch(a, b); }

}  // namespace

// Makes one of the ten pictures current. The index is not checked and must be a Picture value.
void Helmring::SetBalloonPicture(int index) {
    ResourceIcon2D* next = balloonPictures[index].get();
    // The loaded balloon counts the picture it shows with the renderer.
    if (balloon && balloon->IsLoaded() && balloon->IsAlternateDisplay() && renderer != nullptr && next != balloonPicture) {
        // The old picture is given back here because the next assignment overwrites the pointer to
        // it. Setting the same picture again leaves the counts unchanged.
        if (balloonPicture != nullptr) renderer->ReleaseResourceIcon(balloonPicture->GetImageId());
        if (next != nullptr) renderer->RetainResourceIcon(next->GetImageId());
    }
    balloonPicture = next;
    if (balloon) balloon->SetAlternatePicture(balloonPicture);
    // Size and centre are set on every change, since SetBalloonOrigin moves only the picture that
    // is current at the time.
    if (balloonPicture != nullptr) {
        balloonPicture->SetSize(kBalloonSide, kBalloonSide);
        balloonPicture->SetCenter(Point2(balloonOrigin.x + kBalloonHalf, balloonOrigin.y + kBalloonHalf));
    }
}

// Builds the balloon's regions and shows it collapsed in the set stored in the parameters. Returns
// false at once without a balloon menu or a region image; other failures are collected in ok while
// the build carries on.
bool Helmring::BuildBalloon() {
    if (!balloon) return false;
    TrackMenu& menu = *balloon;
    KindParts& p = parts[kHelmringKindCount];
    // The menu is released before its old listeners are destroyed, because its regions refer to
    // them by raw pointer.
    menu.Release();
    p = KindParts();
    for (int i = 0; i < 10; ++i) {
        // Pictures are created once and survive a rebuild, so balloonPicture never points at a
        // deleted one here.
        if (!balloonPictures[i]) balloonPictures[i] = std::make_unique<ResourceIcon2D>(ImageIdOfName(kPictureNames[i]));
    }
    menu.SetFixedSize(false);
    bool ok = menu.SetImage(ImageIdOfName("HRFAMILIARREGIONS"));
    // The call stands left of && so that it runs even when an earlier step failed.
    ok = menu.SetAlternateImage(ImageIdOfName("HRNEWREGIONS")) && ok;
    if (menu.GetImage() == nullptr) return false;
    RegionEntry background;
    p.listeners.push_back(std::make_unique<NullRegionListener>(&menu, this));
    // The parts own the listener and the entry only borrows it. Growing the vector moves the
    // unique_ptrs, not the listeners, so pointers taken earlier stay valid.
    background.listener = p.listeners.back().get();
    background.value = -1;
    ok = menu.SetDefaultRegion(background) && ok;
    for (const Vector3& key : kBalloonKeys) {
        RegionEntry e;
        e.keyColour = key;
        // These listeners are placeholders: the choice is made by BalloonHover and BalloonPress
        // from the key colour of the active region.
        p.listeners.push_back(std::make_unique<NullRegionListener>(&menu, this));
        e.listener = p.listeners.back().get();
        e.value = -1;
        ok = menu.AddRegion(e) && ok;
    }
    menu.SetActiveRegion(menu.GetDefaultRegion());
    balloonFamiliar = parameters.familiarBalloon;
    balloonExpanded = false;
    menu.SetAlternateDisplay(true);
    menu.SetPinned(true);
    SetBalloonPicture(balloonFamiliar ? kFamiliarWheelOnly : kNewWheelOnly);
    // The region image has to match the set of the picture, as the regions are looked up in it:
    // the alternate image belongs to the new set.
    menu.UseAlternateImage(!balloonFamiliar);
    menu.SetPosition(kBalloonHalf, kBalloonHalf);
    menu.SetInteractive(true);
    menu.Show(true);
    return ok;
}

// Takes the top left corner and moves picture and menu by the same offset, which keeps the regions
// under the drawn choices.
void Helmring::SetBalloonOrigin(int x, int y) {
    balloonOrigin = Point2(x, y);
    if (balloonPicture != nullptr) {
        balloonPicture->SetCenter(Point2(balloonOrigin.x + kBalloonHalf, balloonOrigin.y + kBalloonHalf));
    }
    if (balloon) balloon->SetPosition(x + kBalloonHalf, y + kBalloonHalf);
}

// Turns the active region into a picture and an expanded or collapsed state, so the menu's active
// region must be up to date before the call.
void Helmring::BalloonHover() {
    if (!balloon) return;
    const Vector3 c = balloon->GetActiveRegion().keyColour;
    const bool familiar = balloonFamiliar;
    const bool wasExpanded = balloonExpanded;
    const int base = familiar ? kFamiliarWheelOnly : kNewWheelOnly;
    const int expandedDefault = familiar ? kFamiliarDefault : kNewDefault;
    if (!balloonExpanded) {
        // While collapsed, only these two keys expand the balloon; every other region leaves it as
        // it is.
        if (Is(c, kRed) || Is(c, kNavy)) {
            balloonExpanded = true;
            SetBalloonPicture(expandedDefault);
        }
    } else {
        // Over these keys the balloon stays expanded and keeps its last picture, so a choice
        // survives the cursor's way across them.
        const bool keeps = Is(c, kCyan) || Is(c, kMaroon) || Is(c, kGreen) || Is(c, kRed);
        if (Is(c, kNavy)) {
            SetBalloonPicture(expandedDefault);
        } else if (familiar && Is(c, kYellow)) {
            SetBalloonPicture(kFamiliarVO);
        } else if (familiar && Is(c, kLime)) {
            SetBalloonPicture(kFamiliarTB);
        } else if (familiar && Is(c, kMagenta)) {
            SetBalloonPicture(kFamiliarFN);
        } else if (familiar && Is(c, kBlue)) {
            SetBalloonPicture(kFamiliarLW);
        } else if (!familiar && Is(c, kOlive)) {
            SetBalloonPicture(kNewVO);
        } else if (!familiar && Is(c, kPurple)) {
            SetBalloonPicture(kNewTB);
        } else if (!keeps) {
            balloonExpanded = false;
            SetBalloonPicture(base);
        }
    }
    if (balloonExpanded != wasExpanded) {
        if (balloonExpanded) {
            // Stays set when the balloon collapses again.
            parameters.balloonOpened = true;
            Notify([](HelmringObserver& o) { o.OnBalloonExpanded(); });
        } else {
            Notify([](HelmringObserver& o) { o.OnBalloonCollapsed(); });
        }
        if (camera != nullptr) camera->UpdateView();
    }
}

// Handles a press on the expanded balloon and returns whether it made a choice. Maroon and green
// switch the set and leave kind at -1, so no wheel opens; elsewhere the picture on show decides.
bool Helmring::BalloonPress() {
    if (!balloon || !balloonExpanded) return false;
    const Vector3 c = balloon->GetActiveRegion().keyColour;
    int choice = -1;
    int kind = -1;
    if (Is(c, kMaroon)) {
        balloonFamiliar = true;
        balloon->UseAlternateImage(false);
        SetBalloonPicture(kFamiliarWheelOnly);
        choice = 2;
    } else if (Is(c, kGreen)) {
        balloonFamiliar = false;
        balloon->UseAlternateImage(true);
        SetBalloonPicture(kNewDefault);
        choice = 3;
    } else {
        struct Pick {
            int picture, choice, kind;
        };
        // The picture that BalloonHover left on show is looked up, not the region under the
        // cursor: with kFamiliarTB showing, a press gives choice 6 and opens kind 5. The two
        // wheel-only pictures are not listed, so choice stays -1 and the press is reported as not
        // handled.
        constexpr Pick kPicks[] = {{kFamiliarDefault, 0, 2}, {kFamiliarVO, 7, 4}, {kFamiliarTB, 6, 5},
                                   {kFamiliarFN, 5, 6},      {kFamiliarLW, 4, 2}, {kNewDefault, 1, 0},
                                   {kNewVO, 9, 0},           {kNewTB, 8, 1}};
        for (const Pick& pick : kPicks) {
            if (balloonPicture == balloonPictures[pick.picture].get()) {
                choice = pick.choice;
                kind = pick.kind;
            }
        }
    }
    if (choice < 0) return false;
    // Kept in the parameters so that the next BuildBalloon starts with the set chosen here.
    parameters.familiarBalloon = balloonFamiliar;
    // Observers hear of the choice before SetKind tells them of the new kind.
    Notify([choice](HelmringObserver& o) { o.OnBalloonChoice(choice); });
    if (kind >= 0) {
        SetKind(kind);
        swallowRelease = true;
    }
    if (camera != nullptr) camera->UpdateView();
    return true;
}

}  // namespace Navora
