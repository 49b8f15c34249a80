// NetAttributes: the attribute values in force at a segment, after inheritance from the
// root down. Drawing and selection both walk the tree with one of these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Attributes.h"
#include "platform/scene/Segment.h"

namespace navora::platform::scene {

struct NetAttributes {
    bool cull = false;
    DepthRange depth;  // [0, 1]
    bool blended = true;
    bool painters = false;
    uint32_t visibility = kAllFlags & ~(kEdges | kNonculledEdges);
    uint32_t selectability = kFaces | kEdges | kLines | kText | kMarkers;
    FaceDiffuse face;  // white, untextured
    float faceTransmission = 0.0f;
    Rgb edgeColour{0.0f, 0.0f, 0.0f};
    float edgeTransmission = 0.0f;
    bool dotted = false;
    float edgeWeight = 1.0f;
    bool smooth = false;  // anti-aliased faces and edges
    CameraComponents camera = DefaultCamera();

    // This record with the segment's own settings applied on top.
    NetAttributes With(const SegmentAttributes& a) const {
        NetAttributes n = *this;
        if (a.backplaneCull)
            n.cull = *a.backplaneCull;
        if (a.depthRange)
            n.depth = *a.depthRange;
        if (a.blended)
            n.blended = *a.blended;
        if (a.painters)
            n.painters = *a.painters;
        n.visibility = a.visibility.Resolve(visibility);
        n.selectability = a.selectability.Resolve(selectability);
        if (a.faceDiffuse)
            n.face = *a.faceDiffuse;
        if (a.faceTransmission)
            n.faceTransmission = *a.faceTransmission;
        if (a.edgeColour)
            n.edgeColour = *a.edgeColour;
        if (a.edgeTransmission)
            n.edgeTransmission = *a.edgeTransmission;
        if (a.edgeDotted)
            n.dotted = *a.edgeDotted;
        if (a.edgeWeight)
            n.edgeWeight = *a.edgeWeight;
        if (a.smoothEdges)
            n.smooth = *a.smoothEdges;
        n.camera = a.camera.InheritFrom(camera);
        return n;
    }
};

// The net attributes of a segment (its own settings included).
inline NetAttributes NetAttributesOf(const Segment* segment) {
    NetAttributes net;
    std::vector<const Segment*> chain;
    for (const Segment* s = segment; s != nullptr; s = s->parent) chain.push_back(s);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) net = net.With((*it)->attributes);
    return net;
}

// The driver option that sends a segment's subtree to an image: its key, or kNoKey.
// The value is the hexadecimal text of a pointer-sized number whose low 32 bits are the key.
Key DriverImageKey(const SegmentAttributes& a);

}  // namespace navora::platform::scene
