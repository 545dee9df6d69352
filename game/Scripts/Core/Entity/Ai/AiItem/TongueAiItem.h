#pragma once
// The hungry head's tongue. One use is a small state machine stepped once per frame:
//   Reach    the tip moves toward the target's aim point at ForwardSpeed for at most
//            HandleForwardDuration; it connects within DistanceThreshold and gives up beyond 2.5 x the
//            use range (or when the use ended or the target went inactive);
//   Hold     0.25 s after a connection, which grabs the target's drag interaction (a body, whose
//            whole-body slot answers first, gives the drag handle of its limbs nearest the tip); a caught
//            AI body loses its agent and its "binded", a caught player's body turns the camera;
//   PullBack the tip returns to its rest position, dragging what it holds;
//   EatWait  0.15 s with "Eating" on, when something is still held;
//   Eating   3.25 s of dragging the body to the tip behind the meat effect; then the body is eaten
//            and the head heals by a tenth of its health;
// and the use ends. A use aimed through the environment ends at once without opening the mouth. Only
// one sequence runs: a Use during one is ignored; a Release (the held object is going) forgets it and
// turns the running sequence into a pull back. The steps stop when the head is destroyed.
#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "Scripts/VFXData/VFXContext.h"

#include <memory>

namespace VFXData {
class VFXContext;
}
namespace Core::AnimationRigging {
class RigElementController;
}
namespace Core::CameraSystem {
class ICameraService;
}
namespace Core::InputSystem {
class IPlayerSpawnService;
}
namespace Core::Entity {
class LifeEntity;
}
namespace Core::Entity::Repository {
class IEntityRepository;
}
namespace Core::Entity::Head {
class HeadContext;
}

namespace Core::Entity::Ai::AiItem {

class TongueAiItem final : public AbstractAiItem,
                           public InteractionLogic::IInteractorVisiter,
                           public InteractionLogic::IDestroyListener,
                           public std::enable_shared_from_this<TongueAiItem> {
public:
    enum class TongueState { Idle, Reach, Hold, PullBack, EatWait, Eating };

    /// A target farther than this many use ranges from the tip makes the tongue give up.
    static constexpr float GIVE_UP_RANGES = 2.5f;
    static constexpr float HOLD_TIME = 0.25f;
    static constexpr float EAT_WAIT_TIME = 0.15f;
    static constexpr float EAT_TIME = 3.25f;
    /// Share of the head's health an eaten body gives back.
    static constexpr float EAT_HEAL_PERCENT = 0.1f;
    /// Where the meat effect sits in the head's space.
    static constexpr Engine::Vector3 MEAT_FX_LOCAL_POSITION{0, 0, 3};
    static constexpr const char* MOUSE_OPEN = "MouseOpen";
    static constexpr const char* EATING = "Eating";

    /// `owner` null: the tongue has no head and every use ends at once.
    TongueAiItem(std::shared_ptr<Data::TongueAiItemData> data, Head::HeadContext* owner);
    ~TongueAiItem() override;

    /// A fresh uid; finds the rig named by the data and remembers its tip's rest position.
    void Created() override;
    /// The camera, the registry and the player's spawn service of the head's scope.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Ignored while a sequence runs.
    void Use(const std::shared_ptr<IAiTarget>& target) override;
    float UseActionDuration() const override;
    /// Detaches from a held interaction.
    void Dispose() override;

    /// One frame of the running sequence; nothing while idle.
    void Step(float deltaTime);
    TongueState State() const { return _state; }
    /// The drag interaction held now; null when none.
    InteractionLogic::DragInteraction* CurrentInteraction() const { return _currentInteraction.Get(); }

    // The held object is going: forget it and pull back.
    void Release() override;

    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::GlobalCharacterDamageInteraction& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;
    /// Grabs it at the tip.
    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::DragInteraction& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;
    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::EnviromentProjectileInteraction& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;
    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::EntityDamagable& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;
    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::EntityDestroyInteractable& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;
    InteractionLogic::InteractionResultMeta Accept(InteractionLogic::PlayerInputInteraction& interaction,
                                                   InteractionLogic::InteractionCallMeta& meta) override;

protected:
    void OnUse(const std::shared_ptr<IAiTarget>& target) override;
    void OnEnd(bool success) override {}
    /// Within range: -d - R (so nearer than the range scores higher); beyond: 1.5 x d.
    float GetDistancePriority(const std::shared_ptr<IAiTarget>& target) override;

private:
    Engine::Transform* Tip() const;
    void SetAnimatorBool(const char* name, bool value) const;
    void StepReach(float deltaTime);
    void CreateConnect();
    /// Grabs the caught entity's drag handle nearest the tip, when it has one.
    void GrabNearestHandle(InteractionLogic::InteractionCallMeta& meta);
    void CatchBody();
    void BeginPullBack();
    void StepPullBack(float deltaTime);
    void BeginEating();
    void StepEating();
    void EatHeldEntity();
    void ReleaseMeatFx();
    /// Forgets the held drag interaction and detaches from it, so it never calls back into this tongue.
    void LetGo();
    void Finish();
    void EnsureDriver();

    Engine::Handle<Head::HeadContext> _owner;
    std::shared_ptr<Data::TongueAiItemData> _data;
    Engine::Handle<InteractionLogic::DragInteraction> _currentInteraction;
    std::shared_ptr<AnimationRigging::RigElementController> _rig;
    Engine::Vector3 _rigTargetLocalPosition{0};
    Engine::Handle<LifeEntity> _lifeEntity;
    std::shared_ptr<CameraSystem::ICameraService> _camera;
    std::shared_ptr<Repository::IEntityRepository> _repository;
    std::shared_ptr<InputSystem::IPlayerSpawnService> _playerSpawnService;

    TongueState _state = TongueState::Idle;
    /// Seconds left of the reach, the hold, the eating wait or the eating.
    float _timeLeft = 0;
    Engine::Vector3 _backFrom{0};
    float _backDuration = 0;
    float _backElapsed = 0;
    Engine::Handle<VFXData::VFXContext> _meatFx;
    bool _driverRunning = false;
};

} // namespace Core::Entity::Ai::AiItem
