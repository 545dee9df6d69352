#pragma once
// Aims the body's "aim" rig at an entity: the rig goes on at start, its target moves toward the
// entity's look-at point each frame, and the rig goes off when the action stops. Fails once the
// entity is gone.
#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/bt/Node.h"
#include "engine/bt/Parameter.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Entity::Ai::AiActions {

class AiAimStateAction : public Engine::Bt::ActionTask {
public:
    /// The rig this action aims with.
    static constexpr const char* AIM_RIG = "aim";

    Engine::Bt::BBParameter<Engine::Handle<EntityContext>> Target;
    Engine::Bt::BBParameter<float> AimSpeed{4.0f};
    Engine::Bt::BBParameter<AnimationRigging::IRigProvider*> RigProvider;

    static void Describe(Engine::Bt::TaskBuilder<AiAimStateAction>& t) {
        t.Param("Target", &AiAimStateAction::Target)
            .Param("AimSpeed", &AiAimStateAction::AimSpeed)
            .Param("RigProvider", &AiAimStateAction::RigProvider);
    }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

private:
    std::shared_ptr<AnimationRigging::RigElementController> _rig;
    Engine::Handle<Engine::Transform> _rigTarget;
};

/// The rig named `name` of `rigs`; null when there is none.
std::shared_ptr<AnimationRigging::RigElementController> FindRig(AnimationRigging::IRigProvider* rigs,
                                                                const std::string& name);

} // namespace Core::Entity::Ai::AiActions
