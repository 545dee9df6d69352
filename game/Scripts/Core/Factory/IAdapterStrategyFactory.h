#pragma once
// Turns a catalogue record into the right factory call: an AI character, an AI head or an object.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/core/Math.h"

#include <string>
#include <typeinfo>

namespace Db {
class ObjectData;
class IAiSpawnData;
} // namespace Db

namespace Core::Factory {

class IAdapterStrategyFactory {
public:
    virtual ~IAdapterStrategyFactory() = default;

    /// The controller of class T (with its entity) of `key`, made by the factory that makes T; null
    /// when that factory made nothing. Throws InvalidOperationException when no factory makes T.
    template <class T>
    T* CreateAiAdapter(const std::string& key, const Engine::Vector3& position,
                       const Engine::Quaternion& lookRotation) {
        return dynamic_cast<T*>(CreateAiAdapterOfType(typeid(T), key, position, lookRotation));
    }
    /// The controller (with its entity) that the record's AI type and AI adapter id name; null when
    /// nothing was made.
    virtual Entity::Characters::Adapters::IEntityAdapter* CreateAiAdapter(const Db::IAiSpawnData& data,
                                                                          const Engine::Vector3& position,
                                                                          const Engine::Quaternion& lookRotation) = 0;
    /// Creates what the record describes at `hitPoint`: an AI for AI spawn data, an object for an
    /// ItemObject; any other record (or none) creates nothing.
    virtual void CreateObject(const Db::ObjectData* record, const Engine::Vector3& hitPoint,
                              const Engine::Quaternion& lookRotation) = 0;

protected:
    /// The type-erased CreateAiAdapter<T>.
    virtual Entity::Characters::Adapters::IEntityAdapter*
    CreateAiAdapterOfType(const std::type_info& adapterType, const std::string& key, const Engine::Vector3& position,
                          const Engine::Quaternion& lookRotation) = 0;
};

} // namespace Core::Factory
