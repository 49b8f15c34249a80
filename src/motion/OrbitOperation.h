// OrbitOperation: turns the camera about the pivot by the cursor's travel.
//
// Two modes, chosen by orbitConstrained when the drag begins:
//   constrained  turntable-like, absolute from the start camera: horizontal travel turns about
//                the model up axis, vertical travel about the horizontal axis of the view.
//                A drag back to its start pixel restores the start camera; with orbitLevel
//                the start camera's roll is removed first.
//   free         incremental from the previous result, about the camera's own up and right
//                vectors, so a closed drag path generally ends elsewhere.
// orbitLockHorizontal / orbitLockVertical suppress either turn. With orbitSnap the view is
// pulled toward the 26 standard directions (faces, edges, corners of the model axes), lands
// on one exactly and holds it for orbitSnapHold of the view before it lets go.
#pragma once

#include <array>

#include "core/CameraFrame.h"
#include "core/Operation.h"
#include "core/Vector3.h"

namespace Navora {

class OrbitOperation : public Operation {
public:
    static constexpr int kSnapDirectionCount = 26;
    static constexpr int kSnapFaceCount = 6;
    enum class SnapAxis { kHorizontal, kVertical };

    void Begin(int x, int y, CameraOperations* camera) override;
    void Apply(double dt, CameraFrame& frame) override;

    // The standard direction d (unnormalised: length 1, sqrt 2 or sqrt 3) whose viewing
    // direction -d is closest to v, among the six faces or all 26; the first wins a tie.
    Vector3 NearestSnap(const Vector3& v, bool facesOnly) const;

    const std::array<Vector3, kSnapDirectionCount>& SnapDirections() const { return snapDirections; }
    bool YawSnapped() const { return yawSnapped; }
    bool PitchSnapped() const { return pitchSnapped; }
    // The camera the drag started from (levelled when orbitLevel was set at Begin).
    const CameraFrame& StartFrame() const { return startFrame; }

protected:
    // The magnetic response to `drag` (a view fraction) for one axis, `toSnap` radians away
    // from the nearest standard direction: the angle to turn by this tick.
    double SnapStep(SnapAxis axis, double toSnap, double drag);

    CameraFrame startFrame;
    CameraFrame lastFrame;
    std::array<Vector3, kSnapDirectionCount> snapDirections{};  // world directions
    double yawHoldDrag = 0.0;
    bool yawSnapped = false;
    double yawAngle = 0.0;  // constrained mode: the total yaw since Begin, radians
    double pitchHoldDrag = 0.0;
    bool pitchSnapped = false;
    double pitchAngle = 0.0;  // constrained mode: the total pitch since Begin, radians
    bool snapEnabled = false;
    Vector3 lastSnapDirection;

private:
    void ApplyConstrained(CameraFrame& frame);
    void ApplyFree(CameraFrame& frame);
    void LevelStartFrame(const Vector3& upAxis);
    void BuildSnapDirections();
};

}  // namespace Navora
