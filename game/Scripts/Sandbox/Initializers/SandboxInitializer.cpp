/*
 * Publishes the request for the HUD window in Initialize and creates the level's objects in Start,
 * through the spawn points and the adapter factory handed to the constructor. The two phases share
 * no data, so a spawn point that is skipped does not affect the window.
 */
#include "Scripts/Sandbox/Initializers/SandboxInitializer.h"

#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "engine/core/Log.h"

namespace Sandbox::Initializers {

SandboxInitializer::SandboxInitializer(std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> publisher,
                                       std::shared_ptr<Core::Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                                       SpawnPoints spawnPoints)
    : _publisher(std::move(publisher)), _adapterStrategyFactory(std::move(adapterStrategyFactory)),
      _spawnPoints(std::move(spawnPoints)) {}

void SandboxInitializer::Initialize() {
    _publisher->Publish(
        WirraUi::MessageOpenWindow(typeid(Ui::Sandbox::Windows::SandboxMainWindow), WirraUi::UiScope::Local));
}

void SandboxInitializer::Start() { CreateObjects(); }

void SandboxInitializer::CreateObjects() {
    for (std::size_t i = 0; i < _spawnPoints.size(); ++i) {
        // A handle can resolve to null, or to an object already marked for destruction; the number
        // logged for either counts from 0.
        auto* point = _spawnPoints[i].Get();
        if (!point || point->IsDestroyRequested()) {
            Engine::Log::Error("SandboxInitializer: spawn point " + std::to_string(i) + " is missing and is skipped");
            continue;
        }
        point->Create(*_adapterStrategyFactory);
    }
}

} // namespace Sandbox::Initializers
