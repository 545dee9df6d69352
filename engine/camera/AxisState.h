#pragma once
// One input-driven camera angle: a value in degrees moved by its provider's input, kept in a range
// that either wraps around or clamps.
#include "engine/camera/IAxisInputProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <utility>
#include <vector>

namespace Engine::Cameras {

/// How input turns into change of the value.
enum class AxisSpeedMode {
    /// value += input × Speed × seconds: input 1 turns Speed degrees per second.
    MaxSpeed,
    /// value += input × Speed once per frame: for inputs that are already per-frame deltas (mouse, look pad).
    InputValueGain,
};

class AxisState {
public:
    /// The current angle in degrees.
    float Value = 0;
    /// Degrees per second at input 1 (MaxSpeed) or degrees per unit of input (InputValueGain).
    float Speed = 300;
    AxisSpeedMode SpeedMode = AxisSpeedMode::MaxSpeed;
    float MinValue = -180;
    float MaxValue = 180;
    /// Whether the value wraps from one end of the range to the other instead of clamping.
    bool Wrap = true;
    /// Negates the input.
    bool Invert = false;

    /// The object asked for input, and the axis index it is asked with. A provider that is a scene
    /// object is forgotten once it is destroyed; any other provider must outlive the axis.
    void SetInputAxisProvider(int axis, IAxisInputProvider* provider);
    IAxisInputProvider* InputAxisProvider() const;
    int InputAxisIndex() const { return _axisIndex; }

    /// Reads the provider and moves the value for `deltaTime` seconds; reads nothing when
    /// `deltaTime` is 0 or less. Returns whether the value changed.
    bool Update(float deltaTime);
    /// Brings the value into the range (wrapped or clamped).
    void Validate();

    static void Reflect(TypeBuilder<AxisState>& builder);

private:
    IAxisInputProvider* _provider = nullptr;
    ObjectId _providerObject;
    bool _providerIsObject = false;
    int _axisIndex = 0;
};

} // namespace Engine::Cameras

template <>
struct Engine::EnumNames<Engine::Cameras::AxisSpeedMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Cameras::AxisSpeedMode>> Values() {
        return {{"MaxSpeed", Engine::Cameras::AxisSpeedMode::MaxSpeed},
                {"InputValueGain", Engine::Cameras::AxisSpeedMode::InputValueGain}};
    }
};
