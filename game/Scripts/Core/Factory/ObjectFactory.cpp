/*
 * Makes world entities by copying templates found by key, and supplies the uid counter that
 * inventory items draw from as well. Initialize must run first, since it creates the parent object
 * for the copies and fills the template map. CreateObject then takes each copy through injection,
 * creation, numbering and registration.
 */
#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

ObjectFactory::ObjectFactory(std::shared_ptr<IFactoryData> factoryData,
                             std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                             std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _factoryData(std::move(factoryData)), _resolver(std::move(resolver)), _repository(std::move(repository)) {}

void DiscardEntity(Entity::EntityContext& entity, Entity::Repository::IEntityRepository& repository) {
    // The entity deals with the repository while its object still exists; only then is the object
    // handed over for destruction.
    entity.OnDestroyed(repository);
    Engine::SceneManager::Destroy(&entity.GetGameObject());
}

namespace {

/// The uids handed out in one engine context: every run numbers its objects from the same start.
struct UidCounter {
    std::uint32_t last = 1;
};

} // namespace

// The increment comes before the read: with last at 1, the first call stores and returns 2, the
// next 3.
std::uint32_t ObjectFactory::GetNextUid() { return ++Engine::EngineContext::Current().Get<UidCounter>().last; }

void ObjectFactory::Initialize() {
    _holder = &Engine::GameObject::Create(HOLDER_NAME)->GetTransform();
    for (const auto& entry : _factoryData->Objects()) {
        if (_objects.contains(entry.Key)) {
            Engine::Log::Error("Factory already contains " + entry.Key + "!");
            continue;
        }
        // The handle is stored without checking its template, so Contains can be true for a key
        // that CreateObject still refuses.
        _objects.emplace(entry.Key, entry.Object);
    }
}

Entity::EntityContext* ObjectFactory::CreateObject(const std::string& key, const Engine::Vector3& position,
                                                   const Engine::Quaternion& rotation) {
    auto it = _objects.find(key);
    Entity::EntityContext* source = it == _objects.end() ? nullptr : it->second.Get();
    if (!source) {
        Engine::Log::Error("Factory dosen't contais " + key + " object!");
        return nullptr;
    }
    Engine::GameObject* copy =
        Engine::SceneManager::Instantiate(source->GetGameObject(), position, rotation, _holder.Get());
    auto* entity = copy->GetComponent<Entity::EntityContext>();
    _resolver->Inject(*entity);
    // Created runs before the uid is assigned, so creation code cannot rely on the new uid.
    entity->Created(*_resolver);
    entity->SetUid(GetNextUid());
    // Needs the uid set just above: a copy named Crate with uid 7 becomes Crate7.
    copy->SetName(copy->Name() + std::to_string(entity->Uid()));
    // Registration is last, so the repository receives an entity that is already injected, created
    // and numbered.
    _repository->AddEntity(entity);
    return entity;
}

} // namespace Core::Factory
