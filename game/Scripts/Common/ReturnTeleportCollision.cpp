#include "Scripts/Common/ReturnTeleportCollision.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"

#include <vector>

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
        ReturnRagdoll(*ragdoll);
        return true;
    }
    return false;
}

void ReturnTeleportCollision::ReturnRagdoll(Engine::Ragdoll::ActiveRagdoll& ragdoll) {
    // Severed limbs are objects of their own: put back as they were after the teleport moved them.
    struct Pose {
        Engine::Physics::Rigidbody* Body;
        Engine::Vector3 Position, Velocity, AngularVelocity;
        Engine::Quaternion Rotation;
    };
    std::vector<Pose> severed;
    for (std::size_t i = 0; i < ragdoll.Muscles.size(); ++i)
        if (Engine::Physics::Rigidbody* body = ragdoll.Muscles[i].Body.Get();
            body && ragdoll.IsSevered(static_cast<int>(i)))
            severed.push_back({body, body->Position(), body->Velocity(), body->AngularVelocity(), body->Rotation()});
    // The teleport keeps each body where it lies relative to the target root. A pinned body lies on its
    // target; a dead or limp one may lie far from it (fallen off the level while the target stayed), so
    // the root is first moved by the root body's offset from its target bone.
    Engine::Transform* root = ragdoll.TargetRoot.Get();
    const auto& hips = ragdoll.Muscles.empty() ? nullptr : &ragdoll.Muscles.front();
    if (root && hips && hips->Body && hips->Target)
        root->SetPosition(root->Position() + (hips->Body->Position() - hips->Target->Position()));
    ragdoll.Teleport(LIMB_RETURN_POINT, Engine::Math::Identity());
    for (const Pose& pose : severed) {
        pose.Body->SetPosition(pose.Position);
        pose.Body->SetRotation(pose.Rotation);
        pose.Body->SetVelocity(pose.Velocity);
        pose.Body->SetAngularVelocity(pose.AngularVelocity);
    }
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
