/*
 * Turns the manifolds a physics step leaves behind into enter and exit callbacks on the components
 * of both colliders. Update runs three stages in a fixed order, each feeding on the list the one
 * before it filled: manifolds become one reading per collider pair, readings are merged with the
 * pairs of the last step into events, and the events are delivered. Readings and pairs share one
 * sort order, which lets the merge run in a single pass. Both hold raw collider states, so a
 * collider must go through Forget before its state is freed.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine::Physics::Detail {
namespace {

// Orders by the first serial, then by the second: (2, 9) comes before (3, 1). The sort in Read and
// the merge in Diff must agree on this order, or a lasting pair would be reported as ended and
// begun again.
bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Uses the velocity saved before the step, because the solver has already changed the current one
// when contacts are read. A collider without an owning body counts as at rest.
Vector3 VelocityOf(const ColliderState* c) { return c && c->Owner ? ToVec(c->Owner->PreStepVelocity) : Vector3(0); }

/// The objects whose components hear about a collider: its own, and its rigidbody's when that differs.
void Receivers(Collider& collider, GameObject*& first, GameObject*& second) {
    first = collider.gameObject();
    Rigidbody* body = collider.AttachedRigidbody();
    // Null when both are the same object, so its components are not told twice.
    second = body && body->gameObject() != first ? body->gameObject() : nullptr;
}

template <class Fn>
void ForEachReceiver(Collider& collider, const char* what, Fn&& call) {
    GameObject* objects[2] = {nullptr, nullptr};
    Receivers(collider, objects[0], objects[1]);
    // Handles are gathered before the first call, since a callback may add or remove components
    // and so upset a loop over Components().
    std::vector<Handle<Component>> components;
    for (GameObject* go : objects) {
        if (!go) continue;
        for (auto& c : go->Components()) components.emplace_back(c.get());
    }
    for (auto& h : components) {
        Component* c = h.Get();
        // Tested right before each call, as an earlier callback may have destroyed or disabled
        // this component.
        if (!c || !c->Enabled() || c->IsDestroyRequested()) continue;
        SafeCall(what, c, [&] { call(*c); });
    }
}

} // namespace

// A collider with no place in the simulation does not count as asleep, so a pair of it that goes
// unread ends.
bool ContactTracker::Asleep(const ColliderState* c) {
    return c && c->Where && c->Where->Object && !c->Where->Object->isActive();
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Read(dispatcher);
    Diff();
    Deliver();
}

void ContactTracker::Read(btCollisionDispatcher& dispatcher) {
    _readings.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* objA = manifold->getBody0();
        const btCollisionObject* objB = manifold->getBody1();
        if (!objA->isActive() && !objB->isActive()) continue; // carried over from the last step
        const Proxy* proxyA = World::ProxyOf(objA);
        const Proxy* proxyB = World::ProxyOf(objB);
        if (!proxyA || !proxyB) continue;
        const bool trigger = proxyA->Trigger || proxyB->Trigger;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            ColliderState* a = proxyA->ColliderAt(p.m_index0);
            ColliderState* b = proxyB->ColliderAt(p.m_index1);
            // A null side is a part whose collider has left (World::Unregister empties its slot).
            if (!a || !b || a == b) continue;
            Vector3 normal = ToVec(p.m_normalWorldOnB); // points from B towards A
            // Ordering by serial gives a pair the same key whichever body Bullet lists first. With
            // serials 7 and 3, the collider with 3 becomes A and the normal is turned to point
            // towards it.
            const bool swap = b->Serial < a->Serial;
            if (swap) {
                std::swap(a, b);
                normal = -normal;
            }
            // Consecutive points of one pair extend the last reading. A pair that turns up again
            // later gets a second reading, which is merged after the sort.
            if (_readings.empty() || _readings.back().Key.A != a || _readings.back().Key.B != b) {
                Reading r;
                r.Key = Pair{a->Serial, b->Serial, a, b, trigger};
                _readings.push_back(r);
            }
            Reading& r = _readings.back();
            const float impulse = trigger ? 0.0f : p.getAppliedImpulse();
            // The first point alone supplies position and normal; the impulse is summed over all
            // points.
            if (r.Count == 0) {
                r.Point = 0.5f * (ToVec(p.getPositionWorldOnA()) + ToVec(p.getPositionWorldOnB()));
                r.Normal = normal;
            }
            ++r.Count;
            r.Any = true;
            r.Enter = r.Enter || p.getDistance() <= 0 || impulse > 0;
            r.Impulse += normal * impulse;
        }
    }
    std::sort(_readings.begin(), _readings.end(), [](const Reading& x, const Reading& y) {
        return KeyLess(x.Key.KeyA, x.Key.KeyB, y.Key.KeyA, y.Key.KeyB);
    });
    // One reading per pair: manifolds of compound parts may repeat a pair.
    std::size_t out = 0;
    // Compacts in place: `out` never passes `i`, so no reading is overwritten before it is looked
    // at. P, P, Q becomes P, Q with the counts and impulses of both P readings added up.
    for (std::size_t i = 0; i < _readings.size(); ++i) {
        if (out > 0 && _readings[out - 1].Key.A == _readings[i].Key.A &&
            _readings[out - 1].Key.B == _readings[i].Key.B) {
            Reading& into = _readings[out - 1];
            into.Enter = into.Enter || _readings[i].Enter;
            into.Count += _readings[i].Count;
            into.Impulse += _readings[i].Impulse;
            continue;
        }
        _readings[out++] = _readings[i];
    }
    _readings.resize(out);
}

// Merges two lists sorted by key. With old pairs (1,2), (1,5) and readings (1,5), (2,3): (1,2)
// ends unless both sides sleep, (1,5) stays, and (2,3) begins if one of its points has closed or
// pushed.
void ContactTracker::Diff() {
    _next.clear();
    _events.clear();
    auto addEvent = [&](const Pair& pair, bool enter, const Reading* data) {
        Event e;
        e.A = pair.A->Component;
        e.B = pair.B->Component;
        e.Enter = enter;
        e.Trigger = pair.Trigger;
        // Exit events pass no reading, so their impulse, point, normal and contact count stay
        // zero.
        if (data) e.Data = *data;
        e.VelocityA = VelocityOf(pair.A);
        e.VelocityB = VelocityOf(pair.B);
        _events.push_back(std::move(e));
    };
    std::size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _readings.size()) {
        const bool hasOld = i < _pairs.size();
        const bool hasNew = j < _readings.size();
        const Pair* old = hasOld ? &_pairs[i] : nullptr;
        const Reading* now = hasNew ? &_readings[j] : nullptr;
        if (old && now && old->KeyA == now->Key.KeyA && old->KeyB == now->Key.KeyB) {
            // The new key replaces the old one, so a changed Trigger flag raises no event now but
            // decides which exit callback the pair gets later.
            if (now->Any) _next.push_back(now->Key);
            else addEvent(*old, false, nullptr);
            ++i, ++j;
        } else if (old && (!now || KeyLess(old->KeyA, old->KeyB, now->Key.KeyA, now->Key.KeyB))) {
            // Not read this step: still there when both sides sleep, else it ended.
            if (Asleep(old->A) && Asleep(old->B)) _next.push_back(*old);
            else addEvent(*old, false, nullptr);
            ++i;
        } else {
            // A pair whose points are near but not closed is not remembered, so it is judged
            // afresh at the next step.
            if (now->Enter) {
                _next.push_back(now->Key);
                addEvent(now->Key, true, now);
            }
            ++j;
        }
    }
    // The merge emits keys in ascending order, which keeps `_pairs` sorted for the next Diff.
    _pairs.swap(_next);
}

void ContactTracker::Deliver() {
    // Callbacks may destroy, disable or add colliders; the events hold handles and copies only.
    auto events = std::move(_events);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _events.clear();
    for (const Event& e : events) {
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        if (!a || !b) continue;
        if (e.Trigger) {
            const char* what = e.Enter ? "OnTriggerEnter" : "OnTriggerExit";
            ForEachReceiver(*a, what, [&](Component& c) {
                // The other collider is looked up again for each receiver, because the receiver
                // before may have destroyed it.
                if (Collider* other = e.B.Get()) e.Enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
            });
            ForEachReceiver(*b, what, [&](Component& c) {
                if (Collider* other = e.A.Get()) e.Enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
            });
            continue;
        }
        const char* what = e.Enter ? "OnCollisionEnter" : "OnCollisionExit";
        // Builds the contact as one side sees it. The reading holds impulse and normal for A, so B
        // gets them negated: (0, 5, 0) on A is (0, -5, 0) on B.
        auto side = [&](Collider& self, Collider& other, float sign, const Vector3& selfVelocity,
                        const Vector3& otherVelocity) {
            Collision c;
            c.ThisCollider = &self;
            c.Collider = &other;
            c.Rigidbody = other.AttachedRigidbody();
            c.Impulse = sign * e.Data.Impulse;
            c.Point = e.Data.Point;
            c.Normal = sign * e.Data.Normal;
            c.RelativeVelocity = otherVelocity - selfVelocity;
            c.ContactCount = e.Data.Count;
            return c;
        };
        const Collision forA = side(*a, *b, 1.0f, e.VelocityA, e.VelocityB);
        const Collision forB = side(*b, *a, -1.0f, e.VelocityB, e.VelocityA);
        ForEachReceiver(*a, what, [&](Component& c) {
            if (!e.B.Get()) return;
            e.Enter ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA);
        });
        // The callbacks of A may have destroyed either collider, and `forB` holds raw pointers to
        // both.
        if (!e.A.Get() || !e.B.Get()) continue;
        ForEachReceiver(*b, what, [&](Component& c) {
            if (!e.A.Get()) return;
            e.Enter ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB);
        });
    }
}

// `_next` may still hold swapped-out pairs of this collider, but Diff clears it before use.
// Deliver walks its own local list, so a callback may end up here without disturbing it.
void ContactTracker::Forget(const ColliderState* collider) {
    std::erase_if(_pairs, [collider](const Pair& p) { return p.A == collider || p.B == collider; });
    std::erase_if(_readings, [collider](const Reading& r) { return r.Key.A == collider || r.Key.B == collider; });
}

void ContactTracker::Clear() {
    _pairs.clear();
    _readings.clear();
    _next.clear();
    _events.clear();
}

} // namespace Engine::Physics::Detail
