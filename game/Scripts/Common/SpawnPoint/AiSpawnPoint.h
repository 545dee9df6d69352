#pragma once
// A spawn point of an AI character or AI head at the point's pose.
#include "Scripts/Common/SpawnPoint/SpawnPoint.h"
#include "Scripts/Db/CharacterObjectData.h"

#include "engine/scene/Reflection.h"

#include <string>

namespace Common::SpawnPoint {

class AiSpawnPoint final : public SpawnPoint {
public:
    /// Makes ObjectData from the point's AI key and type.
    void Awake() override;
    /// Only while the point's object is active in the hierarchy: the AI of ObjectData at the point's
    /// position and rotation. An inactive point creates nothing.
    void Create(Core::Factory::IAdapterStrategyFactory& factory) override;

    static void Reflect(Engine::TypeBuilder<AiSpawnPoint>& b);

    /// Designer-set: the AI factory key of the controller and body.
    std::string AiAdapterId;
    /// Designer-set: which AI factory serves the point.
    Db::AiType AiType = Db::AiType::Character;
    /// The record the point spawns, made from the two fields above when the point wakes.
    Db::CharacterObjectData ObjectData;
};

} // namespace Common::SpawnPoint
