/*
 * Checks the life of pooled effects: building pools from data rows, renting up to a maximum per
 * name, and returning by hand, by timer or when a bound object is destroyed. Tests keep an
 * effect's pointer across a release and the next rent, so equal pointers show that the instance
 * was reused, while ActiveCount() shows how many are rented. Destruction is deferred, so each
 * Destroy() is followed by a frame before the outcome is read. Frame counts are chosen against the
 * template's duration at 0.1 s a frame, so changing one means changing the other.
 */
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

using namespace EffectFixture;

class VFXFactoryTest : public EffectTest {
protected:
    /// A scene object standing for a weapon or a limb that effects are bound to.
    static GameObject* Owner(const std::string& name) { return GameObject::Create(name); }
    // Only for names whose row was accepted: PoolOf() gives null for a skipped row.
    int Active(const std::string& name) const { return factory->PoolOf(name)->ActiveCount(); }
    // Looks at the direct parent only, so an effect deeper below the given transform does not
    // count.
    static bool IsUnder(const VFXContext* effect, const Transform* parent) {
        return effect->GetTransform().Parent() == parent;
    }
};

TEST_F(VFXFactoryTest, EachRowGetsAPoolUnderTheHolderPrewarmedWithItsPreloadCount) {
    LogCapture log;
    VFXContext* spark = MakeEffect("Spark");
    VFXContext* dust = MakeEffect("Dust");
    // The repeated Spark row and Ghost each ask for 2 copies, so building either would push the
    // holder past the 3 + 1 = 4 children expected below.
    Build({Row("Spark", spark, 5, 3), Row("", dust, 5, 1), Row("Spark", dust, 5, 2), Row("Ghost", nullptr, 5, 2)});

    ASSERT_NE(factory->Holder(), nullptr);
    EXPECT_EQ(factory->Holder()->GetGameObject().Name(), VFXFactory::HOLDER_NAME);
    EXPECT_EQ(factory->Holder()->ChildCount(), 4) << "3 sparks and 1 dust, nothing for the skipped rows";
    ASSERT_NE(factory->PoolOf("Dust"), nullptr) << "an unnamed row takes the template's name";
    EXPECT_EQ(factory->PoolOf("Spark")->Count(), 3u);
    EXPECT_EQ(Active("Spark"), 0) << "prewarming hands nothing out";
    EXPECT_TRUE(log.Contains("VFX pool already contains Spark!", LogLevel::Error));
    EXPECT_EQ(factory->PoolOf("Ghost"), nullptr);
}

TEST_F(VFXFactoryTest, ARowAskingToPreloadBeyondTheLimitIsSkippedInsteadOfAllocatingForEver) {
    LogCapture log;
    // The two bad rows stand before the good one, so the pool has to carry on after each of them;
    // only Spark's 2 copies may reach the holder.
    Build({Row("Huge", MakeEffect("Huge"), 5, 2000000000), Row("Negative", MakeEffect("Negative"), 5, -1),
           Row("Spark", MakeEffect("Spark"), 5, 2)});
    EXPECT_EQ(factory->PoolOf("Huge"), nullptr);
    EXPECT_EQ(factory->PoolOf("Negative"), nullptr);
    EXPECT_TRUE(log.Contains("VFX data row \"Huge\" asks to preload 2000000000 effects", LogLevel::Error));
    EXPECT_TRUE(log.Contains("VFX data row \"Negative\" asks to preload -1 effects", LogLevel::Error));
    ASSERT_NE(factory->PoolOf("Spark"), nullptr) << "the other rows are built";
    EXPECT_EQ(factory->Holder()->ChildCount(), 2);
}

TEST_F(VFXFactoryTest, ANameAtItsMaximumIsRefusedUntilOneIsReturned) {
    Build({Row("Spark", MakeEffect("Spark"), 3)});
    VFXContext* first = Rent("Spark");
    ASSERT_NE(Rent("Spark"), nullptr);
    ASSERT_NE(Rent("Spark"), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Rent("Spark"), nullptr);
    // CreateAndForget() is bound by the same maximum as renting, and reports the refusal as false.
    EXPECT_FALSE(factory->CreateAndForget("Spark", Vector3(0)));

    factory->Release("Spark", first);
    // The count goes from 3 to 2 with the first release and must stay there. Counting the second
    // one as well would free a place that is still in use and could hand one instance to two
    // users.
    factory->Release("Spark", first);
    EXPECT_EQ(Active("Spark"), 2) << "a second release of the same effect frees nothing more";
    EXPECT_EQ(Rent("Spark"), first) << "the returned instance is handed out again";
    EXPECT_EQ(Rent("Spark"), nullptr);
}

