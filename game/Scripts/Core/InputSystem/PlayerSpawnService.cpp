/*
 * Creates the player's controller once and then swaps character bodies under it, keeping camera,
 * entity registry and message subscribers in step. PostInitialize must run first, because the
 * later calls look for the controller it stores. A swap gives up the old body, makes and checks
 * the new one, registers it, binds it to the controller and only then announces it. Removal
 * without a replacement goes through the same RemoveOldBody step.
 */
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/core/Log.h"
#include "engine/input/Controls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::InputSystem {

using Entity::Characters::CharacterContext;

PlayerSpawnService::PlayerSpawnService(std::shared_ptr<Factory::IPlayerCharacterFactory> characterFactory,
                                       std::shared_ptr<CameraSystem::ICameraService> cameraService,
                                       std::shared_ptr<Factory::IObjectFactory> objectFactory,
                                       std::shared_ptr<Entity::Repository::IEntityRepository> entityRepository,
                                       std::shared_ptr<Services::ISpawnPointProvider> spawnPointProvider,
                                       std::shared_ptr<Engine::Msg::IPublisher<PlayerContextChangedMessage>> publisher)
    : _characterFactory(std::move(characterFactory)), _cameraService(std::move(cameraService)),
      _objectFactory(std::move(objectFactory)), _entityRepository(std::move(entityRepository)),
      _spawnPointProvider(std::move(spawnPointProvider)), _publisher(std::move(publisher)) {}

void PlayerSpawnService::PostInitialize() {
    // Without a spawn point the controller starts at the origin, unrotated.
    Engine::Transform* point = _spawnPointProvider->GetSafeSpawnPoint();
    const Engine::Vector3 position = point ? point->Position() : Engine::Vector3(0);
    const Engine::Quaternion rotation = point ? point->Rotation() : Engine::Math::Identity();
    _playerCharacterAdapter = _characterFactory->CreatePlayerAdapterOnly(position, rotation);
    if (Engine::Transform* holder = _cameraService->CameraHolder()) holder->SetPositionAndRotation(position, rotation);
    if (Adapter* adapter = _playerCharacterAdapter.Get()) _cameraService->SetTrackedAdapter(adapter);
}

void PlayerSpawnService::CreatePlayerContext(const std::string& contextId) {
    Adapter* adapter = _playerCharacterAdapter.Get();
    if (!adapter) {
        Engine::Log::Error("Player has no controller to take the body \"" + contextId + "\"");
        return;
    }
    CharacterContext* oldBody = adapter->CurrentContext();
    if (!_objectFactory->Contains(contextId)) {
        Engine::Log::Error("Factory dosen't contais " + contextId + " object! The player keeps " +
                           (oldBody ? "the body " + oldBody->GetGameObject().Name() : std::string("no body")));
        return;
    }
    // A first body starts at the spawn point. When a body is replaced, RemoveOldBody decides: a
    // living one leaves the controller where it stands, so the new body takes over in place.
    Engine::Transform* point = _spawnPointProvider->GetSafeSpawnPoint();
    if (oldBody) RemoveOldBody(*oldBody, point);
    else MoveAdapterTo(point);
    Entity::EntityContext* made = _objectFactory->CreateObject(contextId);
    // The cast gives null both for a failed creation and for an object of another type; only the
    // second leaves something to discard. The old body is already gone by now, so either way the
    // player stays without one and no {true} message follows.
    auto* body = dynamic_cast<CharacterContext*>(made);
    if (!body) {
        if (made) {
            Engine::Log::Error("Player body \"" + contextId + "\" made " + made->GetGameObject().Name() +
                               ", which is no CharacterContext; it is removed");
            Factory::DiscardEntity(*made, *_entityRepository);
        }
        return;
    }
    _entityRepository->AddGenericEntity<CharacterContext>(body);
    adapter->SetEntityContext(body);
    _publisher->Publish({true, body});
}

void PlayerSpawnService::RemovePlayerContext() {
    Adapter* adapter = _playerCharacterAdapter.Get();
    // With no controller or no body there is nothing to give up, and no message is sent.
    CharacterContext* body = adapter ? adapter->CurrentContext() : nullptr;
    if (body) RemoveOldBody(*body, _spawnPointProvider->GetSafeSpawnPoint());
}

void PlayerSpawnService::RemoveOldBody(CharacterContext& oldBody, Engine::Transform* point) {
    if (!_cameraService->IsThirdPerson()) _cameraService->SetThirdPerson();
    // Health is read while the body is still whole, before OnDestroyed below.
    if (oldBody.Health().IsDeath()) MoveAdapterTo(point);
    // Published before the removal, so subscribers still receive a pointer to an existing body.
    _publisher->Publish({false, &oldBody});
    oldBody.OnDestroyed(*_entityRepository);
}

void PlayerSpawnService::MoveAdapterTo(Engine::Transform* point) {
    Adapter* adapter = _playerCharacterAdapter.Get();
    // A missing spawn point leaves the controller where it is.
    if (!adapter || !point) return;
    // The rigidbody, when there is one, and the transform both get the pose, so physics and scene
    // agree on where the controller is.
    if (auto* rb = adapter->Rigidbody()) {
        rb->SetPosition(point->Position());
        rb->SetRotation(point->Rotation());
    }
    adapter->GetTransform().SetPositionAndRotation(point->Position(), point->Rotation());
}

void PlayerSpawnService::Tick() {
    if (Engine::Input::Controls::GetButtonDown(RESTART)) Engine::SceneManager::LoadScene(0);
}

} // namespace Core::InputSystem
