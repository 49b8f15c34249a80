/*
 * Tests the state that Operation keeps for its subclasses: three cursor positions, two modifier
 * key flags and the camera. Begin sets all the cursors and the camera, SetCursor moves only the
 * current position, and CommitCursor copies that into the last one. ToViewFraction depends on the
 * camera given to Begin, since it reads the view size from the camera's parameters.
 */
#include "core/Operation.h"

#include <gtest/gtest.h>

#include "support/FakeCameraOperations.h"

namespace Navora {
namespace {

// The empty Apply makes the class concrete, leaving only the base class behaviour to test.
class BareOperation : public Operation {
public:
    void Apply(double, CameraFrame&) override {}
};

TEST(OperationTest, NewOperationHasZeroCursorsNoKeysAndNoCamera) {
    BareOperation op;
    EXPECT_EQ(op.Cursor(), (CursorPosition{0, 0}));
    EXPECT_EQ(op.StartCursor(), (CursorPosition{0, 0}));
    EXPECT_EQ(op.LastCursor(), (CursorPosition{0, 0}));
    EXPECT_FALSE(op.UpKeyDown());
    EXPECT_FALSE(op.DownKeyDown());
    EXPECT_EQ(op.Camera(), nullptr);
}

TEST(OperationTest, BeginSetsAllCursorsAndTheCameraAndCommitCopiesTheCursor) {
    testing::FakeCameraOperations camera;
    BareOperation op;
    op.Begin(12, 34, &camera);
    EXPECT_EQ(op.StartCursor(), (CursorPosition{12, 34}));
    EXPECT_EQ(op.LastCursor(), (CursorPosition{12, 34}));
    EXPECT_EQ(op.Camera(), &camera);
    op.SetCursor(20, 30);
    EXPECT_EQ(op.Cursor(), (CursorPosition{20, 30}));
    EXPECT_EQ(op.LastCursor(), (CursorPosition{12, 34}));
    op.CommitCursor();
    EXPECT_EQ(op.LastCursor(), (CursorPosition{20, 30}));
    EXPECT_EQ(op.StartCursor(), (CursorPosition{12, 34}));
}

TEST(OperationTest, OnlyKeysThreeAndFourSetTheModifierFlags) {
    BareOperation op;
    // The list leaves out 3 and 4 and includes their neighbours 2 and 5.
    for (int key : {0, 1, 2, 5, 8, 11, 13, -1}) {
        op.SetKey(key, true);
    }
    EXPECT_FALSE(op.UpKeyDown());
    EXPECT_FALSE(op.DownKeyDown());
    op.SetKey(kOperationUpKey, true);
    EXPECT_TRUE(op.UpKeyDown());
    EXPECT_FALSE(op.DownKeyDown());
    op.SetKey(kOperationDownKey, true);
    // Releasing one key while the other is held shows that the flags do not affect each other.
    op.SetKey(kOperationUpKey, false);
    EXPECT_FALSE(op.UpKeyDown());
    EXPECT_TRUE(op.DownKeyDown());
}

TEST(OperationTest, ViewFractionDividesByTheViewSizeAndGuardsAnEmptyView) {
    testing::FakeCameraOperations camera;
    camera.GetParameters().viewWidth = 800;
    camera.GetParameters().viewHeight = 600;
    BareOperation op;
    // Starting from 1 proves that the call writes zeros, not that it leaves its outputs alone.
    double fx = 1.0;
    double fy = 1.0;
    op.ToViewFraction(200, -150, fx, fy);
    EXPECT_EQ(fx, 0.0);  // no camera yet
    EXPECT_EQ(fy, 0.0);

    op.Begin(0, 0, &camera);
    op.ToViewFraction(200, -150, fx, fy);
    EXPECT_DOUBLE_EQ(fx, 0.25);   // 200 / 800
    EXPECT_DOUBLE_EQ(fy, -0.25);  // -150 / 600

    camera.GetParameters().viewWidth = 0;
    // A negative size must count as empty too: a plain division would give -150 / -5 = 30.
    camera.GetParameters().viewHeight = -5;
    op.ToViewFraction(200, -150, fx, fy);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
}

}  // namespace
}  // namespace Navora