TEST_F(VFXFactoryTest, RefusesEmptyAndUnknownNamesAndEverythingWhileViolenceIsOff) {
    Build({Row("Spark", MakeEffect("Spark"), 3)});
    // A junk value that is never dereferenced: finding null after the call proves that the factory
    // wrote the output even though it refused.
    VFXContext* effect = reinterpret_cast<VFXContext*>(1);
    EXPECT_FALSE(factory->TryGetParticle("", effect));
    EXPECT_EQ(effect, nullptr);
    EXPECT_FALSE(factory->TryGetParticle("Nope", effect));

    // Started before the switch is turned on, so that one effect is already playing when
    // everything new is refused. Its 0.3 s run out in the three frames below.
    ASSERT_TRUE(factory->CreateAndForget("Spark", Vector3(0)));
    Ui::CheatPanel::CheatSettings::ViolanceStatus = true;
    EXPECT_FALSE(factory->TryGetParticle("Spark", effect));
    EXPECT_FALSE(factory->CreateAndForget("Spark", Vector3(0), Math::Forward));
    EXPECT_EQ(Active("Spark"), 1);
    Frames(3);
    EXPECT_EQ(Active("Spark"), 0) << "an effect already playing finishes and returns normally";
}

TEST_F(VFXFactoryTest, CreateAndForgetPlacesAndPlaysTheEffectAndReturnsItAfterItsDuration) {
    Build({Row("Spark", MakeEffect("Spark", 0.3f), 3, 1)});
    const Vector3 normal = Math::Normalize(Vector3(1, 1, 0));
    ASSERT_TRUE(factory->CreateAndForget("Spark", Vector3(2, 3, 4), normal));
    // The row preloads one copy and it plays while still under the holder, so child 0 is the
    // effect just started.
    VFXContext* effect = factory->Holder()->GetChild(0)->GetGameObject().GetComponent<VFXContext>();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(Math::Distance(effect->GetTransform().Position(), Vector3(2, 3, 4)), 0, 1e-5);
    EXPECT_NEAR(Math::Distance(effect->GetTransform().Forward(), normal), 0, 1e-5);
    EXPECT_TRUE(effect->ParticleSystem->IsPlaying());

    // Two frames make 0.2 s, which is short of the 0.3 s duration; the third one reaches it.
    Frames(2);
    EXPECT_EQ(Active("Spark"), 1);
    Frames(1);
    EXPECT_EQ(Active("Spark"), 0) << "returned once 0.3 s of game time have passed";
    EXPECT_FALSE(effect->ParticleSystem->IsEmitting());

    // The only copy has been returned by now, so this call reuses it and the pointer taken above
    // still names the playing effect.
    ASSERT_TRUE(factory->CreateAndForget("Spark", Vector3(0)));
    EXPECT_NEAR(Math::Distance(effect->GetTransform().Forward(), Math::Up), 0, 1e-5) << "without a normal it looks up";
}

TEST_F(VFXFactoryTest, ABoundEffectReturnsWhenItsTargetIsDestroyedAndItsTimerThenDoesNothing) {
    Build({Row("Muzzle", MakeEffect("Muzzle", 0.5f), 3)});
    GameObject* weapon = Owner("Weapon");
    VFXContext* muzzle = Rent("Muzzle");
    muzzle->GetTransform().SetParent(&weapon->GetTransform());
    // Two events can now return the effect, the end of its 0.5 s or the loss of the weapon.
    // Whichever comes first has to remove the binding, so that the other finds nothing to do.
    factory->ReleaseOnDestroyAndForget("Muzzle", muzzle, &weapon->GetTransform());
    EXPECT_EQ(factory->BoundCount(), 1u);

    SceneManager::Destroy(weapon);
    // Only 0.1 s of the 0.5 s has passed, so it is the weapon's destruction and not the timer that
    // returns the effect.
    Frames(1);
    ASSERT_TRUE(IsAlive(muzzle)) << "taken out of the dying weapon, the effect survives";
    EXPECT_TRUE(IsUnder(muzzle, factory->Holder()));
    EXPECT_EQ(Active("Muzzle"), 0);
    EXPECT_EQ(factory->BoundCount(), 0u);

    VFXContext* again = Rent("Muzzle");
    EXPECT_EQ(again, muzzle);
    // Together with the earlier frame this makes 0.7 s, well past the end of the first binding's
    // 0.5 s. The new rental has no binding, so it must stay active.
    Frames(6);
    EXPECT_EQ(Active("Muzzle"), 1) << "the first binding's timer must not return the new rental";
}

