// FacetorFootprint: the room the orientation cube takes in its corner of the view, as the view
// manager needs it to place the other widgets around the cube.
#pragma once

namespace Navora {

struct FacetorFootprint {
    int corner = 0;  // 0..3, as Facetor::GetCorner
    int side = 0;    // the cube's side in pixels
    // The box of cube, compass and label: the side, wider with the compass; higher with the
    // label (its band under the cube) or with the compass.
    double width = 0.0;
    double height = 0.0;
    // Pixels above the bottom edge the navigation wheel keeps free when the cube sits in the
    // bottom-left corner.
    int wheelClearance = 0;
    // Pixels beside the cube the storyboard strip keeps free when the cube sits in a bottom
    // corner.
    int stripClearance = 0;
};

}  // namespace Navora
