/*
 * Declares the router and its two-step table, in which an AiType leads to an adapter type and the
 * adapter type to a factory. The constructor fills the table, and the creating methods only read
 * it.
 */
#pragma once
// Routes catalogue records to the AI character factory, the AI head factory or the object factory.
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Db/CharacterObjectData.h"

#include "engine/di/Implements.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Core::Factory {

class AdapterStrategyFactory final : public Engine::Di::Implements<IAdapterStrategyFactory> {
public:
    /// Registers the head factory under AiType::Head, then the character factory under AiType::Character.
    AdapterStrategyFactory(std::shared_ptr<IAiCharacterFactory> aiCharacterFactory,
                           std::shared_ptr<IAiHeadFactory> aiHeadFactory,
                           std::shared_ptr<IObjectFactory> objectFactory);

    using IAdapterStrategyFactory::CreateAiAdapter;
    // Returns null after logging when no factory serves the record's AiType. The using line above
    // keeps the base's other overloads of this name visible, which this override would otherwise
    // hide.
    Entity::Characters::Adapters::IEntityAdapter* CreateAiAdapter(const Db::IAiSpawnData& data,
                                                                  const Engine::Vector3& position,
                                                                  const Engine::Quaternion& lookRotation) override;
    // Gives no result back: the adapter made for an AI record is dropped here, so callers who need
    // it use CreateAiAdapter.
    void CreateObject(const Db::ObjectData* record, const Engine::Vector3& hitPoint,
                      const Engine::Quaternion& lookRotation) override;

protected:
    Entity::Characters::Adapters::IEntityAdapter*
    CreateAiAdapterOfType(const std::type_info& adapterType, const std::string& key, const Engine::Vector3& position,
                          const Engine::Quaternion& lookRotation) override;

private:
    // Registering an AiType or an adapter type again replaces its earlier entry.
    void Register(Db::AiType aiType, std::shared_ptr<IAiAdapterFactory> factory);

    std::shared_ptr<IObjectFactory> _objectFactory;
    std::unordered_map<std::type_index, std::shared_ptr<IAiAdapterFactory>> _adapterFactories;
    // std::type_index has no default constructor, so entries cannot be made with operator[]; use
    // insert_or_assign and find.
    std::unordered_map<Db::AiType, std::type_index> _aiTypeProxy;
};

} // namespace Core::Factory
