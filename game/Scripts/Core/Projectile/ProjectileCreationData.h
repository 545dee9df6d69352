#pragma once
// What a shooter hands over for one bullet.
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <string>

namespace Core::Projectile {

struct ProjectileCreationData {
    ProjectileCreationData(const Engine::Vector3& position, const Engine::Vector3& direction, float velocity,
                           Entity::EntityContext* source, std::string projectileKey, float lifeTime,
                           const Engine::Vector3& extraVelocity)
        : Position(position), Direction(direction), ExtraVelocity(extraVelocity), Velocity(velocity),
          LifeTime(lifeTime), Source(source), ProjectileKey(std::move(projectileKey)) {}

    /// Start point.
    Engine::Vector3 Position;
    Engine::Vector3 Direction;
    /// Added to the launch velocity (the shooter's own motion).
    Engine::Vector3 ExtraVelocity;
    /// Launch speed along Direction.
    float Velocity;
    /// Seconds the bullet lives.
    float LifeTime;
    /// The shooter.
    Engine::Handle<Entity::EntityContext> Source;
    /// Factory key of the bullet's view.
    std::string ProjectileKey;
};

} // namespace Core::Projectile
