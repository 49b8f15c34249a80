/*
 * Checks the camera record by itself, without a binding: values set come back through the array
 * getters, and equality notices a changed field.
 */
#include "navora/Q3DCamera.h"

#include <gtest/gtest.h>

namespace {

TEST(Q3DCamera, ValuesRoundTripAndNullIsIgnored) {
    Q3DCamera camera;
    camera.setPosition(1.0f, 2.0f, 3.0f);
    camera.setTarget(4.0f, 5.0f, 6.0f);
    camera.setUpVector(0.0f, 0.0f, 1.0f);
    camera.setField(8.0f, 6.0f);
    camera.setProjection(kQ3DOrthographic);

    float v[3];
    camera.getPosition(v);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    camera.getTarget(v);
    EXPECT_EQ(v[1], 5.0f);
    camera.getUpVector(v);
    EXPECT_EQ(v[2], 1.0f);
    float field[2];
    camera.getField(field);
    EXPECT_EQ(field[0], 8.0f);
    EXPECT_EQ(field[1], 6.0f);
    EXPECT_EQ(camera.getProjection(), kQ3DOrthographic);

    const Q3DCamera copy = camera;
    // A null destination must be skipped; the copy still equals its source afterwards.
    copy.getPosition(nullptr);
    copy.getField(nullptr);
    EXPECT_EQ(copy, camera);
    // Only the height differs, 6 to 6.5, so equality has to compare both field values.
    camera.setField(8.0f, 6.5f);
    EXPECT_FALSE(copy == camera);
}

TEST(Q3DCamera, DefaultIsAPerspectiveViewOfTheOrigin) {
    const Q3DCamera camera;
    float eye[3];
    float target[3];
    camera.getPosition(eye);
    camera.getTarget(target);
    // Fixes the default viewing distance at 5, not the two positions themselves.
    EXPECT_EQ(eye[2] - target[2], 5.0f);
    EXPECT_EQ(camera.getProjection(), kQ3DPerspective);
}

}  // namespace