TEST_F(VFXFactoryTest, WhenTheTimerComesFirstTheTargetsDestructionDoesNothing) {
    Build({Row("Muzzle", MakeEffect("Muzzle", 0.2f), 3)});
    GameObject* weapon = Owner("Weapon");
    VFXContext* muzzle = Rent("Muzzle");
    // The effect is not parented to the weapon here, so destroying the weapon later cannot take it
    // along; only a leftover binding could change the count.
    factory->ReleaseOnDestroyAndForget("Muzzle", muzzle, &weapon->GetTransform());
    Frames(2);
    EXPECT_EQ(Active("Muzzle"), 0);
    EXPECT_EQ(factory->BoundCount(), 0u);

    // Renting the same instance again is what makes a stale binding visible: it would release this
    // rental and bring the count to 0.
    VFXContext* again = Rent("Muzzle");
    ASSERT_EQ(again, muzzle);
    SceneManager::Destroy(weapon);
    Frames(1);
    EXPECT_EQ(Active("Muzzle"), 1);
}

TEST_F(VFXFactoryTest, BindingAnEffectAgainReplacesItsBindingAndUnbindingKeepsItRented) {
    Build({Row("Stream", MakeEffect("Stream"), 3)});
    GameObject* first = Owner("First");
    GameObject* second = Owner("Second");
    GameObject* third = Owner("Third");
    VFXContext* effect = Rent("Stream");
    factory->ReleaseOnDestroy("Stream", effect, &first->GetTransform());
    // Bindings are kept per effect, not per target, so this call takes the place of the one to
    // first and the bound count stays at 1.
    factory->ReleaseOnDestroy("Stream", effect, &second->GetTransform());
    EXPECT_EQ(factory->BoundCount(), 1u);

    SceneManager::Destroy(first);
    Frames(1);
    EXPECT_EQ(Active("Stream"), 1) << "the replaced binding is gone";
    SceneManager::Destroy(second);
    Frames(1);
    EXPECT_EQ(Active("Stream"), 0);

    VFXContext* kept = Rent("Stream");
    factory->ReleaseOnDestroy("Stream", kept, &third->GetTransform());
    // This call takes the effect first and the name second, the other way round from the release
    // calls. It removes the binding without returning the effect, so the caller must still release
    // it.
    factory->ReleaseFromOnDestroy(kept, "Stream");
    EXPECT_EQ(factory->BoundCount(), 0u);
    SceneManager::Destroy(third);
    Frames(1);
    EXPECT_EQ(Active("Stream"), 1);
}

TEST_F(VFXFactoryTest, RentedEffectsDestroyedWithTheirParentStopCountingAgainstTheMaximum) {
    Build({Row("Stream", MakeEffect("Stream"), 2)});
    GameObject* body = Owner("Body");
    // Parented but not bound, so nothing takes these two out of the body and they are destroyed
    // with it.
    for (int i = 0; i < 2; ++i) Rent("Stream")->GetTransform().SetParent(&body->GetTransform());
    ASSERT_EQ(Rent("Stream"), nullptr);

    SceneManager::Destroy(body);
    Frames(1);
    EXPECT_EQ(Active("Stream"), 0);
    // Both places of the maximum of 2 have to be free again. A single rent would also pass if only
    // one of the lost effects had been written off.
    EXPECT_NE(Rent("Stream"), nullptr);
    EXPECT_NE(Rent("Stream"), nullptr) << "destroyed rentals must not use up the name for good";
}

TEST_F(VFXFactoryTest, AnEffectReturnedDuringItsParentsDestroySimulatesAgainWhenRentedNext) {
    Build({Row("Stream", MakeEffect("Stream"), 2)});
    GameObject* body = Owner("Body");
    VFXContext* effect = Rent("Stream");
    effect->GetTransform().SetParent(&body->GetTransform());
    // Bound as well as parented, so the pool takes the effect out while its parent is already
    // being destroyed, and it survives.
    factory->ReleaseOnDestroy("Stream", effect, &body->GetTransform());
    SceneManager::Destroy(body);
    Frames(1);
    ASSERT_TRUE(IsAlive(effect));

    ASSERT_EQ(Rent("Stream"), effect);
    // Read before Play(), so renting alone has to put the particle system back among the active
    // ones.
    const auto& active = Particles::ParticleSystem::AllActive();
    EXPECT_NE(std::find(active.begin(), active.end(), effect->ParticleSystem.Get()), active.end());
    effect->Play();
    EXPECT_TRUE(effect->ParticleSystem->IsPlaying());
}

