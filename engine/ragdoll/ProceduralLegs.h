#pragma once
// Procedural stepping for an active ragdoll on the same object. The feet's target bones are planted in
// world space; each physics step, a foot whose planted spot is farther than StepThreshold (horizontally)
// from its ideal spot under the step body (beside the hips by FootSpacing) steps there over
// StepDuration along an arc StepHeight high, one foot at a time. Each landing raises Step. The hips
// target's height blends by HipHeightBlend from its animated height (0) to HipHeight above the lower
// planted foot (1), so the body follows the ground the feet stand on. The foot's two parent bones (shin
// and thigh) move by all and half of the foot's offset from its animated spot, so the leg bodies reach it.
// Tuning rules: StepThreshold is about half a stride (0.2 m) so a standing body does not shuffle under
// pin noise; StepDuration 0.3 s is a walking step. No step starts while the ragdoll's pin weight is
// under MIN_STEP_PIN_WEIGHT. While airborne (SetAirborne) nothing is planted: the feet, legs and hips
// keep their animated pose (a jump or fall clip), and on landing the feet are planted where they are.
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/StepEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Engine::Ragdoll {

class ProceduralLegs final : public Component {
public:
    /// Least ragdoll pin weight at which new steps start (a falling, unpinned body does not walk).
    static constexpr float MIN_STEP_PIN_WEIGHT = 0.5f;

    /// Muscle indices of the left and right feet in the ragdoll.
    int LeftFoot = -1;
    int RightFoot = -1;
    /// Muscle index of the hips, whose target bone the hip-height blend moves.
    int Hips = 0;
    /// The body the legs step under (usually the pelvis).
    Handle<Physics::Rigidbody> StepBody;
    /// Horizontal metres from a foot's ideal spot that start a step.
    float StepThreshold = 0.2f;
    float StepDuration = 0.3f;
    /// Peak height of a step's arc, metres.
    float StepHeight = 0.1f;
    /// Sideways metres from the step body to each foot's ideal spot.
    float FootSpacing = 0.1f;
    /// 0: the hips target keeps its animated height; 1: it stands HipHeight above the lower foot.
    float HipHeightBlend = 0;
    /// Hips height above the feet, metres (set from the standing pose when left at 0).
    float HipHeight = 0;
    /// Raised as each foot lands.
    StepEvent Step;

    /// Whether a foot is stepping now.
    bool IsStepping() const { return _stepping >= 0; }
    /// Where the foot (0 left, 1 right) is planted, world space.
    Vector3 PlantedPosition(int leg) const { return _planted[leg & 1]; }
    /// The spot under the step body the foot steps to, world space.
    Vector3 IdealPosition(int leg) const;

    /// Forgets the planted spots and any step, planting the feet where their targets are now (after a teleport).
    void Replant();
    /// Airborne: no foot stays planted and no step starts; back on the ground the feet replant at once.
    void SetAirborne(bool airborne);
    bool IsAirborne() const { return _airborne; }

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(TypeBuilder<ProceduralLegs>& b);

private:
    /// A bone this component moved: the local position it had and the one written, to undo the write
    /// next step unless something else (an animator) rewrote the bone since.
    struct Written {
        Handle<Transform> Bone;
        Vector3 Before{0};
        Vector3 After{0};
    };

    Transform* FootTarget(int leg) const;
    Transform* ParentTarget(int muscle, int levels) const;
    void Plant();
    void Undo();
    void Write(Transform* bone, const Vector3& worldPosition);

    bool _hasPlanted = false;
    bool _airborne = false;
    Vector3 _planted[2]{Vector3(0), Vector3(0)};
    Quaternion _footRotation[2]{Quaternion(1, 0, 0, 0), Quaternion(1, 0, 0, 0)};
    float _footHeight = 0; // foot target height above the ground of the standing pose
    int _stepping = -1;
    float _stepTime = 0;
    Vector3 _stepFrom{0}, _stepTo{0};
    std::vector<Written> _written;
};

} // namespace Engine::Ragdoll
