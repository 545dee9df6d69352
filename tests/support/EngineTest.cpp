/*
 * Counts the engine state alive in the process before the test's context exists and again once it
 * is gone, so a leftover fails the very test that made it.
 */
#include "support/EngineTest.h"

#include "engine/core/PhaseHooks.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <ostream>

EngineLeakCounts EngineLeakCounts::Now() {
    return {Engine::Object::ProcessLiveCount(), Engine::PhaseHooks::ProcessCount(),
            Engine::Physics::PhysicsWorld::LiveWorldCount(), Engine::EngineContext::LiveCount(),
            Engine::Nav::NavMesh::LiveCount()};
}

void PrintTo(const EngineLeakCounts& c, std::ostream* out) {
    *out << "{objects " << c.Objects << ", hooks " << c.Hooks << ", Bullet worlds " << c.BulletWorlds << ", contexts "
         << c.Contexts << ", navigation meshes and crowds " << c.NavMeshesAndCrowds << "}";
}

// The count comes first, in the initializer list, so the test's own context is not part of the
// baseline.
EngineTest::EngineTest() : _before(EngineLeakCounts::Now()) {
    _context.emplace();
    Engine::Time::Reset(testClock);
    _audio.emplace();
}

// Both members are reset by hand, since they would otherwise still be alive when the counts are
// compared.
EngineTest::~EngineTest() {
    _audio.reset();
    _context.reset();
    EXPECT_EQ(EngineLeakCounts::Now(), _before) << "the test's engine context left state behind when dropped";
}
