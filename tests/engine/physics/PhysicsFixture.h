/*
 * Runs physics tests through whole engine frames, each lasting one fixed time step, so a test
 * advances the world by a known number of steps. The builders place an object and set its layer
 * before adding its collider and, for a positive mass, its rigidbody; they hand back raw pointers
 * that the fixture does not keep. A test steps the world and then reads the objects, or a
 * ContactLog it attached, whose list grows as callbacks arrive. A derived fixture with its own
 * SetUp calls this one first, because component types are registered there.
 */
#pragma once
// Shared set-up for the physics tests: a fresh scene, simulation and manual clock per test, builders
// for simple bodies, and a component that records the contact and trigger callbacks it receives.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PhysicsTests {

using namespace Engine;
using namespace Engine::Physics;

/// Records every contact and trigger callback of its object.
class ContactLog : public Component {
public:
    // The other object's name is copied as text, so an entry can still be matched by name once
    // that object is gone.
    struct Entry {
        std::string Kind; // "enter", "exit", "trigger-enter", "trigger-exit"
        std::string Other;
        Collision Data;
    };
    // Entries are appended in the order the callbacks arrive and are not cleared here, so counts
    // cover the component's whole life.
    std::vector<Entry> Entries;

    void OnCollisionEnter(const Collision& c) override { Entries.push_back({"enter", Name(c.Collider), c}); }
    void OnCollisionExit(const Collision& c) override { Entries.push_back({"exit", Name(c.Collider), c}); }
    // Trigger callbacks carry no contact, so Data stays default-constructed for both trigger
    // kinds.
    void OnTriggerEnter(Collider& other) override { Entries.push_back({"trigger-enter", Name(&other), {}}); }
    void OnTriggerExit(Collider& other) override { Entries.push_back({"trigger-exit", Name(&other), {}}); }

    // An empty `other` matches every name. After entering "Ground" and "Crate", Count("enter") is
    // 2 and Count("enter", "Ground") is 1.
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (auto& e : Entries)
            if (e.Kind == kind && (other.empty() || e.Other == other)) ++n;
        return n;
    }
    // The pointer leads into Entries, so a callback recorded later may reallocate the list and
    // leave it dangling. Read it before stepping again.
    const Entry* First(const std::string& kind) const {
        for (auto& e : Entries)
            if (e.Kind == kind) return &e;
        return nullptr;
    }

private:
    static std::string Name(const Collider* c) { return c && c->gameObject() ? c->gameObject()->Name() : "?"; }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override { RegisterTypes(); }

    /// Runs `count` frames of one physics step each.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(Time::FixedDeltaTime());
    }

    // Position and layer are set before a builder adds components, so colliders and bodies start
    // out in the right place.
    static GameObject* Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    /// A box collider, static unless `mass` > 0.
    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, float mass = 0,
                           int layer = 0) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        // With a mass of 0 or less no Rigidbody is added, and BodyOf then returns null for the
        // object.
        if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }
    // The same mass rule as Box: static unless `mass` > 0.
    static GameObject* Ball(const std::string& name, const Vector3& position, float radius, float mass = 0,
                            int layer = 0) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }
    // One unit thick and centred at -0.5, so its top face is at y = 0, and it reaches 20 units
    // from the origin along X and Z.
    static GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    static Rigidbody* BodyOf(GameObject* go) { return go->GetComponent<Rigidbody>(); }
};

// The limit is inclusive. A NaN in either vector makes the length NaN, the comparison false and
// the result a failure, so a poisoned position cannot pass as near.
inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    if (glm::length(actual - expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

} // namespace PhysicsTests
