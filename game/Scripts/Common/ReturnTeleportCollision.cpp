#include "Scripts/Common/ReturnTeleportCollision.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"

namespace Common {

using Core::Entity::InteractionLogic::CharacterPartDamagable;

void ReturnTeleportCollision::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.GetGameObject();
    if (!other) return;
    CharacterPartDamagable* limb = other->GetComponent<CharacterPartDamagable>();
    if (!limb && collision.Rigidbody) limb = collision.Rigidbody->GetComponent<CharacterPartDamagable>();
    if (limb && ReturnLimb(*limb, collision)) return;
    ReturnObject(collision, OBJECT_RETURN_POINT);
}

bool ReturnTeleportCollision::ReturnLimb(CharacterPartDamagable& limb, const Engine::Collision& collision) {
    if (!limb.IsConnected()) {
        ReturnObject(collision, LIMB_RETURN_POINT);
        return true;
    }
    const Engine::Transform* parent = limb.GetTransform().Parent();
    const Engine::Transform* ancestor = parent ? parent->Parent() : nullptr;
    for (int depth = 0; ancestor && depth < MAX_BODY_SEARCH_DEPTH; ++depth, ancestor = ancestor->Parent()) {
        const auto* body = ancestor->GetGameObject().GetComponent<Core::Entity::Characters::CharacterContext>();
        if (!body) continue;
        Engine::Ragdoll::ActiveRagdoll* ragdoll = body->Ragdoll();
        if (!ragdoll) return false;
        ragdoll->Teleport(LIMB_RETURN_POINT, Engine::Math::Identity());
        return true;
    }
    return false;
}

void ReturnTeleportCollision::ReturnObject(const Engine::Collision& collision, const Engine::Vector3& position) {
    // A body is moved as a whole, from the object that carries it, and stops there.
    if (Engine::Physics::Rigidbody* body = collision.Rigidbody) {
        body->SetPosition(position);
        body->SetVelocity(Engine::Vector3(0));
        body->SetAngularVelocity(Engine::Vector3(0));
        return;
    }
    if (Engine::Transform* transform = collision.GetTransform()) transform->SetPosition(position);
}

} // namespace Common
