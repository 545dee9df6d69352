#pragma once
// A factory of AI controllers together with their entity: what the adapter strategy factory
// dispatches catalogue records to.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/core/Math.h"

#include <string>
#include <typeindex>

namespace Core::Factory {

class IAiAdapterFactory {
public:
    virtual ~IAiAdapterFactory() = default;
    /// The controller of `key` with its entity at the world origin; null when nothing was made.
    virtual Entity::Characters::Adapters::IEntityAdapter* Create(const std::string& key) = 0;
    /// The controller of `key` with its entity at a world pose; null when nothing was made.
    virtual Entity::Characters::Adapters::IEntityAdapter*
    Create(const std::string& key, const Engine::Vector3& position, const Engine::Quaternion& rotation) = 0;
    /// The controller class it makes.
    virtual std::type_index AdapterType() const = 0;
};

} // namespace Core::Factory
