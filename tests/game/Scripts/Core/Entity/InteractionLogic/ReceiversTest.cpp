// Receivers besides the limbs, as content builds them: props pushed by bullets, separately breakable
// parts, remote charges, target dummies and breakable windows.
#include "DamageFixture.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/Entity/InteractionLogic/DummyDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/ExplosionDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/IndividualDamagablePart.h"
#include "Scripts/Core/Entity/InteractionLogic/PhysicEntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/WindowProjectileInteraction.h"
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"

#include "engine/content/ContentLoader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistration.h"

#include <nlohmann/json.hpp>

namespace {

using namespace DamageFixture;

/// A remote charge that counts its detonations.
class ScriptedCharge final : public Core::Inventory::Items::Weapon::RemoteExplosionEntity {
public:
    // Counts without calling the base, so the charge itself does nothing more and the same one can
    // be hit again and again.
    void RemoteDetonate() override { ++Detonations; }
    int Detonations = 0;
    static void Reflect(Engine::TypeBuilder<ScriptedCharge>&) {}
};

/// An entity that counts the damage handed to it.
class CountingEntity final : public Core::Entity::EntityContext {
public:
    // Leaves the damage unapplied, so a hit changes nothing on the entity but the count.
    void DoDamage(DamageArgs&, DamageType) override { ++Hits; }
    int Hits = 0;
    static void Reflect(Engine::TypeBuilder<CountingEntity>& b) { b.Base<Core::Entity::EntityContext>(); }
};

// Loads receivers from JSON written to a temporary content folder and gives them one shared set of
// damage behaviours. Range, melee and explosion have an entry each, and impact has none.
class ReceiversTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        // SetUp runs for each test, but the types are registered once per process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            TypeRegistry::RegisterComponent<ScriptedCharge>("TestScriptedCharge");
            TypeRegistry::RegisterComponent<CountingEntity>("TestCountingEntity");
        }
        Content::ContentLoader::SetRoot(content.Dir());
        data = std::make_shared<DamageBehaviourData>();
        DamageBehaviour range = Behaviour(DamageType::Range);
        // The only force multiplier set here, so a bullet's hit force of 3 is expected to become
        // 6.
        range.HitForceMultiply = 2;
        data->Behaviours.push_back(range);
        data->Behaviours.push_back(Behaviour(DamageType::Melee));
        data->Behaviours.push_back(Behaviour(DamageType::Explosion));
        reader.AddAsset("data/damage/Test", data);
    }

    /// Instantiates the template `json` (its receivers named by `path`), injects its entity and starts it.
    GameObject* Spawn(const std::string& json) {
        // The path is the same on each call, so a later Spawn in one test overwrites the earlier
        // template file.
        content.Write("templates/Thing", json);
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/Thing");
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // with the loader's first error and null is returned; callers assert on that.
        EXPECT_NE(source, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                           ? ""
                                           : Content::ContentLoader::LastErrors()[0]);
        if (!source) return nullptr;
        GameObject* thing = SceneManager::Instantiate(*source);
        for (auto* entity : thing->GetComponentsInChildren<Core::Entity::EntityContext>(true))
            container->Inject(*entity);
        // The templates leave the behaviour data out, so it is handed over here, before the first
        // frame.
        for (auto* receiver : thing->GetComponentsInChildren<EntityDamagable>(true)) receiver->BehaviourData = data;
        // The frame comes last so that code running at start already finds the injected services
        // and the behaviour data.
        Frames(1, 0.02f);
        return thing;
    }
    /// Forward of the effect shown last from the pool holder.
    Vector3 LastEffectForward() const {
        Transform* holder = factory->Holder();
        // Walks back from the last child, which relies on the holder keeping the newest effect
        // last. Inactive copies are passed over.
        for (int i = static_cast<int>(holder->ChildCount()) - 1; i >= 0; --i) {
            Transform* child = holder->GetChild(i);
            if (child->GetGameObject().ActiveSelf()) return child->Forward();
        }
        // With no active effect the zero vector lies at distance 1 from any unit direction, so the
        // direction checks fail instead of passing by chance.
        return Vector3(0);
    }

    ContentFixtures::TempContent content;
    std::shared_ptr<DamageBehaviourData> data;
};

