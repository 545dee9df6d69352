/*
 * Picks the transform a hit stands for; a hit with neither rigidbody nor collider gives nullptr.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Engine::Physics {

Transform* RaycastHit::GetTransform() const {
    if (Rigidbody) return &Rigidbody->GetTransform();
    return Collider ? &Collider->GetTransform() : nullptr;
}

} // namespace Engine::Physics
