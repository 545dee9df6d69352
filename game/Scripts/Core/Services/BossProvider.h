#pragma once
// Keeps the boss that is fighting now: the last value the boss loop announced through
// IBossSpawnService::BossSpawned (none until the first fight starts, and none again when the loop
// announces it). A scope without a boss loop leaves it none.
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Services/BossSpawnService.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Core::Services {

class IBossProvider {
public:
    virtual ~IBossProvider() = default;
    /// The boss fighting now; null when none (or once its object is gone).
    virtual Entity::Head::HeadContext* CurrentContext() const = 0;
};

class BossProvider final
    : public Engine::Di::Implements<IBossProvider, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    /// The boss loop is looked up in `resolver` at initialise: it is optional in a scope.
    explicit BossProvider(std::shared_ptr<Engine::Di::IObjectResolver> resolver);

    Entity::Head::HeadContext* CurrentContext() const override { return _currentContext.Get(); }
    /// Follows BossSpawned when the scope has a boss loop.
    void Initialize() override;
    /// Ends the subscription.
    void Dispose() override;

private:
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    Engine::Handle<Entity::Head::HeadContext> _currentContext;
    Engine::Rx::DisposablePtr _subscription;
};

} // namespace Core::Services
