#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

void AiHeadAdapter::SetEntityContext(HeadContext* head) {
    BaseHeadAdapter::SetEntityContext(head);
    head->GetTransform().SetParent(&GetTransform(), true);
}

void AiHeadAdapter::Reflect(Engine::TypeBuilder<AiHeadAdapter>& b) {}

} // namespace Core::Entity::Head
