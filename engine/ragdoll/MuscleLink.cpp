/*
 * Finds which muscle of which ragdoll a limb stands for, then forwards hits and severing to that
 * ragdoll. The public queries and actions go through Resolve, which fills in unset links, keeps
 * them for later calls and reports a failure once.
 */
#include "engine/ragdoll/MuscleLink.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Ragdoll {

void MuscleLink::Reflect(TypeBuilder<MuscleLink>& b) {
    b.Field("Ragdoll", &MuscleLink::_ragdoll);
    b.Field("MuscleIndex", &MuscleLink::_muscleIndex);
}

// The result of Resolve is ignored on purpose of the lookup: a ragdoll that was found is returned
// even when the limb has no muscle in it.
ActiveRagdoll* MuscleLink::Ragdoll() {
    Resolve();
    return _ragdoll.Get();
}

int MuscleLink::MuscleIndex() { return Resolve() ? _muscleIndex : -1; }

void MuscleLink::SetRagdoll(ActiveRagdoll* ragdoll) {
    _ragdoll = ragdoll;
    // A changed link may fail for a new reason, so the next failure is logged again.
    _reported = false;
}

void MuscleLink::SetMuscleIndex(int index) {
    _muscleIndex = index;
    _reported = false;
}

// Runs on each use, so a link that fails now can still succeed later, for example once the
// ragdoll's muscles are filled in.
bool MuscleLink::Resolve() {
    if (!_ragdoll && gameObject()) _ragdoll = GetGameObject().GetComponentInParent<ActiveRagdoll>(true);
    ActiveRagdoll* ragdoll = _ragdoll.Get();
    const char* problem = nullptr;
    if (!ragdoll) {
        problem = "no ActiveRagdoll on it or above it";
    } else {
        // Only a negative index starts a search; a found or given index is kept and merely checked
        // against the list size. Without a rigid body the loop does not run and the index stays
        // -1.
        if (_muscleIndex < 0) {
            const Physics::Rigidbody* body = GetComponent<Physics::Rigidbody>();
            for (std::size_t i = 0; body && i < ragdoll->Muscles.size(); ++i)
                if (ragdoll->Muscles[i].Body.Get() == body) _muscleIndex = static_cast<int>(i);
            if (_muscleIndex < 0) problem = "its rigid body is none of the ragdoll's muscle bodies";
        } else if (_muscleIndex >= static_cast<int>(ragdoll->Muscles.size())) {
            problem = "MuscleIndex is outside the ragdoll's muscles";
        }
    }
    if (!problem) return true;
    if (!_reported) {
        _reported = true;
        Log::Error(std::string("MuscleLink on '") + (gameObject() ? GetGameObject().Name() : std::string("?")) +
                   "' has no muscle: " + problem);
    }
    return false;
}

bool MuscleLink::Hit(float unpin, const Vector3& force, const Vector3& point) {
    if (!Resolve()) return false;
    MuscleHit hit;
    hit.MuscleIndex = _muscleIndex;
    hit.Unpin = unpin;
    // Force times step length gives an impulse: 500 N over a 0.02 s step is 10 N·s.
    hit.Force = force * Time::FixedDeltaTime();
    hit.Position = point;
    _ragdoll->Hit(hit);
    return true;
}

bool MuscleLink::Sever() {
    if (!Resolve()) return false;
    _ragdoll->SeverMuscle(_muscleIndex);
    return true;
}

// A limb without a muscle counts as not severed.
bool MuscleLink::IsSevered() { return Resolve() && _ragdoll->IsSevered(_muscleIndex); }

} // namespace Engine::Ragdoll
