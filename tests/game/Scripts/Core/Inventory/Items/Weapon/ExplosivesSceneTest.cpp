// The shipped play scene, headless: a grenade made by the sandbox's throwable factory for the player's
// body goes off among two bodies on its fuse, hurts both, spares its thrower, throws its debris, leaves
// the registry and the scene, and logs no error.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"
#include "Scripts/Core/Projectile/ProjectileService.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Inventory::Items::Weapon::ExplosionEntity;

class ExplosivesSceneTest : public PlayerGameFixture {};

// Both bodies stand two units from the grenade along z (3 and -1 against 1), so one blast has to
// reach to either side. The grenade is created with zero velocity, which keeps that spacing from
// depending on a throw.
TEST_F(ExplosivesSceneTest, AGrenadeOnItsFuseHurtsTheBodiesAroundItButNotItsThrowerAndLeavesNothingBehind) {
    // Must be in place before the bodies and the grenade are created, because the scan at the end
    // judges what was logged from here on.
    LogCapture log;
    Audio::RecordingAudio audio;
    auto sandbox = Sandbox();
    ASSERT_NE(Body(), nullptr);
    auto objects = sandbox->Resolve<Core::Factory::IObjectFactory>();
    auto* left = dynamic_cast<CharacterContext*>(objects->CreateObject("pistolman", {3, 0.1f, 3}));
    auto* right = dynamic_cast<CharacterContext*>(objects->CreateObject("pistolman", {3, 0.1f, -1}));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    RunFrames(30);
    // Serves as the baseline for both bodies, which holds only while they come from the same
    // "pistolman" key and have equal health after the 30 frames.
    const float full = left->CharacterHealth().CurrentHealth();
    const float thrower = Body()->CharacterHealth().CurrentHealth();

    auto throwables = sandbox->Resolve<Core::Factory::IThrowableFactory>();
    auto* grenade = dynamic_cast<ExplosionEntity*>(throwables->CreateObject(
        Core::Factory::ThrowableCreationData({3, 0.3f, 1}, Vector3(0), 0, Body(), "grenade", Vector3(0))));
    ASSERT_NE(grenade, nullptr) << "the shipped grenade is a fused explosive";
    ASSERT_GT(Math::Distance(Body()->GetTransform().Position(), grenade->GetTransform().Position()), 1);
    // The raw pointer may dangle once the scene drops the grenade, so the last check asks this
    // handle instead.
    Handle<ExplosionEntity> handle = grenade;
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto projectiles = std::dynamic_pointer_cast<Core::Projectile::ProjectileService>(
        sandbox->Resolve<Core::Projectile::IProjectileService>());
    ASSERT_NE(projectiles, nullptr);
    const std::size_t bullets = projectiles->Links().size();

    // Stops on the first frame that shows the explosion, so the checks below see its immediate
    // results. The 400-frame cap turns a fuse that never fires into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 400 && !grenade->IsExploded(); ++i) RunFrames(1);
    ASSERT_TRUE(grenade->IsExploded()) << "the fuse ran out";
    EXPECT_EQ(audio.Count("explosion"), 1);
    EXPECT_LT(left->CharacterHealth().CurrentHealth(), full);
    EXPECT_LT(right->CharacterHealth().CurrentHealth(), full);
    EXPECT_FLOAT_EQ(Body()->CharacterHealth().CurrentHealth(), thrower) << "the thrower is spared";
    EXPECT_GT(projectiles->Links().size(), bullets) << "debris flies";
    // The registry must let go of the grenade by this point, before the two further frames granted
    // for the object itself to disappear.
    EXPECT_FALSE(repository->EntityContexts().Contains(grenade));

    RunFrames(2);
    EXPECT_FALSE(handle.IsAlive());
    // Warnings are tolerated; each error or exception is reported as its own failure with its
    // text.
    for (const auto& entry : log.Entries())
        if (entry.Level == LogLevel::Error || entry.Level == LogLevel::Exception) ADD_FAILURE() << entry.Text;
}

} // namespace
