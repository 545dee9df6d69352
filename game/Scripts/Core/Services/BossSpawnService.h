#pragma once
// The boss loop's face to the rest of the game: the countdown before a boss fight and the boss whose
// fight has started. The loop itself (preparing bosses in the boss room, doors, progress) arrives with
// the AI; until then a scope registers no IBossSpawnService and no boss is ever announced.
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace Core::Entity::Head {
class HeadContext;
}

namespace Core::Services {

class IBossSpawnService {
public:
    virtual ~IBossSpawnService() = default;
    /// Seconds left on the countdown before the prepared boss's fight.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<float>& CurrentSpanTimer() const = 0;
    /// Executed with the boss when its fight starts, and with null when the next boss is about to be prepared.
    virtual Engine::Rx::ReactiveCommand<Entity::Head::HeadContext*>& BossSpawned() = 0;
    /// Sets the countdown to `seconds`.
    virtual void SetTimerTime(int seconds) = 0;
};

} // namespace Core::Services
