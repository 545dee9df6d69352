#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {
namespace {
std::uint64_t g_stampCounter = 1;
}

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
    _worldStale = true;
    _inverseStale = true;
    for (Transform* c : _children) c->MarkWorldStale();
}

void Transform::RecomputeWorld() const {
    const Matrix4 local = glm::translate(Matrix4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4(1), _localScale);
    if (_parent) {
        _parent->UpdateWorld();
        _world = _parent->_world * local;
        _worldPosition = Vector3(_parent->_world * Vector4(_localPosition, 1));
        _worldRotation = _parent->_worldRotation * _localRotation;
        _lossyScale = _parent->_lossyScale * _localScale;
        _worldStamp = std::max(_stamp, _parent->_worldStamp);
    } else {
        _world = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
        _worldStamp = _stamp;
    }
    _worldStale = false;
}

Matrix4 Transform::LocalToWorld() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocal() const {
    UpdateWorld();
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
            SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            SetLocalScale(worldScale);
        }
    } else {
        _stamp = ++g_stampCounter;
    }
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
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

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

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

} // namespace Engine
