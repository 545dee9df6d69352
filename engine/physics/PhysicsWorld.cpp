/*
 * Static front of the simulation. Settings live in World::Config(), which can be read and written
 * before any world exists; everything else goes to World::Find() and does nothing, or returns 0,
 * when there is none.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/World.h"

namespace Engine::Physics {

using Detail::World;

Vector3 PhysicsWorld::Gravity() { return World::Config().Gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    World::Config().Gravity = gravity;
    // The setting is stored first because ApplyGravity takes no argument.
    if (World* w = World::Find()) w->ApplyGravity();
}

bool PhysicsWorld::QueriesHitTriggers() { return World::Config().QueriesHitTriggers; }

// Nothing is pushed to the world: queries read this setting when they build their filter.
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { World::Config().QueriesHitTriggers = hit; }

int PhysicsWorld::SolverIterations() { return World::Config().SolverIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
    // Counts below 1 become 1, so -3 is stored as 1.
    World::Config().SolverIterations = iterations < 1 ? 1 : iterations;
    if (World* w = World::Find()) w->ApplySolverIterations();
}

void PhysicsWorld::SyncTransforms() {
    if (World* w = World::Find()) w->SyncFromTransforms();
}

void PhysicsWorld::Step(float dt) {
    if (World* w = World::Find()) w->Step(dt);
}

std::uint64_t PhysicsWorld::StepCount() {
    World* w = World::Find();
    return w ? w->StepCount() : 0;
}

int PhysicsWorld::BodyCount() {
    World* w = World::Find();
    if (!w) return 0;
    // Builds what is still pending so the count includes it.
    w->Flush();
    return w->BodyCount();
}

double PhysicsWorld::InternalStepSeconds() {
    World* w = World::Find();
    return w ? w->InternalStepSeconds() : 0;
}

void PhysicsWorld::ResetStepTiming() {
    if (World* w = World::Find()) w->ResetStepTiming();
}

int PhysicsWorld::LiveWorldCount() { return World::LiveCount(); }

void PhysicsWorld::Reset() {
    World::Destroy();
    World::Config() = Detail::Settings{};
}

} // namespace Engine::Physics
