/*
 * Turns a constant table of body parts into two matching structures: a nested skeleton of plain
 * transforms to follow, and a flat set of rigid bodies held together by joints. Build walks the
 * table once, making the bone, the body and the joint of a part in the same pass, and ties them
 * together in a Muscle. The table order matters twice: a parent must precede its children, and a
 * row's position is its muscle index, so it has to match the MuscleIndex enum.
 */
#include "engine/ragdoll/HumanoidRagdollBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Engine::Ragdoll {

namespace {

// The capsule kinds differ only in their long axis: X for the arms, which are held straight out to
// the sides, Y for the legs.
enum class Shape { Box, CapsuleX, CapsuleY };

// One row of the table. Positions are given in the unrotated standing pose, and Build turns them
// into world or body space.
struct Part {
    const char* Name;
    // Row index of the parent part, -1 for the pelvis; it must be smaller than the row's own
    // index.
    int Parent;
    MuscleGroup Group;
    Vector3 Center; // standing pose, relative to the feet
    Shape Kind;
    Vector3 Size; // box size; capsules: (radius, height, 0)
    float Mass;
    Vector3 Joint; // joint point, relative to the feet
    Vector3 Axis;  // joint X axis (the twist or bend axis)
    // Range about the joint's X axis, then the limits for Y and Z. The pelvis has no joint, so its
    // zeros are not read.
    float LowX, HighX, LimitY, LimitZ;
};

// Masses sum to TOTAL_MASS. Joint X is the main bend axis: knees and elbows bend one way only.
const Part PARTS[HumanoidRagdollBuilder::MUSCLE_COUNT] = {
    {"Pelvis", -1, MuscleGroup::Hips, {0, 1.0f, 0}, Shape::Box, {0.3f, 0.2f, 0.2f}, 10, {}, {1, 0, 0}, 0, 0, 0, 0},
    {"Spine",
     0,
     MuscleGroup::Spine,
     {0, 1.32f, 0},
     Shape::Box,
     {0.34f, 0.4f, 0.2f},
     16,
     {0, 1.11f, 0},
     {1, 0, 0},
     -20,
     30,
     15,
     15},
    {"Head",
     1,
     MuscleGroup::Head,
     {0, 1.66f, 0},
     Shape::Box,
     {0.2f, 0.2f, 0.2f},
     5,
     {0, 1.54f, 0},
     {1, 0, 0},
     -30,
     40,
     30,
     30},
    {"LeftUpperArm",
     1,
     MuscleGroup::Arm,
     {-0.33f, 1.45f, 0},
     Shape::CapsuleX,
     {0.05f, 0.3f, 0},
     2,
     {-0.18f, 1.45f, 0},
     {0, 0, 1},
     -80,
     80,
     60,
     60},
    {"LeftLowerArm",
     3,
     MuscleGroup::Arm,
     {-0.64f, 1.45f, 0},
     Shape::CapsuleX,
     {0.045f, 0.28f, 0},
     1.5f,
     {-0.49f, 1.45f, 0},
     {0, 1, 0},
     -5,
     130,
     5,
     10},
    {"RightUpperArm",
     1,
     MuscleGroup::Arm,
     {0.33f, 1.45f, 0},
     Shape::CapsuleX,
     {0.05f, 0.3f, 0},
     2,
     {0.18f, 1.45f, 0},
     {0, 0, 1},
     -80,
     80,
     60,
     60},
    {"RightLowerArm",
     5,
     MuscleGroup::Arm,
     {0.64f, 1.45f, 0},
     Shape::CapsuleX,
     {0.045f, 0.28f, 0},
     1.5f,
     {0.49f, 1.45f, 0},
     {0, 1, 0},
     -130,
     5,
     5,
     10},
    {"LeftUpperLeg",
     0,
     MuscleGroup::Leg,
     {-0.1f, 0.66f, 0},
     Shape::CapsuleY,
     {0.07f, 0.42f, 0},
     7,
     {-0.1f, 0.88f, 0},
     {1, 0, 0},
     -100,
     30,
     30,
     30},
    {"LeftLowerLeg",
     7,
     MuscleGroup::Leg,
     {-0.1f, 0.25f, 0},
     Shape::CapsuleY,
     {0.06f, 0.36f, 0},
     4,
     {-0.1f, 0.44f, 0},
     {1, 0, 0},
     0,
     130,
     5,
     5},
    {"LeftFoot",
     8,
     MuscleGroup::Foot,
     {-0.1f, 0.03f, 0.04f},
     Shape::Box,
     {0.1f, 0.06f, 0.22f},
     1,
     {-0.1f, 0.07f, 0},
     {1, 0, 0},
     -30,
     30,
     10,
     10},
    {"RightUpperLeg",
     0,
     MuscleGroup::Leg,
     {0.1f, 0.66f, 0},
     Shape::CapsuleY,
     {0.07f, 0.42f, 0},
     7,
     {0.1f, 0.88f, 0},
     {1, 0, 0},
     -100,
     30,
     30,
     30},
    {"RightLowerLeg",
     10,
     MuscleGroup::Leg,
     {0.1f, 0.25f, 0},
     Shape::CapsuleY,
     {0.06f, 0.36f, 0},
     4,
     {0.1f, 0.44f, 0},
     {1, 0, 0},
     0,
     130,
     5,
     5},
    {"RightFoot",
     11,
     MuscleGroup::Foot,
     {0.1f, 0.03f, 0.04f},
     Shape::Box,
     {0.1f, 0.06f, 0.22f},
     1,
     {0.1f, 0.07f, 0},
     {1, 0, 0},
     -30,
     30,
     10,
     10},
};

} // namespace

