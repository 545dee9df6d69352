// Binding controllers to bodies: a body takes one controller for good; a refused binding leaves every
// controller and body as it was and announces nothing.
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/GameTypes.h"

#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;

/// Each step binds controller `first` to body `second`.
struct BindingCase {
    const char* Name;
    // Steps run in order, as pairs of controller and body: {1, 0} asks controller 1 to take body
    // 0.
    std::vector<std::pair<int, int>> Steps;
    /// The controller index driving each body at the end (-1: none).
    std::array<int, 2> Drivers;
    /// How many bindings each controller announced.
    std::array<int, 2> Announced;
    // Each refused step is expected to log exactly one error.
    int Refusals;

    friend void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.Name; }
};

class ControllerBindingTest : public EngineTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    // Component types must be registered before the tests add them to objects.
    void SetUp() override { Game::RegisterTypes(); }
};

TEST_P(ControllerBindingTest, ARefusedBindingChangesNothingAndIsNotAnnounced) {
    const BindingCase& c = GetParam();
    std::array<CharacterContext*, 2> bodies{};
    std::array<AiCharacterAdapter*, 2> controllers{};
    std::array<std::vector<CharacterContext*>, 2> announced;
    // Declared after `announced`, which the callbacks write to by reference, so these handles are
    // released first when the test ends.
    std::vector<Rx::DisposablePtr> subscriptions;
    for (int i = 0; i < 2; ++i) {
        bodies[i] = GameObject::Create("Body" + std::to_string(i))->AddComponent<CharacterContext>();
        controllers[i] = GameObject::Create("Controller" + std::to_string(i))->AddComponent<AiCharacterAdapter>();
        // `ContextChanged` is null until `Init` has run, so this must precede the subscription.
        controllers[i]->Init();
        // The index is captured by value because the loop variable changes, while the lists are
        // shared by reference.
        subscriptions.push_back(controllers[i]->ContextChanged()->Subscribe(
            [&announced, i](CharacterContext* b) { announced[i].push_back(b); }));
    }
    // Opened after the setup, so the error count covers the binding steps alone.
    LogCapture log;
    for (auto [controller, body] : c.Steps) controllers[controller]->SetEntityContext(bodies[body]);

    EXPECT_EQ(log.Count(LogLevel::Error), c.Refusals);
    for (int b = 0; b < 2; ++b) {
        // A driver of -1 means the body must have neither an adapter nor the occupied flag.
        auto* expected = c.Drivers[b] < 0 ? nullptr : controllers[c.Drivers[b]];
        EXPECT_EQ(bodies[b]->Adapter(), expected) << "body " << b;
        EXPECT_EQ(bodies[b]->IsOcupiedByAdapter, expected != nullptr) << "body " << b;
        if (expected) {
            // The link is checked from both ends, since a refusal that changed just one side would
            // leave the pair inconsistent.
            EXPECT_EQ(expected->CurrentContext(), bodies[b]) << "body " << b;
        }
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(static_cast<int>(announced[i].size()), c.Announced[i]) << "controller " << i;
        for (auto* b : announced[i]) EXPECT_EQ(b, controllers[i]->CurrentContext()) << "only its own binding";
    }
    if (c.Refusals > 0) {
        EXPECT_TRUE(log.Contains("Try add adapter on ocupied context ", LogLevel::Error));
    }
}

// In the last case controller 0 holds body 0, controller 1 holds body 1, and controller 0 then
// asks for body 1. It is refused and must keep body 0, so the drivers stay {0, 1} with one
// announcement each. Asking again for its own body also counts as a refusal, not as a silent
// success.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerBindingTest,
    ::testing::Values(BindingCase{"OneControllerOneBody", {{0, 0}}, {0, -1}, {1, 0}, 0},
                      BindingCase{"SecondControllerOnATakenBody", {{0, 0}, {1, 0}}, {0, -1}, {1, 0}, 1},
                      BindingCase{"ItsOwnBodyAgain", {{0, 0}, {0, 0}}, {0, -1}, {1, 0}, 1},
                      BindingCase{"AnotherControllersBody", {{0, 0}, {1, 1}, {0, 1}}, {0, 1}, {1, 1}, 1}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
