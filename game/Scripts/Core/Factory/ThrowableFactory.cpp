/*
 * Makes throwables on request and sends them flying. Initialize gathers the Throwable keys from
 * the factory table, and CreateObject refuses other keys before it asks the object factory for an
 * instance. The overload for a creation record builds on the keyed one, then sets the owner and
 * the starting velocity.
 */
#include "Scripts/Core/Factory/ThrowableFactory.h"

#include "engine/core/Log.h"

namespace Core::Factory {

ThrowableFactory::ThrowableFactory(std::shared_ptr<IFactoryData> factoryData,
                                   std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                                   std::shared_ptr<IObjectFactory> objectFactory)
    : _factoryData(std::move(factoryData)), _repository(std::move(repository)),
      _objectFactory(std::move(objectFactory)) {}

void ThrowableFactory::Initialize() {
    for (const auto& entry : _factoryData->Objects()) {
        if (entry.Type != EntityType::Throwable) continue;
        if (_objects.contains(entry.Key)) {
            Engine::Log::Error("Factory already contains " + entry.Key + "!");
            continue;
        }
        _objects.emplace(entry.Key, entry.Object);
    }
}

IThrowableFactory::Throwable* ThrowableFactory::CreateObject(const std::string& key, const Engine::Vector3& position,
                                                             const Engine::Quaternion& rotation) {
    if (!_objects.contains(key)) {
        Engine::Log::Error("Factory dosen't contais " + key + " object!");
        return nullptr;
    }
    // The cast turns an entity of another class into null, which the record overload passes on.
    return dynamic_cast<Throwable*>(_objectFactory->CreateObject(key, position, rotation));
}

IThrowableFactory::Throwable* ThrowableFactory::CreateObject(const ThrowableCreationData& data) {
    const Engine::Vector3 direction = Engine::Math::Normalize(data.Direction);
    Throwable* throwable = CreateObject(data.ThrowableKey, data.Position, Engine::Math::LookRotation(direction));
    if (!throwable) return nullptr;
    throwable->SetOwner(data.Source.Get());
    // A throwable without a rigidbody is still returned, just not launched. Direction (0, 0, 2),
    // Velocity 5 and ExtraVelocity (1, 0, 0) give (1, 0, 10), while the facing uses (0, 0, 1).
    if (Engine::Physics::Rigidbody* body = throwable->TargetRigidbody()) body->SetVelocity(data.StartVelocity());
    return throwable;
}

} // namespace Core::Factory
