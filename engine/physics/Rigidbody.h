#pragma once
// A simulated body: the game object's transform follows it after each physics step, and moving the
// transform (or an ancestor) teleports it before the next one. Its colliders are those of its object
// and children that have no nearer rigidbody. The body's origin is its transform's origin; without
// colliders it still moves, with the inertia of a 1 m cube of its mass. Non-finite values are refused
// with an error naming the object and the body keeps its state; a velocity above
// PhysicsWorld::MAX_SPEED is slowed to it (PhysicsWorld.h has the step's guards).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Engine::Physics {

namespace Detail {
struct BodyState;
class World;
} // namespace Detail

/// How AddForce and friends change the body's velocity in the next step.
enum class ForceMode {
    Force,         ///< newtons, applied over the step: Δv = F·dt / m
    Acceleration,  ///< m/s², mass ignored: Δv = a·dt
    Impulse,       ///< N·s at once: Δv = J / m
    VelocityChange ///< m/s at once, mass ignored: Δv = v
};

enum class CollisionDetectionMode {
    Discrete,  ///< positions tested once per step
    Continuous ///< fast motion is swept so thin static geometry is not tunnelled through, and a body
               ///< found inside static geometry after a step is pushed back out
};

/// Axes the simulation may not move or turn the body along (world axes). Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    /// Copies the designer-set fields and the velocities; the copy gets its own simulated body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Kilograms (at least 1e-7).
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag per second: without other forces the speed falls by the factor 1 / (1 + drag·dt) each step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    /// Angular drag per second, as Drag.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    /// A kinematic body is moved only by its transform (or MovePosition) and pushes dynamic bodies.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// When false the body touches nothing (queries still find its colliders).
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);
    CollisionDetectionMode CollisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode mode);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// World velocity of the body's origin, m/s.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// World angular velocity, radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// The simulated pose (equal to the transform's after a step).
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Teleports body and transform at once.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// Kinematic bodies: moves there during the next step, with the velocity that takes (pushes what it meets).
    /// Dynamic bodies: teleports.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: also turns the body about its origin.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// A torque about the world axes (N·m for Force; rad/s² for Acceleration; N·m·s and rad/s for the impulse modes).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// World velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& b);

private:
    friend class Detail::World;
    void Changed();
    /// False, after logging an error naming the object, when `finite` is false (what: the value).
    bool Accept(bool finite, const char* what) const;
    /// The velocity slowed to PhysicsWorld::MAX_SPEED, with a warning when it was faster.
    Vector3 Capped(const Vector3& velocity) const;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _detectCollisions = true;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity{0}; // kept while no body is simulated
    Vector3 _angularVelocity{0};
    Detail::BodyState* _state = nullptr; // runtime only; never shared by a copy
};

} // namespace Engine::Physics

template <>
struct Engine::EnumNames<Engine::Physics::CollisionDetectionMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Physics::CollisionDetectionMode>> Values() {
        using M = Engine::Physics::CollisionDetectionMode;
        return {{"Discrete", M::Discrete}, {"Continuous", M::Continuous}};
    }
};

template <>
struct Engine::EnumNames<Engine::Physics::RigidbodyConstraints> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Physics::RigidbodyConstraints>> Values() {
        using C = Engine::Physics::RigidbodyConstraints;
        return {{"None", C::None},
                {"FreezePositionX", C::FreezePositionX},
                {"FreezePositionY", C::FreezePositionY},
                {"FreezePositionZ", C::FreezePositionZ},
                {"FreezeRotationX", C::FreezeRotationX},
                {"FreezeRotationY", C::FreezeRotationY},
                {"FreezeRotationZ", C::FreezeRotationZ},
                {"FreezePosition", C::FreezePosition},
                {"FreezeRotation", C::FreezeRotation},
                {"FreezeAll", C::FreezeAll}};
    }
};
