/*
 * Holds the link between a controller and its body and announces when that link ends.
 * TryBindContext writes the link on both sides but announces nothing; a deriving class does that
 * with OnContextSetup once its own setup is complete. OnContextDestroy runs the BeforeDestroy hook
 * while the body can still be reached.
 */
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "engine/scene/FieldTraits.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::Characters::Adapters {

BaseCharacterAdapter::BaseCharacterAdapter(const BaseCharacterAdapter& other)
    : BaseLifeEntityAdapter<CharacterContext>(other), AdapterData(other.AdapterData),
      AimController(other.AimController) {}

CharacterContext* BaseCharacterAdapter::CurrentContext() const { return _currentCharacterContext.Get(); }

bool BaseCharacterAdapter::TryBindContext(CharacterContext* body) {
    if (!body) throw Engine::ArgumentNullException("body");
    // Tested before anything is written, so a refused body keeps its present controller and this
    // controller keeps its earlier link.
    if (body->IsOcupiedByAdapter) {
        Engine::Log::Error("Try add adapter on ocupied context " + GetGameObject().Name() + "[Adapter] " +
                           body->GetGameObject().Name() + "[Context]");
        return false;
    }
    _currentCharacterContext = body;
    body->CurrentAdapter = this;
    body->IsOcupiedByAdapter = true;
    return true;
}

void BaseCharacterAdapter::SetEntityContext(CharacterContext* body) { TryBindContext(body); }

void BaseCharacterAdapter::Init() {
    _contextChanged = std::make_shared<Engine::Rx::ReactiveCommand<CharacterContext*>>();
    Engine::Rx::AddTo(_contextChanged, DestroyToken());
    // The aim component subscribes to ContextChanged inside its own Init, so the command must
    // exist by now; otherwise it would find null and follow no body.
    if (Adapters::AimController* aim = AimController.Get()) aim->Init(this);
}

void BaseCharacterAdapter::OnContextDestroy() {
    BeforeDestroy();
    // Cleared before null is sent, so a subscriber that asks for CurrentContext during the
    // notification already finds none.
    _currentCharacterContext.Reset();
    if (_contextChanged) _contextChanged->Execute(nullptr);
}

void BaseCharacterAdapter::Reflect(Engine::TypeBuilder<BaseCharacterAdapter>& b) {
    b.Field("AdapterData", &BaseCharacterAdapter::AdapterData)
        .Field("AimController", &BaseCharacterAdapter::AimController);
}

} // namespace Core::Entity::Characters::Adapters
