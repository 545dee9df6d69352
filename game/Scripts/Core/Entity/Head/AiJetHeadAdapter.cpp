#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"

#include "Scripts/Core/Entity/Head/AiLinks.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/scene/FieldTraits.h"

#include <vector>

namespace Core::Entity::Head {

void AiJetHeadAdapter::OnBossRoomOpened() {
    if (IAiMovementLink* movement = Movement())
        movement->SetPathManually(std::vector<Engine::Vector3>(BOSS_ENTRY_PATH.begin(), BOSS_ENTRY_PATH.end()));
}

void AiJetHeadAdapter::Reflect(Engine::TypeBuilder<AiJetHeadAdapter>& b) { b.Base<AiHeadAdapter>(); }

} // namespace Core::Entity::Head
