#pragma once
// Ties one limb body of an active ragdoll to its muscle, so damage code that only knows the limb can
// hit or sever it. Put it on the object that carries the muscle's rigid body. Both links are found on
// first use when the template leaves them unset: the ragdoll up the parents (this object first), the
// muscle as the one whose body is this object's rigid body.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Engine::Ragdoll {

class ActiveRagdoll;

class MuscleLink final : public Component {
public:
    /// The ragdoll the limb belongs to; null when none is set or found.
    ActiveRagdoll* Ragdoll();
    /// The limb's muscle in the ragdoll's list; -1 when it has none (an error is logged once).
    int MuscleIndex();
    void SetRagdoll(ActiveRagdoll* ragdoll);
    /// -1 finds the muscle by this object's rigid body.
    void SetMuscleIndex(int index);

    /// The muscle's hit: `force` (N) acts at world `point` for one physics step (an impulse of
    /// force × fixed step), `unpin` lowers its pin (0 to 1) for a while. False when the limb has no muscle.
    bool Hit(float unpin, const Vector3& force, const Vector3& point);
    /// Severs the muscle and so every muscle below it. False when the limb has no muscle.
    bool Sever();
    /// Whether the muscle has been severed (with itself or an ancestor).
    bool IsSevered();

    static void Reflect(TypeBuilder<MuscleLink>& b);

private:
    bool Resolve();

    Handle<ActiveRagdoll> _ragdoll;
    int _muscleIndex = -1;
    bool _reported = false;
};

} // namespace Engine::Ragdoll
