// Q3DCamera: the host's camera record, as the host's view hands it to the library and takes
// it back (IHostView::GetCamera / SetCamera).
//
//   Q3DCamera camera;
//   view->GetCamera(&camera);
//   float eye[3];
//   camera.getPosition(eye);
//   camera.setProjection(kQ3DPerspective);
//   view->SetCamera(&camera);
//
// All values are single-precision floats in world units. The field is the width and height
// of the visible area at the target. A plain value: copy it, compare it.
#pragma once

#include <cstdint>

#include "navora/Export.h"

// Projection values of Q3DCamera. A host may store other values; the library reads every
// value but kQ3DOrthographic as perspective.
enum Q3DProjection : int32_t {
    kQ3DOrthographic = 0,
    kQ3DPerspective = 1,
};

class NAVORA_API Q3DCamera {
public:
    // A perspective camera at (0, 0, 5) looking at the origin, y up, a 1 x 1 field.
    Q3DCamera() = default;

    // Each getter fills three floats (x, y, z), or two for the field (width, height). A null
    // pointer is ignored.
    void getPosition(float* xyz) const { Copy3(position_, xyz); }
    void getTarget(float* xyz) const { Copy3(target_, xyz); }
    void getUpVector(float* xyz) const { Copy3(up_, xyz); }
    void getField(float* widthHeight) const {
        if (widthHeight != nullptr) {
            widthHeight[0] = field_[0];
            widthHeight[1] = field_[1];
        }
    }
    Q3DProjection getProjection() const { return projection_; }

    void setPosition(float x, float y, float z) { Set3(position_, x, y, z); }
    void setTarget(float x, float y, float z) { Set3(target_, x, y, z); }
    void setUpVector(float x, float y, float z) { Set3(up_, x, y, z); }
    void setField(float width, float height) {
        field_[0] = width;
        field_[1] = height;
    }
    void setProjection(Q3DProjection projection) { projection_ = projection; }

    // Exact comparison of every value.
    friend bool operator==(const Q3DCamera&, const Q3DCamera&) = default;

private:
    static void Copy3(const float (&from)[3], float* to) {
        if (to != nullptr) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    static void Set3(float (&to)[3], float x, float y, float z) {
        to[0] = x;
        to[1] = y;
        to[2] = z;
    }

    float position_[3] = {0.0f, 0.0f, 5.0f};
    float target_[3] = {0.0f, 0.0f, 0.0f};
    float up_[3] = {0.0f, 1.0f, 0.0f};
    float field_[2] = {1.0f, 1.0f};
    Q3DProjection projection_ = kQ3DPerspective;
};
