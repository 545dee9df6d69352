#pragma once
// Base of the controllers of humanoid bodies (the player's and the AI's). A body is bound once; the
// controller learns of its removal through OnContextDestroy.
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterData.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Entity::Characters::Adapters {

class IAnimationEntityAction;

class BaseCharacterAdapter : public BaseLifeEntityAdapter<CharacterContext> {
public:
    CharacterContext* CurrentContext() const override;
    Engine::Rx::ReactiveCommand<CharacterContext*>* ContextChanged() const override { return _contextChanged.get(); }
    /// Binds `body` unless another controller already did: then logs and binds nothing. Derived
    /// controllers bind through TryBindContext and finish with OnContextSetup.
    void SetEntityContext(CharacterContext* body) override;
    /// Creates ContextChanged, disposed with the controller's object, then initialises AimController.
    void Init() override;
    /// The controller's velocity; zero in the base.
    virtual Engine::Vector3 GetVel() const { return Engine::Vector3(0); }
    /// Asked by item actions that play a body animation; the base can always use it now.
    virtual void UseAnimationAction(bool& canUseNow, IAnimationEntityAction* action) { canUseNow = true; }
    Engine::Vector3 Velocity() const { return GetVel(); }
    /// Called by the bound body when it is removed: BeforeDestroy, forget the body, ContextChanged(null).
    virtual void OnContextDestroy();
    /// Last chance to act on the body before it goes; nothing in the base.
    virtual void BeforeDestroy() {}

    /// The controller's designer data.
    std::shared_ptr<Characters::AdapterData> AdapterData;
    /// The aim state on the controller object; none is allowed.
    Engine::Handle<Adapters::AimController> AimController;

    static void Reflect(Engine::TypeBuilder<BaseCharacterAdapter>& b);

protected:
    BaseCharacterAdapter() = default;
    /// Copies the designer links; the binding and ContextChanged belong to one instance.
    BaseCharacterAdapter(const BaseCharacterAdapter& other);

    /// The base binding step: false (after logging) when `body` is already driven, so the caller
    /// stops; throws ArgumentNullException for a null body.
    bool TryBindContext(CharacterContext* body);

    Engine::Handle<CharacterContext> _currentCharacterContext;
    std::shared_ptr<Engine::Rx::ReactiveCommand<CharacterContext*>> _contextChanged;
};

} // namespace Core::Entity::Characters::Adapters
