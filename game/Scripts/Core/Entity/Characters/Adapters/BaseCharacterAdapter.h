#pragma once
// Base of the controllers of humanoid bodies (the player's and the AI's). A body is bound once; the
// controller learns of its removal through OnContextDestroy.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Entity::Characters::Adapters {

class BaseCharacterAdapter : public BaseLifeEntityAdapter<CharacterContext> {
public:
    CharacterContext* CurrentContext() const override;
    Engine::Rx::ReactiveCommand<CharacterContext*>* ContextChanged() const override { return _contextChanged.get(); }
    /// Binds `body` unless another controller already did: then logs and binds nothing. Derived
    /// controllers finish their own binding with OnContextSetup.
    void SetEntityContext(CharacterContext* body) override;
    /// Creates ContextChanged, disposed with the controller's object.
    void Init() override;
    /// The controller's velocity; zero in the base.
    virtual Engine::Vector3 GetVel() const { return Engine::Vector3(0); }
    Engine::Vector3 Velocity() const { return GetVel(); }
    /// Called by the bound body when it is removed: BeforeDestroy, forget the body, ContextChanged(null).
    virtual void OnContextDestroy();
    /// Last chance to act on the body before it goes; nothing in the base.
    virtual void BeforeDestroy() {}

protected:
    BaseCharacterAdapter() = default;
    BaseCharacterAdapter(const BaseCharacterAdapter&) = default;

    Engine::Handle<CharacterContext> _currentCharacterContext;
    std::shared_ptr<Engine::Rx::ReactiveCommand<CharacterContext*>> _contextChanged;
};

} // namespace Core::Entity::Characters::Adapters
