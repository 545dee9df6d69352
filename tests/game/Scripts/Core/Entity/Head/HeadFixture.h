/*
 * Builds the scene that the head and jet bomb tests share, on top of the explosives' fixture. A
 * test calls MakeHead, which instantiates a head and its matching controller from their templates,
 * binds the two, registers the head and returns pointers to the parts. The test then drives the
 * head through those pointers and reads the results from the blackboard, the animator and the
 * registry. A scripted target and a flat navigation mesh stand in for an enemy and a level.
 */
#pragma once
// A world for head monsters and jet bombs: the explosives' world (registry, factories, overlap query,
// recorded sounds, pinned bodies, props) with heads whose controllers carry the real AI parts.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Ai/Movement/FlyingAgent.h"
#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/ByDistanceTargetAiSelector.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HeadFixture {

using namespace ExplosiveFixture;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Head::AiHeadAdapter;
using Core::Entity::Head::HeadContext;

/// A flat square navigation mesh of half-width `half` at height 0 around the origin.
inline bool BuildFlatNavMesh(float half = 10) {
    Nav::NavMeshSettings settings;
    // With the default half of 10 the corners lie at -10 and 10 on x and z, a square 20 units
    // wide.
    const std::vector<Vector3> vertices{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // The two triangles share the diagonal from corner 0 to corner 2. Both are wound so that the
    // cross product of their edges points up; swapping two indices would turn a triangle face
    // down. The result tells whether the build succeeded.
    return Nav::NavMesh::Build(settings, vertices, {0, 2, 1, 0, 3, 2});
}

/// A target the test moves and switches off.
class ScriptedTarget final : public IAiTarget {
public:
    bool IsActive() const override { return Active; }
    Core::Entity::Ai::Faction Faction() const override { return Core::Entity::Ai::Faction::Shooter; }
    // The move, look and predicted points are the same, so a test that sets Point knows exactly
    // where an AI goes and aims, with no lead added.
    Vector3 MovePoint() const override { return Point; }
    Vector3 LookAtPoint() const override { return Point; }
    Vector3 PredictedLookAtPoint() const override { return Point; }
    float AgentRadius() const override { return 0.5f; }
    float AgentHeight() const override { return 2; }
    // Fixed, so two scripted targets cannot be told apart by uid.
    std::uint32_t Uid() const override { return 77; }
    // Ignores the visitor and answers with the default result, so interacting with this target has
    // no effect of its own.
    Core::Entity::InteractionLogic::InteractionResultMeta
    Visit(Core::Entity::InteractionLogic::IInteractorVisiter&,
          Core::Entity::InteractionLogic::InteractionCallMeta&) override {
        return Core::Entity::InteractionLogic::StaticInteractionResultMeta::Default;
    }
    bool Active = true;
    Vector3 Point{0};
};

/// The parameters a head's animator needs.
inline std::shared_ptr<Anim::AnimatorController> HeadAnimatorController() {
    auto c = std::make_shared<Anim::AnimatorController>();
    c->SetName("head");
    // Impact and Hello are one-shot triggers, while Died and Walk are flags that hold their value.
    for (auto [name, type] :
         std::vector<std::pair<const char*, Anim::ParameterType>>{{"Impact", Anim::ParameterType::Trigger},
                                                                  {"Hello", Anim::ParameterType::Trigger},
                                                                  {"Died", Anim::ParameterType::Bool},
                                                                  {"Walk", Anim::ParameterType::Bool}}) {
        Anim::AnimatorParameter p;
        p.Name = name;
        p.Type = type;
        c->Parameters.push_back(p);
    }
    // One state without transitions: setting a parameter does not move the machine to another
    // state.
    Anim::AnimatorState idle;
    idle.Name = "Idle";
    Anim::AnimatorLayer layer;
    layer.States.push_back(idle);
    c->Layers.push_back(layer);
    return c;
}

/// A head with its controller, as the AI head factory puts them together.
struct MadeHead {
    // Set last by MakeHead, after binding and registration, so a non-null Head means the whole
    // setup went through. The pointers here own nothing; the scene owns the objects.
    HeadContext* Head = nullptr;
    AiHeadAdapter* Adapter = nullptr;
    Bt::Blackboard* Blackboard = nullptr;
    Bt::BehaviourTreeOwner* Runner = nullptr;
    Core::Entity::Ai::TargetFinder::ByDistanceTargetAiSelector* Selector = nullptr;
    Core::Entity::Ai::Sensor::BlackboardAiInventorySensor* Sensor = nullptr;
    /// The flying movement (flyers) or none.
    Core::Entity::Ai::Movement::FlyingAiMovementController* Flying = nullptr;
    /// The navigation agent (walkers) or none.
    Nav::NavMeshAgent* Agent = nullptr;
    Anim::Animator* Animator = nullptr;
};

class HeadTest : public ExplosiveTest {
protected:
    /// The controller template the AI head factory pairs with the head of `headPath`.
    static std::string AdapterTemplateOf(const std::string& headPath) {
        // Jet and spider heads have their own controllers. Any other path, the hungry head's
        // included, falls through to the general one.
        if (headPath == "templates/heads/JetHead") return "templates/ai/AiJetHeadAdapter";
        if (headPath == "templates/heads/SpiderHead") return "templates/ai/SpiderAiHeadAdapter";
        return "templates/ai/AiHeadAdapter";
    }

    /// The shipped head of `path` at `position`, created, bound to its shipped controller and added to the registry's heads, as the AI head factory does.
    template <class A = AiHeadAdapter>
    MadeHead MakeHead(const std::string& path = "templates/heads/HungryHead", const Vector3& position = Vector3(0),
                      std::uint32_t uid = 500) {
        MadeHead made;
        GameObject* shipped = Content::ContentLoader::LoadTemplate(path);
        GameObject* shippedController = Content::ContentLoader::LoadTemplate(AdapterTemplateOf(path));
        EXPECT_NE(shipped, nullptr) << path;
        EXPECT_NE(shippedController, nullptr) << AdapterTemplateOf(path);
        // The EXPECT checks above record a failure but let the function run on, and ASSERT cannot
        // be used in a function that returns a value. This return keeps the null templates from
        // being dereferenced.
        if (!shipped || !shippedController) return made;
        GameObject* root = SceneManager::Instantiate(*shipped, position, Quaternion(1, 0, 0, 0));
        auto* head = root->GetComponent<HeadContext>();
        made.Animator = root->GetComponent<Anim::Animator>();
        // Injection comes first, then creation, then the uid, and the registry last, so the
        // registry does not list a half-made head.
        container->Inject(*head);
        head->Created(*container);
        head->SetUid(uid);
        Repository().AddEntity(head);

        GameObject* controller = SceneManager::Instantiate(*shippedController, position, Quaternion(1, 0, 0, 0));
        made.Sensor = controller->GetComponent<Core::Entity::Ai::Sensor::BlackboardAiInventorySensor>();
        made.Blackboard = controller->GetComponent<Bt::Blackboard>();
        made.Runner = controller->GetComponent<Bt::BehaviourTreeOwner>();
        made.Selector = controller->GetComponent<Core::Entity::Ai::TargetFinder::ByDistanceTargetAiSelector>();
        made.Flying = controller->GetComponent<Core::Entity::Ai::Movement::FlyingAiMovementController>();
        made.Agent = controller->GetComponent<Nav::NavMeshAgent>();
        // A test can name a derived adapter as A to demand that controller type. If the controller
        // lacks it the result is null, and the early return below leaves Head null too.
        made.Adapter = controller->GetComponent<A>();
        EXPECT_TRUE(made.Adapter && made.Blackboard && made.Runner && made.Selector && made.Sensor)
            << AdapterTemplateOf(path);
        if (!made.Adapter) return made;
        container->Inject(*made.Adapter);
        made.Adapter->Init();
        // Binding comes after Init. It hangs the head under the controller and fills the
        // blackboard and the sensor.
        made.Adapter->SetEntityContext(head);
        // Comes after binding, so whoever hears of the new head finds it complete. The static type
        // is HeadContext, which puts hungry, spider and jet heads in one set.
        Repository().AddGenericEntity<HeadContext>(head);
        made.Head = head;
        return made;
    }

    // Plain damage with the remaining values at zero; a null source means that nobody caused it.
    static Core::HealthSystem::DamageArgs Hit(float damage, EntityContext* source = nullptr) {
        return Core::HealthSystem::DamageArgs(source, damage, 0, 0, 0, 0, 0, 0);
    }
};

} // namespace HeadFixture
