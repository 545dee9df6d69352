#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"

namespace Core::Entity::Head {

void AiHeadAdapter::SetEntityContext(HeadContext* head) {
    BaseHeadAdapter::SetEntityContext(head);
    head->GetTransform().SetParent(&GetTransform(), true);
}

} // namespace Core::Entity::Head
