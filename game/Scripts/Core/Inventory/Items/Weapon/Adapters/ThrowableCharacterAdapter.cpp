/*
 * Runs a body's throws and computes where they start and aim. Throw picks a routine by view mode;
 * each waits for its animation and calls the weapon's ThrowObject only if the trigger was reached.
 * Both share _inAttack, so a throw in one view also blocks the other. The start point comes from
 * the model or camera, the target from the crosshair ray service.
 */
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableCharacterAdapter.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Inventory/Items/ItemModel.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "engine/scene/GameObject.h"

#include <exception>

namespace Core::Inventory::Items::Weapon::Adapters {

ThrowableCharacterAdapter::ThrowableCharacterAdapter(ThrowableWeaponContext& context,
                                                     Entity::Characters::CharacterContext* character)
    : ThrowableAdapter(context), _characterContext(character) {}

void ThrowableCharacterAdapter::Throw() {
    if (Context().IsTpvMode()) ThirdPersonThrow().Forget();
    else FirstPersonThrow().Forget();
}

// Both routines hold a handle to the weapon across their wait: the weapon (and this strategy, which it
// owns) may be gone when the animation answers, and then the routine ends without touching either.
Engine::Async::Task<void> ThrowableCharacterAdapter::ThirdPersonThrow() {
    if (_inAttack) co_return;
    Entity::Characters::CharacterContext* body = _characterContext.Get();
    Entity::Characters::CharacterAnimator* animator = body ? body->CharacterAnimator.Get() : nullptr;
    if (!animator) co_return;
    // Taken before the wait, because afterwards the weapon may be gone and with it this object, so
    // even _inAttack could not be read.
    Engine::Handle<ThrowableWeaponContext> weapon(&Context());
    _inAttack = true;
    bool triggered = false;
    std::exception_ptr failure;
    try {
        triggered = co_await animator->PlayAttackAction(Context().ThrowAnimation(), Context().AnimTriggerTime());
    } catch (...) {
        // The exception is kept rather than left to escape at once, so that _inAttack is cleared
        // first; otherwise one failed animation would block all later throws.
        failure = std::current_exception();
    }
    if (!weapon) co_return;
    _inAttack = false;
    if (failure) std::rethrow_exception(failure);
    if (triggered) Context().ThrowObject();
}

Engine::Async::Task<void> ThrowableCharacterAdapter::FirstPersonThrow() {
    if (_inAttack) co_return;
    ItemAnimationBehaviour* hands = Context().AnimationBehaviour();
    if (!hands) co_return;
    Engine::Handle<ThrowableWeaponContext> weapon(&Context());
    _inAttack = true;
    ItemAnimationBehaviour::TriggerResult result{false, std::nullopt};
    std::exception_ptr failure;
    try {
        result = co_await hands->PlayAnimAsync(Context().GetTossAnim(), Context().GetTossEventKey());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!weapon) co_return;
    _inAttack = false;
    if (failure) std::rethrow_exception(failure);
    // The first member of the result tells whether the toss event arrived; an animation that ends
    // without it throws nothing.
    if (result.first) Context().ThrowObject();
}

std::optional<Engine::Vector3> ThrowableCharacterAdapter::GetSpawnOriginPos() {
    Entity::Characters::CharacterContext* body = _characterContext.Get();
    if (!body) return std::nullopt;
    Engine::Vector3 from(0);
    if (Context().IsTpvMode()) {
        ItemModel* model = Context().RuntimeModel();
        if (!model) return std::nullopt;
        from = model->GetTransform().Position();
    } else {
        const auto& camera = Context().CameraService();
        Engine::Component* brain = camera ? camera->CurrentBrain() : nullptr;
        if (!brain) return std::nullopt;
        from = brain->GetTransform().Position();
    }
    // The offset is one unit along the body's facing, not the camera's, so looking up or down does
    // not by itself tilt it.
    const Engine::Transform* main = body->MainTransform();
    return from + main->Rotation() * Engine::Math::Forward;
}

Engine::Vector3 ThrowableCharacterAdapter::GetTargetPosition() {
    const auto& rays = Context().RayCastService();
    // Without the ray service the target falls back to the world origin.
    if (!rays) return Engine::Vector3(0);
    return TargetFor(rays->RayPosition(), rays->CurrentHitPoint(), rays->CurrentNormal());
}

Engine::Vector3 ThrowableCharacterAdapter::TargetFor(const Engine::Vector3& rayStart, const Engine::Vector3& hitPoint,
                                                     const Engine::Vector3& hitNormal) {
    Engine::Vector3 offset = hitPoint - rayStart;
    // Compares squared lengths, which also keeps a zero offset away from normalize. From (0, 0,
    // 0), a hit at (0, 0, 40) gives 1600 > 625 and the target becomes (0, 0, 25).
    if (glm::dot(offset, offset) > MAX_TARGET_DISTANCE * MAX_TARGET_DISTANCE)
        offset = glm::normalize(offset) * MAX_TARGET_DISTANCE;
    Engine::Vector3 target = rayStart + offset;
    // The normal's y is negative here, so adding lowers the target: a hit at (0, 3, 4) with normal
    // (0, -1, 0) gives (0, 1.5, 4). A slanted ceiling with y = -0.5 lowers it by 0.75.
    if (hitNormal.y < 0) target.y += CEILING_DROP * hitNormal.y;
    return target;
}

} // namespace Core::Inventory::Items::Weapon::Adapters
