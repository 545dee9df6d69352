#pragma once
// The target is within (by checkType) the use range of an AI item; no item answers false.
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"
#include "Scripts/Core/Entity/Ai/Conditions/AiTargetInDistance.h"

namespace Core::Entity::Ai::Conditions {

class AiTargetInItemDistance : public AiTargetInDistance {
public:
    Engine::Bt::BBParameter<std::shared_ptr<AiItem::IAiItem>> AiItem;

    float Distance() const override {
        const auto item = AiItem.value();
        return item ? item->UseRange() : 0.0f;
    }

    static void Describe(Engine::Bt::TaskBuilder<AiTargetInItemDistance>& t) {
        DescribeBase(t);
        t.Param("AiItem", &AiTargetInItemDistance::AiItem);
    }

protected:
    bool OnCheck() override { return AiItem.value() && AiTargetInDistance::OnCheck(); }
};

} // namespace Core::Entity::Ai::Conditions
