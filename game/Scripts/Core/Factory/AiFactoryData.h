#pragma once
// The AI table: which controller template drives the body of each AI key. An AI key is at the same
// time the object-factory key of the body.
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Core::Factory {

/// An AI character: its controller template and the key of its body.
struct AiBindedCharacter {
    Engine::Handle<Entity::Characters::Adapters::AiCharacterAdapter> AiAdapter;
    std::string CharacterId;

    static void Reflect(Engine::TypeBuilder<AiBindedCharacter>& b);
};

/// An AI head: its controller template and the key of its head.
struct AiBindedHead {
    Engine::Handle<Entity::Head::AiHeadAdapter> AiAdapter;
    std::string CharacterId;

    static void Reflect(Engine::TypeBuilder<AiBindedHead>& b);
};

class IAiFactoryData {
public:
    virtual ~IAiFactoryData() = default;
    virtual const std::vector<AiBindedCharacter>& Characters() const = 0;
    virtual const std::vector<AiBindedHead>& Heads() const = 0;
};

class AiFactoryData final : public Engine::Asset, public Engine::Di::Implements<IAiFactoryData> {
public:
    const std::vector<AiBindedCharacter>& Characters() const override { return _characters; }
    const std::vector<AiBindedHead>& Heads() const override { return _heads; }

    static void Reflect(Engine::TypeBuilder<AiFactoryData>& b);

private:
    std::vector<AiBindedCharacter> _characters;
    std::vector<AiBindedHead> _heads;
};

} // namespace Core::Factory
