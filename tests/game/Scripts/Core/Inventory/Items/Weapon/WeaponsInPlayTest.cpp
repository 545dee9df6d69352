// Weapons held by the player's body in the shipped level, third person: the body's throw animation
// releases each grenade at its trigger, from the held model towards the crosshair, until the last one
// leaves the inventory; the body's punch animation paces the fists' blows on a body in front, and a
// blow still waiting for its animation ends with its weapon.
#include "game/PlayerGameFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/ItemModel.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <set>

using namespace Engine;
using Core::Inventory::Items::ThrowableEntity;
using Core::Inventory::Items::Weapon::MeleeWeaponContext;
using Core::Inventory::Items::Weapon::ThrowableWeaponContext;

namespace {

class WeaponsInPlayTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        ASSERT_NE(Body()->Inventory.Get(), nullptr);
        // Hold relies on this initial selection being over, or it could compete with the item a
        // test selects.
        RunFrames(2); // the body's first item is selected a frame after it is bound
    }
    /// Gives the player's body the catalogue item `id` (factory key `key`) and selects it.
    template <class T>
    T* Hold(const std::string& id, const std::string& key, int quantity) {
        // Id is the name used to select and look up the entry, while InventoryObjectId carries the
        // factory key. The two may differ, as with "grenade" and "grenade_item".
        FieldJson::Reader records;
        auto* inventory = Body()->Inventory.Get();
        inventory->AddItem(records.Record<Db::InventoryObjectData>(Json{{"Id", id}, {"InventoryObjectId", key}}),
                           quantity);
        EXPECT_TRUE(inventory->TrySelectItem(id));
        RunFrames(3);
        // The cast gives null when the selected item is of another type, so callers assert the
        // result before using it.
        return dynamic_cast<T*>(inventory->SelectedItem());
    }
    bool Holds(const std::string& id) const {
        for (const auto& entry : Body()->Inventory->InventoryItems())
            if (entry.Id() == id) return true;
        return false;
    }
    /// Thrown entities alive now, by uid.
    static std::set<std::uint32_t> Thrown() {
        std::set<std::uint32_t> uids;
        for (auto* t : SceneManager::FindObjectsOfType<ThrowableEntity>()) uids.insert(t->Uid());
        return uids;
    }
};

// Use is pressed once and stays pressed, so the three grenades must follow one another without
// further input. The first throw is timed from the press and the later ones from the throw before.
TEST_F(WeaponsInPlayTest, HeldThrowsReleaseAtTheAnimationsTriggerFromTheModelUntilTheLastLeaves) {
    auto* grenades = Hold<ThrowableWeaponContext>("grenade", "grenade_item", 3);
    ASSERT_NE(grenades, nullptr);
    ASSERT_TRUE(grenades->IsTpvMode());
    ASSERT_NE(grenades->RuntimeModel(), nullptr) << "the body shows the grenade in its hand";
    // The expected release point is one unit ahead of the model along the body's facing. It is
    // taken before the attack starts, while the model is still in the hand.
    const Vector3 from =
        grenades->RuntimeModel()->GetTransform().Position() + Body()->MainTransform()->Rotation() * Math::Forward;
    const float delay = grenades->AttackDelay(); // the item leaves with its last grenade
    grenades->Use(true);
    std::set<std::uint32_t> seen;
    std::vector<double> times;
    std::vector<Vector3> starts;
    const double start = Time::GameTime();
    // The loop stops at the third throw or after 480 frames, so a throw that never comes fails the
    // count below instead of hanging the test.
    for (int i = 0; i < 8 * 60 && times.size() < 3; ++i) {
        RunFrames(1);
        // A grenade stays in the scene for many frames, but inserting its uid succeeds only the
        // first time, so it is recorded once, in the frame where it first shows up.
        for (auto* t : SceneManager::FindObjectsOfType<ThrowableEntity>())
            if (seen.insert(t->Uid()).second) {
                times.push_back(Time::GameTime() - start);
                starts.push_back(t->GetTransform().Position());
            }
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_GT(times[0], 0.2) << "the first waits for the animation's trigger";
    // Throws are noticed only at frame ends, so the gaps can differ from the delay by a frame or
    // so; the tolerance absorbs that.
    EXPECT_NEAR(times[1] - times[0], delay, 0.1);
    EXPECT_NEAR(times[2] - times[1], delay, 0.1);
    // The start is sampled after the frame that made the grenade, which may already have moved,
    // hence a distance limit and not equality.
    EXPECT_LT(glm::distance(starts[0], from), 1.0f) << "near the hand, a metre ahead of the body";
    RunFrames(2);
    EXPECT_FALSE(Holds("grenade")) << "the last one removes the item";
}

// The first half proves that a blow lands late but does land. The second half starts another one
// and destroys the weapon before its trigger, which means something only because the same blow is
// known to hurt this target.
TEST_F(WeaponsInPlayTest, ThePunchAnimationPacesTheBlowsAndABlowWaitingEndsWithItsWeapon) {
    auto* fists = Hold<MeleeWeaponContext>("fists", "fists", 0);
    ASSERT_NE(fists, nullptr);
    const Transform& root = *Body()->MainTransform();
    // The offset is turned by the body's rotation, so the target stands 0.9 in front whichever way
    // the body faces in the level.
    const Vector3 ahead = root.Position() + root.Rotation() * Vector3(0, 0, 0.9f);
    auto* other =
        Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject("pistolman", ahead, root.Rotation());
    ASSERT_NE(other, nullptr);
    auto* target = dynamic_cast<Core::Entity::Characters::CharacterContext*>(other);
    ASSERT_NE(target, nullptr);
    RunFrames(20);
    const float full = target->CharacterHealth().CurrentHealth();
    // The attack is pressed for a single frame and released before the wait, so that one blow is
    // asked for.
    fists->UseSimpleAttack(true);
    RunFrames(1);
    fists->UseSimpleAttack(false);
    EXPECT_FLOAT_EQ(target->CharacterHealth().CurrentHealth(), full) << "the blow waits for the animation";
    for (int i = 0; i < 120 && target->CharacterHealth().CurrentHealth() == full; ++i) RunFrames(1);
    EXPECT_LT(target->CharacterHealth().CurrentHealth(), full) << "and lands at its trigger";

    // Health is read before the 60 idle frames, so a stray second blow from the first press would
    // also break the final comparison.
    const float afterOne = target->CharacterHealth().CurrentHealth();
    RunFrames(60);
    fists->UseSimpleAttack(true);
    RunFrames(1);
    // The weapon goes one frame after the press, while its blow is still pending. The fists
    // pointer must not be used from here on.
    SceneManager::Destroy(&fists->GetGameObject());
    // This wait is longer than the 120 frames the first blow was allowed, so a blow that outlived
    // its weapon would have time to show.
    RunFrames(150);
    EXPECT_FLOAT_EQ(target->CharacterHealth().CurrentHealth(), afterOne) << "no blow once the weapon is gone";
}

} // namespace

