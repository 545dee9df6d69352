/*
 * Carries a use of the tongue from a line-of-sight check through reaching, grabbing, pulling back
 * and eating, as a state machine stepped by a per-frame coroutine. OnUse takes the first step
 * itself and then starts the coroutine, which stops once the state is Idle. Grabbing is a double
 * dispatch: the target's Visit calls back into an Accept overload, and the one for drag
 * interactions stores what is held. Later steps share that handle, the entity and one countdown,
 * and look the handles up anew because what they name can vanish between frames. The steps close a
 * sequence through Finish.
 */
#include "Scripts/Core/Entity/Ai/AiItem/TongueAiItem.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Core::Entity::Ai::AiItem {

using InteractionLogic::InteractionCallMeta;
using InteractionLogic::InteractionResultMeta;
using InteractionLogic::StaticInteractionResultMeta;

namespace {

// Returns `to` itself once it lies within the step, so the tip never overshoots: with a step of
// 0.5, a gap of 10 shrinks to 9.5, while a gap of 0.3 is closed exactly. The zero-length test
// keeps the division defined even for a negative step.
Engine::Vector3 MoveTowards(const Engine::Vector3& from, const Engine::Vector3& to, float maxStep) {
    const Engine::Vector3 delta = to - from;
    const float length = glm::length(delta);
    if (length <= maxStep || length == 0) return to;
    return from + delta / length * maxStep;
}

/// The rotation that turns `up` onto the world's up axis.
Engine::Quaternion UprightFrom(const Engine::Vector3& up) {
    const Engine::Vector3 from = Engine::Math::Normalize(up);
    // A zero vector has no direction to turn from, so the identity rotation is returned.
    if (glm::length(from) == 0) return Engine::Quaternion(1, 0, 0, 0);
    return glm::rotation(from, Engine::Math::Up);
}

/// Runs one frame step of the tongue per frame while a sequence runs; ends with the head or the tongue.
Engine::Async::Task<void> DriveTongue(std::weak_ptr<TongueAiItem> tongue, Engine::CancellationToken token) {
    while (true) {
        co_await Engine::Async::NextFrame(token);
        // Locked only for the length of one step, so the loop does not keep the tongue alive while
        // it waits for the next frame.
        std::shared_ptr<TongueAiItem> item = tongue.lock();
        if (!item || item->State() == TongueAiItem::TongueState::Idle) co_return;
        item->Step(Engine::Time::DeltaTime());
    }
}

} // namespace

// The base gets a copy of `data` because bases are initialised before members; the move into _data
// happens afterwards.
TongueAiItem::TongueAiItem(std::shared_ptr<Data::TongueAiItemData> data, Head::HeadContext* owner)
    : AbstractAiItem(data, owner), _owner(owner), _data(std::move(data)) {}

// Detaches from a held interaction, which would otherwise keep a pointer to a destroyed tongue.
TongueAiItem::~TongueAiItem() { Dispose(); }

void TongueAiItem::Created() {
    AbstractAiItem::Created();
    Head::HeadContext* head = _owner.Get();
    AnimationRigging::IRigProvider* rigs = head ? head->RigProvider() : nullptr;
    // Without a rig Tip() stays null, and OnUse then ends each use at once.
    if (!rigs) return;
    auto it = rigs->Rigs().find(_data->RigName());
    if (it == rigs->Rigs().end()) {
        Engine::Log::Error("Tongue: the head has no rig " + _data->RigName(), head->GetGameObject().Name());
        return;
    }
    _rig = it->second;
    // Kept in local space, so the pull back ends at the right place on the head however the head
    // has moved since.
    if (Engine::Transform* tip = Tip()) _rigTargetLocalPosition = tip->LocalPosition();
}

void TongueAiItem::Inject(Engine::Di::IObjectResolver& resolver) {
    // Any of these may be absent; the code that uses them tests each one first.
    _camera = resolver.TryResolve<CameraSystem::ICameraService>();
    _repository = resolver.TryResolve<Repository::IEntityRepository>();
    _playerSpawnService = resolver.TryResolve<InputSystem::IPlayerSpawnService>();
}

float TongueAiItem::UseActionDuration() const { return _data->HandleForwardDuration + _data->HandleBackDuration; }

void TongueAiItem::Dispose() { LetGo(); }

