#pragma once
// Base of the controllers of head monsters.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/scene/Object.h"

#include <memory>

namespace Core::Entity::Characters {
class IRagdollManager;
}

namespace Core::Entity::Head {

class HeadContext;

class BaseHeadAdapter : public Characters::Adapters::BaseLifeEntityAdapter<HeadContext> {
public:
    HeadContext* CurrentContext() const override;
    Engine::Rx::ReactiveCommand<HeadContext*>* ContextChanged() const override { return _contextChanged.get(); }
    /// Links head and controller both ways.
    void SetEntityContext(HeadContext* head) override;
    /// Creates ContextChanged, disposed with the controller's object.
    void Init() override;
    /// The head's ragdoll manager; null when it has none.
    virtual Characters::IRagdollManager* RagdollManager() const = 0;
    /// Held by the physics tool: the AI lets go of the head; nothing here.
    virtual void DisableControl() {}
    /// Released by the physics tool; nothing here.
    virtual void EnableControl() {}
    /// The head died; nothing here.
    virtual void OnDied() {}
    /// The head's boss fight started; nothing here.
    virtual void OnBossRoomOpened() {}

protected:
    BaseHeadAdapter() = default;
    BaseHeadAdapter(const BaseHeadAdapter&) = default;

    Engine::Handle<HeadContext> _currentHeadContext;
    std::shared_ptr<Engine::Rx::ReactiveCommand<HeadContext*>> _contextChanged;
};

} // namespace Core::Entity::Head
