#pragma once
// The entity of a living thing: bodies, head monsters and the jet bomb. Its faction, health and
// camera-target data join it with the health and AI-target models.
#include "Scripts/Core/Entity/Ai/Faction.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/ICameraTargetEntity.h"
#include "Scripts/Core/HealthSystem/CharacterHealth.h"

namespace Core::Entity {

class LifeEntity : public EntityContext, public ICameraTargetEntity {
public:
    Engine::Transform* CameraTargetRoot() const override { return _cameraTargetRoot.Get(); }
    void SetCameraTargetRoot(Engine::Transform* root) { _cameraTargetRoot = root; }
    /// True while the entity is not dead.
    bool TargetIsActive() const override { return !const_cast<LifeEntity*>(this)->Health().IsDeath(); }
    float AdditionalCameraDistance() const override { return _additionalCameraDistance; }
    void SetAdditionalCameraDistance(float value) { _additionalCameraDistance = value; }
    /// The entity's health.
    virtual HealthSystem::ILifeEntityHealth& Health() = 0;

    /// The kind of entity AI filters see (designer-set).
    Ai::Faction Faction = Ai::Faction::None;

    static void Reflect(Engine::TypeBuilder<LifeEntity>& b);

protected:
    LifeEntity() = default;
    LifeEntity(const LifeEntity&) = default;

private:
    Engine::Handle<Engine::Transform> _cameraTargetRoot;
    float _additionalCameraDistance = 0;
};

} // namespace Core::Entity