void TongueAiItem::LetGo() {
    if (auto* held = _currentInteraction.Get()) held->DetachInteractor(this);
    _currentInteraction.Reset();
}

Engine::Transform* TongueAiItem::Tip() const { return _rig ? _rig->RigTarget.Get() : nullptr; }

void TongueAiItem::SetAnimatorBool(const char* name, bool value) const {
    Head::HeadContext* head = _owner.Get();
    if (Engine::Anim::Animator* animator = head ? head->Animator() : nullptr) animator->SetBool(name, value);
}

void TongueAiItem::Use(const std::shared_ptr<IAiTarget>& target) {
    // The state decides here, not _inUse: a pull back can still be running after the use was ended
    // from outside.
    if (_state != TongueState::Idle) return;
    AbstractAiItem::Use(target);
}

void TongueAiItem::OnUse(const std::shared_ptr<IAiTarget>& target) {
    auto* entityTarget = dynamic_cast<EntityTarget*>(target.get());
    LifeEntity* entity = entityTarget ? entityTarget->Entity() : nullptr;
    Engine::Transform* tip = Tip();
    Engine::Transform* look = entity ? entity->LookAtTransform() : nullptr;
    if (!entity || !tip || !look || !_owner) {
        Finish();
        return;
    }
    _lifeEntity = entity;
    Engine::Physics::RaycastHit wall;
    // Checked before the mouth opens and the rig is enabled, so a blocked use has nothing to undo
    // but the remembered entity.
    if (Engine::Physics::Linecast(tip->Position(), look->Position(), wall,
                                  Utils::Constants::LayerMasks::Environment())) {
        _lifeEntity.Reset();
        Finish();
        return;
    }
    SetAnimatorBool(MOUSE_OPEN, true);
    _rig->EnableRig();
    // State and time must be set before the first step, which may already move on to Hold or
    // PullBack. The driver comes last: it waits for the next frame before it steps, so this frame
    // is not stepped twice.
    _state = TongueState::Reach;
    _timeLeft = _data->HandleForwardDuration;
    StepReach(Engine::Time::DeltaTime());
    EnsureDriver();
}

void TongueAiItem::EnsureDriver() {
    // One driver at a time, or the tongue would move at double speed. When a new use starts before
    // the old driver has noticed Idle, that driver sees the new state and simply carries on.
    if (_driverRunning || _state == TongueState::Idle || !_owner) return;
    _driverRunning = true;
    auto task = DriveTongue(weak_from_this(), _owner->DestroyToken());
    std::weak_ptr<TongueAiItem> self = weak_from_this();
    // The flag is cleared whatever the outcome, so a cancelled or failed driver does not block the
    // next one. The weak pointer keeps the callback from prolonging the tongue's life.
    task.ContinueWithOutcome([self](Engine::Async::TaskStatus, const std::exception_ptr&) {
        if (auto item = self.lock()) item->_driverRunning = false;
    });
    task.Forget();
}

// The timed states subtract first and then test, and time left over is not carried into the next
// state. With frames of 0.1 s, a hold of 0.25 s goes 0.15, 0.05, -0.05 and pulls back on the third
// frame.
void TongueAiItem::Step(float deltaTime) {
    switch (_state) {
    case TongueState::Idle: return;
    case TongueState::Reach: StepReach(deltaTime); return;
    case TongueState::Hold:
        _timeLeft -= deltaTime;
        if (_timeLeft <= 0) BeginPullBack();
        return;
    case TongueState::PullBack: StepPullBack(deltaTime); return;
    case TongueState::EatWait:
        _timeLeft -= deltaTime;
        if (_timeLeft <= 0) BeginEating();
        return;
    case TongueState::Eating:
        _timeLeft -= deltaTime;
        StepEating();
        return;
    }
}

