/*
 * Checks object lifetime, callback order, copying and scene loading by stepping the frame loop
 * with chosen frame lengths. Recorder components append their callbacks to one shared log, and the
 * tests read it back, mostly filtered by prefix, so both the count and the order of calls can be
 * checked. Handles held across a frame tell whether an object was freed, which a raw pointer could
 * not. Requested destruction and scene loads wait for the end of a frame, unless the immediate
 * variants are used.
 */
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string Tag;
    Handle<Transform> Target;
    Handle<GameObject> Other;
    bool ThrowInUpdate = false;

    // Lists the three fields that the copying test later expects on the clone; ThrowInUpdate is
    // not among them.
    static void Reflect(TypeBuilder<Recorder>& b) {
        b.Field("Tag", &Recorder::Tag).Field("Target", &Recorder::Target).Field("Other", &Recorder::Other);
    }
    void Awake() override { g_calls.push_back("Awake:" + Tag); }
    void OnEnable() override { g_calls.push_back("OnEnable:" + Tag); }
    void OnDisable() override { g_calls.push_back("OnDisable:" + Tag); }
    void Start() override { g_calls.push_back("Start:" + Tag); }
    void Update() override {
        // Logged before the throw, so a failing update still counts as called.
        g_calls.push_back("Update:" + Tag);
        if (ThrowInUpdate) throw std::runtime_error("update failed");
    }
    void FixedUpdate() override { g_calls.push_back("Fixed:" + Tag); }
    void LateUpdate() override { g_calls.push_back("Late:" + Tag); }
    void OnDestroy() override { g_calls.push_back("OnDestroy:" + Tag); }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        // SetUp runs for each test, so the flag is static to register the type once per process.
        static bool registered = false;
        if (!registered) TypeRegistry::RegisterComponent<Recorder>("TestRecorder");
        registered = true;
        g_calls.clear();
    }

    // The tag is set last, so Awake and OnEnable of an active object log an empty one, and the
    // tests that use this helper look at later calls only.
    static Recorder* Make(const std::string& tag, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(tag);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform());
        auto* r = go->AddComponent<Recorder>();
        r->Tag = tag;
        return r;
    }
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& c : g_calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(SceneTest, StartRunsInNextFrameBeforeFirstUpdateAndCallbacksKeepCreationOrder) {
    // Tags are set after AddComponent's Awake, so name them by creation order here.
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    a->Tag = "a";
    b->Tag = "b";
    EXPECT_TRUE(Calls("Start").empty()) << "Start must never run during creation";
    // 0.02 is one physics step, so a single frame yields exactly one Start, Fixed and Update for
    // each recorder.
    FrameLoop::RunFrame(0.02f);
    EXPECT_EQ(Calls("Start"), (std::vector<std::string>{"Start:a", "Start:b"}));
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"Update:a", "Update:b"}));
    EXPECT_EQ(Calls("Fixed"), (std::vector<std::string>{"Fixed:a", "Fixed:b"}));
    // Start precedes Update in the call log.
    auto start = std::find(g_calls.begin(), g_calls.end(), "Start:a");
    auto update = std::find(g_calls.begin(), g_calls.end(), "Update:a");
    // Both iterators point into the same log, so comparing them compares call order. A missing
    // Start would give the end iterator and fail.
    EXPECT_LT(start, update);
}

TEST_F(SceneTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto* r = Make("r");
    FrameLoop::RunFrame(0.05f); // 2 steps, 0.01 left over
    EXPECT_EQ(Calls("Fixed").size(), 2u);
    FrameLoop::RunFrame(0.01f); // 0.02 accumulated: one more
    EXPECT_EQ(Calls("Fixed").size(), 3u);
    Time::SetTimeScale(0);
    // This frame is as long as five physics steps, yet at scale 0 it adds nothing to the physics
    // time.
    FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(Calls("Fixed").size(), 3u);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Calls("Update").size(), 3u) << "per-frame callbacks go on while paused";
    (void)r;
}

TEST_F(SceneTest, DestroyIsDeferredIdempotentAndRunsSubtreeCallbacksBeforeFreeing) {
    auto* root = Make("root");
    auto* child = Make("child", root->gameObject());
    Handle<GameObject> rootHandle(root->gameObject());
    Handle<Recorder> childHandle(child);
    bool cancelled = false;
    auto reg = root->gameObject()->DestroyToken().Register([&] { cancelled = true; });
    FrameLoop::RunFrame(0.02f);
    g_calls.clear();

    SceneManager::Destroy(root->gameObject());
    SceneManager::Destroy(root->gameObject());
    EXPECT_TRUE(rootHandle.IsAlive()) << "destroy waits for the end of the frame";
    // The request came before this frame, so neither recorder is updated in it, and its end frees
    // the tree.
    FrameLoop::RunFrame(0.02f);
    EXPECT_FALSE(rootHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Calls("OnDestroy"), (std::vector<std::string>{"OnDestroy:root", "OnDestroy:child"}));
    EXPECT_TRUE(Calls("Update").empty()) << "a destroyed object is not updated in its last frame";
}

