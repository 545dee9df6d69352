// The spawn service: what Spawn creates, where and turned how, and when ObjectSpawn fires; the spawn
// rotation is an upright yaw for every aim, straight up and down included.
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Db/ItemObject.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"

#include "engine/core/Math.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using namespace Engine;
using Ui::Sandbox::SpawnMenu::SpawnItemService;

/// The crosshair of a frame, as the test sets it.
class ScriptedRayCast final : public Core::Services::IRayCastService {
public:
    // HitPoint and Dir are the inputs a test sets. The other members answer with fixed or default
    // values, and the interaction calls do nothing.
    Vector3 HitPoint{0};
    Vector3 Dir{0, 0, 1};

    const Physics::RaycastHit& CurrentHit() const override { return _hit; }
    const Rx::IReadOnlyReactiveProperty<Physics::RaycastHit>& CurrentHitObservable() const override {
        return _hitProperty;
    }
    Rx::ReactiveCommand<>& OnHitMiss() override { return _miss; }
    Vector3 CurrentHitPoint() const override { return HitPoint; }
    Vector3 RayPosition() const override { return Vector3(0); }
    Vector3 RayDir() const override { return Dir; }
    float PlaneDist() const override { return 0; }
    Vector3 CurrentNormal() const override { return Math::Up; }
    void SetCurrentNormal(const Vector3&) override {}
    void RayInteract(Core::Entity::InteractionLogic::IInteractorVisiter&) override {}
    void SphereCastRayInteract(float, bool, Core::Entity::InteractionLogic::IInteractorVisiter&, float,
                               std::uint32_t) override {}

private:
    Physics::RaycastHit _hit;
    Rx::ReactiveProperty<Physics::RaycastHit> _hitProperty;
    Rx::ReactiveCommand<> _miss;
};

/// Records every object it is asked to create.
class RecordingAdapterFactory final : public Core::Factory::IAdapterStrategyFactory {
public:
    struct Created {
        // Keeps the address of the record, so a test can check that the chosen record itself was
        // passed on.
        const Db::ObjectData* Record;
        Vector3 Position;
        Quaternion Rotation;
    };
    std::vector<Created> Objects;

    Core::Entity::Characters::Adapters::IEntityAdapter* CreateAiAdapter(const Db::IAiSpawnData&, const Vector3&,
                                                                        const Quaternion&) override {
        return nullptr;
    }
    void CreateObject(const Db::ObjectData* record, const Vector3& hitPoint, const Quaternion& rotation) override {
        Objects.push_back({record, hitPoint, rotation});
    }

protected:
    Core::Entity::Characters::Adapters::IEntityAdapter*
    CreateAiAdapterOfType(const std::type_info&, const std::string&, const Vector3&, const Quaternion&) override {
        return nullptr;
    }
};

// Puts the service between a scripted crosshair and a recording factory, so a spawn can be checked
// without creating a scene object. spawnCount counts how often ObjectSpawn fires.
class SpawnItemServiceTest : public EngineTest {
protected:
    void SetUp() override {
        // The null third argument leaves SelectDefault without an item to choose, which the first
        // test relies on.
        service = std::make_shared<SpawnItemService>(ray, factory, nullptr);
        spawned = service->ObjectSpawn().Subscribe([this](Rx::Unit) { ++spawnCount; });
    }
    void TearDown() override { service->Dispose(); }

    std::shared_ptr<ScriptedRayCast> ray = std::make_shared<ScriptedRayCast>();
    std::shared_ptr<RecordingAdapterFactory> factory = std::make_shared<RecordingAdapterFactory>();
    std::shared_ptr<SpawnItemService> service;
    Rx::DisposablePtr spawned;
    int spawnCount = 0;
    Db::ItemObject crate;
};

TEST_F(SpawnItemServiceTest, SpawnWithNothingChosenCreatesNothingAndDoesNotFire) {
    ASSERT_EQ(service->SelectedItem().Value(), nullptr) << "a catalogue without a default chooses nothing";
    service->Spawn();
    EXPECT_TRUE(factory->Objects.empty());
    EXPECT_EQ(spawnCount, 0);

    // Choosing an item first shows that SelectDefault really clears the choice, where a call
    // without effect would let Spawn create the crate.
    service->SelectItem(&crate);
    service->SelectDefault();
    service->Spawn();
    EXPECT_TRUE(factory->Objects.empty()) << "choosing the missing default chooses nothing again";
    EXPECT_EQ(spawnCount, 0);
}