void TongueAiItem::StepReach(float deltaTime) {
    Engine::Transform* tip = Tip();
    // The time is tested before the move and reduced after it, so a reach with 0.01 s left still
    // makes one full frame's move, and a forward duration of 0 makes none.
    if (!tip || !_inUse || !_aiTarget || !_aiTarget->IsActive() || _timeLeft <= 0) {
        BeginPullBack();
        return;
    }
    // Read again on each step, so the tip follows a moving target.
    const Engine::Vector3 aim = _aiTarget->LookAtPoint();
    tip->SetPosition(MoveTowards(tip->Position(), aim, _data->ForwardSpeed * deltaTime));
    const float distance = Engine::Math::Distance(tip->Position(), aim);
    if (distance < _data->DistanceThreshold) {
        CreateConnect();
        // Hold follows whether or not something was grabbed; an empty connection also waits out
        // HOLD_TIME before the tip returns.
        _state = TongueState::Hold;
        _timeLeft = HOLD_TIME;
        return;
    }
    // With a use range of 4 the tongue gives up once the aim point is more than 10 from the tip.
    if (distance > UseRange() * GIVE_UP_RANGES) {
        BeginPullBack();
        return;
    }
    _timeLeft -= deltaTime;
}

void TongueAiItem::CreateConnect() {
    Engine::Transform* tip = Tip();
    InteractionCallMeta meta;
    meta.Point = tip->Position();
    meta.Normal = tip->Forward();
    meta.Distance = Engine::Math::Distance(tip->Position(), _aiTarget->LookAtPoint());
    // The answer comes from one of the Accept overloads below. Only the one for a DragInteraction
    // fills _currentInteraction, which is why the handle is tested separately from the answer.
    const InteractionResultMeta answer = _aiTarget->Visit(*this, meta);
    if (!answer.Interacted) return;
    // A body answers from its whole-body slot before any of its limbs' drag handles is reached, so
    // when the visit grabbed nothing the tongue takes the handle nearest its tip.
    if (!_currentInteraction) GrabNearestHandle(meta);
    // The catch needs a grabbed body: an entity without a drag handle is not caught.
    if (!_currentInteraction) return;
    CatchBody();
}

void TongueAiItem::GrabNearestHandle(InteractionCallMeta& meta) {
    LifeEntity* entity = _lifeEntity.Get();
    Engine::Transform* tip = Tip();
    if (!entity || !tip) return;
    InteractionLogic::DragInteraction* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& handle : entity->Providers) {
        InteractionLogic::MonoInteractProvider* provider = handle.Get();
        if (!provider) continue;
        for (const auto& slot : provider->Interactions()) {
            auto* drag = dynamic_cast<InteractionLogic::DragInteraction*>(slot.GetInteraction());
            if (!drag || drag->IsDestroyRequested()) continue;
            const float distance = Engine::Math::Distance(drag->GetTransform().Position(), tip->Position());
            // The strict comparison keeps the first of two equally near handles. With distances
            // 0.9, 0.4 and 0.6 the second one is taken.
            if (!nearest || distance < nearestDistance) {
                nearest = drag;
                nearestDistance = distance;
            }
        }
    }
    // Goes through Visit instead of storing the pointer, so that attaching and beginning the drag
    // happen in the same Accept as for a direct hit.
    if (nearest) nearest->Visit(*this, meta);
}

void TongueAiItem::CatchBody() {
    auto* body = dynamic_cast<Characters::CharacterContext*>(_lifeEntity.Get());
    // An entity that is not a character stays grabbed but needs none of the changes below.
    if (!body) return;
    if (Engine::Ragdoll::ActiveRagdoll* ragdoll = body->Ragdoll()) {
        ragdoll->Kill();
        // With collision detection off, the limbs do not catch on obstacles while the body is
        // dragged.
        for (auto& muscle : ragdoll->Muscles)
            if (auto* rb = muscle.Body.Get()) rb->SetDetectCollisions(false);
    }
    Characters::Adapters::BaseCharacterAdapter* adapter = body->CurrentAdapter.Get();
    if (auto* ai = dynamic_cast<Characters::Adapters::AiCharacterAdapter*>(adapter)) {
        if (auto* agent = ai->GetGameObject().GetComponent<Engine::Nav::NavMeshAgent>()) agent->SetEnabled(false);
        ai->SetBinded(false);
    } else if (dynamic_cast<Characters::Adapters::PlayerCharacterAdapter*>(adapter) && _camera)
        _camera->SetTrackedTarget(_owner.Get());
}

