// CHelmringParams: the host's settings for the navigation wheel, a plain 32-byte record. The
// engine keeps the last record it was given (INavoraEngine::SetHelmringParams) and applies it
// when the wheel exists; GetHelmringParams reads the wheel's settings back.
#pragma once

#include <cstdint>

#include "navora/Export.h"

class NAVORA_API CHelmringParams {
public:
    // The defaults of every field below.
    CHelmringParams();
    CHelmringParams(const CHelmringParams& other);
    // Copies the whole record.
    CHelmringParams& operator=(const CHelmringParams& other);

    int32_t bigWheelSize;     // 0 -> 64, 1 -> 128, 2 -> 256 pixels (1)
    int32_t miniWheelSize;    // 0 -> 32, 1 -> 64, 2 -> 128, 3 -> 256 pixels (1)
    int32_t bigWheelScale;    // 0 -> 0.5, 1 -> 1.0, 2 -> 2.0, 3 -> 3.0 (1)
    int32_t miniWheelScale;   // same mapping (1)
    int32_t factorTenths;     // walk speed in tenths (10); a positive value also sets the speed
                              // of the walk tool a host selects (NavoraTools.h)
    bool showMessages;        // (true)
    bool spareFlag;           // kept and read back unchanged (true)
    bool showBalloonAgain;    // (true)
    bool balloonDismissed;    // read back only (false)
    bool invertLook;          // (true)
    bool zoomLimitToFocus;    // (true)
    bool flyConstrainPitch;   // (true)
    bool keepSceneUpright;    // (true)
    bool pivotAtBoundsCenter; // the pivot sits at the centre of the bounds the host gives (true)
    bool familiarBalloon;     // (true)
};
