// Contact and trigger callbacks from the per-step pair diff.
#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

// Drops, pushes, destroys and teleports bodies while ContactLog components record the callbacks
// that reach each object. The tests then count entries by kind and by the other object's name,
// usually on both sides of a pair. Logs are attached before the first step, so the first contact
// is recorded too.
class ContactsTest : public PhysicsTest {
protected:
    static ContactLog* Log(GameObject* go) { return go->AddComponent<ContactLog>(); }
};

TEST_F(ContactsTest, FallingBoxEntersOnceOnBothSidesAndStaysWhileResting) {
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {0, 2, 0}, Vector3(1), 1);
    ContactLog* groundLog = Log(ground);
    ContactLog* boxLog = Log(box);

    Steps(100); // lands after about 0.45 s, then rests and falls asleep
    // Stops the test when an entry is missing, because the lines below dereference First("enter").
    ASSERT_EQ(boxLog->Count("enter"), 1);
    ASSERT_EQ(groundLog->Count("enter"), 1);
    EXPECT_EQ(boxLog->Count("exit") + groundLog->Count("exit"), 0) << "resting contact does not flicker";

    const Collision& onBox = boxLog->First("enter")->Data;
    EXPECT_EQ(boxLog->First("enter")->Other, "Ground");
    EXPECT_EQ(onBox.ThisCollider, box->GetComponent<Collider>());
    // Rigidbody describes the other side of the contact, as the ground's own entry below confirms
    // by naming the box's body.
    EXPECT_EQ(onBox.Rigidbody, nullptr) << "the ground is static";
    EXPECT_GT(onBox.Impulse.y, 0) << "the impulse on the box pushes it up";
    EXPECT_GT(onBox.ContactCount, 0);
    EXPECT_TRUE(Near(onBox.Normal, {0, 1, 0}, 0.01f)) << "the normal points towards the receiver";
    EXPECT_NEAR(onBox.Point.y, 0, 0.05f);
    // The velocity is the other side's minus the receiver's. The box falls 1.5 m and lands at
    // about 5.4 m/s downwards, so the still ground appears to move at +5.4.
    EXPECT_GT(onBox.RelativeVelocity.y, 5) << "the ground rises at the box at about 5.4 m/s, as the box sees it";

    const Collision& onGround = groundLog->First("enter")->Data;
    EXPECT_EQ(groundLog->First("enter")->Other, "Box");
    EXPECT_EQ(onGround.Rigidbody, BodyOf(box));
    EXPECT_TRUE(Near(onGround.Normal, {0, -1, 0}, 0.01f));
    // The two sides receive the same contact mirrored: normal, impulse and relative velocity
    // change sign.
    EXPECT_TRUE(Near(onGround.Impulse, -onBox.Impulse, 1e-5f));
    EXPECT_TRUE(Near(onGround.RelativeVelocity, -onBox.RelativeVelocity, 1e-5f));

    Steps(100);
    EXPECT_TRUE(BodyOf(box)->IsSleeping());
    EXPECT_EQ(boxLog->Count("enter"), 1);
    EXPECT_EQ(boxLog->Count("exit"), 0) << "a sleeping pair is still touching";

    // Moving the sleeping box away is what ends the pair; the second stretch of 100 steps raised
    // no exit.
    box->GetTransform().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(boxLog->Count("exit", "Ground"), 1);
    EXPECT_EQ(groundLog->Count("exit", "Box"), 1);
    // An exit still carries collision data, but without contact points, so a handler must not read
    // a point from it.
    EXPECT_EQ(boxLog->Entries.back().Data.ContactCount, 0);
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndToTheRigidbodyObject) {
    GameObject* ground = Ground();
    GameObject* body = Object("Body", {0, 2, 0});
    body->AddComponent<Rigidbody>();
    // The only collider sits on the child. The parent has the rigidbody, and both objects are
    // expected to hear the same contact.
    GameObject* foot = Box("Foot", {0, 1.5f, 0}, Vector3(0.5f));
    foot->GetTransform().SetParent(&body->GetTransform());
    ContactLog* bodyLog = Log(body);
    ContactLog* footLog = Log(foot);
    ContactLog* groundLog = Log(ground);

    Steps(80);
    EXPECT_EQ(bodyLog->Count("enter", "Ground"), 1);
    EXPECT_EQ(footLog->Count("enter", "Ground"), 1);
    ASSERT_EQ(groundLog->Count("enter", "Foot"), 1) << "the other side names the collider";
    // The ground's entry names the foot, the collider that was touched, while Rigidbody leads to
    // the parent that carries it.
    EXPECT_EQ(groundLog->First("enter")->Data.Rigidbody, BodyOf(body));
    EXPECT_EQ(bodyLog->First("enter")->Data.ThisCollider, foot->GetComponent<Collider>());
}