TEST_F(SpawnItemServiceTest, SpawnCreatesTheChosenRecordAtTheCrosshairThenFires) {
    service->SelectItem(&crate);
    ray->HitPoint = {3, 0.5f, -7};
    ray->Dir = Math::Normalize(Vector3(1, -0.5f, 1));
    // Starts at -1 so that an event that did not fire differs from one that fired with no object
    // made.
    int spawnsSeenByFactory = -1;
    // Notes how many objects exist when the event fires. Fired before the creation, the second
    // spawn would leave 1 here, not 2.
    auto check =
        service->ObjectSpawn().Subscribe([&](Rx::Unit) { spawnsSeenByFactory = int(factory->Objects.size()); });
    service->Spawn();
    service->Spawn();
    ASSERT_EQ(factory->Objects.size(), 2u);
    EXPECT_EQ(factory->Objects[0].Record, &crate);
    EXPECT_EQ(factory->Objects[0].Position, Vector3(3, 0.5f, -7));
    EXPECT_EQ(spawnCount, 2);
    EXPECT_EQ(spawnsSeenByFactory, 2) << "ObjectSpawn fires after the object is made";
    // The callback refers to a local variable, so it is unsubscribed before the test ends.
    check->Dispose();
}

// An aim, which need not have length 1 or even be a valid direction, and the horizontal direction
// expected from it.
struct AimCase {
    const char* Name;
    Vector3 Aim;
    /// Where the object's forward axis points, horizontal.
    Vector3 Facing;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.Name; }
};

// SpawnRotation is static and takes just the aim, so these cases need no service, crosshair or
// factory.
class SpawnRotation : public EngineTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SpawnRotation, IsAnUprightYawFacingTheHorizontalAim) {
    const AimCase& c = GetParam();
    const Quaternion q = SpawnItemService::SpawnRotation(c.Aim);
    // Fatal, so an aim with NaN that leaks into the result stops here and does not fail each check
    // below.
    ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // A turn about the vertical axis leaves the up vector unchanged; a pitch or roll would bring
    // its y below 1.
    const Vector3 up = q * Math::Up;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "the object stands upright";
    // Tells a right turn from a mirrored one: up stays the same for every yaw, so the facing needs
    // its own check.
    const Vector3 forward = q * Math::Forward;
    EXPECT_NEAR(forward.x, c.Facing.x, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, c.Facing.z, 1e-5f);
}

// About 0.7071, each component of a horizontal diagonal of length 1.
const float H = std::sqrt(0.5f);

// The height of the aim is dropped and the rest scaled to length 1: {0, -0.8, -0.6} leaves {0, 0,
// -0.6} and faces {0, 0, -1}, while {-2, 0, -2} has length 2.83 and faces {-H, 0, -H}. Straight
// up, straight down and a zero aim leave no horizontal part to scale, and NaN has no usable one,
// so all four must fall back to facing +Z.
INSTANTIATE_TEST_SUITE_P(
    SpawnItemService, SpawnRotation,
    ::testing::Values(AimCase{"Forward", {0, 0, 1}, {0, 0, 1}}, AimCase{"BackwardAlongMinusZ", {0, 0, -1}, {0, 0, -1}},
                      AimCase{"BackwardAndDown", {0, -0.8f, -0.6f}, {0, 0, -1}}, AimCase{"Right", {1, 0, 0}, {1, 0, 0}},
                      AimCase{"DiagonalAndUp", {0.5f, 0.7071f, 0.5f}, {H, 0, H}},
                      AimCase{"DiagonalBackLeft", {-2, 0, -2}, {-H, 0, -H}},
                      AimCase{"StraightDown", {0, -1, 0}, {0, 0, 1}}, AimCase{"StraightUp", {0, 1, 0}, {0, 0, 1}},
                      AimCase{"NoAim", {0, 0, 0}, {0, 0, 1}}, AimCase{"NotANumber", {NAN, 0, 1}, {0, 0, 1}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
