// A scripted session of the shipped game, headless, fed by the timeline tests/game/scripts/
// ai_population_session.json through --script: the player steps back and looks about while 25
// brawlers are made from their catalogue record by the spawn road the spawn menu uses, one every
// few frames, on a grid in front of the player. The registry and the scene must show the cap at work:
// once the removals are done at most 19 AI characters are left, the oldest brawlers are gone from the
// registry and from the scene (body and controller), the newest stays.
#include "game/ScriptedSessionFixture.h"

#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"
#include "Scripts/Core/Services/CircularCharacterDestroyingService.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;

namespace {

constexpr int SPAWNS = 25;
constexpr int FIRST_SPAWN_FRAME = 60;
constexpr int SPAWN_EVERY = 8;
/// The last spawn plus more than the 1 s dissolve and the 0.1 s wait.
constexpr int SESSION_FRAMES = FIRST_SPAWN_FRAME + SPAWNS * SPAWN_EVERY + 120;
constexpr int CAP_LEFT = 19;

class AiPopulationSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override { StartSession("ai_population_session.json", 23); }

    static std::shared_ptr<Core::Entity::Repository::IEntityRepository> Registry() {
        return Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>();
    }
    static bool AiDriven(const CharacterContext* body) {
        return body && dynamic_cast<AiCharacterAdapter*>(body->CurrentAdapter.Get());
    }
    /// The AI characters in the registry.
    static std::set<CharacterContext*> RegisteredAi() {
        std::set<CharacterContext*> out;
        for (auto* body : Registry()->GetGenericEntities<CharacterContext>())
            if (AiDriven(body)) out.insert(body);
        return out;
    }
    /// The catalogue record of the brawler, as the spawn menu offers it.
    static const Db::ObjectData* BrawlerRecord() {
        for (const auto& so : Sandbox()->Resolve<Db::IObjectsData>()->CharactersData())
            if (so && so->ObjectData() && so->ObjectData()->Id() == "brawler") return so->ObjectData();
        return nullptr;
    }
    /// Makes a brawler at `at` through the spawn road and gives back the body it added.
    static CharacterContext* SpawnBrawler(const Vector3& at) {
        const std::set<CharacterContext*> before = RegisteredAi();
        Sandbox()->Resolve<Core::Factory::IAdapterStrategyFactory>()->CreateObject(BrawlerRecord(), at,
                                                                                   Math::Identity());
        for (auto* body : RegisteredAi())
            if (!before.count(body)) return body;
        return nullptr;
    }
};

TEST_F(AiPopulationSessionTest, TwentyFiveSpawnedBrawlersLeaveAtMostNineteenAiCharactersInRegistryAndScene) {
    std::vector<Handle<CharacterContext>> bodies;
    std::vector<Handle<AiCharacterAdapter>> controllers;
    int mostCounted = 0;
    for (int frame = 1; frame <= SESSION_FRAMES; ++frame) {
        Application::Frame(1.0f / 60.0f);
        if (!Sandbox()) continue;
        if (frame == FIRST_SPAWN_FRAME) {
            ASSERT_NE(BrawlerRecord(), nullptr) << "the catalogue offers the brawler";
        }
        const int index = (frame - FIRST_SPAWN_FRAME) / SPAWN_EVERY;
        if (frame >= FIRST_SPAWN_FRAME && (frame - FIRST_SPAWN_FRAME) % SPAWN_EVERY == 0 && index < SPAWNS) {
            auto* controller = Controller();
            ASSERT_NE(controller, nullptr);
            const Vector3 origin = controller->GetTransform().Position();
            const Vector3 at = origin + Vector3(static_cast<float>(index % 5) * 1.5f - 3, 0.2f,
                                                4 + static_cast<float>(index / 5) * 1.5f);
            CharacterContext* body = SpawnBrawler(at);
            ASSERT_NE(body, nullptr) << "spawn " << index << " made an AI character";
            bodies.emplace_back(body);
            controllers.emplace_back(dynamic_cast<AiCharacterAdapter*>(body->CurrentAdapter.Get()));
        }
        mostCounted =
            std::max(mostCounted, Sandbox()->Resolve<Core::Services::CircularCharacterDestroyingService>()->Count());
    }
    ASSERT_EQ(static_cast<int>(bodies.size()), SPAWNS);
    EXPECT_LE(mostCounted, CAP_LEFT) << "after each addition at most 19 stay counted";

    const std::set<CharacterContext*> left = RegisteredAi();
    EXPECT_LE(static_cast<int>(left.size()), CAP_LEFT);
    int inScene = 0;
    for (auto* body : SceneManager::FindObjectsOfType<CharacterContext>(true))
        if (AiDriven(body)) ++inScene;
    EXPECT_LE(inScene, CAP_LEFT) << "the removed bodies left the scene";

    // Every brawler that left the registry left the scene too, body and controller; the oldest is one.
    int removed = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i] && left.count(bodies[i].Get())) continue;
        ++removed;
        EXPECT_FALSE(bodies[i]) << "brawler " << i << "'s body is gone from the scene";
        EXPECT_FALSE(controllers[i]) << "brawler " << i << "'s controller is gone from the scene";
    }
    EXPECT_GE(removed, SPAWNS - CAP_LEFT);
    EXPECT_FALSE(bodies.front()) << "the oldest brawler went first";
    const CharacterContext* newest = bodies.back().Get();
    ASSERT_NE(newest, nullptr) << "the newest brawler stays";
    EXPECT_TRUE(left.count(const_cast<CharacterContext*>(newest)));
}

} // namespace
