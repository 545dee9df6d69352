#pragma once
// The entity of a living thing: bodies, head monsters and the jet bomb. Its faction, health and
// camera-target data join it with the health and AI-target models.
#include "Scripts/Core/Entity/EntityContext.h"

namespace Core::Entity {

class LifeEntity : public EntityContext {
public:
    static void Reflect(Engine::TypeBuilder<LifeEntity>& b) { b.Base<EntityContext>(); }

protected:
    LifeEntity() = default;
    LifeEntity(const LifeEntity&) = default;
};

} // namespace Core::Entity
