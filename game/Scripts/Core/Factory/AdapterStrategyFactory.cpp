/*
 * Chooses a factory for each spawn request. A catalogue record is first sorted by its dynamic
 * type; AI records then go from AiType to adapter type and from there to the factory, while items
 * go straight to the object factory. Callers that already know the adapter type skip the first
 * lookup.
 */
#include "Scripts/Core/Factory/AdapterStrategyFactory.h"

#include "Scripts/Db/ItemObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

namespace Core::Factory {

AdapterStrategyFactory::AdapterStrategyFactory(std::shared_ptr<IAiCharacterFactory> aiCharacterFactory,
                                               std::shared_ptr<IAiHeadFactory> aiHeadFactory,
                                               std::shared_ptr<IObjectFactory> objectFactory)
    : _objectFactory(std::move(objectFactory)) {
    Register(Db::AiType::Head, std::move(aiHeadFactory));
    Register(Db::AiType::Character, std::move(aiCharacterFactory));
}

void AdapterStrategyFactory::Register(Db::AiType aiType, std::shared_ptr<IAiAdapterFactory> factory) {
    // Read before the pointer is moved into the map on the next line; the factory must not be
    // null.
    const std::type_index adapterType = factory->AdapterType();
    _adapterFactories.insert_or_assign(adapterType, std::move(factory));
    _aiTypeProxy.insert_or_assign(aiType, adapterType);
}

void AdapterStrategyFactory::CreateObject(const Db::ObjectData* record, const Engine::Vector3& hitPoint,
                                          const Engine::Quaternion& lookRotation) {
    // The AI test comes first, so a record that were both kinds would spawn as AI. A null record,
    // or one of neither kind, fails both casts and creates nothing.
    if (auto* spawnData = dynamic_cast<const Db::IAiSpawnData*>(record)) {
        CreateAiAdapter(*spawnData, hitPoint, lookRotation);
    } else if (auto* item = dynamic_cast<const Db::ItemObject*>(record)) {
        _objectFactory->CreateObject(item->FactoryId(), hitPoint, lookRotation);
    }
}

Entity::Characters::Adapters::IEntityAdapter*
AdapterStrategyFactory::CreateAiAdapter(const Db::IAiSpawnData& data, const Engine::Vector3& position,
                                        const Engine::Quaternion& lookRotation) {
    auto proxy = _aiTypeProxy.find(data.AiType());
    if (proxy == _aiTypeProxy.end()) {
        Engine::Log::Error("No AI factory serves AiType " + std::to_string(static_cast<int>(data.AiType())) + " of " +
                           data.AiAdapterId());
        return nullptr;
    }
    // Register fills both maps together, so a type found in the proxy has its factory and at()
    // does not throw.
    return _adapterFactories.at(proxy->second)->Create(data.AiAdapterId(), position, lookRotation);
}

Entity::Characters::Adapters::IEntityAdapter*
AdapterStrategyFactory::CreateAiAdapterOfType(const std::type_info& adapterType, const std::string& key,
                                              const Engine::Vector3& position, const Engine::Quaternion& lookRotation) {
    // The match is on the exact type: asking for a base of a registered adapter type finds
    // nothing. Unlike an unserved AiType, which is logged and answered with null, this case
    // throws.
    auto it = _adapterFactories.find(adapterType);
    if (it == _adapterFactories.end())
        throw Engine::InvalidOperationException("No AI factory makes " + Engine::Di::TypeName(adapterType));
    return it->second->Create(key, position, lookRotation);
}

} // namespace Core::Factory
