#pragma once
// A world for head monsters and jet bombs: the explosives' world (registry, factories, overlap query,
// recorded sounds, pinned bodies, props) plus scripted stand-ins of the AI parts a head controller and
// a bomb drive, each recording what it was told.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/AiLinks.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HeadFixture {

using namespace ExplosiveFixture;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Head::AiHeadAdapter;
using Core::Entity::Head::HeadContext;

class ScriptedBlackboard final : public Component, public Core::Entity::Head::IAiBlackboardLink {
public:
    void SetFloat(std::string_view name, float value) override { Floats[std::string(name)] = value; }
    void SetBool(std::string_view name, bool value) override { Bools[std::string(name)] = value; }
    void SetRigProvider(std::string_view name, Core::AnimationRigging::IRigProvider* rigs) override {
        RigWrites.emplace_back(name, rigs);
    }
    void SetAiTarget(std::string_view name, std::shared_ptr<IAiTarget> target) override {
        Targets[std::string(name)] = std::move(target);
    }
    std::shared_ptr<IAiTarget> GetAiTarget(std::string_view name) const override {
        auto it = Targets.find(std::string(name));
        return it == Targets.end() ? nullptr : it->second;
    }
    std::map<std::string, float> Floats;
    std::map<std::string, bool> Bools;
    std::vector<std::pair<std::string, Core::AnimationRigging::IRigProvider*>> RigWrites;
    std::map<std::string, std::shared_ptr<IAiTarget>> Targets;
};

class ScriptedBrain final : public Component, public Core::Entity::Head::IAiBrainLink {
public:
    void SetSensorAdapter(AiHeadAdapter& adapter) override { SensorAdapter = &adapter; }
    void InjectSensor(Di::IObjectResolver&) override { ++Injections; }
    void ObserveInventory(Core::Inventory::BaseInventory*) override { ++Observations; }
    void DisableItem(const Engine::Asset* itemData) override { Disabled.push_back(itemData); }
    void AddTargetPriority(std::shared_ptr<IAiTarget> target, float priority) override {
        Priorities.emplace_back(std::move(target), priority);
    }
    void StopTree() override { ++TreeStops; }
    AiHeadAdapter* SensorAdapter = nullptr;
    int Injections = 0;
    int Observations = 0;
    int TreeStops = 0;
    std::vector<const Engine::Asset*> Disabled;
    std::vector<std::pair<std::shared_ptr<IAiTarget>, float>> Priorities;
};

class ScriptedMovement final : public Component, public Core::Entity::Head::IAiMovementLink {
public:
    void Created(Di::IObjectResolver&) override { ++Creations; }
    void Disable() override { ++Disables; }
    void SetPathManually(const std::vector<Vector3>& points) override { Paths.push_back(points); }
    int Creations = 0;
    int Disables = 0;
    std::vector<std::vector<Vector3>> Paths;
};

/// A navigation agent over a flat mesh at height MeshHeight; with OnMesh false the mesh is out of reach,
/// and SampleOffset moves the sampled point.
class ScriptedNavAgent final : public Component, public Core::Entity::Head::INavAgentLink {
public:
    void SetAgentEnabled(bool enabled) override { Enabled = enabled; }
    bool IsAgentEnabled() const override { return Enabled; }
    bool SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) const override {
        if (!OnMesh) return false;
        hit = Vector3(position.x, MeshHeight, position.z) + SampleOffset;
        return std::abs(position.y - hit.y) <= maxDistance;
    }
    bool Enabled = true;
    bool OnMesh = true;
    float MeshHeight = 0;
    Vector3 SampleOffset{0};
};

/// A target the test moves and switches off.
class ScriptedTarget final : public IAiTarget {
public:
    bool IsActive() const override { return Active; }
    Core::Entity::Ai::Faction Faction() const override { return Core::Entity::Ai::Faction::Shooter; }
    Vector3 MovePoint() const override { return Point; }
    Vector3 LookAtPoint() const override { return Point; }
    Vector3 PredictedLookAtPoint() const override { return Point; }
    float AgentRadius() const override { return 0.5f; }
    float AgentHeight() const override { return 2; }
    std::uint32_t Uid() const override { return 77; }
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
    Anim::AnimatorState idle;
    idle.Name = "Idle";
    Anim::AnimatorLayer layer;
    layer.States.push_back(idle);
    c->Layers.push_back(layer);
    return c;
}

/// A head with its controller, as the AI head factory puts them together.
struct MadeHead {
    HeadContext* Head = nullptr;
    AiHeadAdapter* Adapter = nullptr;
    ScriptedBlackboard* Blackboard = nullptr;
    ScriptedBrain* Brain = nullptr;
    ScriptedMovement* Movement = nullptr;
    ScriptedNavAgent* Agent = nullptr;
    Anim::Animator* Animator = nullptr;
};

class HeadTest : public ExplosiveTest {
protected:
    /// A head of kind T (100 health) at `position`, created, bound to a controller of kind A with every
    /// scripted AI part, and added to the registry's heads.
    /// The shipped head of `path` at `position`, created, bound to a controller of kind A carrying every
    /// scripted AI part, and added to the registry's heads, as the AI head factory does.
    template <class A = AiHeadAdapter>
    MadeHead MakeHead(const std::string& path = "templates/heads/HungryHead", const Vector3& position = Vector3(0),
                      std::uint32_t uid = 500) {
        MadeHead made;
        GameObject* shipped = Content::ContentLoader::LoadTemplate(path);
        EXPECT_NE(shipped, nullptr) << path;
        if (!shipped) return made;
        GameObject* root = SceneManager::Instantiate(*shipped, position, Quaternion(1, 0, 0, 0));
        auto* head = root->GetComponent<HeadContext>();
        made.Animator = root->GetComponent<Anim::Animator>();
        container->Inject(*head);
        head->Created(*container);
        head->SetUid(uid);
        Repository().AddEntity(head);

        GameObject* controller = GameObject::Create("HeadController");
        controller->AddComponent<Physics::Rigidbody>()->SetIsKinematic(true);
        made.Blackboard = controller->AddComponent<ScriptedBlackboard>();
        made.Brain = controller->AddComponent<ScriptedBrain>();
        made.Movement = controller->AddComponent<ScriptedMovement>();
        made.Agent = controller->AddComponent<ScriptedNavAgent>();
        made.Adapter = controller->AddComponent<A>();
        container->Inject(*made.Adapter);
        made.Adapter->Init();
        made.Adapter->SetEntityContext(head);
        Repository().AddGenericEntity<HeadContext>(head);
        made.Head = head;
        return made;
    }

    static Core::HealthSystem::DamageArgs Hit(float damage, EntityContext* source = nullptr) {
        return Core::HealthSystem::DamageArgs(source, damage, 0, 0, 0, 0, 0, 0);
    }
};

} // namespace HeadFixture
