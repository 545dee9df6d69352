/*
 * Paints decals from a pool, moving them between a live list ordered by age and a free list of
 * switched-off decals. Paint takes a free decal or creates one while there is room, and otherwise
 * reuses the oldest live one. Expiry, clearing and a lowered limit send decals back through
 * Release. Both lists hold handles because other code may destroy a decal, so entries are checked
 * before reuse.
 */
#include "engine/decals/DecalPainter.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine::Decals {

void DecalStyle::Reflect(TypeBuilder<DecalStyle>& t) {
    t.Field("size", &DecalStyle::Size)
        .Field("tint", &DecalStyle::Tint)
        .Field("texture", &DecalStyle::Texture)
        .Field("lifetime", &DecalStyle::Lifetime);
}

void RandomColorModifier::Reflect(TypeBuilder<RandomColorModifier>& t) {
    t.Field("from", &RandomColorModifier::From).Field("to", &RandomColorModifier::To);
}

void DecalPainter::Reflect(TypeBuilder<DecalPainter>& t) {
    t.Field("maxCount", &DecalPainter::_maxCount)
        .Field("surfaceOffset", &DecalPainter::_surfaceOffset)
        .Field("style", &DecalPainter::_style)
        .Field("modifiers", &DecalPainter::_modifiers);
}

// Only the settings are copied. Sharing the lists would let two painters reuse and destroy the
// same decals.
DecalPainter::DecalPainter(const DecalPainter& other)
    : Component(other), _maxCount(other._maxCount), _surfaceOffset(other._surfaceOffset), _style(other._style),
      _modifiers(other._modifiers) {}

namespace {

Color Modified(Color tint, const std::vector<RandomColorModifier>& modifiers) {
    for (const RandomColorModifier& m : modifiers) {
        // One draw serves all four channels, which keeps the factor on the line between the two
        // colours. With From.r 0.5, To.r 1 and t 0.5 the factor is 0.75, so a red of 0.4 becomes
        // 0.3. Further modifiers multiply the result again.
        const float t = Random::Value();
        tint.r *= m.From.r + (m.To.r - m.From.r) * t;
        tint.g *= m.From.g + (m.To.g - m.From.g) * t;
        tint.b *= m.From.b + (m.To.b - m.From.b) * t;
        tint.a *= m.From.a + (m.To.a - m.From.a) * t;
    }
    return tint;
}

} // namespace

void DecalPainter::SetMaxCount(int count) {
    _maxCount = std::max(count, 1);
    // Lowering the limit takes effect at once: with five live decals and a new limit of 3, the two
    // oldest are released.
    while (static_cast<int>(_live.size()) > _maxCount) {
        Release(_live.front().Decal.Get());
        _live.pop_front();
    }
}

Render::Decal* DecalPainter::TakeDecal() {
    while (!_free.empty()) {
        Render::Decal* d = _free.back().Get();
        _free.pop_back();
        // Handles to destroyed decals are simply dropped, and the search goes on until a usable
        // one turns up or the pool is empty.
        if (d && !d->IsDestroyRequested()) return d;
    }
    GameObject* go = GameObject::Create("Decal", gameObject() ? gameObject()->GetScene() : nullptr);
    go->SetLayer(gameObject() ? gameObject()->Layer() : 0);
    return go->AddComponent<Render::Decal>();
}

void DecalPainter::Release(Render::Decal* decal) {
    // Works on the free list only; the caller must take the entry out of the live list, or the
    // decal would be in both.
    if (!decal || decal->IsDestroyRequested()) return;
    decal->GetGameObject().SetActive(false);
    _free.push_back(decal);
}

Render::Decal* DecalPainter::Paint(const Vector3& position, const Vector3& normal, const DecalStyle& style) {
    // Drop entries whose decal was destroyed from outside, then make room by recycling the oldest.
    std::erase_if(_live, [](const LiveDecal& l) { return !l.Decal || l.Decal->IsDestroyRequested(); });
    Render::Decal* decal = nullptr;
    // The limit is clamped again because reflection binds the field directly, bypassing
    // SetMaxCount. With a limit of 0 and no live decals, front() would be called on an empty
    // deque.
    if (static_cast<int>(_live.size()) >= std::max(_maxCount, 1)) {
        // The purge above guarantees that this handle still points to a decal.
        decal = _live.front().Decal.Get();
        _live.pop_front();
    } else {
        decal = TakeDecal();
    }

    Vector3 n = Math::Normalize(normal);
    if (n == Vector3(0)) n = Math::Up;
    const float spin = Random::Range(0.0f, 360.0f);
    decal->SetNormal(n);
    decal->SetAngle(spin);
    decal->SetSize(style.Size);
    decal->SetTint(Modified(style.Tint, _modifiers));
    decal->SetTexture(style.Texture);
    // The object's +Z is the normal, turned by the spin about it, so its pose alone places the quad.
    const Vector3 helper = std::abs(n.y) < 0.99f ? Math::Up : Math::Forward;
    const Quaternion facing = Math::AngleAxis(spin, n) * Math::LookRotation(n, helper);
    decal->GetTransform().SetPositionAndRotation(position + n * _surfaceOffset, facing);
    decal->GetGameObject().SetActive(true);

    // A lifetime of 3 painted at game time 10 expires at 13; -1 marks a decal that never expires.
    // Because this is game time, a time scale of 0 also halts expiry.
    const double expires = style.Lifetime > 0 ? Time::GameTime() + style.Lifetime : -1.0;
    _live.push_back({decal, expires});
    return decal;
}

Render::Decal* DecalPainter::PaintOnSurface(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, const DecalStyle& style) {
    Physics::RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, maxDistance, layerMask, Physics::QueryTriggerInteraction::Ignore))
        return nullptr;
    return Paint(hit.Point, hit.Normal, style);
}

// Entries destroyed from outside stay in the live list until the next Paint or ExpireDecals, so
// they are filtered out here.
std::vector<Render::Decal*> DecalPainter::LiveDecals() const {
    std::vector<Render::Decal*> out;
    for (const LiveDecal& l : _live)
        if (Render::Decal* d = l.Decal.Get(); d && !d->IsDestroyRequested()) out.push_back(d);
    return out;
}

int DecalPainter::LiveCount() const { return static_cast<int>(LiveDecals().size()); }

void DecalPainter::Clear() {
    for (const LiveDecal& l : _live) Release(l.Decal.Get());
    _live.clear();
}

void DecalPainter::ExpireDecals(double now) {
    std::erase_if(_live, [this, now](const LiveDecal& l) {
        if (!l.Decal || l.Decal->IsDestroyRequested()) return true;
        if (l.ExpiresAt < 0 || now < l.ExpiresAt) return false;
        // Release adds to the free list and leaves the live list alone, so it can be called while
        // erase_if is walking that list.
        Release(l.Decal.Get());
        return true;
    });
}

void DecalPainter::Update() { ExpireDecals(Time::GameTime()); }

void DecalPainter::OnDestroy() {
    // The decals sit on root objects of their own, so destroying the painter's object would not
    // take them along.
    for (const LiveDecal& l : _live)
        if (Render::Decal* d = l.Decal.Get()) SceneManager::Destroy(d->gameObject());
    for (const Handle<Render::Decal>& h : _free)
        if (Render::Decal* d = h.Get()) SceneManager::Destroy(d->gameObject());
    _live.clear();
    _free.clear();
}

} // namespace Engine::Decals
