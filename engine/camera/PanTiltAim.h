#pragma once
// Aim stage that turns the camera by two input-driven angles: pan about the world's up axis
// (horizontal axis) and tilt about the camera's right axis (vertical axis; positive looks down).
#include "engine/camera/AxisState.h"
#include "engine/camera/CameraStage.h"

namespace Engine::Cameras {

class PanTiltAim final : public CameraStage {
public:
    PanTiltAim();

    /// Pan in degrees; wraps over [-180, 180] by default.
    AxisState& HorizontalAxis() { return _horizontalAxis; }
    const AxisState& HorizontalAxis() const { return _horizontalAxis; }
    /// Tilt in degrees; clamps to [-70, 70] by default, with inverted input so that positive input looks up.
    AxisState& VerticalAxis() { return _verticalAxis; }
    const AxisState& VerticalAxis() const { return _verticalAxis; }

    /// The rotation the two axes describe now.
    Quaternion Orientation() const;

    CameraStageKind Kind() const override { return CameraStageKind::Aim; }
    /// Moves both axes by their input (once per frame: not for a delta of 0 or less) and sets the rotation.
    void Mutate(CameraState& state, VirtualCamera& camera, float deltaTime) override;

    static void Reflect(TypeBuilder<PanTiltAim>& builder);

private:
    AxisState _horizontalAxis;
    AxisState _verticalAxis;
};

} // namespace Engine::Cameras
