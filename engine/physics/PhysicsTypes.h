#pragma once
// Registers the physics components and the material asset with content, under their class names
// ("Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "HingeJoint",
// "ConfigurableJoint", "PointJoint", "FixedJoint", "PhysicsMaterial"). Safe to call more than once.
namespace Engine::Physics {

void RegisterTypes();

} // namespace Engine::Physics
