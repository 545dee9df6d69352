/*
 * Keeps the feet of the target skeleton planted in the world and moves one at a time when the body
 * drifts away from it. Each physics step first undoes the bone offsets of the last one, then
 * decides on or advances a step, and finally writes hips, thighs, shins and feet. The ragdoll
 * follows those target bones, so this code never moves a body itself. Plant sets the world
 * positions that the rest works from, and Replant must follow any jump of the target root.
 */
#include "engine/ragdoll/ProceduralLegs.h"

#include "engine/core/Time.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine::Ragdoll {

void ProceduralLegs::Reflect(TypeBuilder<ProceduralLegs>& b) {
    b.Field("LeftFoot", &ProceduralLegs::LeftFoot);
    b.Field("RightFoot", &ProceduralLegs::RightFoot);
    b.Field("Hips", &ProceduralLegs::Hips);
    b.Field("StepBody", &ProceduralLegs::StepBody);
    b.Field("StepThreshold", &ProceduralLegs::StepThreshold);
    b.Field("StepDuration", &ProceduralLegs::StepDuration);
    b.Field("StepHeight", &ProceduralLegs::StepHeight);
    b.Field("FootSpacing", &ProceduralLegs::FootSpacing);
    b.Field("HipHeightBlend", &ProceduralLegs::HipHeightBlend);
    b.Field("HipHeight", &ProceduralLegs::HipHeight);
    b.Field("Step", &ProceduralLegs::Step);
}

Transform* ProceduralLegs::FootTarget(int leg) const {
    const ActiveRagdoll* ragdoll = GetComponent<ActiveRagdoll>();
    const int index = leg == 0 ? LeftFoot : RightFoot;
    if (!ragdoll || index < 0 || index >= static_cast<int>(ragdoll->Muscles.size())) return nullptr;
    return ragdoll->Muscles[static_cast<std::size_t>(index)].Target.Get();
}

// Climbs the muscle list's Parent links, not the transform hierarchy. With the humanoid builder's
// left foot, 9, one level gives the shin, 8, and two give the thigh, 7; climbing past the root
// gives null.
Transform* ProceduralLegs::ParentTarget(int muscle, int levels) const {
    const ActiveRagdoll* ragdoll = GetComponent<ActiveRagdoll>();
    if (!ragdoll) return nullptr;
    const int count = static_cast<int>(ragdoll->Muscles.size());
    for (int i = 0; i < levels && muscle >= 0 && muscle < count; ++i)
        muscle = ragdoll->Muscles[static_cast<std::size_t>(muscle)].Parent;
    if (muscle < 0 || muscle >= count) return nullptr;
    return ragdoll->Muscles[static_cast<std::size_t>(muscle)].Target.Get();
}

// A bone is restored only if it still holds the value written here; if something else, such as an
// animation, has moved it since, that newer pose is kept.
void ProceduralLegs::Undo() {
    // Most recent first, so a bone written twice gets its first value back.
    for (auto it = _written.rbegin(); it != _written.rend(); ++it)
        if (Transform* bone = it->Bone.Get(); bone && bone->LocalPosition() == it->After)
            bone->SetLocalPosition(it->Before);
    _written.clear();
}

void ProceduralLegs::Write(Transform* bone, const Vector3& worldPosition) {
    if (!bone) return;
    const Vector3 before = bone->LocalPosition();
    bone->SetPosition(worldPosition);
    // The local position is read back after the write, so the exact comparison in Undo is not
    // upset by rounding in the world-to-local conversion.
    _written.push_back({bone, before, bone->LocalPosition()});
}

Vector3 ProceduralLegs::IdealPosition(int leg) const {
    const Physics::Rigidbody* body = StepBody.Get();
    // Without a step body the ideal spot is the planted one, so there is no drift to correct.
    if (!body) return _planted[leg & 1];
    Vector3 right = body->Rotation() * Math::Right;
    right.y = 0;
    // When the body's right axis points almost straight up or down, its flattened form is too
    // short to normalize, and world right stands in.
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : Math::Right;
    Vector3 p = body->Position() + right * (leg == 0 ? -FootSpacing : FootSpacing);
    // The foot keeps its planted height, so a step moves it only sideways and forward apart from
    // the lift.
    p.y = _planted[leg & 1].y;
    return p;
}

void ProceduralLegs::Plant() {
    const ActiveRagdoll* ragdoll = GetComponent<ActiveRagdoll>();
    for (int leg = 0; leg < 2; ++leg) {
        Transform* foot = FootTarget(leg);
        // Leaving early keeps _hasPlanted as it was, so if nothing was planted yet FixedUpdate
        // tries again.
        if (!foot) return;
        _planted[leg] = foot->Position();
        _footRotation[leg] = foot->Rotation();
    }
    // A positive HipHeight is kept; otherwise it is measured from the pose. The humanoid builder's
    // pelvis at 1.0 and feet at 0.03 give 0.97.
    if (HipHeight <= 0 && ragdoll && Hips >= 0 && Hips < static_cast<int>(ragdoll->Muscles.size()))
        if (Transform* hips = ragdoll->Muscles[static_cast<std::size_t>(Hips)].Target.Get())
            HipHeight = hips->Position().y - std::min(_planted[0].y, _planted[1].y);
    _hasPlanted = true;
}

