#pragma once
// The AI controller of a humanoid body, made by the AI character factory together with its body.
// Its navigation agent, behaviour tree, blackboard and head sensor join it with the AI.
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"

#include "engine/async/Task.h"

#include <memory>

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Entity::Characters::Adapters {

class AiCharacterAdapter : public BaseCharacterAdapter {
public:
    /// Seconds of game time the body dissolves before its removal.
    static constexpr float DISSOLVE_TIME = 1;
    /// Seconds of game time between the end of the dissolve and the removal.
    static constexpr double REMOVE_DELAY = 0.1;

    /// The base binding; when it bound `body`, announces it through ContextChanged.
    void SetEntityContext(CharacterContext* body) override;
    /// Writes the blackboard's "binded": whether the AI drives its body.
    void SetBinded(bool binded);
    /// Takes the registry that DeathTask removes the body from.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Fire-and-forget removal of the bound body (the population cap's): the body's renderers
    /// dissolve over DISSOLVE_TIME, REMOVE_DELAY later the body is removed from the registry
    /// (OnDestroyed) and this controller's object destroyed. A body destroyed during the dissolve
    /// ends the task without a second removal.
    void DeathTask();

    static void Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b);

private:
    Engine::Async::Task<void> RunDeathTask();

    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
};

} // namespace Core::Entity::Characters::Adapters
