#pragma once
// Where the player's controller and bodies appear: the scene's main player spawn point, or, while a
// boss fights, whichever of the main and the additional points lies farthest from it.
#include "Scripts/Core/Services/BossProvider.h"

#include "engine/di/Implements.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <vector>

namespace Core::Services {

using SpawnTransforms = std::vector<Engine::Handle<Engine::Transform>>;

class ISpawnPointProvider {
public:
    virtual ~ISpawnPointProvider() = default;
    /// With no live boss the main point; else the point of greatest squared distance from the boss
    /// (the main point first, then the others in order; ties keep the earlier point). Null only when
    /// the scene gave no main point.
    virtual Engine::Transform* GetSafeSpawnPoint() = 0;
};

class SpawnPointProvider final : public Engine::Di::Implements<ISpawnPointProvider> {
public:
    SpawnPointProvider(std::shared_ptr<IBossProvider> bossProvider, Engine::Handle<Engine::Transform> mainPoint,
                       SpawnTransforms otherPoints);

    Engine::Transform* GetSafeSpawnPoint() override;

private:
    std::shared_ptr<IBossProvider> _bossProvider;
    Engine::Handle<Engine::Transform> _mainPoint;
    SpawnTransforms _otherPoints;
};

} // namespace Core::Services
