// HelmringParameters: the navigation wheel's settings record, held by value in the wheel.
#pragma once

namespace Navora {

struct HelmringParameters {
    virtual ~HelmringParameters() = default;

    bool showBalloonAgain = false;
    bool balloonOpened = false;    // set when the first-contact balloon was first expanded
    bool familiarBalloon = true;   // the familiar set (true) or the new set
    bool neverShowBalloon = false;
    int miniSize = 64;   // side in pixels of the mini kinds
    int bigSize = 128;   // side in pixels of the big kinds
    double bigOpacity = 1.0;
    double miniOpacity = 1.0;
    bool showMessages = true;   // close message and wedge hints
    bool keptFlag = true;       // only stored and read back for the host
    bool showRewindHint = true;
    bool lookInvert = false;
    double walkSpeed = 1.0;
    bool zoomLimitToFocus = false;
    bool keepSceneUpright = true;
    double walkHistoryInterval = 5.0;  // seconds
    bool lookAtWithShift = true;
    bool rectangleZoomWithShift = true;
};

}  // namespace Navora
