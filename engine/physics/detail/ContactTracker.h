#pragma once
// Contact and trigger pairs from one step to the next (internal to the physics facility). After each
// step the dispatcher's manifolds are read into collider pairs and diffed against the last step's
// pairs: new pairs raise enter callbacks on both sides, vanished pairs raise exit callbacks.
//
// A solid pair starts touching when a contact point has closed (distance <= 0) or carried impulse, and
// stays touching while its manifolds keep any point (hysteresis against flicker at rest). A trigger pair
// starts overlapping when a point has closed and stays while any point is kept. Pairs of two bodies that
// are both asleep or static are carried over unchanged without reading their manifolds.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace Engine {
class Collider;
}

namespace Engine::Physics::Detail {

struct ColliderState;

class ContactTracker {
public:
    /// Diffs the manifolds against the last step and runs the enter and exit callbacks.
    void Update(btCollisionDispatcher& dispatcher);
    /// Drops every pair of a collider leaving the simulation, without callbacks.
    void Forget(const ColliderState* collider);
    void Clear();
    /// Pairs touching or overlapping after the last step.
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct Pair {
        std::uint64_t KeyA = 0, KeyB = 0; // collider serials, KeyA < KeyB
        ColliderState* A = nullptr;
        ColliderState* B = nullptr;
        bool Trigger = false;
    };
    struct Reading {
        Pair Key;
        bool Any = false;   // some point is kept
        bool Enter = false; // some point closed or pushed
        int Count = 0;
        Vector3 Impulse{0}; // on A
        Vector3 Point{0};
        Vector3 Normal{0}; // towards A
    };
    struct Event {
        Handle<Engine::Collider> A, B;
        bool Enter = false;
        bool Trigger = false;
        Reading Data;
        Vector3 VelocityA{0}, VelocityB{0};
    };

    void Read(btCollisionDispatcher& dispatcher);
    void Diff();
    void Deliver();
    static bool Asleep(const ColliderState* collider);

    std::vector<Pair> _pairs; // sorted by (KeyA, KeyB)
    std::vector<Reading> _readings;
    std::vector<Pair> _next;
    std::vector<Event> _events;
};

} // namespace Engine::Physics::Detail
