/*
 * Chooses the spawn point farthest from the boss, starting from the main point and falling back to
 * it when there is no boss to measure from.
 */
#include "Scripts/Core/Services/SpawnPointProvider.h"

#include "engine/core/Math.h"

namespace Core::Services {

SpawnPointProvider::SpawnPointProvider(std::shared_ptr<IBossProvider> bossProvider,
                                       Engine::Handle<Engine::Transform> mainPoint, SpawnTransforms otherPoints)
    : _bossProvider(std::move(bossProvider)), _mainPoint(mainPoint), _otherPoints(std::move(otherPoints)) {}

Engine::Transform* SpawnPointProvider::GetSafeSpawnPoint() {
    Engine::Transform* best = _mainPoint.Get();
    Entity::Head::HeadContext* boss = _bossProvider->CurrentContext();
    Engine::Transform* bossTransform = boss ? boss->MainTransform() : nullptr;
    // Without a main point the result is null, whatever the other points are.
    if (!best || !bossTransform) return best;
    const Engine::Vector3 bossPosition = bossTransform->Position();
    auto squaredDistance = [&](const Engine::Transform& point) {
        const Engine::Vector3 d = point.Position() - bossPosition;
        return Engine::Math::SqrMagnitude(d);
    };
    // Squared distances order the points as real ones do, without a square root: points 3 and 5
    // away compare as 9 and 25.
    float bestDistance = squaredDistance(*best);
    for (const auto& handle : _otherPoints) {
        Engine::Transform* point = handle.Get();
        if (!point) continue;
        const float distance = squaredDistance(*point);
        // On a tie the earlier point stays, so the main point wins over an equally distant one.
        if (distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace Core::Services
