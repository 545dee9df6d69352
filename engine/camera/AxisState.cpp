/*
 * Moves a bounded value by the input of a provider. Update finds the provider, scales its reading
 * and leaves the range to Validate. A provider that is a scene object is tracked by id as well as
 * by pointer, so its destruction is noticed before the pointer is used.
 */
#include "engine/camera/AxisState.h"

#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace Engine::Cameras {

void AxisState::SetInputAxisProvider(int axis, IAxisInputProvider* provider) {
    _axisIndex = axis;
    _provider = provider;
    // The cast needs a live object, so it is done now; later checks use only the stored id.
    const auto* object = dynamic_cast<const Object*>(provider);
    _providerIsObject = object != nullptr;
    _providerObject = object ? object->Id() : ObjectId{};
}

IAxisInputProvider* AxisState::InputAxisProvider() const {
    if (!_provider) return nullptr;
    if (_providerIsObject && !Object::Find(_providerObject)) return nullptr;
    return _provider;
}

bool AxisState::Update(float deltaTime) {
    if (deltaTime <= 0) return false;
    IAxisInputProvider* provider = InputAxisProvider();
    if (!provider) return false;
    float input = provider->GetAxisValue(_axisIndex);
    if (Invert) input = -input;
    if (input == 0) return false;
    const float before = Value;
    // With input 0.5, Speed 300 and 0.02 seconds, MaxSpeed adds 3 and InputValueGain adds 150.
    Value += SpeedMode == AxisSpeedMode::MaxSpeed ? input * Speed * deltaTime : input * Speed;
    Validate();
    // Compared after Validate, so pushing against a clamped end returns false.
    return Value != before;
}

void AxisState::Validate() {
    if (MaxValue < MinValue) MaxValue = MinValue;
    if (Wrap) {
        const float range = MaxValue - MinValue;
        // An empty range would make fmod divide by zero and give NaN.
        if (range <= 0) {
            Value = MinValue;
            return;
        }
        // In -180..180, 190 becomes -180 + fmod(370, 360) = -170. Exactly 180 stays as it is.
        if (Value > MaxValue) Value = MinValue + std::fmod(Value - MinValue, range);
        else if (Value < MinValue) Value = MaxValue - std::fmod(MaxValue - Value, range);
        return;
    }
    Value = std::clamp(Value, MinValue, MaxValue);
}

void AxisState::Reflect(TypeBuilder<AxisState>& builder) {
    builder.Field("Value", &AxisState::Value)
        .Field("Speed", &AxisState::Speed)
        .Field("SpeedMode", &AxisState::SpeedMode)
        .Field("MinValue", &AxisState::MinValue)
        .Field("MaxValue", &AxisState::MaxValue)
        .Field("Wrap", &AxisState::Wrap)
        .Field("Invert", &AxisState::Invert);
}

} // namespace Engine::Cameras
