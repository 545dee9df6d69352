/*
 * Sends a flying head along its fixed boss entry path and otherwise behaves like the general AI
 * controller.
 */
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"

#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/scene/FieldTraits.h"

#include <vector>

namespace Core::Entity::Head {

void AiJetHeadAdapter::OnBossRoomOpened() {
    // The cast gives null for a missing or non-flying movement, and the call then does nothing.
    if (auto* flying = dynamic_cast<Ai::Movement::FlyingAiMovementController*>(MovementController()))
        flying->SetPathManually(std::vector<Engine::Vector3>(BOSS_ENTRY_PATH.begin(), BOSS_ENTRY_PATH.end()));
}

void AiJetHeadAdapter::Reflect(Engine::TypeBuilder<AiJetHeadAdapter>& b) { b.Base<AiHeadAdapter>(); }

} // namespace Core::Entity::Head