TEST_F(ReceiversTest, APropShotFromBehindShowsItsHitTowardsTheShooterAndIsPushedAlongTheBullet) {
    // The receiver and collider sit on a child while the entity and the rigid body sit on the
    // root, so both the damage and the push have to travel from the child to the root. Gravity is
    // off, which leaves the hit as the source of motion.
    GameObject* prop = Spawn(R"json({"name": "Crate",
      "components": [{"type": "TestCountingEntity"}, {"type": "Rigidbody", "fields": {"Mass": 2, "UseGravity": false}}],
      "children": [{"name": "Side", "components": [{"type": "BoxCollider"},
        {"type": "PhysicEntityDamagable", "fields": {"TargetContext": {"ref": ""}}}]}]})json");
    ASSERT_NE(prop, nullptr);
    auto* receiver = prop->GetComponentInChildren<PhysicEntityDamagable>();
    // Damage is 5 and hit force is 3.
    DamageArgs args(nullptr, 5, 0, 0, 0, 3, 0, 0);
    // The shooter stands at -Z; the bullet flies +Z into the crate's back face, whose normal is +Z.
    receiver->DoDamageBullet(args, Vector3(0, 0, 0.5f), Vector3(0, 0, 1), Vector3(0, 0, 80));
    EXPECT_EQ(Active("Hit"), 1);
    EXPECT_NEAR(Math::Distance(LastEffectForward(), Vector3(0, 0, -1)), 0, 1e-4f) << "the particle faces the shooter";
    EXPECT_EQ(prop->GetComponent<CountingEntity>()->Hits, 1);
    // 3 times the range multiplier of 2, written back into the caller's record.
    EXPECT_FLOAT_EQ(args.HitForce, 6) << "scaled by the behaviour";
    // The push shows in the velocity only after a physics step.
    Frames(1, 0.02f);
    const Vector3 v = prop->GetComponent<Physics::Rigidbody>()->Velocity();
    EXPECT_GT(v.z, 0) << "pushed along the bullet through the root's rigid body";
    EXPECT_NEAR(v.x, 0, 1e-4f);
}

TEST_F(ReceiversTest, APartTakesCappedHitsIntoItsOwnHealthAndBreaksAlone) {
    // The lamp has 30 health and takes at most 20 per hit. Its effect comes from Spark, which is
    // turned 90 degrees about Y, so its forward is +X and not the lamp's own +Z.
    GameObject* car = Spawn(R"json({"name": "Car", "components": [{"type": "TestCountingEntity"}],
      "children": [
        {"name": "Lamp", "position": [1, 0, 0], "components": [{"type": "IndividualDamagablePart", "fields": {
          "TargetContext": {"ref": ""}, "Health": {"_maxHealth": 30, "_currentHealth": 30},
          "DeathFxName": "Break", "MaxDamage": 20, "FxSpawnPoint": {"ref": "Lamp/Spark"}}}],
          "children": [{"name": "Spark", "position": [0, 1, 0], "rotation": [0, 90, 0]}]}]})json");
    ASSERT_NE(car, nullptr);
    auto* part = car->GetComponentInChildren<IndividualDamagablePart>();
    part->OnDeathClip = Clip("glass");
    int deaths = 0;
    // The callback captures a local counter, so the subscription is disposed before the test ends.
    auto watch = part->Health.OnDeath().Subscribe([&] { ++deaths; });
    struct Hit {
        float damage;
        float health;
    };
    // The hits build on each other: 50 is capped to 20 and leaves 10, -5 does not heal and leaves
    // 10, then 4 leaves 6.
    for (const Hit& h : {Hit{50, 10}, Hit{-5, 10}, Hit{4, 6}}) {
        DamageArgs args(nullptr, h.damage, 0, 0, 0, 0, 0, 0);
        part->DoDamageMelee(args, Vector3(1, 0, 0), Math::Up);
        EXPECT_FLOAT_EQ(part->Health.CurrentHealth(), h.health) << "hit of " << h.damage;
    }
    EXPECT_TRUE(part->GetGameObject().ActiveSelf());
    EXPECT_EQ(Active("Break"), 0);
    // Exactly the health that is left, so reaching zero already counts as broken.
    DamageArgs last(nullptr, 6, 0, 0, 0, 0, 0, 0);
    part->DoDamageMelee(last, Vector3(1, 0, 0), Math::Up);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(part->GetGameObject().ActiveSelf()) << "the broken part is switched off";
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_EQ(car->GetComponent<CountingEntity>()->Hits, 0) << "the entity itself is not damaged";
    EXPECT_EQ(Active("Break"), 1);
    EXPECT_NEAR(Math::Distance(LastEffectForward(), Vector3(1, 0, 0)), 0, 1e-4f) << "along the spawn point's forward";
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(sounds->NonQueued.size(), 1u);
    EXPECT_EQ(sounds->NonQueued[0], "glass");
    watch->Dispose();
}

