#pragma once
// The catalogue record of a character: played by the player (PlayerId) or spawned as AI (AiAdapterId, AiType).
#include "Scripts/Db/ObjectData.h"

#include <string>
#include <utility>

namespace Db {

/// Which AI factory serves a record.
enum class AiType { Character = 0, Head = 1 };

/// What an AI spawn needs: the AI factory key and which AI factory.
class IAiSpawnData {
public:
    virtual ~IAiSpawnData() = default;
    /// The key of the AI factory table, which is also the object-factory key of the body.
    virtual const std::string& AiAdapterId() const = 0;
    virtual Db::AiType AiType() const = 0;
};

class CharacterObjectData : public ObjectData, public IAiSpawnData {
public:
    /// The number of live AI characters at which the population cap starts removing the oldest.
    static constexpr int MaxCount = 20;

    CharacterObjectData() = default;
    /// A record that names only the AI to spawn; every other field stays empty.
    CharacterObjectData(std::string aiAdapterId, Db::AiType aiType)
        : _aiAdapterId(std::move(aiAdapterId)), _aiType(aiType) {}

    const std::string& AiAdapterId() const override { return _aiAdapterId; }
    Db::AiType AiType() const override { return _aiType; }
    const std::string& AdditionalName() const { return _additionalName; }
    /// The object-factory key of the player's body of this character.
    const std::string& PlayerId() const { return _playerId; }
    /// Content path of the large picture of the character menu.
    const std::string& FullSizePreview() const { return _fullSizePreview; }

    static void Reflect(Engine::TypeBuilder<CharacterObjectData>& b);
    /// The icon and the preview name textures.
    static void Check(const CharacterObjectData& data, Engine::ILoadContext& ctx);

private:
    std::string _additionalName;
    std::string _playerId;
    std::string _aiAdapterId;
    Db::AiType _aiType = Db::AiType::Character;
    std::string _fullSizePreview;
};

} // namespace Db

template <>
struct Engine::EnumNames<Db::AiType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Db::AiType>> Values() {
        return {{"Character", Db::AiType::Character}, {"Head", Db::AiType::Head}};
    }
};
