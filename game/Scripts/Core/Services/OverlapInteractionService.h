#pragma once
// Visits of everything around a point, for explosions, melee blows, kicks and the jet bomb.
// OverlapSphere visits the interaction provider of each collider inside the sphere (at most
// OVERLAP_COLLIDERS, in the order the physics reports them, no early stop), each entity once through
// its first collider, unless an answer asks not to be remembered (DontCache: a blast answers limbs so,
// and so reaches every limb). `selfUid` is never visited; uid 0 always is. The answers are dropped.
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
}

namespace Core::Services {

class IOverlapInteractionService {
public:
    virtual ~IOverlapInteractionService() = default;
    /// Visits the providers of the colliders of the ragdoll, object, head and ray-cast-only layers
    /// inside the sphere, with meta {their point nearest their own position, zero normal, distance 0}.
    virtual void OverlapSphere(Entity::InteractionLogic::IInteractorVisiter& visiter, const Engine::Vector3& point,
                               float radius, std::uint32_t selfUid) = 0;
    /// Visits every registered entity whose main transform lies within `radius` of `point`, each once,
    /// with meta {point, zero normal, distance 0}.
    virtual void RepositorySphereCast(Entity::InteractionLogic::IInteractorVisiter& visiter,
                                      const Engine::Vector3& point, float radius, std::uint32_t selfUid) = 0;
};

class OverlapInteractionService final : public Engine::Di::Implements<IOverlapInteractionService> {
public:
    static constexpr std::size_t OVERLAP_COLLIDERS = 32;

    explicit OverlapInteractionService(std::shared_ptr<Entity::Repository::IEntityRepository> repository);

    void OverlapSphere(Entity::InteractionLogic::IInteractorVisiter& visiter, const Engine::Vector3& point,
                       float radius, std::uint32_t selfUid) override;
    void RepositorySphereCast(Entity::InteractionLogic::IInteractorVisiter& visiter, const Engine::Vector3& point,
                              float radius, std::uint32_t selfUid) override;

private:
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::array<Engine::Collider*, OVERLAP_COLLIDERS> _colliders{};
    /// Reused between queries; a visit that starts another query (a blast setting off a charge) gets a
    /// list of its own. A deque, so adding a nested query's list leaves the outer lists where they are.
    std::deque<std::vector<std::uint32_t>> _seen;
    std::size_t _depth = 0;
};

} // namespace Core::Services