// Bone and body of a part start at the same world pose, so the ragdoll begins with no error
// between a muscle and its target.
HumanoidRagdoll HumanoidRagdollBuilder::Build(const Vector3& position, const Quaternion& rotation) {
    HumanoidRagdoll out;
    out.Root = GameObject::Create("Ragdoll");
    out.Root->GetTransform().SetPositionAndRotation(position, rotation);
    out.Target = GameObject::Create("RagdollTarget");
    out.Target->GetTransform().SetParent(&out.Root->GetTransform());
    // The world pose is set after parenting, so it holds whatever the parent's transform is; the
    // bones and bodies below follow the same order.
    out.Target->GetTransform().SetPositionAndRotation(position, rotation);

    std::vector<Muscle> muscles;
    std::vector<Transform*> bones;
    std::vector<Physics::Rigidbody*> bodies;
    for (int i = 0; i < MUSCLE_COUNT; ++i) {
        const Part& part = PARTS[i];
        // Rotate about the feet first, then move. At position (2, 0, 0) without rotation the
        // pelvis centre lands at (2, 1, 0); with a half turn about Y the left upper arm's x offset
        // goes from -0.33 to 0.33.
        const Vector3 center = position + rotation * part.Center;

        GameObject* bone = GameObject::Create(std::string(part.Name));
        Transform* boneParent =
            part.Parent >= 0 ? bones[static_cast<std::size_t>(part.Parent)] : &out.Target->GetTransform();
        // Bones nest like a real skeleton, so moving a thigh bone carries its shin and foot along.
        bone->GetTransform().SetParent(boneParent);
        bone->GetTransform().SetPositionAndRotation(center, rotation);
        bones.push_back(&bone->GetTransform());

        GameObject* go = GameObject::Create(std::string(part.Name));
        // Bodies all hang directly under the root, not under each other: the joints alone link
        // them, and no limb is also dragged by its parent's transform.
        go->GetTransform().SetParent(&out.Root->GetTransform());
        go->GetTransform().SetPositionAndRotation(center, rotation);
        switch (part.Kind) {
        case Shape::Box: go->AddComponent<Physics::BoxCollider>()->SetSize(part.Size); break;
        case Shape::CapsuleX:
        case Shape::CapsuleY: {
            auto* capsule = go->AddComponent<Physics::CapsuleCollider>();
            // For capsules Size.x is the radius and Size.y the height; Size.z is not used.
            capsule->SetRadius(part.Size.x);
            capsule->SetHeight(part.Size.y);
            // The direction is an axis index: 0 for X, 1 for Y.
            capsule->SetDirection(part.Kind == Shape::CapsuleX ? 0 : 1);
            break;
        }
        }
        auto* body = go->AddComponent<Physics::Rigidbody>();
        body->SetMass(part.Mass);
        body->SetAngularDrag(0.5f);
        bodies.push_back(body);

        Muscle m;
        m.Name = part.Name;
        m.Target = &bone->GetTransform();
        m.Body = body;
        m.Group = part.Group;
        m.Parent = part.Parent;
        // The pelvis is the root muscle: it gets no joint, and its Muscle keeps an empty Joint
        // handle.
        if (part.Parent >= 0) {
            auto* joint = go->AddComponent<Physics::ConfigurableJoint>();
            // The parent's body is already in the list because parents come first in the table.
            joint->SetConnectedBody(bodies[static_cast<std::size_t>(part.Parent)]);
            // The anchor is relative to the body's centre. Bodies share the ragdoll's rotation, so
            // a plain difference is enough: for a thigh, 0.88 - 0.66 puts it 0.22 above the
            // centre.
            joint->SetAnchor(part.Joint - part.Center);
            joint->SetAxis(part.Axis);
            // The secondary axis must not be parallel to the main one. The elbows bend about Y and
            // so take X; the other joints use X or Z and take Y.
            joint->SetSecondaryAxis(part.Axis.y != 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
            // Locked linear motion keeps the limbs from pulling apart at the joint; only rotation
            // is left, within the limits.
            joint->SetLinearMotion(Physics::JointMotion::Locked, Physics::JointMotion::Locked,
                                   Physics::JointMotion::Locked);
            joint->SetAngularMotion(Physics::JointMotion::Limited, Physics::JointMotion::Limited,
                                    Physics::JointMotion::Limited);
            // Both elbows turn about +Y, so their ranges are mirrored: -5 to 130 on the left, -130
            // to 5 on the right. Changing one side means mirroring it on the other.
            joint->SetAngularLimits(part.LowX, part.HighX, part.LimitY, part.LimitZ);
            m.Joint = joint;
        }
        muscles.push_back(m);
    }
    out.Ragdoll = out.Root->AddComponent<ActiveRagdoll>();
    out.Ragdoll->TargetRoot = &out.Target->GetTransform();
    // The list keeps the table order, which makes MuscleIndex values and Parent indices valid in
    // it.
    out.Ragdoll->Muscles = std::move(muscles);
    return out;
}

} // namespace Engine::Ragdoll