void ProceduralLegs::Start() { Plant(); }

void ProceduralLegs::Replant() {
    // Offsets come off first, or the feet would be planted where this code had put them instead of
    // where the pose has them.
    Undo();
    _stepping = -1;
    Plant();
}

void ProceduralLegs::SetAirborne(bool airborne) {
    if (_airborne == airborne) return;
    _airborne = airborne;
    if (airborne) {
        Undo();
        _stepping = -1;
    } else {
        Replant();
    }
}

void ProceduralLegs::FixedUpdate() {
    // This comes before the early returns, so an airborne or dead ragdoll is not left with old
    // offsets on its bones.
    Undo();
    if (_airborne) return;
    if (!_hasPlanted) Plant();
    ActiveRagdoll* ragdoll = GetComponent<ActiveRagdoll>();
    Transform* feet[2] = {FootTarget(0), FootTarget(1)};
    if (!ragdoll || !feet[0] || !feet[1] || !ragdoll->IsAlive()) return;
    const float dt = Time::FixedDeltaTime();

    // A new step waits for the current one to land and for enough pin weight, so a body that is
    // limp or has just begun to get up does not step.
    if (_stepping < 0 && StepBody.Get() && ragdoll->PinWeight >= MIN_STEP_PIN_WEIGHT) {
        int farthest = -1;
        // Starting at the threshold makes one pass do both jobs: a foot must exceed it, and the
        // farther one wins. On a tie the left foot goes.
        float worst = StepThreshold;
        for (int leg = 0; leg < 2; ++leg) {
            Vector3 d = IdealPosition(leg) - _planted[leg];
            d.y = 0;
            if (glm::length(d) > worst) {
                worst = glm::length(d);
                farthest = leg;
            }
        }
        if (farthest >= 0) {
            _stepping = farthest;
            _stepTime = 0;
            _stepFrom = _planted[farthest];
            // The landing spot is fixed when the step starts; drift during the swing is left to
            // the next step.
            _stepTo = IdealPosition(farthest);
        }
    }
    if (_stepping >= 0) {
        _stepTime += dt;
        const float t = StepDuration > 0 ? Math::Clamp01(_stepTime / StepDuration) : 1.0f;
        const int leg = _stepping;
        // Straight travel plus a half sine of lift: none at t = 0, the full StepHeight at 0.5,
        // back to the ground at 1.
        _planted[leg] = Math::Lerp(_stepFrom, _stepTo, t) + Math::Up * (StepHeight * std::sin(3.14159265f * t));
        if (t >= 1) {
            // The rounded pi leaves a tiny lift at t = 1, so the foot is set exactly on its
            // landing spot.
            _planted[leg] = _stepTo;
            _stepping = -1;
            LegStep step;
            step.Leg = leg;
            step.IsRight = leg == 1;
            // A step as long as the threshold has power 0.5; at twice the threshold or more it is
            // 1.
            step.Power = Math::Clamp01(glm::distance(_stepFrom, _stepTo) / (2 * StepThreshold));
            step.Position = _stepTo;
            step.Rotation = _footRotation[leg];
            Step.Invoke(step);
        }
    }

    if (Hips >= 0 && Hips < static_cast<int>(ragdoll->Muscles.size()) && HipHeightBlend > 0)
        if (Transform* hips = ragdoll->Muscles[static_cast<std::size_t>(Hips)].Target.Get()) {
            // A foot in the air counts with its landing height, so the hips do not bob with the
            // lift.
            Vector3 p = hips->Position();
            const float lower =
                std::min(_stepping == 0 ? _stepTo.y : _planted[0].y, _stepping == 1 ? _stepTo.y : _planted[1].y);
            p.y = Math::Lerp(p.y, lower + HipHeight, HipHeightBlend);
            Write(hips, p);
        }
    for (int leg = 0; leg < 2; ++leg) {
        const int foot = leg == 0 ? LeftFoot : RightFoot;
        // Measured after the hips were written, so the offset includes any shift the feet
        // inherited from them.
        const Vector3 offset = _planted[leg] - feet[leg]->Position();
        if (Transform* thigh = ParentTarget(foot, 2)) Write(thigh, thigh->Position() + 0.5f * offset);
        if (Transform* shin = ParentTarget(foot, 1)) Write(shin, shin->Position() + 0.5f * offset);
        // The foot goes last: where bones are nested, moving the thigh and shin carries it along,
        // and this write puts it exactly on its planted spot.
        Write(feet[leg], _planted[leg]);
    }
}

} // namespace Engine::Ragdoll
