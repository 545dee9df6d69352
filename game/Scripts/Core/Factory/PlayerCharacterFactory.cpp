/*
 * Builds the player's controller from one template, with or without a body. Initialize must run
 * first, since CreateObject accepts only the Character keys it collected. CreateObject then makes
 * a body through the object factory, copies the controller template, joins the two and files the
 * body in the repository; CreatePlayerAdapterOnly skips the body and initialises the controller
 * itself. Both paths share CopyAdapter for the injected copy and BindCameraAndInput for the links
 * to the outside.
 */
#include "Scripts/Core/Factory/PlayerCharacterFactory.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

using Entity::Characters::CharacterContext;

PlayerCharacterFactory::PlayerCharacterFactory(std::shared_ptr<IObjectFactory> objectFactory,
                                               std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                                               std::shared_ptr<IPlayerFactoryData> playerFactoryData,
                                               std::shared_ptr<IFactoryData> factoryData,
                                               std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                                               std::shared_ptr<CameraSystem::ICameraService> cameraService,
                                               std::shared_ptr<InputSystem::IPlayerInputProvider> inputProvider)
    : _objectFactory(std::move(objectFactory)), _resolver(std::move(resolver)),
      _playerFactoryData(std::move(playerFactoryData)), _factoryData(std::move(factoryData)),
      _repository(std::move(repository)), _cameraService(std::move(cameraService)),
      _inputProvider(std::move(inputProvider)) {}

void PlayerCharacterFactory::Initialize() {
    for (const auto& entry : _factoryData->Objects()) {
        if (entry.Type != EntityType::Character) continue;
        // The first entry of a key wins; a later duplicate is logged and leaves the stored one as
        // it is.
        if (_characters.contains(entry.Key)) {
            Engine::Log::Error("AI Factory already contains char with id " + entry.Key);
            continue;
        }
        _characters.emplace(entry.Key, entry.Object);
    }
}

PlayerCharacterFactory::Adapter*
PlayerCharacterFactory::CreatePlayerAdapterOnly(const Engine::Vector3& position,
                                                const Engine::Quaternion& spawnPointRotation) {
    Adapter* adapter = CopyAdapter(&position, &spawnPointRotation);
    // Null here means the template is unset; CopyAdapter has already logged it.
    if (!adapter) return nullptr;
    BindCameraAndInput(*adapter);
    // Init comes after injection and binding, so it can already use the services, the camera
    // transform and the input.
    adapter->Init();
    return adapter;
}

PlayerCharacterFactory::Adapter* PlayerCharacterFactory::CreateObject(const std::string& key,
                                                                      const Engine::Vector3& position,
                                                                      const Engine::Quaternion& rotation) {
    if (!_characters.contains(key)) {
        Engine::Log::Error("Ai factory dosen't contains " + key);
        return nullptr;
    }
    Entity::EntityContext* made = _objectFactory->CreateObject(key, position, rotation);
    // The cast covers two failures at once: a null result stays null, and an entity of another
    // class becomes null. Only the second leaves an object behind, hence the check of made before
    // discarding it.
    auto* body = dynamic_cast<CharacterContext*>(made);
    if (!body) {
        Engine::Log::Error("Player factory got no CharacterContext body for " + key);
        if (made) DiscardEntity(*made, *_repository);
        return nullptr;
    }
    // Null pointers ask for the template's own pose, as the requested pose has already gone to the
    // body.
    Adapter* adapter = CopyAdapter(nullptr, nullptr);
    if (!adapter) {
        // The body exists by now, so it is discarded instead of being left in the scene without a
        // controller.
        DiscardEntity(*body, *_repository);
        return nullptr;
    }
    adapter->SetEntityContext(body);
    BindCameraAndInput(*adapter);
    _repository->AddGenericEntity<CharacterContext>(body);
    return adapter;
}

// Both pointers must be given together: position alone decides which Instantiate runs, and
// rotation is then dereferenced unchecked.
PlayerCharacterFactory::Adapter* PlayerCharacterFactory::CopyAdapter(const Engine::Vector3* position,
                                                                     const Engine::Quaternion* rotation) {
    Adapter* source = _playerFactoryData->Adapter();
    if (!source) {
        Engine::Log::Error("Player factory has no controller template");
        return nullptr;
    }
    Engine::GameObject* copy = position
                                   ? Engine::SceneManager::Instantiate(source->GetGameObject(), *position, *rotation)
                                   : Engine::SceneManager::Instantiate(source->GetGameObject());
    auto* adapter = copy->GetComponent<Adapter>();
    // Injection happens here, before the copy is handed out, so both creation paths bind an
    // adapter that has its dependencies.
    _resolver->Inject(*adapter);
    return adapter;
}

void PlayerCharacterFactory::BindCameraAndInput(Adapter& adapter) {
    Engine::Component* brain = _cameraService->CurrentBrain();
    // With no current camera brain the adapter is bound to null, so it has to cope with a missing
    // camera transform.
    adapter.BindMainCameraTransform(brain ? &brain->GetTransform() : nullptr);
    adapter.BindPlayerInput(_inputProvider->PlayerInput());
}

} // namespace Core::Factory