void TongueAiItem::BeginPullBack() {
    // A Release can lead here in the middle of eating, when the meat effect is still playing.
    ReleaseMeatFx();
    Engine::Transform* tip = Tip();
    if (!tip) {
        Finish();
        return;
    }
    _state = TongueState::PullBack;
    _backFrom = tip->LocalPosition();
    _backElapsed = 0;
    const float toGo = Engine::Math::Distance(_backFrom, _rigTargetLocalPosition);
    const float range = UseRange();
    // A zero range would divide by zero: the full pull-back time stands instead.
    _backDuration = range > 0 ? std::min(_data->HandleBackDuration / range * toGo, _data->HandleBackDuration)
                              : _data->HandleBackDuration;
}

void TongueAiItem::StepPullBack(float deltaTime) {
    Engine::Transform* tip = Tip();
    if (!tip) {
        Finish();
        return;
    }
    _backElapsed += deltaTime;
    // A duration of zero counts as finished, so the tip snaps to rest in a single step. Blending
    // from the fixed start, not from the current position, keeps the speed even.
    const float t = _backDuration > 0 ? std::min(_backElapsed / _backDuration, 1.0f) : 1.0f;
    tip->SetLocalPosition(Engine::Math::Lerp(_backFrom, _rigTargetLocalPosition, t));
    InteractionLogic::DragInteraction* held = _currentInteraction.Get();
    if (_inUse && held) {
        const Engine::Transform& heldTransform = held->GetTransform();
        // The correction is applied on the left, in world space: it tips the held object's own up
        // axis onto the world's and otherwise keeps its rotation.
        held->Drag(tip->Position(), UprightFrom(heldTransform.Up()) * heldTransform.Rotation(), deltaTime,
                   InteractionLogic::DragDrive{});
    }
    if (t < 1) return;
    SetAnimatorBool(MOUSE_OPEN, false);
    if (_rig) _rig->DisableRig();
    // Empty when nothing was grabbed or when a Release dropped it on the way; then there is
    // nothing to eat.
    if (!_currentInteraction) {
        Finish();
        return;
    }
    SetAnimatorBool(EATING, true);
    _state = TongueState::EatWait;
    _timeLeft = EAT_WAIT_TIME;
}

void TongueAiItem::BeginEating() {
    Head::HeadContext* head = _owner.Get();
    // Set before the head is looked up, so the eating time runs even if the head, the effect or
    // the sound is missing.
    _state = TongueState::Eating;
    _timeLeft = EAT_TIME;
    if (!head) return;
    VFXData::VFXContext* fx = nullptr;
    if (head->VFXFactory() && head->VFXFactory()->TryGetParticle(_data->MeatFXName, fx) && fx) {
        Engine::Transform& fxTransform = fx->GetTransform();
        fxTransform.SetParent(&head->GetTransform());
        fxTransform.SetRotation(Engine::Math::LookRotation(head->GetTransform().Forward()));
        fxTransform.SetLocalPosition(MEAT_FX_LOCAL_POSITION);
        fx->Play();
        _meatFx = fx;
    }
    if (_data->StartEat) Engine::Audio::AudioSystem::PlayOneShot(_data->StartEat, head->LookAtTransform()->Position());
}

void TongueAiItem::StepEating() {
    Engine::Transform* tip = Tip();
    if (tip) {
        // Replaces the local offset given in BeginEating, so from the first eating step on the
        // effect sits at the tip.
        if (auto* fx = _meatFx.Get()) fx->GetTransform().SetPosition(tip->Position());
        if (auto* held = _currentInteraction.Get())
            held->Drag(tip->Position(), Engine::Quaternion(1, 0, 0, 0), Engine::Time::DeltaTime(),
                       InteractionLogic::DragDrive{});
    }
    if (_timeLeft > 0) return;
    ReleaseMeatFx();
    // The drag is ended while the body still exists; EatHeldEntity may remove it. _lifeEntity has
    // to survive until that call is over. Finish comes last so that a Release called back during
    // the removal, which would begin a pull back, still leaves the tongue Idle.
    if (auto* held = _currentInteraction.Get()) held->OnEndDrag();
    SetAnimatorBool(EATING, false);
    EatHeldEntity();
    Head::HeadContext* head = _owner.Get();
    if (head && _data->EndEat)
        Engine::Audio::AudioSystem::PlayOneShot(_data->EndEat, head->LookAtTransform()->Position());
    LetGo();
    _lifeEntity.Reset();
    Finish();
}