TEST_F(ReceiversTest, APartWithoutEffectOrClipJustSwitchesOff) {
    // No MaxDamage, effect name, spawn point or clip is given, so the part runs on its defaults.
    // With 1 health and 500 damage a default cap of a few points would go unnoticed, but a default
    // that blocked all damage would not.
    GameObject* car = Spawn(R"json({"name": "Car", "components": [{"type": "TestCountingEntity"}],
      "children": [{"name": "Mirror", "components": [{"type": "IndividualDamagablePart", "fields": {
          "TargetContext": {"ref": ""}, "Health": {"_maxHealth": 1, "_currentHealth": 1}}}]}]})json");
    ASSERT_NE(car, nullptr);
    auto* part = car->GetComponentInChildren<IndividualDamagablePart>();
    DamageArgs args(nullptr, 500, 0, 0, 0, 0, 0, 0);
    part->DoDamageMelee(args, Vector3(0), Math::Up);
    EXPECT_FALSE(part->GetGameObject().ActiveSelf()) << "no cap: one hit breaks it";
    EXPECT_EQ(Active("Break"), 0);
    EXPECT_TRUE(sounds->NonQueued.empty());
}

TEST_F(ReceiversTest, AnyHitSetsARemoteChargeOffWithoutEffects) {
    // Both references are empty strings and resolve to the root, where the charge and its receiver
    // sit together.
    GameObject* charge = Spawn(R"json({"name": "Charge", "components": [{"type": "TestScriptedCharge"},
      {"type": "ExplosionDamagable", "fields": {"TargetContext": {"ref": ""}, "_remoteExplosion": {"ref": ""}}}]})json");
    ASSERT_NE(charge, nullptr);
    auto* receiver = charge->GetComponent<ExplosionDamagable>();
    auto* scripted = charge->GetComponent<ScriptedCharge>();
    // The four ways damage can enter a receiver, each with a name for the failure message. The
    // last one skips the typed hits and uses a damage type that has no behaviour entry.
    const std::pair<const char*, std::function<void(DamageArgs&)>> hits[] = {
        {"bullet", [&](DamageArgs& a) { receiver->DoDamageBullet(a, Vector3(0), Math::Up, Math::Forward); }},
        {"blow", [&](DamageArgs& a) { receiver->DoDamageMelee(a, Vector3(0), Math::Up); }},
        {"blast", [&](DamageArgs& a) { receiver->DoDamageExplosion(a, Vector3(0), Math::Up, Math::Up); }},
        {"whole damage", [&](DamageArgs& a) { receiver->DoDamage(a, DamageType::Impact); }},
    };
    int expected = 0;
    for (const auto& [name, hit] : hits) {
        // A fresh record for each way in, so the force check cannot be affected by an earlier hit.
        // If the range behaviour were applied, the bullet's force would read 2.
        DamageArgs args(nullptr, 10, 0, 0, 0, 1, 0, 0);
        hit(args);
        // The running count shows that each hit sets off exactly one detonation, not merely that
        // some happened.
        EXPECT_EQ(scripted->Detonations, ++expected) << name;
        EXPECT_FLOAT_EQ(args.HitForce, 1) << name << ": nothing is scaled";
    }
    EXPECT_EQ(Active("Hit"), 0);
    EXPECT_TRUE(sounds->Queued.empty());
}

TEST_F(ReceiversTest, ADummyFallsOnlyWhenHitOnItsFrontAndStandsUpAfterThreeSeconds) {
    // The board starts turned 30 degrees about Y, so coming back to the standing pose can be told
    // apart from coming back to no rotation.
    GameObject* dummy = Spawn(R"json({"name": "Dummy", "components": [{"type": "DummyDamagable", "fields": {
        "_fallingTransform": {"ref": "Board"}, "_fallRotate": [-90, 0, 0]}}],
      "children": [{"name": "Board", "rotation": [0, 30, 0]}]})json");
    ASSERT_NE(dummy, nullptr);
    auto* target = dummy->GetComponent<DummyDamagable>();
    Transform& board = *dummy->GetTransform().Find("Board");
    const Quaternion standing = board.LocalRotation();
    // The fallen pose is _fallRotate itself as a local rotation; the 30 degrees of the standing
    // pose are not added to it.
    const Quaternion fallen = Math::Euler(-90, 0, 0);
    // Reads the board's rotation at the time of each call, so one helper serves the whole
    // sequence.
    auto angleTo = [&](const Quaternion& q) { return Math::Angle(board.LocalRotation(), q); };
    InteractionCallMeta meta;
    // The normal points away from the board's front, which makes this a hit from behind.
    meta.Normal = -board.Forward();
    target->OnHit(meta);
    EXPECT_FALSE(target->IsFallen()) << "a hit on its back";
    // Tilted upwards by half a unit, the normal still has a dot product of about 0.89 with the
    // front, so a front hit need not be square on.
    meta.Normal = Math::Normalize(board.Forward() + Vector3(0, 0.5f, 0));
    target->OnHit(meta);
    EXPECT_TRUE(target->IsFallen());
    Frames(4); // 0.4 s
    EXPECT_LT(angleTo(fallen), 0.01f) << "down within 0.3 s";
    // This hit comes 0.4 s into the fall and must not restart the wait. If it did, the board would
    // rise at 3.4 s and still be turning at 3.5 s, when the last angle is checked.
    target->OnHit(meta);
    Frames(1);
    EXPECT_LT(angleTo(fallen), 0.01f) << "a hit while fallen does nothing";
    // 4 + 1 + 24 frames of 0.1 s make 2.9 s, just short of standing up.
    Frames(24); // 2.9 s after the fall began
    EXPECT_TRUE(target->IsFallen());
    // Brings the total to 3.5 s, past the 3.3 s at which the turn back ends.
    Frames(6); // past 3 s, and the 0.3 s turn back
    EXPECT_FALSE(target->IsFallen());
    EXPECT_LT(angleTo(standing), 0.01f);
    // The last front-facing normal is reused, so only the dummy's own state decides whether it
    // falls.
    target->OnHit(meta);
    EXPECT_TRUE(target->IsFallen()) << "and it can fall again";
}

