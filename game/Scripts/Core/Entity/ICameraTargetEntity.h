#pragma once
// What the camera can follow.
namespace Engine {
class Transform;
}

namespace Core::Entity {

class ICameraTargetEntity {
public:
    virtual ~ICameraTargetEntity() = default;
    /// The transform the camera follows.
    virtual Engine::Transform* CameraTargetRoot() const = 0;
    /// The camera follows only while this is true.
    virtual bool TargetIsActive() const = 0;
    /// Added to the third-person camera distance.
    virtual float AdditionalCameraDistance() const = 0;
};

} // namespace Core::Entity
