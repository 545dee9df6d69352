/*
 * Holds the two-way link between a controller and its head, plus the command that announces
 * context changes.
 */
#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/core/Errors.h"
#include "engine/rx/AddTo.h"

namespace Core::Entity::Head {

HeadContext* BaseHeadAdapter::CurrentContext() const { return _currentHeadContext.Get(); }

void BaseHeadAdapter::SetEntityContext(HeadContext* head) {
    // Rejected before either side is written, so a failed call leaves the old link intact.
    if (!head) throw Engine::ArgumentNullException("head");
    _currentHeadContext = head;
    head->CurrentAdapter = this;
}

void BaseHeadAdapter::Init() {
    // Until Init has run, ContextChanged returns null.
    _contextChanged = std::make_shared<Engine::Rx::ReactiveCommand<HeadContext*>>();
    Engine::Rx::AddTo(_contextChanged, DestroyToken());
}

} // namespace Core::Entity::Head
