#pragma once
// Position, rotation and scale of a game object, and the parent-child hierarchy.
//
// World values (matrix, position, rotation, lossy scale, change stamp) are cached per transform and
// recomputed on the first read after a change. A change of the local values or of the parent marks the
// transform and its whole subtree stale, so a child sees every change of an ancestor; a stale transform's
// descendants are all stale, which lets the marking stop at one already stale. Main thread only.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    Vector3 Position() const {
        UpdateWorld();
        return _worldPosition;
    }
    Quaternion Rotation() const {
        UpdateWorld();
        return _worldRotation;
    }
    /// World scale as the product of the local scales (ignores skew).
    Vector3 LossyScale() const {
        UpdateWorld();
        return _lossyScale;
    }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Right() const { return Rotation() * Math::Right; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    void SetForward(const Vector3& f) { SetRotation(Math::LookRotation(f)); }

    /// Local-to-world matrix.
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
    void Rotate(const Quaternion& delta) { SetRotation(delta * Rotation()); }
    void LookAt(const Vector3& target, const Vector3& up = Math::Up);

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Finds a descendant by a "/"-separated path of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    /// Increases on every change of this transform or any ancestor.
    std::uint64_t ChangeStamp() const {
        UpdateWorld();
        return _worldStamp;
    }

private:
    friend class SceneManager;
    friend class GameObject;
    /// Marks this transform and its subtree stale after a change of its local values or its parent.
    void MarkWorldStale();
    /// Brings the cached world values up to date, ancestors first.
    void UpdateWorld() const {
        if (_worldStale) RecomputeWorld();
    }
    void RecomputeWorld() const;

    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _stamp = 1; // last change of the local values or the parent

    // Cached world values, valid while !_worldStale.
    mutable Matrix4 _world{1};
    mutable Matrix4 _worldInverse{1}; // valid while !_inverseStale
    mutable Vector3 _worldPosition{0};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable Vector3 _lossyScale{1};
    mutable std::uint64_t _worldStamp = 1; // the latest _stamp of this transform and its ancestors
    mutable bool _worldStale = true;
    mutable bool _inverseStale = true;
};

} // namespace Engine