TEST_F(ReceiversTest, AWindowShattersOnEveryHit) {
    // The particle system neither plays on awake nor loops, so if it is playing, a hit started it.
    GameObject* window =
        Spawn(R"json({"name": "Window", "components": [{"type": "WindowProjectileInteraction", "fields": {
        "_onDestroy": {"ref": "Shatter"}, "_onDestroyDisable": {"ref": "Pane"}}}],
      "children": [{"name": "Pane"},
        {"name": "Shatter", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false, "looping": false}}]}]})json");
    ASSERT_NE(window, nullptr);
    auto* pane = window->GetComponent<WindowProjectileInteraction>();
    auto* shatter = window->GetComponentInChildren<Particles::ParticleSystem>();
    GameObject& glass = window->GetTransform().Find("Pane")->GetGameObject();
    ASSERT_FALSE(shatter->IsPlaying());
    for (int hit = 0; hit < 2; ++hit) {
        // The call data is left at its defaults, so the window has to break without a point,
        // normal or distance.
        pane->OnHit({});
        EXPECT_TRUE(shatter->IsPlaying()) << hit;
        EXPECT_FALSE(glass.ActiveSelf()) << hit;
        // Undoes both effects of the hit. Without this the second round would pass on what the
        // first one left behind.
        shatter->Stop(true, Particles::StopBehavior::StopEmittingAndClear);
        glass.SetActive(true);
    }
}

TEST_F(ReceiversTest, ALimbReadsItsFieldsFromContentAndAWrongPartTypeIsNamed) {
    // The %s stands for the part type and is swapped by a plain string replace, so both cases
    // differ in that one value.
    const std::string limb = R"json({"name": "Body", "components": [{"type": "CharacterContext"}],
      "children": [{"name": "Arm", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "MuscleLink"},
        {"type": "CharacterPartDamagable", "fields": {"_characterContext": {"ref": ""}, "TargetContext": {"ref": ""},
          "PartType": "%s", "_bloodLoss": false, "_rigidbody": {"ref": "Arm"}, "_impactSpeed": 6, "_impactDamage": 3,
          "_dismemberMaxHealth": 40, "_impactAnimation": false, "_broadcaster": {"ref": "Arm"}}}]}]})json";
    auto with = [&](const char* type) {
        // Works on a copy, so the pattern can be filled in again. If the marker were missing, find
        // would return npos and replace would throw.
        std::string json = limb;
        json.replace(json.find("%s"), 2, type);
        return json;
    };
    GameObject* spawned = Spawn(with("Legs"));
    ASSERT_NE(spawned, nullptr);
    auto* part = spawned->GetComponentInChildren<CharacterPartDamagable>();
    EXPECT_EQ(part->PartType, PartType::Legs);
    EXPECT_EQ(part->Body(), spawned->GetComponent<CharacterContext>());
    // The dismember health is not given in the JSON; it starts at _dismemberMaxHealth.
    EXPECT_FLOAT_EQ(part->DismemberHealth(), 40) << "full at start";
    EXPECT_TRUE(part->IsConnected());

    // Loaded directly and not through Spawn, which would record a failed load as a test failure.
    content.Write("templates/Bad", with("Tail"));
    EXPECT_EQ(Content::ContentLoader::LoadTemplate("templates/Bad"), nullptr);
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    const std::string& error = Content::ContentLoader::LastErrors()[0];
    // The error has to lead a content author to the place, so it must name both the file and the
    // field.
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("PartType"), std::string::npos) << error;
}

} // namespace
