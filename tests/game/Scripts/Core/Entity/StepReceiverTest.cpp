// Step sounds from a scripted stand-in of the procedural legs, bound to the receiver in template data.
#include "engine/scene/FieldTraits.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/StepReceiver.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ragdoll/StepEvent.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Reflection.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Engine;
using Core::Entity::EntityContext;
using Engine::Ragdoll::LegStep;

/// Raises the step event the way the procedural legs do.
class ScriptedLegs final : public Component {
public:
    void Step(const Vector3& position) {
        // Position is the one field filled in; the rest of LegStep keeps its defaults. The tests
        // read sound counts right after Step returns, so they rely on the listeners having run
        // inside Invoke.
        LegStep step;
        step.Position = position;
        OnStep.Invoke(step);
    }
    // Feeds two kinds of listener: the receiver bound through the reflected field in the template
    // JSON, and code that subscribes through AsObservable.
    Ragdoll::StepEvent OnStep;
    static void Reflect(TypeBuilder<ScriptedLegs>& b) { b.Field("OnStep", &ScriptedLegs::OnStep); }
};

class StepReceiverTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        // SetUp runs once per test while the type registry outlives a single test, so the static
        // flag keeps the component from being registered a second time. Its registered name must
        // match the "type" used in the Walker JSON.
        static bool registered = false;
        if (!registered) TypeRegistry::RegisterComponent<ScriptedLegs>("TestScriptedLegs");
        registered = true;
        Async::Scheduler::Install();
        Di::ContainerBuilder builder;
        builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
        container = builder.Build();
    }
    void TearDown() override { container->Dispose(); }

    /// A walker template whose legs name its step receiver as their listener; `clips` is the JSON list.
    GameObject* Walker(const std::string& clips) {
        // `clips` is spliced in unescaped, so it has to be a complete JSON array such as
        // ["footstep"] or [].
        content.Write("templates/Walker", R"({"name": "Walker", "components": [
            {"type": "EntityContext"},
            {"type": "StepReceiver", "fields": {"_clips": )" +
                                              clips + R"(, "_context": {"ref": ""}}},
            {"type": "TestScriptedLegs", "fields": {"OnStep": {"Listeners": [{"ref": "", "type": "StepReceiver"}]}}}]})");
        // Sounds are read from the tree that names them.
        const std::filesystem::path sounds = std::filesystem::path(content.Dir()) / "sounds";
        std::filesystem::create_directories(sounds);
        // The wave file comes from the default root and must be in the temporary tree before
        // LoadTemplate runs, because SetRoot makes that tree the place content is read from. With
        // skip_existing, a second Walker call in one test does not fail on the file already there.
        std::filesystem::copy_file(std::filesystem::path(Content::ContentLoader::DefaultRoot()) / "sounds/footstep.wav",
                                   sounds / "footstep.wav", std::filesystem::copy_options::skip_existing);
        Content::ContentLoader::SetRoot(content.Dir());
        GameObject* walker = Content::ContentLoader::LoadTemplate("templates/Walker");
        EXPECT_TRUE(Content::ContentLoader::LastErrors().empty());
        return walker;
    }
    /// A body made from `walker` with the uid `uid` and the scope's sound service.
    ScriptedLegs* Body(GameObject* walker, std::uint32_t uid) {
        GameObject* copy = SceneManager::Instantiate(*walker);
        auto* entity = copy->GetComponent<EntityContext>();
        // A template load does not supply services, so the container fills the context of the copy
        // here, before any step is raised. The context and the returned legs exist because the
        // Walker JSON lists both components.
        container->Inject(*entity);
        entity->SetUid(uid);
        return copy->GetComponent<ScriptedLegs>();
    }

    ContentFixtures::TempContent content;
    std::shared_ptr<Di::Container> container;
    // Constructed with the fixture, before SetUp builds the container, so the recorder is already
    // in place when the first sound is requested.
    Audio::RecordingAudio audio;
};

TEST_F(StepReceiverTest, EachBodyHearsAClipAtMostOncePerCooldownAtTheStepsPosition) {
    GameObject* walker = Walker(R"(["footstep"])");
    ScriptedLegs* seven = Body(walker, 7);
    ScriptedLegs* eight = Body(walker, 8);
    FrameLoop::RunFrame(0.05f);

    // No frame runs between these three steps, so they share one moment of game time. Body 7 plays
    // its first step and is refused the second, and body 8 has its own cooldown, which gives two
    // records.
    seven->Step(Vector3(1, 0, 2));
    seven->Step(Vector3(1, 0, 2.5f));
    eight->Step(Vector3(-1, 0, 0));
    ASSERT_EQ(audio.Count("footstep"), 2) << "the second step of body 7 is refused, body 8 plays at once";
    // Record 0 belongs to the first accepted step, so its position must be (1, 0, 2) and not the
    // refused (1, 0, 2.5).
    const Audio::PlayRecord& first = audio.Records()[0];
    EXPECT_NEAR(Math::Distance(first.Handle.Position(), Vector3(1, 0, 2)), 0, 1e-5);
    EXPECT_FLOAT_EQ(first.Handle.Volume(), 1);
    EXPECT_FLOAT_EQ(first.Handle.SpatialBlend(), 1);

    FrameLoop::RunFrame(0.05f);
    seven->Step(Vector3(0));
    EXPECT_EQ(audio.Count("footstep"), 2) << "0.05 s later still cooling down";
    // The two frames add up to 0.05 + 0.06 = 0.11 s since body 7 last played. The cooldown must
    // therefore be longer than 0.05 s and no longer than 0.11 s for both counts to hold.
    FrameLoop::RunFrame(0.06f);
    seven->Step(Vector3(0));
    EXPECT_EQ(audio.Count("footstep"), 3);
}

TEST_F(StepReceiverTest, CodeListenersHearTheStepsOfTheirOwnLegsOnly) {
    GameObject* walker = Walker(R"(["footstep"])");
    ScriptedLegs* seven = Body(walker, 7);
    ScriptedLegs* eight = Body(walker, 8);
    int heard = 0;
    // The lambda holds a reference to the local `heard`, and the legs live on after the test body,
    // so the subscription has to be disposed before `heard` goes out of scope.
    auto subscription = seven->OnStep.AsObservable().Subscribe([&](const LegStep&) { ++heard; });
    seven->Step(Vector3(0));
    eight->Step(Vector3(0));
    EXPECT_EQ(heard, 1);
    subscription->Dispose();
}

TEST_F(StepReceiverTest, WithoutClipsAStepLogsAndPlaysNothing) {
    ScriptedLegs* legs = Body(Walker("[]"), 7);
    // Capturing starts after the body is made, so the error found below must come from the step
    // and not from loading the template.
    LogCapture log;
    legs->Step(Vector3(0));
    EXPECT_TRUE(audio.Records().empty());
    EXPECT_TRUE(log.Contains("The step receiver has no clips; no step sound is played", LogLevel::Error));
}

} // namespace