// OnDestroy of the root runs before the subtree is freed, so a child moved out there must no
// longer be treated as part of it.
TEST_F(SceneTest, ChildReparentedOutDuringDestroyCallbacksSurvives) {
    struct Rescuer : Component {
        Handle<GameObject> Child;
        void OnDestroy() override {
            if (Child) Child->GetTransform().SetParent(nullptr);
        }
    };
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    child->GetTransform().SetParent(&root->GetTransform());
    root->AddComponent<Rescuer>()->Child = child;
    auto* childRecorder = child->AddComponent<Recorder>();
    childRecorder->Tag = "child";
    Handle<GameObject> childHandle(child);
    FrameLoop::RunFrame(0.02f);
    SceneManager::Destroy(root);
    FrameLoop::RunFrame(0.02f);
    ASSERT_TRUE(childHandle.IsAlive());
    g_calls.clear();
    FrameLoop::RunFrame(0.02f);
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"Update:child"})) << "the survivor keeps running";
}

TEST_F(SceneTest, DelayedDestroyHappensAtTheFirstFrameEndPastItsTime) {
    auto* r = Make("r");
    Handle<GameObject> h(r->gameObject());
    SceneManager::Destroy(r->gameObject(), 0.1f);
    // Four frames reach 0.08, short of the 0.1 delay; the fifth reaches it.
    for (int i = 0; i < 4; ++i) FrameLoop::RunFrame(0.02f);
    EXPECT_TRUE(h.IsAlive());
    FrameLoop::RunFrame(0.02f); // game time reaches 0.1
    EXPECT_FALSE(h.IsAlive());
}

// Adding to an inactive object postpones Awake to the first activation, where it comes just before
// OnEnable. A later activation brings OnEnable only if the component itself is enabled.
TEST_F(SceneTest, ActivationDrivesEnableDisableAndAwakeWaitsForActivation) {
    auto* go = GameObject::Create("inactive");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->Tag = "r";
    EXPECT_TRUE(g_calls.empty()) << "no creation call while inactive";
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake:r", "OnEnable:r"}));
    go->SetActive(false);
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls.back(), "OnDisable:r") << "a disabled component gets no OnEnable";
    r->SetEnabled(true);
    EXPECT_EQ(g_calls.back(), "OnEnable:r");
}

TEST_F(SceneTest, ExceptionInOneCallbackIsLoggedAndOthersRun) {
    LogCapture log;
    // `a` comes first in the walk, so b's update shows that the exception did not end it.
    auto* a = Make("a");
    auto* b = Make("b");
    a->ThrowInUpdate = true;
    FrameLoop::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains("update failed", LogLevel::Exception));
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"Update:a", "Update:b"}));
    (void)b;
}

