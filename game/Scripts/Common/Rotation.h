#pragma once
// A spinner: turns its object about the vertical axis at a steady rate of game time.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Common {

class Rotation final : public Engine::Component {
public:
    /// Turns on from the current heading; any tilt of the local rotation is dropped.
    void Update() override;

    /// Degrees per second about the vertical axis.
    float degreesPerSec = 360;

    static void Reflect(Engine::TypeBuilder<Rotation>& b);
};

} // namespace Common
