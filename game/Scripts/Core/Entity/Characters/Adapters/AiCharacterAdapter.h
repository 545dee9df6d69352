#pragma once
// The AI controller of a humanoid body, made by the AI character factory together with its body.
// Its navigation agent, behaviour tree, blackboard and head sensor join it with the AI.
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"

namespace Core::Entity::Characters::Adapters {

class AiCharacterAdapter : public BaseCharacterAdapter {
public:
    /// The base binding; when it bound `body`, announces it through ContextChanged.
    void SetEntityContext(CharacterContext* body) override;
    /// Writes the blackboard's "binded": whether the AI drives its body.
    void SetBinded(bool binded);

    static void Reflect(Engine::TypeBuilder<AiCharacterAdapter>& b);
};

} // namespace Core::Entity::Characters::Adapters
