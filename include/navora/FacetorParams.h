// FacetorParams: the host's settings for the orientation cube. The engine keeps the last
// record it was given (INavoraEngine::SetFacetorParams) and applies it when the cube exists;
// GetFacetorParams reads the cube's settings back, or the kept record before the cube exists.
#pragma once

#include <cstdint>
#include <string>

#include "navora/Export.h"

class NAVORA_API FacetorParams {
public:
    // The defaults of every field below.
    FacetorParams();
    FacetorParams(const FacetorParams& other);
    FacetorParams& operator=(const FacetorParams& other);
    ~FacetorParams();

    int32_t enabled;               // nonzero: the cube is drawn and takes input (1)
    int32_t corner;                // 0..3 the view corner; any other value counts as 1 (0)
    int32_t sizeIndex;             // 0 small, 1 normal, anything else large (1)
    int32_t inactiveOpacityIndex;  // 0 -> 0.0, 1 -> 0.25, 2 -> 0.5, 3 -> 0.75, else 1.0 (2)
    bool dragOrbitOption;          // dragging the cube orbits (true)
    bool fitAfterTransition;       // clicks fit the view after turning (true)
    bool animateTransitions;       // clicks turn in 0.5 s; false jumps (true)
    bool keepUpright;              // (true)
    bool compassShown;             // (true)
    bool focusLocked;              // scene changes leave the focus sphere alone (false)
    bool labelShown;               // (false)
    bool labelStyle;               // (false)
    std::wstring label;            // the label text (empty)
    double northAngle;             // degrees (0)
};
