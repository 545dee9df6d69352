#pragma once
// The hungry head's tongue: how fast and how long it reaches, pulls back and eats.
#include "Scripts/Core/Entity/Ai/AiItem/Data/GenericAiItemData.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Core::Entity::Ai::AiItem::Data {

class TongueAiItemData final : public GenericAiItemData {
public:
    /// A tongue owned by `owner` when it is a head; with any other owner the tongue has none.
    std::shared_ptr<AbstractAiItem> CreateAiItem(EntityContext* owner) override;

    static void Reflect(Engine::TypeBuilder<TongueAiItemData>& b);

    /// Longest reach, seconds.
    float HandleForwardDuration = 0;
    /// Units per second of the tip while reaching.
    float ForwardSpeed = 5;
    /// Seconds of a pull back from the full use range (shorter from nearer).
    float HandleBackDuration = 0;
    /// Not read.
    float BackSpeed = 5;
    std::shared_ptr<Engine::Audio::AudioClip> StartEat;
    std::shared_ptr<Engine::Audio::AudioClip> EndEat;
    /// Tip-to-target distance at which the tongue connects.
    float DistanceThreshold = 0.3f;
    /// Effect-pool name of the eating effect.
    std::string MeatFXName;
};

} // namespace Core::Entity::Ai::AiItem::Data
