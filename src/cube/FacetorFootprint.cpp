// Facetor::GetFootprint: the room the cube, its compass and its label take.
#include "cube/Facetor.h"

#include "core/PixelMath.h"
#include "cube/FacetorFootprint.h"

namespace Navora {

namespace {

// The compass ring widens the cube's box to 1.4 sides and raises it to 1.425 sides.
constexpr double kCompassBoxWidth = 1.4;
constexpr double kCompassBoxHeight = 1.425;
// Pixels of the label band under the cube, added to the label's own position.
constexpr double kLabelBand = 32.0;
// Pixels the wheel keeps clear above a shown label.
constexpr int kLabelWheelGap = 50;
// The strip keeps 1.3 sides clear beside a cube with its compass.
constexpr double kCompassStripWidth = 1.3;

}  // namespace

FacetorFootprint Facetor::GetFootprint() const {
    const FacetorParameters& p = parameters;
    const double labelY = p.compassShown ? p.labelPositionCompass[1] : p.labelPosition[1];
    FacetorFootprint f;
    f.corner = GetCorner();
    f.side = side;
    f.width = p.compassShown ? kCompassBoxWidth * side : side;
    if (p.labelShown) {
        f.height = side * labelY + kLabelBand;
    } else if (p.compassShown) {
        f.height = kCompassBoxHeight * side;
    } else {
        f.height = side;
    }
    if (p.labelShown) {
        f.wheelClearance = CeilPixel(side * labelY) + kLabelWheelGap;
    } else if (p.compassShown) {
        f.wheelClearance = CeilPixel(side * static_cast<double>(p.compassScale));
    } else {
        f.wheelClearance = side;
    }
    f.stripClearance = p.compassShown ? CeilPixel(side * kCompassStripWidth) : side;
    return f;
}

}  // namespace Navora
