// FacetorParameters: the orientation cube's settings record, held by value inside the cube.
#pragma once

namespace Navora {

// FacetorSize values of `sizeMode`.
inline constexpr int kFacetorSizeAutomatic = 0;
// Modes 1 to 4 run from tiny to large, while the pixel fields below are declared from large to
// tiny.
inline constexpr int kFacetorSizeTiny = 1;
inline constexpr int kFacetorSizeSmall = 2;
inline constexpr int kFacetorSizeNormal = 3;
inline constexpr int kFacetorSizeLarge = 4;

// FacetorCorner values of `corner`.
inline constexpr int kCornerTopRight = 0;
// These values are the case labels of CornerFrameOf, so renumbering them means changing that
// switch and ValidCorner's range too.
inline constexpr int kCornerBottomRight = 1;
inline constexpr int kCornerTopLeft = 2;
inline constexpr int kCornerBottomLeft = 3;

// Every field has a default, so a newly made record is complete. The virtual destructor makes the
// type not trivially copyable: copy it by assignment, never with memcpy or memset.
struct FacetorParameters {
    virtual ~FacetorParameters() = default;

    int sizeMode = kFacetorSizeAutomatic;
    double unusedReal1 = 0.5;  // not used by the cube
    double unusedReal2 = 0.5;
    // ValidCorner reads a value outside 0..3 as top right.
    int corner = kCornerTopRight;
    float inactiveOpacity = 0.5f;  // opacity when the cursor is far away
    bool enabled = true;
    bool inputDisabled = false;
    bool unusedFlag1 = false;
    int largeSize = 170;  // side lengths in pixels per size mode
    int normalSize = 120;
    int smallSize = 70;
    int tinySize = 35;
    // For a view of 1600 by 1000 pixels the fraction gives 0.17 * 1000 = 170, the same side as
    // largeSize.
    float automaticSizeFraction = 0.17f;  // of the smaller view dimension
    bool buttonsShown = true;
    bool homeShown = true;
    bool labelShown = false;
    bool faceTextShown = true;
    bool highlightHover = true;
    bool tintCurrent = true;
    bool compassShown = false;
    bool cubePickable = true;
    bool facesOnly = false;
    bool buttonsAlwaysShown = false;
    bool dragOrbitEnabled = true;
    bool dragSnap = true;
    bool unusedFlag2 = true;
    int dragThreshold = 4;  // pixels
    float faceHalfSize = 0.06f;
    float bevelWidth = 0.035f;
    float extraDepth = 0.0f;
    float arrowSize = 0.025f;
    float arrowGap = 0.035f;
    float shadowMargin = 0.0625f;
    float drop = 0.0175f;
    float compassExtent = 0.2f;
    float letterRadius = 0.1f;
    float northAngle = 0.0f;  // degrees
    float rollArrowSize = 0.5f;
    float homeSize = 0.14f;
    float homePosition[2] = {0.77f, 0.125f};
    float homePositionCompass[2] = {1.2f, 0.125f};
    float lockSize = 0.14f;
    // The first coordinate is that of homePosition plus lockSize, 0.77 + 0.14 = 0.91. It is
    // stored, not computed, so a change to either default has to be carried over by hand.
    float homePositionBesideLock[2] = {0.91f, 0.125f};
    // Same shift from homePositionCompass: 1.2 + 0.14 = 1.34.
    float homePositionBesideLockCompass[2] = {1.34f, 0.125f};
    float menuSize = 0.12f;
    // homePosition with its two coordinates swapped; the compass pair mirrors homePositionCompass
    // in the same way.
    float menuPosition[2] = {0.125f, 0.77f};
    float menuPositionCompass[2] = {0.125f, 1.2f};
    float labelPosition[2] = {0.45f, 0.86f};
    // The first coordinate is labelPosition's times the default compassScale, 0.45 * 1.5 = 0.675;
    // the second does not follow that ratio.
    float labelPositionCompass[2] = {0.675f, 1.4f};
    // The colours are three floats each, with defaults between 0 and 1 rather than 0 to 255.
    float faceColour[3] = {0.89f, 0.89f, 0.89f};
    float hoverColour[3] = {0.71f, 0.84f, 0.95f};
    float currentColour[3] = {0.74f, 0.77f, 0.81f};
    float outlineColour[3] = {0.44f, 0.44f, 0.44f};
    float accentColour[3] = {0.0f, 0.38f, 0.75f};
    float unusedColour[3] = {0.71f, 0.71f, 0.71f};
    float faceTextColour[3] = {0.14f, 0.17f, 0.21f};
    float shadowOpacity = 0.5f;
    float compassOpacity = 1.0f;
    float faceTextOpacity = 0.75f;
    float transitionDuration = 0.5f;  // seconds; 0 jumps
    float dragOrbitSpeed = 10.0f;
    bool fitAfterTransition = true;
    bool keepUpright = true;
    bool uprightOverrideValue = false;
    bool useUprightOverride = false;
    bool labelStyle = true;
    float fieldOfView = 15.0f;  // degrees, the cube's own camera
    float eyeDistance = 0.9f;
    float marginX = -0.05f;
    float marginY = -0.05f;
    float compassScale = 1.5f;
    int offsetX = 0;  // pixels added to the corner position
    int offsetY = 0;
};

}  // namespace Navora
