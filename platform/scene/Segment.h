// Segment: one node of the segment tree, with its attributes, geometry and children.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Attributes.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Key.h"
#include "platform/scene/Transform.h"

namespace navora::platform::scene {

struct Segment {
    Key key = kNoKey;
    std::string name;                                 // as written; "" for an anonymous segment
    std::string foldedName;                           // lower case, for lookup
    Segment* parent = nullptr;                        // not owned; null for the root
    std::vector<std::unique_ptr<Segment>> children;   // owned, in creation order
    std::vector<std::unique_ptr<Geometry>> geometry;  // owned, in insertion order
    SegmentAttributes attributes;
    // Local to parent coordinates; none: the identity. Picking applies it; drawing does not yet.
    std::optional<AffineTransform> modelling;
};

}  // namespace navora::platform::scene
