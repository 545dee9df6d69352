// A scripted session of the shipped game: an AI character and a hungry head face each other in the
// sandbox. The character's sensor sees the head, its tree turns on it (sight, aim, trigger), its
// pistol's bullets take the head's health down until it dies, and the dead head is
// removed after its dissolve.
#include "ScriptedSessionFixture.h"

#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;
using Core::Entity::Head::HeadContext;

constexpr float FRAME = 1.0f / 60.0f;

class AiDuelSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override {
        StartSession("ai_duel_session.json", 5);
        for (int i = 0; i < 30 && !Controller(); ++i) Application::Frame(FRAME);
        ASSERT_NE(Sandbox(), nullptr);
    }
    static void Frames(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) Application::Frame(FRAME);
    }
    /// Runs frames until `done` holds or `seconds` pass; the seconds it took, or a negative value.
    template <class F>
    static float RunUntil(float seconds, F done) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return t;
            Application::Frame(FRAME);
        }
        return done() ? seconds : -1;
    }
};

TEST_F(AiDuelSessionTest, TheCharacterSeesTheHeadAndShootsItUntilItDiesAndIsRemoved) {
    auto sandbox = Sandbox();
    auto characters = sandbox->Resolve<Core::Factory::IAiCharacterFactory>();
    auto heads = sandbox->Resolve<Core::Factory::IAiHeadFactory>();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    AiCharacterAdapter* shooter = characters->CreateObject("pistolman", {-15, 0.1f, -18}, Math::Identity());
    ASSERT_NE(shooter, nullptr);
    auto* headAdapter = dynamic_cast<Core::Entity::Head::AiHeadAdapter*>(
        heads->Create("hungry_head", {-15, 0.1f, -10}, Math::Euler(0, 180, 0)));
    ASSERT_NE(headAdapter, nullptr);
    Handle<HeadContext> head = headAdapter->CurrentContext();
    ASSERT_NE(head.Get(), nullptr);
    const float full = head->Health().CurrentHealth();
    Frames(1);
    const std::size_t headsBefore = repository->GetGenericEntities<HeadContext>().Count();
    // Nothing is seeded: the character's sensor finds the head in front of it.
    std::shared_ptr<Core::Entity::Ai::IAiTarget> headTarget;
    ASSERT_TRUE(head->TryGetAiTarget(headTarget));
    EXPECT_GE(RunUntil(3,
                       [&] {
                           return shooter->Blackboard()->GetValue<std::shared_ptr<Core::Entity::Ai::IAiTarget>>(
                                      "AiTarget") == headTarget;
                       }),
              0)
        << "the character sees the head and makes it its target";

    EXPECT_GE(RunUntil(5, [&] { return head->Health().CurrentHealth() < full; }), 0)
        << "the character's bullets reach the head";
    EXPECT_GE(RunUntil(40, [&] { return head->Health().IsDeath(); }), 0) << "the head is shot to death";
    ASSERT_NE(head.Get(), nullptr) << "a dead head stays for its dissolve";
    EXPECT_FALSE(shooter->CurrentContext()->Health().IsDeath());

    Frames(4.5f);
    EXPECT_NE(head.Get(), nullptr) << "not before its 5 s wait and 1 s dissolve";
    EXPECT_GE(RunUntil(3, [&] { return head.Get() == nullptr; }), 0) << "removed after its delay";
    EXPECT_EQ(repository->GetGenericEntities<HeadContext>().Count(), headsBefore - 1) << "and from the registry";
}

} // namespace