void TongueAiItem::EatHeldEntity() {
    LifeEntity* eaten = _lifeEntity.Get();
    // Removed once: a body something else is removing already is only let go.
    if (!eaten || eaten->GetGameObject().IsDestroyRequested()) return;
    auto* body = dynamic_cast<Characters::CharacterContext*>(eaten);
    // Worked out before the death is forced, as dying may change the body's adapter. A body counts
    // as the player's only if its adapter is also the one the spawn service holds.
    const bool playersBody =
        body && dynamic_cast<Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get()) &&
        _playerSpawnService && _playerSpawnService->PlayerCharacterAdapter() == body->CurrentAdapter.Get();
    eaten->Health().ForceDeath();
    // The player's body leaves as in a body swap, so its leaving is announced like any other.
    if (playersBody) _playerSpawnService->RemovePlayerContext();
    else if (_repository) eaten->OnDestroyed(*_repository);
    // Looked up again because the removal above may already have destroyed the entity or asked for
    // it.
    if (LifeEntity* still = _lifeEntity.Get(); still && !still->GetGameObject().IsDestroyRequested())
        Engine::SceneManager::Destroy(&still->GetGameObject());
    // Reached only when this tongue did the eating; the early return above gives no health.
    if (Head::HeadContext* head = _owner.Get()) head->Health().AddHealthPercent(EAT_HEAL_PERCENT);
}

void TongueAiItem::ReleaseMeatFx() {
    VFXData::VFXContext* fx = _meatFx.Get();
    // Forgotten before it is handed back, so a second call does nothing and the pool does not get
    // the same effect twice.
    _meatFx.Reset();
    if (!fx) return;
    Head::HeadContext* head = _owner.Get();
    if (head && head->VFXFactory()) head->VFXFactory()->Release(_data->MeatFXName, fx);
}

void TongueAiItem::Finish() {
    // Idle lets the next Use in and tells the driver to stop. OnEnd is told true on this path for
    // each ending, including a blocked aim or a reach that caught nothing.
    _state = TongueState::Idle;
    _usedInTime = Engine::Time::GameTime();
    _inUse = false;
    OnEnd(true);
}

void TongueAiItem::Release() {
    // Let go first: the pull back started below then finds nothing held and finishes without going
    // on to eat.
    LetGo();
    _lifeEntity.Reset();
    if (_state == TongueState::Idle) return; // nothing runs that could pull back
    if (_state == TongueState::Eating || _state == TongueState::EatWait) SetAnimatorBool(EATING, false);
    if (_state == TongueState::PullBack) return; // the running pull back goes on without a load
    BeginPullBack();
    // Needed when the release arrives during the step made inside OnUse, before a driver exists;
    // otherwise the running one is kept.
    EnsureDriver();
}

float TongueAiItem::GetDistancePriority(const std::shared_ptr<IAiTarget>& target) {
    if (!target) return 0;
    const float d = DistanceTo(*target);
    const float range = UseRange();
    return d < range ? -d - range : 1.5f * d;
}

InteractionResultMeta TongueAiItem::Accept(InteractionLogic::DragInteraction& interaction, InteractionCallMeta&) {
    // Attached before the drag begins, so the interaction already knows whom to tell if it goes
    // away.
    interaction.AttachInteractor(this);
    _currentInteraction = &interaction;
    if (Engine::Transform* tip = Tip()) interaction.OnBeginDrag(tip->Position());
    return StaticInteractionResultMeta::InteractedBlocked;
}

// This overload and the ones after it touch without grabbing or harming. Their answer counts as an
// interaction, which lets CreateConnect go on to look for the nearest drag handle.
InteractionResultMeta TongueAiItem::Accept(InteractionLogic::GlobalCharacterDamageInteraction&, InteractionCallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}
InteractionResultMeta TongueAiItem::Accept(InteractionLogic::EnviromentProjectileInteraction&, InteractionCallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}
InteractionResultMeta TongueAiItem::Accept(InteractionLogic::EntityDamagable&, InteractionCallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}
InteractionResultMeta TongueAiItem::Accept(InteractionLogic::EntityDestroyInteractable&, InteractionCallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}
InteractionResultMeta TongueAiItem::Accept(InteractionLogic::PlayerInputInteraction&, InteractionCallMeta&) {
    return StaticInteractionResultMeta::InteractedBlocked;
}

} // namespace Core::Entity::Ai::AiItem
