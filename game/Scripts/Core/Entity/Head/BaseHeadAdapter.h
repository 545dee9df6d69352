#pragma once
// Base of the controllers of head monsters.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/scene/Object.h"

#include <memory>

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
    /// The boss room's doors opened for this head's fight; nothing in the base.
    virtual void OnBossRoomOpened() {}

protected:
    BaseHeadAdapter() = default;
    BaseHeadAdapter(const BaseHeadAdapter&) = default;

    Engine::Handle<HeadContext> _currentHeadContext;
    std::shared_ptr<Engine::Rx::ReactiveCommand<HeadContext*>> _contextChanged;
};

} // namespace Core::Entity::Head
