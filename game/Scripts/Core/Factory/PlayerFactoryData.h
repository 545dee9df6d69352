/*
 * Holds the player controller template as an asset and exposes it through an interface, so that
 * factories can depend on the interface alone.
 */
#pragma once
// The template of the player's controller.
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Core::Factory {

class IPlayerFactoryData {
public:
    virtual ~IPlayerFactoryData() = default;
    virtual Entity::Characters::Adapters::PlayerCharacterAdapter* Adapter() const = 0;
};

class PlayerFactoryData final : public Engine::Asset, public Engine::Di::Implements<IPlayerFactoryData> {
public:
    // The handle is resolved on each call, and the result can be null;
    // PlayerCharacterFactory::CopyAdapter checks for that before copying.
    Entity::Characters::Adapters::PlayerCharacterAdapter* Adapter() const override { return _adapter.Get(); }

    static void Reflect(Engine::TypeBuilder<PlayerFactoryData>& b);

private:
    Engine::Handle<Entity::Characters::Adapters::PlayerCharacterAdapter> _adapter;
};

} // namespace Core::Factory