TEST_F(VFXFactoryTest, PooledViewAndReturnHook) {
    Build({Row("Spark", MakeEffect("Spark"), 3)});
    ::VFXData::IPooled<VFXContext>* pooled = nullptr;
    VFXContext* effect = nullptr;
    ASSERT_TRUE(factory->TryGetParticle("Spark", pooled, effect));
    EXPECT_EQ(pooled, effect);
    effect->ParticleSystem->GetTransform().SetLocalScale(Vector3(3));
    // Disposing the pooled view releases the effect without its name being given. The return also
    // resets the particle system's scale, here from 3 to 1, so the next renter does not inherit
    // it.
    pooled->Dispose();
    EXPECT_EQ(Active("Spark"), 0);
    EXPECT_NEAR(effect->ParticleSystem->GetTransform().LocalScale().x, 1, 1e-6) << "the template's scale is back";
}

TEST_F(VFXFactoryTest, AfterTheHolderIsGoneReleasesAreIgnoredAndDisposeCancelsTimers) {
    Build({Row("Spark", MakeEffect("Spark", 0.2f), 3)});
    ASSERT_TRUE(factory->CreateAndForget("Spark", Vector3(0)));
    factory->Dispose();
    // Three frames make 0.3 s, past the 0.2 s after which the timer would have returned the
    // effect.
    Frames(3);
    EXPECT_EQ(Active("Spark"), 1) << "a cancelled timer returns nothing";

    GameObject* stage = Owner("Stage");
    VFXContext* effect = Rent("Spark");
    // Moved out of the holder so that it outlives the holder's destruction. The later release must
    // leave it under the stage, as there is no holder to go back to.
    effect->GetTransform().SetParent(&stage->GetTransform());
    SceneManager::Destroy(&factory->Holder()->GetGameObject());
    Frames(1);
    factory->Release("Spark", effect);
    EXPECT_TRUE(IsUnder(effect, &stage->GetTransform()));
}

TEST_F(VFXFactoryTest, ABloodStreamFollowsItsLimbJustOutAlongTheNormalAndTrailsOffWhenStopped) {
    // The cache is cleared at both ends, so this test loads the template itself and leaves no
    // cached one to later tests.
    Content::ContentLoader::ClearCache();
    GameObject* root = Content::ContentLoader::LoadTemplate("templates/effects/BloodStream");
    ASSERT_NE(root, nullptr);
    Build({Row("Blood", root->GetComponent<::VFXData::VFXBloodStream>(), 3)});
    // Rent() gives the base type; the cast checks that the copy kept the class of its template.
    auto* effect = dynamic_cast<::VFXData::VFXBloodStream*>(Rent("Blood"));
    ASSERT_NE(effect, nullptr);
    auto* source = effect->GetTransform().Find("Source")->GetGameObject().GetComponent<Particles::ParticleSystem>();
    ASSERT_NE(source, nullptr);

    GameObject* limb = Owner("Limb");
    limb->GetTransform().SetPosition(Vector3(1, 1, 1));
    effect->Attach(Vector3(1, 2, 1), Math::Up, &limb->GetTransform());
    EXPECT_TRUE(IsUnder(effect, &limb->GetTransform()));
    // The effect sits 0.05 out along the normal, so a hit at y = 2 with an upward normal puts it
    // at 2.05. Moving the limb by 3 along z then takes the effect from z = 1 to 4.
    EXPECT_NEAR(Math::Distance(effect->GetTransform().Position(), Vector3(1, 2.05f, 1)), 0, 1e-5);
    limb->GetTransform().Translate(Vector3(0, 0, 3));
    EXPECT_NEAR(Math::Distance(effect->GetTransform().Position(), Vector3(1, 2.05f, 4)), 0, 1e-5);

    effect->Play();
    EXPECT_TRUE(source->EmissionEnabled());
    effect->Stop();
    EXPECT_FALSE(source->EmissionEnabled()) << "the second emitter stops so the stream trails off";
    // Stop() turns emission off on the Source child only; the main system keeps its setting.
    EXPECT_TRUE(effect->ParticleSystem->EmissionEnabled());
    Content::ContentLoader::ClearCache();
}

} // namespace
