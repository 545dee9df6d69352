#pragma once
// Aims at an AI target, with the rig of the AI item in use or, WithoutItem, the GenericRigName rig:
// the rig goes on at start, and each frame the agent (when RotatePlayer) turns toward the target on the
// horizontal plane and the rig target moves toward the target's look-at point. With an item the action
// succeeds when the use has run UseActionDuration or the item no longer is in use; an item that aims
// without a rig succeeds at once. An inactive or missing target fails.
#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace Core::Entity::Ai::AiActions {

class AiAtAiTargetAimStateAction : public Engine::Bt::ActionTask {
public:
    /// The rig target moves this many times faster than the body turns.
    static constexpr float RIG_SPEED_FACTOR = 1.5f;

    Engine::Bt::BBParameter<std::shared_ptr<IAiTarget>> Target;
    Engine::Bt::BBParameter<float> AimSpeed{4.0f};
    Engine::Bt::BBParameter<AnimationRigging::IRigProvider*> RigProvider;
    Engine::Bt::BBParameter<std::shared_ptr<AiItem::IAiItem>> Item;
    bool WithoutItem = false;
    bool RotatePlayer = false;
    std::string GenericRigName;

    static void Describe(Engine::Bt::TaskBuilder<AiAtAiTargetAimStateAction>& t) {
        t.Agent<Engine::Transform>("Transform")
            .Param("Target", &AiAtAiTargetAimStateAction::Target)
            .Param("AimSpeed", &AiAtAiTargetAimStateAction::AimSpeed)
            .Param("RigProvider", &AiAtAiTargetAimStateAction::RigProvider)
            .Param("Item", &AiAtAiTargetAimStateAction::Item)
            .Param("WithoutItem", &AiAtAiTargetAimStateAction::WithoutItem)
            .Param("RotatePlayer", &AiAtAiTargetAimStateAction::RotatePlayer)
            .Param("GenericRigName", &AiAtAiTargetAimStateAction::GenericRigName);
    }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    void TurnAgentToward(const Engine::Vector3& point);

    std::shared_ptr<AiItem::IAiItem> _item;
    std::shared_ptr<AnimationRigging::RigElementController> _rig;
    Engine::Handle<Engine::Transform> _rigTarget;
};

} // namespace Core::Entity::Ai::AiActions
