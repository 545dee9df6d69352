/*
 * Follows the boss loop's announcements, if the scope has a loop, and keeps the last boss
 * announced.
 */
#include "Scripts/Core/Services/BossProvider.h"

namespace Core::Services {

BossProvider::BossProvider(std::shared_ptr<Engine::Di::IObjectResolver> resolver) : _resolver(std::move(resolver)) {}

void BossProvider::Initialize() {
    auto bossSpawnService = _resolver->TryResolve<IBossSpawnService>();
    if (!bossSpawnService) return;
    _subscription =
        bossSpawnService->BossSpawned().Subscribe([this](Entity::Head::HeadContext* boss) { _currentContext = boss; });
}

void BossProvider::Dispose() {
    // Empty when Initialize found no boss loop or never ran.
    if (_subscription) _subscription->Dispose();
    _subscription.reset();
}

} // namespace Core::Services
