#pragma once
// A pool of entities of one factory key: instances are made through the object factory (so each is a
// registered entity with its own uid, made at the origin), deactivated while stored and activated
// when handed out again.
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace Core::Factory {

template <class T>
class EntityPool final : public Engine::Pool::ObjectPool<Engine::Handle<T>> {
public:
    EntityPool(std::shared_ptr<IObjectFactory> factory,
               std::shared_ptr<Entity::Repository::IEntityRepository> repository, std::string key)
        : _factory(std::move(factory)), _repository(std::move(repository)), _key(std::move(key)) {}
    ~EntityPool() override { this->Dispose(); }

    const std::string& Key() const { return _key; }

protected:
    /// A new entity of the key; an entity of another class is discarded and nothing is made.
    Engine::Handle<T> Create() override {
        Entity::EntityContext* made = _factory->CreateObject(_key);
        if (!made) return nullptr;
        if (auto* typed = dynamic_cast<T*>(made)) return typed;
        Engine::Log::Error("Factory entry " + _key + " does not make the pooled kind and is discarded");
        DiscardEntity(*made, *_repository);
        return nullptr;
    }
    void OnRent(Engine::Handle<T>& instance) override {
        if (T* t = instance.Get()) t->GetGameObject().SetActive(true);
    }
    void OnReturn(Engine::Handle<T>& instance) override {
        if (T* t = instance.Get()) t->GetGameObject().SetActive(false);
    }
    void OnDestroy(Engine::Handle<T>& instance) override {
        if (T* t = instance.Get()) Engine::SceneManager::Destroy(&t->GetGameObject());
    }

private:
    std::shared_ptr<IObjectFactory> _factory;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::string _key;
};

} // namespace Core::Factory
