#pragma once
// The controller of the jet head: when its boss fight starts it flies in along a fixed path.
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "engine/core/Math.h"

#include <array>

namespace Core::Entity::Head {

class AiJetHeadAdapter : public AiHeadAdapter {
public:
    /// The entry flight out of the boss room, in world space, in flying order.
    static constexpr std::array<Engine::Vector3, 3> BOSS_ENTRY_PATH{Engine::Vector3(-1.49f, 3.8f, 81.87f),
                                                                    Engine::Vector3(-1.49f, 4.0f, 65.87f),
                                                                    Engine::Vector3(-1.49f, 5.0f, 60.87f)};

    /// The flying movement follows BOSS_ENTRY_PATH.
    void OnBossRoomOpened() override;

    static void Reflect(Engine::TypeBuilder<AiJetHeadAdapter>& b);
};

} // namespace Core::Entity::Head
