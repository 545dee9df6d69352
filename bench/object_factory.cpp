// Object factory benchmark: making a 30-object entity template through ObjectFactory (deep copy under the
// holder, injection, creation step, uid and name, registration) against a bare deep copy of the same tree
// (SceneManager::Instantiate), run in the same process. Copies are destroyed in batches with the timer
// paused, so memory stays flat and only the making is timed. Goal: the factory costs at most 1.5 bare copies.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/GameTypes.h"

#include "bench/support/Ratio.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace {

// Upper bound on the copies alive at once within a run, and the capacity reserved for both result
// vectors. A larger batch pauses the timer less often but lets more objects pile up in the scene.
constexpr int BATCH = 25;
constexpr int TREE_OBJECTS = 30;

// Objects returns a reference to Entries, not a copy, so the list is filled before the container
// is built and stays unchanged afterwards.
struct BenchFactoryData final : Core::Factory::IFactoryData {
    std::vector<Core::Factory::FactoryEntityData> Entries;
    const std::vector<Core::Factory::FactoryEntityData>& Objects() const override { return Entries; }
};

/// A prop template of TREE_OBJECTS objects: the root (with its entity), five parts, each with
/// four or five pieces.
Core::Entity::EntityContext* MakeTemplate() {
    GameObject* root = SceneManager::CreateTemplateObject("Prop");
    auto* entity =
        static_cast<Core::Entity::EntityContext*>(root->Attach(std::make_unique<Core::Entity::EntityContext>(), false));
    // The root counts as the first object. Each of the first four parts adds itself and five
    // pieces, taking the count to 7, 13, 19 and 25; the fifth adds itself and four pieces and ends
    // at 30.
    int made = 1;
    for (int part = 0; made < TREE_OBJECTS; ++part) {
        GameObject* partObject = SceneManager::CreateTemplateObject("Part" + std::to_string(part));
        partObject->GetTransform().SetParent(&root->GetTransform(), false);
        partObject->GetTransform().SetLocalPosition(Vector3(part, 0, 0));
        ++made;
        // The second condition cuts the last part short, so the total lands exactly on
        // TREE_OBJECTS even when that number does not divide evenly into full parts.
        for (int piece = 0; piece < 5 && made < TREE_OBJECTS; ++piece, ++made) {
            GameObject* pieceObject = SceneManager::CreateTemplateObject("Piece" + std::to_string(piece));
            pieceObject->GetTransform().SetParent(&partObject->GetTransform(), false);
            pieceObject->GetTransform().SetLocalPosition(Vector3(0, piece * 0.1f, 0));
        }
    }
    return entity;
}

// Counts the object itself plus its whole subtree: a piece gives 1, a part with five pieces 6, and
// the template 1 + 4 * 6 + 5 = 30.
int CountTree(const GameObject& go) {
    int n = 1;
    for (auto* child : go.GetTransform().Children()) n += CountTree(child->GetGameObject());
    return n;
}

/// Times `make` once per iteration; every BATCH copies, and at the end, `discard` runs with the timer paused.
template <class Make, class Discard>
void TimeCopies(benchmark::State& state, Make make, Discard discard) {
    int made = 0;
    // No frame loop runs between iterations, so the end-of-frame work has to be called by hand
    // after each discard.
    const auto endBatch = [&] {
        discard();
        SceneManager::EndOfFrame();
    };
    for (auto _ : state) {
        // make receives the index before the increment, so copies are numbered from 0 in each run,
        // and the check below first fires after the 25th copy.
        make(made++);
        if (made % BATCH == 0) {
            state.PauseTiming();
            endBatch();
            state.ResumeTiming();
        }
    }
    // Clears the remainder of an unfinished batch: after 60 iterations, 10 copies are left. The
    // timer has already stopped when the loop ends. After an exact multiple of BATCH the list is
    // empty and discard has nothing to do.
    endBatch();
}

} // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    Game::RegisterTypes();
    Core::Entity::EntityContext* prop = MakeTemplate();
    std::printf("template: %d objects\n", CountTree(prop->GetGameObject()));

    auto data = std::make_shared<BenchFactoryData>();
    // The id "prop" is the key the timed CreateObject call uses, so the two strings must match.
    data->Entries = {{"prop", prop, Core::Factory::EntityType::Object}};
    Di::ContainerBuilder builder;
    builder.RegisterInstance(data).As<Core::Factory::IFactoryData>();
    builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
    builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
    builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
    builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
    auto container = builder.Build();
    auto factory = container->Resolve<Core::Factory::IObjectFactory>();
    auto repository = container->Resolve<Core::Entity::Repository::IEntityRepository>();
    // Parent for the bare copies, so the baseline also pays for placing a copy under another
    // object.
    Transform* holder = &GameObject::Create("Holder")->GetTransform();

    std::vector<GameObject*> copies;
    // Reserved up front, and clear keeps the capacity, so push_back does not reallocate inside the
    // timed part.
    copies.reserve(BATCH);
    std::vector<Core::Entity::EntityContext*> entities;
    entities.reserve(BATCH);
    // Lays copies out in rows of 100, with integer division choosing the row: index 250 goes to
    // (50, 0, 2).
    const auto position = [](int i) { return Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)); };

    // Registered here rather than through the static macro because the lambdas capture main's
    // locals by reference. Those locals must therefore outlive the RunBenchmarks call.
    benchmark::RegisterBenchmark("BM_BareCopy",
                                 [&](benchmark::State& state) {
                                     TimeCopies(
                                         state,
                                         [&](int i) {
                                             copies.push_back(SceneManager::Instantiate(
                                                 prop->GetGameObject(), position(i), Math::Identity(), holder));
                                         },
                                         [&] {
                                             for (auto* c : copies) SceneManager::Destroy(c);
                                             copies.clear();
                                         });
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_ObjectFactory",
                                 [&](benchmark::State& state) {
                                     TimeCopies(
                                         state,
                                         [&](int i) { entities.push_back(factory->CreateObject("prop", position(i))); },
                                         [&] {
                                             for (auto* e : entities) {
                                                 // OnDestroyed comes first, while the entity and its
                                                 // game object still exist; the next line reaches the
                                                 // game object through the same entity.
                                                 e->OnDestroyed(*repository);
                                                 SceneManager::Destroy(&e->GetGameObject());
                                             }
                                             entities.clear();
                                         });
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);

    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    // Shows what the runs left behind. This has to come before Dispose and Reset, while the
    // repository and the scene are still in use.
    std::printf("registry after the runs: %zu entities, live objects %zu\n", repository->EntityContexts().Count(),
                Object::LiveCount());

    container->Dispose();
    SceneManager::Reset();
    // Only prints the result; the exit code is 0 whatever the ratio. For example, 12 microseconds
    // against 10 gives 1.2, within the goal.
    Bench::PrintRatio("factory_over_copy", results.Ratio("BM_ObjectFactory", "BM_BareCopy"), 1.5);
    return 0;
}
