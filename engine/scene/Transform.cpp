/*
 * Keeps a transform's local values, hierarchy links and lazily cached world values consistent.
 * Local setters store a value, take a new stamp and mark the subtree stale; world setters convert
 * into the parent's space and go through the local ones. Reads refresh whatever is stale from the
 * topmost stale ancestor down. SetParent combines both paths and then reports activity changes to
 * SceneManager.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
// Shared by all transforms and raised before use, so the first change gets 2, above the initial
// stamp of 1.
std::uint64_t g_stampCounter = 1;
}

// Parent, children and caches keep their defaults, so the copy starts detached and stale and
// computes its own world values.
Transform::Transform(const Transform& other)
    : Component(other), _localPosition(other._localPosition), _localRotation(other._localRotation),
      _localScale(other._localScale) {}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    _stamp = ++g_stampCounter;
    MarkWorldStale();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    _stamp = ++g_stampCounter;
    MarkWorldStale();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    _stamp = ++g_stampCounter;
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    if (_worldStale) return; // its subtree is stale already
    // A leaf needs no stack, which spares the vector's allocation on the commonest small change.
    if (_children.empty()) {
        _worldStale = true;
        _inverseStale = true;
        return;
    }
    // An explicit stack, not recursion: hierarchies may be thousands of levels deep.
    std::vector<Transform*> open{this};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (t->_worldStale) continue; // its subtree is stale already
        t->_worldStale = true;
        t->_inverseStale = true;
        open.insert(open.end(), t->_children.begin(), t->_children.end());
    }
}

void Transform::RecomputeWorld() const {
    // One transform from its local values and its parent's up-to-date world values.
    auto recomputeOwn = [](const Transform& t) {
        const Matrix4 local = glm::translate(Matrix4(1), t._localPosition) * glm::mat4_cast(t._localRotation) *
                              glm::scale(Matrix4(1), t._localScale);
        if (t._parent) {
            t._world = t._parent->_world * local;
            t._worldPosition = Vector3(t._parent->_world * Vector4(t._localPosition, 1));
            t._worldRotation = t._parent->_worldRotation * t._localRotation;
            t._lossyScale = t._parent->_lossyScale * t._localScale;
            // The newest change on the path to the root wins: own stamp 5 under a parent at 9
            // gives 9.
            t._worldStamp = std::max(t._stamp, t._parent->_worldStamp);
        } else {
            t._world = local;
            t._worldPosition = t._localPosition;
            t._worldRotation = t._localRotation;
            t._lossyScale = t._localScale;
            t._worldStamp = t._stamp;
        }
        t._worldStale = false;
    };
    // The stale ancestors first, top down, without recursion: hierarchies may be thousands of levels deep.
    if (!_parent || !_parent->_worldStale) {
        recomputeOwn(*this);
        return;
    }
    std::vector<const Transform*> chain{this};
    // Climbing can stop at the first fresh ancestor, because everything above a fresh transform is
    // fresh too. For stale B under fresh A, with this as B's child, the chain is {this, B}, and
    // the reverse walk computes B first.
    for (const Transform* p = _parent; p && p->_worldStale; p = p->_parent) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) recomputeOwn(**it);
}

Matrix4 Transform::LocalToWorld() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocal() const {
    UpdateWorld();
    // RecomputeWorld leaves this flag set, so the matrix inversion is paid for only when someone
    // asks for it, once per change.
    if (_inverseStale) {
        _worldInverse = glm::inverse(_world);
        _inverseStale = false;
    }
    return _worldInverse;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? Vector3(_parent->WorldToLocal() * Vector4(p, 1)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(WorldToLocal() * Vector4(p, 1)); }

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    SetRotation(Math::LookRotation(target - Position(), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return; // would make a cycle
    GameObject& go = GetGameObject();
    const bool wasActive = go.ActiveInHierarchy();
    // The world pose must be read before the parent changes; afterwards these calls would compute
    // it under the new parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    MarkWorldStale();
    if (parent) {
        parent->_children.push_back(this);
        SceneManager::MoveToScene(go, parent->GetGameObject().GetScene());
    } else {
        go.RefreshActiveInHierarchy();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            const Vector3 ps = parent->LossyScale();
            // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
            // becomes local 3. An axis the parent scales to 0 gets 0, avoiding a division by zero.
            SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            SetLocalScale(worldScale);
        }
    } else {
        // No local setter ran on this path, so the stamp is raised here; otherwise ChangeStamp
        // could miss the new parent.
        _stamp = ++g_stampCounter;
    }
    // Compared with the state on entry and done last, so the callbacks see the final parent and
    // pose, and a move that leaves the activity unchanged triggers neither.
    const bool isActive = go.ActiveInHierarchy();
    if (!wasActive && isActive) SceneManager::OnActivated(go);
    if (wasActive && !isActive) SceneManager::OnDeactivated(go);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index counts the remaining siblings: moving A in [A, B, C]
    // to 3 clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// Empty parts are skipped, so "a//b" and "a/" work like "a/b" and "a", and an empty path returns
// this transform. Among children of the same name the first is followed, with no return to the
// others.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto* c : current->_children)
                if (c->GetGameObject().Name() == part) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            current = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

} // namespace Engine