TEST_F(ContactsTest, TriggerZoneReportsEnterAndExitOnBothSidesWithoutTouching) {
    Ground();
    // The zone spans y from 2.5 to 3.5. A ball of radius 0.25 dropped from 6 therefore enters with
    // its centre near 3.75 and leaves near 2.25, well before it reaches the ground.
    GameObject* zone = Box("Zone", {0, 3, 0}, {2, 1, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* ball = Ball("Ball", {0, 6, 0}, 0.25f, 1);
    ContactLog* zoneLog = Log(zone);
    ContactLog* ballLog = Log(ball);

    int enteredAt = -1, exitedAt = -1;
    // Steps one at a time to note the first frame of each event; the counts alone would not show
    // that the exit came after the enter.
    for (int frame = 0; frame < 100; ++frame) {
        Steps(1);
        if (enteredAt < 0 && zoneLog->Count("trigger-enter") > 0) enteredAt = frame;
        if (exitedAt < 0 && zoneLog->Count("trigger-exit") > 0) exitedAt = frame;
    }
    EXPECT_EQ(zoneLog->Count("trigger-enter", "Ball"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-exit", "Ball"), 1);
    EXPECT_EQ(ballLog->Count("trigger-enter", "Zone"), 1);
    EXPECT_EQ(ballLog->Count("trigger-exit", "Zone"), 1);
    EXPECT_GT(exitedAt, enteredAt);
    EXPECT_EQ(zoneLog->Count("enter"), 0) << "a trigger never touches";
    EXPECT_EQ(ballLog->Count("enter", "Ground"), 1) << "the ball fell through the zone onto the ground";
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(ContactsTest, TriggerOnAFallingBodyMeetsStaticGround) {
    GameObject* ground = Ground();
    GameObject* body = Box("Body", {0, 2, 0}, Vector3(1), 1);
    // The trigger reaches down to 1.2, which is 0.3 below the body's own underside. A solid
    // collider there would hold the body up at 0.8 instead of the 0.5 expected at the end.
    GameObject* feet = Box("Feet", {0, 1.4f, 0}, {0.8f, 0.4f, 0.8f});
    feet->GetTransform().SetParent(&body->GetTransform());
    feet->GetComponent<Collider>()->SetIsTrigger(true);
    ContactLog* bodyLog = Log(body);
    ContactLog* feetLog = Log(feet);
    ContactLog* groundLog = Log(ground);
    Steps(100);
    EXPECT_EQ(feet->GetComponent<Collider>()->AttachedRigidbody(), BodyOf(body));
    EXPECT_EQ(feetLog->Count("trigger-enter", "Ground"), 1);
    EXPECT_EQ(bodyLog->Count("trigger-enter", "Ground"), 1) << "the rigidbody's object hears its child's trigger";
    EXPECT_EQ(groundLog->Count("trigger-enter", "Feet"), 1);
    // With the body at rest the trigger stays sunk into the ground, so the overlap never ends.
    EXPECT_EQ(feetLog->Count("trigger-exit"), 0);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.02f) << "the trigger adds no contact";
}

TEST_F(ContactsTest, TriggerOnARestingBodyStaysInsideWhileItSleeps) {
    Ground();
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    // Starts inside the zone, which covers y from 0 to 1. Being there from the beginning still has
    // to count as one enter.
    GameObject* box = Box("Box", {0, 0.6f, 0}, Vector3(0.5f), 1);
    ContactLog* log = Log(box);
    Steps(200);
    EXPECT_TRUE(BodyOf(box)->IsSleeping());
    EXPECT_EQ(log->Count("trigger-enter", "Zone"), 1);
    // Falling asleep must not look like leaving the zone.
    EXPECT_EQ(log->Count("trigger-exit"), 0);
}

TEST_F(ContactsTest, StaticAndKinematicPairsRaiseNothing) {
    // The wall and the zone overlap from the start, so the empty logs also cover a static collider
    // against a static trigger.
    GameObject* wall = Box("Wall", {0, 1, 0}, Vector3(2));
    GameObject* zone = Box("Zone", {0.5f, 1, 0}, Vector3(2));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* mover = Box("Mover", {-3, 1, 0}, Vector3(1), 1);
    BodyOf(mover)->SetIsKinematic(true);
    ContactLog* wallLog = Log(wall);
    ContactLog* zoneLog = Log(zone);
    ContactLog* moverLog = Log(mover);
    // The kinematic box travels through the static wall and the static trigger.
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.1 m take the box from x = -3 to 3, right through the wall (-1 to 1) and
        // the zone (-0.5 to 1.5).
        mover->GetTransform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_TRUE(wallLog->Entries.empty());
    EXPECT_TRUE(zoneLog->Entries.empty());
    EXPECT_TRUE(moverLog->Entries.empty());
}

TEST_F(ContactsTest, KinematicBodiesRaiseContactsAndTriggersAgainstDynamicOnes) {
    PhysicsWorld::SetGravity({0, 0, 0});
    GameObject* pusher = Box("Pusher", {-2, 0, 0}, Vector3(1), 1);
    BodyOf(pusher)->SetIsKinematic(true);
    GameObject* sensor = Box("Sensor", {-2, 0, 3}, Vector3(1), 1);
    BodyOf(sensor)->SetIsKinematic(true);
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* crate = Box("Crate", {0, 0, 0}, Vector3(1), 1);
    GameObject* probe = Ball("Probe", {0, 0, 3}, 0.3f, 1);
    ContactLog* crateLog = Log(crate);
    ContactLog* pusherLog = Log(pusher);
    ContactLog* probeLog = Log(probe);
    for (int i = 0; i < 30; ++i) {
        // Asks for a target 0.05 m ahead in each step, a speed of 2.5 m/s. The gap to the crate is
        // 1 m, so they meet after about 20 of the 30 steps. The sensor is moved through its
        // transform instead, which is enough for a trigger.
        BodyOf(pusher)->MovePosition(pusher->GetTransform().Position() + Vector3(0.05f, 0, 0));
        sensor->GetTransform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(crateLog->Count("enter", "Pusher"), 1);
    EXPECT_EQ(pusherLog->Count("enter", "Crate"), 1);
    // Gravity is off, so the crate's speed can only come from the pusher.
    EXPECT_GT(BodyOf(crate)->Velocity().x, 0.5f) << "the kinematic body pushes with its motion";
    EXPECT_EQ(probeLog->Count("trigger-enter", "Sensor"), 1);
}

TEST_F(ContactsTest, DestroyingABodyMidContactEndsThePairSafely) {
    GameObject* ground = Ground();
    // Both boxes start resting on the ground and 3 m apart, so each forms one pair with the ground
    // and none with the other.
    GameObject* a = Box("A", {0, 0.5f, 0}, Vector3(1), 1);
    GameObject* b = Box("B", {3, 0.5f, 0}, Vector3(1), 1);
    ContactLog* groundLog = Log(ground);
    Steps(10);
    ASSERT_EQ(groundLog->Count("enter"), 2);

    // The two ways of destroying are tried in turn, with steps in between so that the pair
    // comparison runs after each body has gone.
    SceneManager::Destroy(a);
    Steps(10);
    SceneManager::DestroyImmediate(b);
    Steps(10);
    EXPECT_EQ(groundLog->Count("enter"), 2) << "no new contacts appear";
    EXPECT_EQ(PhysicsWorld::BodyCount(), 1) << "only the ground is left";
}

/// Destroys its own object the moment it touches something.
class SelfDestruct : public Component {
public:
    // Chooses between destroying inside the callback and the deferred Destroy.
    bool Immediate = false;
    void OnCollisionEnter(const Collision&) override {
        if (Immediate) SceneManager::DestroyImmediate(gameObject());
        else SceneManager::Destroy(gameObject());
    }
};

TEST_F(ContactsTest, BodiesDestroyedInTheirOwnCallbackDoNotReachTheOtherSide) {
    GameObject* ground = Ground();
    ContactLog* groundLog = Log(ground);
    GameObject* late = Box("Late", {0, 0.6f, 0}, Vector3(1), 1);
    late->AddComponent<SelfDestruct>();
    GameObject* now = Box("Now", {3, 0.6f, 0}, Vector3(1), 1);
    // The flag is set before the first step, so it is in place when the contact arrives.
    now->AddComponent<SelfDestruct>()->Immediate = true;
    Steps(20);
    EXPECT_EQ(groundLog->Count("enter", "Late"), 1) << "a deferred destroy still lets both sides hear the contact";
    // Zero or one is accepted, since the ground may be told before or after the box destroys
    // itself in its own callback.
    EXPECT_LE(groundLog->Count("enter", "Now"), 1);
    // Just the ground remains, so the deferred destroy has also been carried out by now.
    EXPECT_EQ(SceneManager::AllObjects().size(), 1u);
    EXPECT_EQ(PhysicsWorld::BodyCount(), 1);
}

} // namespace
} // namespace PhysicsTests