TEST_F(SceneTest, InstantiateCopiesTreeRemapsInnerReferencesAndKeepsOuterOnes) {
    auto* outside = GameObject::Create("outside");
    // Lies outside the copied tree, so it has no counterpart in the copy and a reference to it
    // must stay as it is.
    GameObject* tmpl = SceneManager::CreateTemplateObject("Body");
    GameObject* hand = SceneManager::CreateTemplateObject("Hand");
    hand->GetTransform().SetParent(&tmpl->GetTransform(), false);
    hand->GetTransform().SetLocalPosition({1, 0, 0});
    auto* rec = static_cast<Recorder*>(tmpl->Attach(std::make_unique<Recorder>(), false));
    rec->Tag = "copy";
    // Points inside the tree that gets copied, so the clone's field has to point at the clone's
    // own Hand.
    rec->Target = &hand->GetTransform();
    rec->Other = outside;

    GameObject* copy = SceneManager::Instantiate(*tmpl, {0, 5, 0}, Math::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Body(Clone)");
    auto* copyRec = copy->GetComponent<Recorder>();
    ASSERT_NE(copyRec, nullptr);
    ASSERT_TRUE(copyRec->Target.IsAlive());
    EXPECT_NE(copyRec->Target.Get(), &hand->GetTransform()) << "inner references point into the copy";
    EXPECT_EQ(copyRec->Target->gameObject()->Name(), "Hand");
    EXPECT_TRUE(copyRec->Target->IsChildOf(&copy->GetTransform()));
    EXPECT_EQ(copyRec->Other.Get(), outside) << "outer references are kept";
    // The copy stands at (0, 5, 0) and Hand keeps its local (1, 0, 0), so its world position is
    // (1, 5, 0).
    EXPECT_NEAR(glm::length(copyRec->Target->Position() - Vector3(1, 5, 0)), 0, 1e-5f);
    // One entry, already tagged: the fields are copied before Awake runs on the clone, and the
    // template itself adds none.
    EXPECT_EQ(Calls("Awake"), (std::vector<std::string>{"Awake:copy"})) << "templates never run callbacks";
}

TEST_F(SceneTest, InstantiateRefusesATreeDeeperThanTheLimitAndCopiesOneAtIt) {
    // A chain one level too deep fails with the path down to the object past the limit; nothing is made.
    GameObject* root = SceneManager::CreateTemplateObject("Top");
    GameObject* last = root;
    std::vector<GameObject*> chain{root};
    // The root is level 1, so running up to the limit plus one builds a chain exactly one level
    // too deep.
    for (int depth = 2; depth <= SceneManager::MAX_HIERARCHY_DEPTH + 1; ++depth) {
        GameObject* link = SceneManager::CreateTemplateObject("L" + std::to_string(depth));
        link->GetTransform().SetParent(&last->GetTransform(), false);
        chain.push_back(link);
        last = link;
    }
    const std::size_t liveBefore = Object::LiveCount();
    try {
        SceneManager::Instantiate(*root);
        ADD_FAILURE() << "a tree of " << SceneManager::MAX_HIERARCHY_DEPTH + 1 << " levels was copied";
    } catch (const InvalidOperationException& e) {
        const std::string what = e.what();
        // The quote marks pin both ends: the path starts at the root and stops at the first object
        // past the limit.
        EXPECT_NE(what.find("\"Top/L2/L3/"), std::string::npos) << what;
        EXPECT_NE(what.find("/L" + std::to_string(SceneManager::MAX_HIERARCHY_DEPTH + 1) + "\""), std::string::npos)
            << what;
    }
    EXPECT_EQ(Object::LiveCount(), liveBefore) << "nothing of the copy is made";

    // Removing the last link brings the chain to exactly the limit.
    SceneManager::DestroyImmediate(chain.back());
    GameObject* copy = SceneManager::Instantiate(*root);
    ASSERT_NE(copy, nullptr) << "a tree of exactly the limit is copied";
    EXPECT_NE(copy->GetTransform().Find(std::string("L2/L3")), nullptr);
}

TEST_F(SceneTest, SceneLoadIsDeferredToFrameEndAndKeptObjectsSurvive) {
    int loads = 0;
    SceneManager::SetBuildScenes({"First", "Second"});
    // Runs for each scene load and fills the new scene with one recorder named after it. Counting
    // the calls shows that the two loads came through here once each.
    SceneManager::SetSceneSource([&](Scene& scene) {
        ++loads;
        Make("in-" + scene.Name());
    });
    SceneManager::LoadSceneNow("First");
    auto* kept = Make("kept");
    SceneManager::DontDestroyOnLoad(*kept->gameObject());
    Handle<Recorder> keptHandle(kept);
    // Has to find the recorder of the scene itself and not `kept`, since the test expects this one
    // to die with the scene.
    auto* first = SceneManager::FindObjectOfType<Recorder>();
    Handle<Recorder> firstHandle(first);

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "First") << "the load waits for the end of the frame";
    FrameLoop::RunFrame(0.02f);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Second");
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(firstHandle.IsAlive());
    EXPECT_TRUE(keptHandle.IsAlive());
}

TEST_F(SceneTest, HandlesOfFreedObjectsStayAbsentWhenSlotsAreReused) {
    auto* a = GameObject::Create("a");
    Handle<GameObject> h(a);
    SceneManager::DestroyImmediate(a);
    auto* b = GameObject::Create("b"); // likely reuses the slot
    EXPECT_FALSE(h.IsAlive());
    EXPECT_TRUE(Handle<GameObject>(b).IsAlive());
}

TEST_F(SceneTest, ComponentLookupInChildrenAndParentsRespectsInactive) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid");
    auto* leaf = GameObject::Create("leaf");
    mid->GetTransform().SetParent(&root->GetTransform());
    leaf->GetTransform().SetParent(&mid->GetTransform());
    auto* rec = leaf->AddComponent<Recorder>();
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    // The search begins at the object itself, so the leaf's own Transform is the nearest match.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), &leaf->GetTransform());
    // Find follows names down from the root's children and also reaches inactive objects.
    EXPECT_EQ(root->GetTransform().Find("mid/leaf"), &leaf->GetTransform());
}

} // namespace
