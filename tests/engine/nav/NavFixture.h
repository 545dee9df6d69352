#pragma once
// The navigation tests' level: a 20 x 20 ground box with one wall box across its middle (8 wide along x,
// 1 thick, 2 high), built at test time on one layer, its mesh built from them, and a manual clock that the
// tests run in frames of 1/60 s.
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace NavTests {

using namespace Engine;
using namespace Engine::Nav;

class NavTest : public EngineTest {
protected:
    static constexpr int LEVEL_LAYER = 12;
    static constexpr float FRAME = 1.0f / 60.0f;
    /// The wall's footprint: |x| < WALL_HALF_X, |z| < WALL_HALF_Z.
    static constexpr float WALL_HALF_X = 4;
    static constexpr float WALL_HALF_Z = 0.5f;

    void SetUp() override {
        Physics::RegisterTypes();
        Nav::RegisterTypes();
        Ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        Wall = Box("Wall", {0, 1, 0}, {2 * WALL_HALF_X, 2, 2 * WALL_HALF_Z});
        settings.SetName("test/NavMeshSettings");
        ASSERT_TRUE(NavMesh::Build(settings, 1 << LEVEL_LAYER));
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LEVEL_LAYER);
        go->GetTransform().SetPosition(position);
        go->AddComponent<Physics::BoxCollider>()->SetSize(size);
        return go;
    }

    NavMeshAgent* Agent(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }

    static Vector3 PositionOf(const NavMeshAgent* agent) { return agent->GetTransform().Position(); }
    static float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static bool InsideWall(const Vector3& p) { return std::abs(p.x) < WALL_HALF_X && std::abs(p.z) < WALL_HALF_Z; }

    /// Runs frames for `seconds`, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            AdvanceClock(FRAME);
            FrameLoop::RunFrame(FRAME);
            if (each) each();
        }
    }

    NavMeshSettings settings;
    GameObject* Ground = nullptr;
    GameObject* Wall = nullptr;
};

} // namespace NavTests
