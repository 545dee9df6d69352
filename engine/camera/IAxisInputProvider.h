#pragma once
// The source a camera axis reads its input from: any object that answers a value per axis index.

namespace Engine::Cameras {

class IAxisInputProvider {
public:
    virtual ~IAxisInputProvider() = default;
    /// The input of axis `axis` for this update (its meaning and units are the provider's).
    virtual float GetAxisValue(int axis) = 0;
};

} // namespace Engine::Cameras
