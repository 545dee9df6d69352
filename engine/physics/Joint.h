#pragma once
// Base of the joints: a constraint between the rigidbody on the joint's object and a connected
// rigidbody (or the world when none is set). The joint is built when both bodies are simulated, with
// the bodies' poses at that moment as its rest pose. A joint whose force or torque exceeds its break
// threshold in a step breaks: its constraint is removed and the component is destroyed. A joint with a
// projection distance and locked linear axes holds its anchors within that distance after every step:
// its own body is moved back (the solver alone lets a hard impact part them for a few steps). A
// non-finite setting is refused with an error naming the object; the joint keeps the last good one.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <limits>

namespace Engine::Physics {

class Rigidbody;
namespace Detail {
struct JointState;
class World;
} // namespace Detail

enum class JointKind { Hinge, Configurable, Point, Fixed };

class Joint : public Component {
public:
    Joint() = default;
    /// Copies the designer-set fields; the copy gets its own constraint when enabled.
    Joint(const Joint& other);
    ~Joint() override;

    /// The body at the other end; null joins the body to the world.
    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    /// Joint position in this object's space (scaled with it).
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    /// Main joint axis in this object's space.
    Vector3 Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    /// When true the connected anchor is wherever Anchor is when the joint is built.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Joint position in the connected body's space (world space without one).
    Vector3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector3& anchor);
    /// Newtons; infinity never breaks.
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    /// Newton metres; infinity never breaks.
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);
    /// Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// True once the joint broke.
    bool IsBroken() const { return _broken; }
    /// Metres the anchors may part after a step before this body is moved back; infinity: never.
    float ProjectionDistance() const { return _projectionDistance; }
    void SetProjectionDistance(float distance);
    /// Solver iterations for this joint's constraint each step; 0: the simulation's count. A joint may ask
    /// for fewer or more than the simulation's count; contacts keep that count.
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int iterations);

    virtual JointKind Kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joint>& b);

protected:
    /// Rebuilds the constraint before the next step (for settings fixed when a constraint is made).
    void Changed();
    /// Re-applies limits, motors and drives to the live constraint without rebuilding it.
    void SettingsChanged();
    /// False, after logging an error naming the object, when `finite` is false (what: the setting).
    bool Accept(bool finite, const char* what) const;

private:
    friend class Detail::World;
    Handle<Rigidbody> _connectedBody;
    Vector3 _anchor{0};
    Vector3 _axis{1, 0, 0};
    bool _autoConfigureConnectedAnchor = true;
    Vector3 _connectedAnchor{0};
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    bool _enableCollision = false;
    bool _broken = false;
    float _projectionDistance = std::numeric_limits<float>::infinity();
    int _solverIterations = 0;
    Detail::JointState* _state = nullptr; // runtime only; never shared by a copy
};

} // namespace Engine::Physics