namespace {

TEST_F(WeaponsInPlayTest, InFirstPersonAPunchWhileTheHandsStrikeDoesNothingAndTheBlowLandsAtTheirEvent) {
    // SetFirstPerson is called on the concrete service. The reference cast throws std::bad_cast if
    // another implementation is bound, and the view changes before the fists are taken in hand.
    dynamic_cast<Core::CameraSystem::CameraService&>(*cameraService).SetFirstPerson();
    RunFrames(3);
    auto* fists = Hold<MeleeWeaponContext>("fists", "fists", 0);
    ASSERT_NE(fists, nullptr);
    ASSERT_FALSE(fists->IsTpvMode());
    const Transform& camera = cameraService->CurrentCameraController()->GetTransform();
    // Dropping the height keeps the target level with the body, and normalizing makes 1.2 a true
    // ground distance: a forward of (0, -0.6, 0.8) becomes (0, 0, 1). The camera must not look
    // straight up or down, which would leave nothing to normalize.
    const Vector3 flat = glm::normalize(Vector3(camera.Forward().x, 0, camera.Forward().z));
    const Vector3 feet = Body()->MainTransform()->Position() + flat * 1.2f;
    // Health lost by a fresh body ahead over the strike started by `punches` punches in a row.
    auto strike = [&](int punches) {
        auto* target = dynamic_cast<Core::Entity::Characters::CharacterContext*>(
            Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject("pistolman", feet, Math::Identity()));
        // ASSERT macros return nothing and so cannot be used in a lambda that returns a float; the
        // null case is reported here and left by hand on the next line.
        EXPECT_NE(target, nullptr);
        if (!target) return 0.0f;
        RunFrames(20);
        const float before = target->CharacterHealth().CurrentHealth();
        // No frame runs between the punches, so a second one arrives while the first strike is
        // still under way.
        for (int i = 0; i < punches; ++i) {
            fists->SimpleAttack();
            EXPECT_TRUE(fists->InAttack()) << "the hands strike";
        }
        const bool unchanged = target->CharacterHealth().CurrentHealth() == before;
        EXPECT_TRUE(unchanged) << "the blow waits for the hands' event";
        // Waiting for the end of the strike, not for the first loss of health, lets a wrongly
        // queued second blow within it be counted too.
        for (int i = 0; i < 120 && fists->InAttack(); ++i) RunFrames(1);
        EXPECT_FALSE(fists->InAttack()) << "the strike is over";
        const float lost = before - target->CharacterHealth().CurrentHealth();
        // The body is removed so that the next strike meets a fresh one at the same spot, with
        // full health and nothing in between.
        Core::Factory::DiscardEntity(*target, *Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>());
        RunFrames(2);
        return lost;
    };
    const float once = strike(1);
    const float twice = strike(2);
    EXPECT_GT(once, 0) << "a blow lands at the event";
    // Had the second punch counted, the loss would be larger than the single strike's.
    EXPECT_NEAR(twice, once, 1e-3f) << "the second punch during the strike adds nothing";
}

} // namespace
