/*
 * Keeps two angles that change with the input of their axes and turns them into the camera's
 * rotation, replacing whatever rotation the state held.
 */
#include "engine/camera/PanTiltAim.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Cameras {

PanTiltAim::PanTiltAim() {
    // A tilt range that stays inside 90 degrees either way, without wrapping, keeps the view from
    // turning over the top.
    _verticalAxis.MinValue = -70;
    _verticalAxis.MaxValue = 70;
    _verticalAxis.Wrap = false;
    _verticalAxis.Invert = true;
}

Quaternion PanTiltAim::Orientation() const { return Math::Euler(_verticalAxis.Value, _horizontalAxis.Value, 0); }

void PanTiltAim::Mutate(CameraState& state, VirtualCamera&, float deltaTime) {
    _horizontalAxis.Update(deltaTime);
    _verticalAxis.Update(deltaTime);
    // Values written from outside (content, a view switch) are kept in range too.
    _horizontalAxis.Validate();
    _verticalAxis.Validate();
    state.Rotation = Orientation();
}

void PanTiltAim::Reflect(TypeBuilder<PanTiltAim>& builder) {
    builder.Field("HorizontalAxis", &PanTiltAim::_horizontalAxis).Field("VerticalAxis", &PanTiltAim::_verticalAxis);
}

} // namespace Engine::Cameras
